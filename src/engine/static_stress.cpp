#include "engine/static_stress.h"

#include <algorithm>
#include <cmath>

#include "engine/checks.h"
#include "engine/grade_limit.h"

namespace hx::engine {

using core::SpringType;

double StaticStress::largest_fraction() const {
    const double working = fraction();
    return solid_stress && solid_limit ? std::max(working, *solid_stress / *solid_limit) : working;
}

std::optional<StaticStress> judge_static_stress(const WireOutcome& out,
                                                const core::WireGrade* grade) {
    const core::Design& d = out.kept.design;
    const Work& w = out.kept.work;
    const WireSummary& v = out.values;
    const SpringType type = d.spring_type;
    if (type == SpringType::extension && !v.body_stress) return std::nullopt;
    StaticStress j;
    j.stress = type == SpringType::torsion     ? w.bending_stress
               : type == SpringType::extension ? *v.body_stress
                                               : w.working_stress;
    // Without a grade the summary's own verdict on the largest load stands.
    j.allowable = w.limit_stress;
    j.over = v.over_max_load;
    // An extension spring without a grade has no check of its static stress
    // beyond the summary's: no checks input to build.
    if (type == SpringType::compression || type == SpringType::torsion || grade) {
        StaticInput in = static_input(d, out.input, w);
        if (grade) {
            in.grade = grade_strength_at(*grade, d.wire_dia);
            if (!in.grade) return std::nullopt;
            j.allowable = static_limit(in);
            j.over = j.stress > j.allowable;
        }
        if (const std::optional<StaticFigures> bending = torsion_bending_figures(in)) {
            // The checks judge the inner fibre's corrected bending stress.
            j.stress = bending->value;
            j.allowable = bending->limit;
            j.over = bending->fails();
        }
        if (const std::optional<StaticFigures> solid = stress_at_solid_figures(in)) {
            j.solid_stress = solid->value;
            j.solid_limit = solid->limit;
            j.sets_at_solid = solid->fails();
        }
    }
    if (!std::isfinite(j.stress) || !std::isfinite(j.allowable) ||
        !std::isfinite(j.largest_fraction()) || (j.solid_stress && !std::isfinite(*j.solid_stress)))
        return std::nullopt;
    return j;
}

}  // namespace hx::engine
