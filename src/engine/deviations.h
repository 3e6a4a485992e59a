#pragma once
// The deviations of one calculated design in a quality grade, figure by
// figure, as the Tolerances window and `helivex-cli tolerances` list them,
// and the tolerance band along its force line.

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/grade_tolerance.h"
#include "engine/wire.h"

namespace hx::engine {

enum class DeviationUnit { length, load };

struct DeviationRow {
    std::string_view figure;  // "coil diameter", "free length", "load 1", ...
    DeviationUnit unit = DeviationUnit::length;
    double nominal = 0;  // inch or lb; 0 for squareness and parallelism
    // +/- in the standard's own unit, mm or N: the published cell or the
    // formula's value.
    double deviation = 0;
    DeviationSource source;
};

// The coil diameter first (none when the design lies off its table); a
// compression spring within EN 15800's scope adds the free length (held
// length) or the loads at their lengths (held load), then the squareness and
// the parallelism; an extension spring adds the free length inside the
// loops where its grade is published. Nothing for a summary that faulted.
std::vector<DeviationRow> deviation_rows(const WireOutcome& summary, ToleranceGrade grade,
                                         HeldFigure held);

// A figure the standard gives a deviation for that no public source we
// found states: the extension spring's free length in grades 1 and 3, its
// loads and its loop position (DIN 2097), the torsion spring's free angle
// and torques (DIN 2194). The screens and the report name these rather than
// leave them out, so a missing row never reads as "no tolerance".
struct UnsourcedRow {
    std::string_view figure;    // "free length", "load 1", "loop position", "free angle", ...
    std::string_view standard;  // "DIN 2097", "DIN 2194"
};
inline constexpr std::string_view unsourced_text = "no public source";

// For a design on its type's table (the rows of `deviation_rows` are not
// empty): the figures beside those rows that the standard gives deviations
// for with the same figure held, in the order of the summary. Nothing for a
// compression spring, whose standard's formulas cover every figure.
std::vector<UnsourcedRow> unsourced_rows(const WireOutcome& summary, ToleranceGrade grade,
                                         HeldFigure held);

// The compression spring of a summary; none for another type, a conical
// spring or a summary without its rate.
std::optional<CompressionSpring> compression_spring_of(const WireOutcome& summary);

// The band at `points` lengths (2 or more) evenly from the free length down
// to `shortest` (inch); the lengths the standard does not cover are left
// out.
std::vector<LoadBand> compression_force_band(const CompressionSpring& spring, double shortest,
                                             std::size_t points, HeldFigure held,
                                             ToleranceGrade grade);

}  // namespace hx::engine
