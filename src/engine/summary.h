#pragma once
// The calculation behind each wire spring summary, in the order the summary
// is written: every value the summary prints is in the design, the working
// values or the result here, so the report only writes. A value the summary
// writes only when its expression does not fault is optional.

#include <array>
#include <optional>

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// One load table: the load less and plus its tolerance, at its height (torsion: angle).
struct LoadTable {
    double low = 0, mean = 0, high = 0;
    double height = 0;
};

struct WireSummary {
    Messages messages;
    std::optional<double> inside_dia;
    std::array<LoadTable, 2> tables{};
    int table_count = 0;
    // The normal free-length tolerance is tighter than the load tolerance allows.
    bool close_tolerance = false;
    double closed_fl_tol = 0;  // closed ends: 1.7 x the ground-ends tolerance
    // Compression.
    bool solid_conflict = false;  // the solid height reaches the lowest load height
    bool may_buckle = false;      // deflection over 4 mean diameters
    // Extension.
    bool free_length_off = false;  // actual and required free length differ beyond the tolerance
    bool loops_high_stress = false;
    double loop_stress_max = 0;  // psi
    std::optional<double> body_stress;
    // Every type.
    bool over_max_load = false;
    // Torsion.
    std::optional<double> mean_dia_under_load, outside_dia_under_load;
    bool id_shaft_conflict = false;
    // Design Options.
    std::optional<double> slenderness, body_length;
    ShownValues shown;
};

// Compression, conical and extension springs.
WireSummary wire_summary(const WireInput& in, core::Design& d, Work& w);

// The same, step by step through the calculation steps every wire type
// shares. wire_summary takes a direct path for compression springs
// (compression_summary.h) that must give what this gives, bit for bit.
WireSummary wire_summary_by_steps(const WireInput& in, core::Design& d, Work& w);

// Torsion springs; the rate and the one-load check come first.
WireSummary torsion_summary(const WireInput& in, core::Design& d, Work& w);

// A Design Options request: the solve and its shortened summary (also the
// second pass of a compression spring designed from a rate).
WireSummary design_options_summary(const WireInput& in, core::Design& d, Work& w);

}  // namespace hx::engine
