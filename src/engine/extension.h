#pragma once
// The extension spring: loop and hook lengths, the free length the loads
// require against the one the coils and hooks give, the loop stress, and the
// wire diameter that makes the two free lengths meet.

#include <string_view>

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

inline constexpr std::string_view design_error_text =
    " ** Design not right! **\rLoad Length < Free Length,  or load's not balanced,   or   zero "
    "data entry.";

// Hook lengths by loop type (half and full loops; special hooks keep the
// typed ones) and the actual free length.
void set_loop_lengths(const WireInput& in, core::Design& d, Work& w);

// True when the loop type sets the hook lengths, which the screen then shows.
inline bool loops_set_hooks(const WireInput& in) {
    return in.loops == LoopType::half || in.loops == LoopType::full;
}

// The free length the loads require and the one the body and hooks give.
void extension_free_lengths(const core::Design& d, Work& w);

// The normal free-length tolerance of an extension spring of free length L.
double extension_free_length_tolerance(double free_length);

// The loop stress at `max_load` and its limit from the bending curve.
void loop_stress(const core::Design& d, Work& w);

// "Compute for  Free Length_Wire Dia.": the largest wire on a 0.0001 in grid
// whose coils and hooks are still shorter than the required free length;
// `design_error` when the first diameter is already long enough or the wire
// passes 3 in.
SearchOutcome extension_wire_search(const WireInput& in, core::Design& d, Work& w);

}  // namespace hx::engine
