#pragma once
// The torsion spring: torques at angles, the rate per degree, the active
// coils after the allowance for the moment arms, the inside diameter under
// the largest deflection and the bending stress. Angles in degrees, torques
// in pound-inch.

#include "core/design.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// The torsion stress correction factor for index C.
double torsion_wahl_factor(double index);

// The rate per degree from the torques and their angles.
void torsion_rate(const WireInput& in, core::Design& d, Work& w);

// Na from the body coils less the arm allowance, with the largest deflection.
void torsion_active_coils(const WireInput& in, core::Design& d, Work& w);

// The normal angle tolerance (degrees).
double torsion_angle_tolerance(double index, double active_coils);

// The inside diameter the coils close down to at the largest deflection, and
// the bending stress at `max_load`.
void torsion_values(const core::Design& d, Work& w);

}  // namespace hx::engine
