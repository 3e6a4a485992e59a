#pragma once
// The static stress a chosen standard grade allows at a wire diameter: a
// share of its minimum tensile strength there. The engineering checks and
// the explorer both judge by it, so a spring the Checks window passes is a
// feasible point of the explorer at its diameter, and the other way round.

#include <optional>
#include <string>
#include <string_view>

#include "core/design.h"
#include "core/wire_grades.h"
#include "engine/checks.h"

namespace hx::engine {

// The grade's strength at a wire diameter (inch), with the text naming the
// grade and the table row; none when the grade gives no strength there.
std::optional<GradeStrength> grade_strength_at(const core::WireGrade& g, double wire_dia);

// The share of Rm,min a wire takes in torsion (compression and extension
// springs) without setting, by the grade's kind: 0.45 cold-drawn carbon
// steel, 0.50 hardened and tempered carbon and low-alloy steel, 0.35
// austenitic stainless steel and nonferrous alloys (Shigley's Mechanical
// Engineering Design, ch. 10, Table 10-6, static service, set not removed;
// the body of extension springs takes the same shares). A grade of a kind
// not known here takes the lowest share, 0.35.
double static_shear_share(std::string_view grade_key);

struct GradeLimit {
    double psi = 0;
    std::string name;  // "0.45 Rm": the limit as the checks name it
};

// The static limit of a spring of `type` in the grade: shear stress for
// compression and extension springs, bending stress (0.7 Rm, EN 13906-3) for
// torsion springs.
GradeLimit grade_limit(core::SpringType type, const GradeStrength& g);
// The same limit without its name, psi.
double grade_limit_psi(core::SpringType type, const GradeStrength& g);

}  // namespace hx::engine
