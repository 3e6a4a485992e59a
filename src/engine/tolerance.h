#pragma once
// The rules every wire summary applies after its own calculation: the
// governing load tolerance, the normal free-length tolerance, the allowable
// stress and the load it permits, and the life class.

#include "control/session.h"

namespace hx::engine {

// `load_tol_used` and `defl_tol`: the first load's tolerance, or the second
// one's when two loads are used and it is tighter.
void governing_tolerance(control::Session& s);

// The normal free-length tolerance of a compression spring (inch) for index C
// and Na active coils.
double compression_free_length_tolerance(double index, double active_coils);

// `allowable_stress` at allowance A (ksi) and the `max_safe_load` it permits.
void allowable_load(control::Session& s, double allowance);

// The life class from `max_load`, with `limit_stress` and `max_load_shown`.
void life_class(control::Session& s);

// The maximum safe load the high-stress and over-load checks compare with.
void high_stress_check_load(control::Session& s);

}  // namespace hx::engine
