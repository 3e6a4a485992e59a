#pragma once
// The fifteen wire materials: the entry screen's material list, the property
// table behind each material number and the allowable-stress curves.

#include <array>
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hx::core {

inline constexpr int material_count = 15;
inline constexpr int material_names_size = 31;  // material_names(0..30)

// One line of the material list: the name, 12 blanks and the two-digit
// material number; its item data is that number.
struct MaterialLine {
    std::string text;
    int item_data = 0;
    bool operator==(const MaterialLine&) const = default;
};

struct MaterialList {
    std::vector<MaterialLine> lines;  // sorted case-insensitively, as the list shows them
    std::array<std::string, material_names_size> material_names{};
};

// Builds the list from the material texts in the order they are added.
MaterialList fill_wire_material_list();

// The material number of a list line: the number in its last four characters.
int material_number_of_line(std::string_view line);

// An allowable-stress curve: A and B, and the two allowances (ksi) of the
// life classes.
struct StressCurve {
    double a = 0, b = 0, allowance_long = 0, allowance_high = 0;
    bool operator==(const StressCurve&) const = default;
};

// The properties of the current material, with the curve in use.
struct MaterialProperties {
    double shear_modulus = 0;   // G, psi
    double youngs_modulus = 0;  // E, psi
    double weight_factor = 0;
    double curve_a = 0, curve_b = 0, life_allowance_long = 0, life_allowance_high = 0;
    StressCurve bend;  // the extension/torsion curve
    std::string_view shear_limit_text;
    std::string_view bend_limit_text;
    bool operator==(const MaterialProperties&) const = default;
};

// Sets the properties of material 1 to 15, with the main curve in use; any
// other number gets material 1.
void set_material_properties(MaterialProperties& m, int material_no);

// Puts the extension/torsion curve in use (torsion springs, extension loops).
void use_bending_curve(MaterialProperties& m);

// The allowable stress (psi) of the curve in use at wire diameter d (inch)
// with allowance n (ksi). Not finite when d is not positive and the curve is
// logarithmic; callers keep their previous value then.
double allowable_stress_at(const MaterialProperties& m, double wire_dia, double allowance);

// The part of the curve that depends on the wire diameter: B ln d for a
// logarithmic curve, A e^(B d) otherwise. A summary asks for the allowable
// stress at several allowances for one wire, so it takes this term once.
inline double curve_term(const MaterialProperties& m, double wire_dia) {
    if (m.curve_b > 0) return m.curve_b * std::log(wire_dia);
    return m.curve_a * std::exp(m.curve_b * wire_dia);
}

// The allowable stress from that term: the same value, bit for bit, as
// allowable_stress_at at the wire diameter the term was taken for.
inline double allowable_stress_from(const MaterialProperties& m, double term, double allowance) {
    if (m.curve_b > 0) return 1000 * (allowance + std::fabs(m.curve_a) - term);
    return 1000 * (allowance + term);
}

}  // namespace hx::core
