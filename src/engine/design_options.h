#pragma once
// Design Options: solving a wire spring for one quantity (wire diameter,
// mean diameter, active coils or rate) from the others.

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// Solves for `find_what` with the rate `find_value` and marks which value
// was solved. Returns the solved values the entry fields show.
ShownValues solve_sought_value(const WireInput& in, core::Design& d, Work& w);

}  // namespace hx::engine
