#pragma once
// Design Options: solving a wire spring for one quantity (wire diameter,
// mean diameter, active coils or rate) from the others.

#include "control/session.h"

namespace hx::engine {

// Solves for `find_what` with the rate `find_value`, writes the result into
// its entry field, and marks which value was solved.
void solve_sought_value(control::Session& s);

}  // namespace hx::engine
