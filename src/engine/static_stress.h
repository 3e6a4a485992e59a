#pragma once
// The static stress verdict of a wire spring, as the engineering checks give
// it: the explorer's stress rules and the optimiser's stress limit read it,
// so the three never judge one design two ways. All values in psi.

#include <optional>

#include "core/design.h"
#include "core/wire_grades.h"
#include "engine/wire.h"

namespace hx::engine {

struct StaticStress {
    // The working stress and the limit it is judged against. Without a
    // grade: the summary's stress (torsion: bending stress) against its
    // "Limit PSI". With a grade: against the grade's static limit at the
    // design's wire diameter, and for a torsion spring the corrected
    // bending stress of the checks.
    double stress = 0, allowable = 0;
    bool over = false;
    // Compression: the stress at solid and its limit, the checks' "Stress
    // at solid" (the summary's limit without a grade, the grade's with one).
    std::optional<double> solid_stress, solid_limit;
    bool sets_at_solid = false;

    // The working stress's share of its limit.
    double fraction() const { return stress / allowable; }
    // The largest share of a static limit the spring takes, at its working
    // load or, for a compression spring, at solid: above 1 the spring fails
    // one of the two.
    double largest_fraction() const;
};

// The verdict on the design a wire request has just computed (`out`, the
// outcome of `calculate_wire`); none when a figure it needs is not finite,
// or a grade gives no strength at the wire diameter.
std::optional<StaticStress> judge_static_stress(const WireOutcome& out,
                                                const core::WireGrade* grade);

}  // namespace hx::engine
