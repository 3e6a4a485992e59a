#pragma once
// The helical compression spring (conical springs too, with their average
// diameter), and the calculation steps every wire type shares. All values in
// inch, pound and psi.

#include "control/session.h"

namespace hx::engine {

// D, OD and ID from the coil diameter field.
void compute_mean_dia(control::Session& s);

// End type, inactive and special end coils from the `eo` options.
void set_end_type(control::Session& s);

// Mean diameter, index, Wahl factor, initial tension, rate per coil, rate and
// active coils.
void common_calculation(control::Session& s);

// The solid height of the current end type: the solid body, plus one wire
// diameter unless the ends are ground.
double solid_height_of(const control::Session& s);

// Sets `solid_height` and `end_form_text` from the end type.
void set_solid_height(control::Session& s);

// The values the compression summary prints: total coils, free length,
// lowest load height, loads and stresses at solid, slenderness, natural
// frequency, wire length and weight.
void compression_values(control::Session& s);

// The wire length, (Na + end coils) x pi x D, and the weight of a thousand
// springs; the same for every wire type.
void wire_length_and_weight(control::Session& s);

// The arbor size: the inside diameter over the index rule, 6.7 % larger for
// wire above 0.124 in.
void compute_arbor(control::Session& s);

// "Compute for Max Solid Height": the largest wire diameter on a 0.0001 in
// grid whose solid height stays below `max_solid_entered`. False, with the
// message shown, when no diameter up to 3 in reaches it.
bool max_solid_wire_search(control::Session& s);

}  // namespace hx::engine
