#pragma once
// The torsion spring: torques at angles, the rate per degree, the active
// coils after the allowance for the moment arms, the inside diameter under
// the largest deflection and the bending stress. Angles in degrees, torques
// in pound-inch.

#include "control/session.h"

namespace hx::engine {

// The torsion stress correction factor for index C.
double torsion_wahl_factor(double index);

// The rate per degree from the torques and their angles.
void torsion_rate(control::Session& s);

// Na from the body coils less the arm allowance, with the largest deflection.
void torsion_active_coils(control::Session& s);

// The normal angle tolerance (degrees).
double torsion_angle_tolerance(double index, double active_coils);

// The inside diameter the coils close down to at the largest deflection, and
// the bending stress at `max_load`.
void torsion_values(control::Session& s);

}  // namespace hx::engine
