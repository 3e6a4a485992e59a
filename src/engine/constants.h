#pragma once
// The constants of the wire spring calculation, each defined once. Several
// are rounded as the original figures were; they are kept as written so that
// results match earlier designs.

namespace hx::engine {

inline constexpr double pi_as_written = 3.141592654;
// pi/8 and pi/32, rounded as written: the shear stress 8PD/(pi d^3) is
// PD/(0.393 d^3), the bending moment a wire carries is 0.0982 S d^3.
inline constexpr double pi_over_8_as_written = 0.393;
inline constexpr double pi_over_32_as_written = 0.0982;
// The moduli of the reference steel the material ratios are taken against (psi).
inline constexpr double reference_shear_modulus = 11500000;
inline constexpr double reference_youngs_modulus = 30000000;
// The torsion rate of reference steel: E d^4 / (10.8 D Na) lb-in per degree
// with E = 30 000 000 psi, 30 000 000 / 3780 rounded to 7936.
inline constexpr double torsion_rate_constant = 7936;
// Extension springs carry 88 % of the compression allowance in the body.
inline constexpr double extension_stress_factor = 0.88;
// The wire searches give up beyond this diameter (inch).
inline constexpr double largest_searched_wire = 3.0;
// The grid of the wire searches: coarse, then fine (inch).
inline constexpr double coarse_wire_step = 0.005, fine_wire_step = 0.0001;

}  // namespace hx::engine
