#pragma once
// The flat spring calculation: a strip of thickness t and width b, loaded as
// a cantilever (fixed at one end, load at the free end, active length L) or
// as a beam (supported at both ends, load in the middle, span L). From the
// strip, L, the deflection f and the material it finds the load P ("Compute
// for Load") or the thickness that carries a given load ("Compute for Mat
// Thickness"), then the rate and the bending stress.
//
// Inputs and results are in inch, pound and psi. P, f and the rate are
// single precision, as the record holds them; t, b and L double.

#include <optional>
#include <string_view>

#include "core/modes.h"
#include "engine/wire_input.h"

namespace hx::engine {

// By the option indices of the flat screen: `flat_op` and `l_t`.
enum class FlatType { cantilever = 0, beam = 1 };
enum class FlatCompute { load = 0, thickness = 1 };

// The exponent of the thickness formula is the decimal 0.3333, not one
// third: thicknesses match those of earlier designs.
inline constexpr double flat_thickness_exponent = 0.3333;

inline constexpr std::string_view high_stress_warning = "* Spring High Stressed *";

struct FlatInput {
    FlatType type = FlatType::cantilever;
    FlatCompute compute = FlatCompute::load;
    // The field values times their factors. A value that did not read as a
    // number is not finite here: t, b and L then keep their previous value,
    // f and P stay 0.
    double thickness = 0;      // t, inch; under "Compute for Mat Thickness" the hidden field's
    double width = 0;          // b, inch
    double active_length = 0;  // L, inch
    double deflection = 0;     // f, inch; negative is allowed
    double load = 0;           // P, lb; read only under "Compute for Mat Thickness"
    double modulus = 0;        // E, psi
    // The strength figure of the material, ksi; none for the user type,
    // which has neither a permissible stress nor the high-stress warning.
    std::optional<int> strength_ksi;
};

// What a flat calculation keeps from before: t, b and L (0 in a fresh
// program) and the record's rate, which stays when P / f faults (f = 0).
struct FlatKept {
    double thickness = 0, width = 0, active_length = 0;  // inch
    double rate = 0;                                     // lb/in
    bool operator==(const FlatKept&) const = default;
};

// Everything the summary and the drawing sheets show of a flat spring.
struct FlatResult {
    core::SpringType spring_type = core::SpringType::cantilever;
    double thickness = 0, width = 0, active_length = 0;  // inch
    bool thickness_computed = false;                     // "Compute for Mat Thickness" found t
    float deflection = 0;                                // f, inch
    float load = 0;                                      // P, lb
    double rate = 0;                                     // P / f, lb/in, a single-precision value
    double stress = 0;                                   // S, psi: the integer part
    double modulus = 0;                                  // E, psi
    std::optional<double> permissible_stress;            // psi
    bool high_stress = false;                            // the permissible stress is below S
    Messages warnings;                                   // the summary's warning rows
    FlatKept kept() const { return {thickness, width, active_length, rate}; }
    bool operator==(const FlatResult&) const = default;
};

// The whole calculation. Every statement that faults (division by zero,
// overflow, the root of a negative number, a value a float cannot hold) is
// skipped and its value keeps what it held.
FlatResult calculate_flat(const FlatInput& in, const FlatKept& kept);

}  // namespace hx::engine
