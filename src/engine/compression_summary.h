#pragma once
// The summary calculation of a compression spring (conical too) on values
// held in locals: the direct path wire_summary takes for the type the
// screens and the design explorer ask for most. It runs the statements of
// wire_summary_by_steps for that type with the same expressions; when one of
// them faults it changes nothing and runs the steps instead, which keep the
// previous values. Either way the design, the working values and the result
// are those of the steps bit for bit; a test compares the two on generated
// designs, faulting ones included.

#include "core/design.h"
#include "engine/summary.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// For a compression spring outside a Design Options request
// (`spring_type` compression, `find_mode` not 1).
WireSummary compression_summary(const WireInput& in, core::Design& d, Work& w);

}  // namespace hx::engine
