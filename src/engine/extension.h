#pragma once
// The extension spring: loop and hook lengths, the free length the loads
// require against the one the coils and hooks give, the loop stress, and the
// wire diameter that makes the two free lengths meet.

#include <string_view>

#include "control/session.h"

namespace hx::engine {

inline constexpr std::string_view design_error_text =
    " ** Design not right! **\rLoad Length < Free Length,  or load's not balanced,   or   zero "
    "data entry.";

// Hook lengths by loop type, written back into `hook1`/`hook2` for loops,
// and the actual free length.
void set_loop_lengths(control::Session& s);

// The free length the loads require and the one the body and hooks give.
void extension_free_lengths(control::Session& s);

// The normal free-length tolerance of an extension spring of free length L.
double extension_free_length_tolerance(double free_length);

// The loop stress at `max_load` and its limit from the bending curve.
void loop_stress(control::Session& s);

// "Compute for  Free Length_Wire Dia.": the largest wire on a 0.0001 in grid
// whose coils and hooks are still shorter than the required free length.
// False, with the design-error message shown, when the first diameter is
// already long enough or the wire passes 3 in.
bool extension_wire_search(control::Session& s);

}  // namespace hx::engine
