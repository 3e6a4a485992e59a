#pragma once
// The fourteen strip materials of flat springs: the flat screen's material
// list `wiretype2`, and the modulus and strength figure behind each material
// number. Number 14 is the user type, whose modulus the user types.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace hx::core {

inline constexpr int flat_material_count = 14;
inline constexpr int flat_user_type = 14;

// One material as stored: the name, a blank, a dash and the two-digit
// number ("Spring Steel 1095 -01"); E in psi; the strength figure in ksi
// (0 for the user type, which has none).
struct FlatMaterial {
    std::string_view stored_text;
    double modulus;
    int strength_ksi;
};

inline constexpr std::array<FlatMaterial, flat_material_count> flat_materials = {{
    {"Spring Steel 1095 -01", 30000000, 180},
    {"Spring Steel 1074 -02", 30000000, 165},
    {"Spring Steel 1050 -03", 30000000, 160},
    {"Stainless Steel 301 ASTM A313 -04", 28000000, 240},
    {"Stainless Steel 302 ASTM A313 -05", 28000000, 185},
    {"Stainless Steel 304 ASTM A313 -06", 28000000, 180},
    {"Stainless Steel 316 ASTM A313 -07", 28000000, 170},
    {"Stainless Steel 431 -08", 28000000, 200},
    {"Stainless Steel 17-7 ASTM A313 -09", 29000000, 240},
    {"Phosphor Bronze ASTM B103 -10", 15000000, 95},
    {"Phosphor Bronze B159 -11", 15000000, 97},
    {"Beryllium Copper ASTM B197 -12", 17000000, 180},
    {"Brass Tempered ASTM B 36 -13", 16000000, 91},
    {"User Type (E) -14", 0, 0},
}};

// Each stored text ends in " -NN", NN its own number.
constexpr bool flat_materials_are_numbered_in_order() {
    for (std::size_t i = 0; i < flat_materials.size(); ++i) {
        const std::string_view text = flat_materials[i].stored_text;
        const std::size_t n = i + 1;
        if (text.size() < 4 || text.substr(text.size() - 3, 1) != "-" ||
            text[text.size() - 2] != static_cast<char>('0' + n / 10) ||
            text[text.size() - 1] != static_cast<char>('0' + n % 10)) {
            return false;
        }
    }
    return true;
}
static_assert(flat_materials_are_numbered_in_order());

// The blanks between a row's name part and its number.
inline constexpr std::size_t flat_row_gap = 50;

// A row of the list: the name part (the stored text less " -NN"'s dash and
// digits, so with its trailing blank), 50 blanks and the two digits.
struct FlatMaterialRow {
    std::string text;
    int number = 0;
    bool operator==(const FlatMaterialRow&) const = default;
};

// The fourteen rows sorted by text ignoring case, as the list shows them:
// Beryllium Copper first, User Type (E) last.
std::vector<FlatMaterialRow> flat_material_rows();

// The name part of a material ("Spring Steel 1095 ", with its blank); a
// number outside 1..14 gives material 1's.
std::string_view flat_name_part(int number);

// The material number of a list row: the value of its last two characters,
// whatever the row's position; 0 when they are not two digits.
int flat_material_number_of_row(std::string_view row);

// A stored material number as the screen takes it: 1..14, anything else
// (a damaged or foreign part file) is material 1.
int valid_flat_material(double stored);

// E (psi) and the strength figure (ksi) of material 1..13; any other number
// leaves both as they were (the user type types its E).
struct FlatMaterialProperties {
    double modulus = 0;
    int strength_ksi = 0;
    bool operator==(const FlatMaterialProperties&) const = default;
};
void set_flat_material_properties(FlatMaterialProperties& p, int number);

// The permissible stress of a strength figure, psi: the integer part of
// 1000 x (0.75 x figure).
double flat_permissible_stress(int strength_ksi);

// The summary's material line: the first 30 characters of the list's edit
// text, then "Full Hard" unless the material is the user type.
std::string flat_summary_material_text(std::string_view edit_text, int number);

}  // namespace hx::core
