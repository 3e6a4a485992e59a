#pragma once
// The design explorer: the user's request (loads, heights or angles, free
// length, ends, material) computed over a grid of wire and outside
// diameters, each point through the same engine path as the summary, so a
// point's numbers are the numbers the summary prints for that design. All
// values in inch, pound and psi (torsion pound-inch and degrees).

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "core/design.h"
#include "core/wire_grades.h"
#include "engine/wire.h"

namespace hx::engine {

// The rule a point fails first, in the order of `explore_point` (index,
// stress, sets at solid, solid height, buckling, active coils, shaft);
// `none` when it is feasible. The values keep their numbers: a new rule
// comes last.
enum class FailedRule {
    none,
    cannot_compute,  // a statement faulted: no number of the point is trusted
    index,           // spring index outside 4..16
    stress,          // the largest load is above the maximum safe load
    solid_height,    // compression: the solid height reaches the lowest load height
    buckling,        // compression: deflection over 4 mean diameters
    active_coils,    // fewer than 1 active coil
    shaft,           // torsion: the inside diameter under load closes on the shaft
    sets_at_solid,   // compression: the stress at solid above the static limit
};
inline constexpr int failed_rule_count = 9;

// The rule as the legend and the CLI name it.
std::string_view failed_rule_text(FailedRule rule);

// The request of a "Calc Summary" on a compression, extension or torsion
// screen (not conical, not Design Options, no search, no solve from a rate),
// and the values the previous request kept. Each point is this request with
// its own wire and outside diameter.
//
// A point's stresses are judged as the engineering checks judge its spring
// (judge_static_stress): a compression spring's stress at solid too, a
// torsion spring's corrected bending stress; with a standard grade against
// the grade's static limit at the point's own wire diameter (grade_limit),
// else against the summary's limit. The grade must outlive the calls that
// read the base.
struct ExploreBase {
    WireRequest request;
    WireKept kept;
    const core::WireGrade* grade = nullptr;
};

struct ExplorePoint {
    double wire_dia = 0, outside_dia = 0;  // inch
    bool feasible = false;
    FailedRule rule = FailedRule::cannot_compute;
    // The summary's numbers; all zero when the point cannot be computed.
    double active_coils = 0;
    double rate = 0;  // lb/in; torsion lb-in per degree
    // psi at the working load (torsion: the corrected bending stress the
    // checks judge).
    double stress = 0;
    // psi, the summary's limit stress; with a grade, the grade's static
    // limit. The stress at solid is held to the same limit.
    double allowable = 0;
    double stress_fraction = 0;
    std::optional<double> solid_height;  // compression, inch
    // Compression: the stress at solid the checks judge, psi.
    std::optional<double> solid_stress;
    // 0 long life, 1 average life, 2 light service, 3 high stress.
    int life_class = 0;
};

// One design: the base's request with this wire and outside diameter, on the
// base's kept values.
ExplorePoint explore_point(const ExploreBase& base, double wire_dia, double outside_dia);

// Every outside diameter with every wire diameter: point (i, j) at
// j * wire_dias.size() + i for wire_dias[i] and outside_dias[j].
std::vector<ExplorePoint> explore_grid(const ExploreBase& base, std::span<const double> wire_dias,
                                       std::span<const double> outside_dias);

// The base with the record's texts emptied: the calculation reads none of
// them (it sets the end form text itself), and a caller that calculates many
// designs copies the record for every one. The request's texts go too: the
// summary head copies them.
ExploreBase without_texts(const ExploreBase& base);

// `steps` values from `from` to `to`, both included (one value: `from`).
std::vector<double> linear_range(double from, double to, int steps);

}  // namespace hx::engine
