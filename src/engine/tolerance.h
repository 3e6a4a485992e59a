#pragma once
// The rules every wire summary applies after its own calculation: the
// governing load tolerance, the normal free-length tolerance, the allowable
// stress and the load it permits, and the life class.

#include <cmath>

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// `load_tol_used` and `defl_tol`: the first load's tolerance, or the second
// one's when two loads are used and it is tighter.
void governing_tolerance(const WireInput& in, const core::Design& d, Work& w);

// The normal free-length tolerance of a compression spring (inch) for index C
// and Na active coils.
inline double compression_free_length_tolerance(double index, double active_coils) {
    return (-0.00682565547516392 + 0.0124288028112664 * std::pow(index, 0.2635)) *
           (0.1234 + 0.84662 * std::pow(active_coils, 0.27532));
}

// `allowable_stress` at allowance A (ksi) and the `max_safe_load` it permits.
void allowable_load(const core::Design& d, Work& w, double allowance);

// The wire-diameter term of the material's curve in use (core::curve_term)
// for the design's wire. The life class and the stress check of one summary
// ask at the same wire and curve, so the summary takes the term once and
// passes it on; the results are the same, bit for bit.
double wire_curve_term(const core::Design& d, const Work& w);

// The life class from `max_load`, with `limit_stress` and `max_load_shown`.
void life_class(const core::Design& d, Work& w);
void life_class(const core::Design& d, Work& w, double curve);

// The maximum safe load the high-stress and over-load checks compare with.
void high_stress_check_load(const core::Design& d, Work& w);
void high_stress_check_load(const core::Design& d, Work& w, double curve);

}  // namespace hx::engine
