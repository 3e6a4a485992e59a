#include "core/materials.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/text.h"

namespace hx::core {

namespace {

// Name, an underscore and the material number, in the order the list receives
// them. The blanks inside "Music  Wire   A228" belong to the name.
constexpr std::array<std::string_view, material_count> material_texts = {
    "Beryllium Copper B197_12", "Chrome Silicon A401_06",     "Chrome Vanadium A231_05",
    "Hard Drawn MB A227_02",    "Hard Drawn HD A679_03",      "Music  Wire   A228_01",
    "Oil Tempered MB A229_04",  "Phosphor Bronze B159_11",    "Spring Brass 70-30 B134_10",
    "Stainless 17-7 A313_09",   "Stainless 302 A313_07",      "Stainless 316 A316_08",
    "Inconel 600 AMS 5687_13",  "Inconel x 750 AMS 5699A_14", "Monel 400 AMS4730c_15",
};

struct MaterialRow {
    double shear_modulus, youngs_modulus, weight_factor;
    StressCurve main, bend;
    std::string_view shear_limit_text, bend_limit_text;
};

// By material number 1..15. G and E in psi, curve constants and allowances in ksi.
constexpr std::array<MaterialRow, material_count> material_rows = {{
    {11500000,
     30000000,
     1,
     {72.9816, 20.96133, 22, 14},
     {92.885, 30.436, 20, 30},
     "45-50",
     "65-75"},
    {11500000,
     30000000,
     1,
     {72.55846, 21.20846, 17, 10},
     {73.691, 23.156, 15, 13},
     "45-55",
     "60-70"},
    {11500000,
     30000000,
     1,
     {72.67645, 21.16818, 18, 14},
     {94.102, 27.265, 20, 20},
     "45-55",
     "60-70"},
    {11500000,
     30000000,
     1,
     {70.35236, 18.56563, 15, 11},
     {102.253, 29.683, 15, 25},
     "50-60",
     "80-90"},
    {11500000,
     30000000,
     1,
     {89.9608, 19.2215, 21, 20},
     {124.804, 25.414, 15, 28},
     "65-75",
     "88-93"},
    {11500000,
     30000000,
     1,
     {120.244, 12.20991, 24, 25},
     {164.051, 17.635, 21, 32},
     "65-75",
     "88-93"},
    {10000000,
     28000000,
     1.02,
     {49.09486, 21.67, 15, 10},
     {62.508, 29.826, 13, 19},
     "45-55",
     "65-75"},
    {10000000, 28000000, 1.02, {46.71, 15.77, 12, 10}, {144.96, -1.876, 15, 18}, "45-55", "55-60"},
    {11000000,
     29500000,
     1.02,
     {89.94584, 14.7391, 20, 14},
     {121.925, 19.634, 17, 27},
     "45-55",
     "55-60"},
    {5000000, 15000000, 1.14, {37.34, 2, 7, 5}, {59.074, -0.569, 8, 9}, "45-50", "75-80"},
    {6250000, 15000000, 1.12, {46.3, 3.2, 16, 10}, {70.774, 5.288, 9, 12}, "45-50", "75-80"},
    {7000000,
     18500000,
     1.14,
     {61.83787, 5.315596, 11, 13},
     {111.252, 4.841, 8, 7},
     "50-55",
     "70-75"},
    {9900000, 28700000, 1.14, {52.648, 2.5155, 9, 9}, {87.517, 4.676, 11, 11}, "40-45", "65-70"},
    {9800000, 27700000, 1.12, {66.39, 2.41486, 9, 9}, {113.516, 3.9241, 9, 9}, "40-45", "65-70"},
    {9500000, 26000000, 1.14, {41.6158, 3.18917, 9, 9}, {71.856, 5.525, 9, 9}, "38-42", "65-70"},
}};

bool less_ignoring_case(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) <
               std::tolower(static_cast<unsigned char>(y));
    });
}

}  // namespace

MaterialList fill_wire_material_list() {
    MaterialList list;
    for (const std::string_view text : material_texts) {
        const std::string_view name = text.substr(0, text.size() - 3);
        const std::string_view digits = text.substr(text.size() - 2);
        const int number = static_cast<int>(val_of(digits));
        MaterialLine line{std::string(name) + std::string(12, ' ') + std::string(digits), number};
        const auto at = std::upper_bound(list.lines.begin(), list.lines.end(), line,
                                         [](const MaterialLine& x, const MaterialLine& y) {
                                             return less_ignoring_case(x.text, y.text);
                                         });
        list.lines.insert(at, std::move(line));
        list.material_names.at(static_cast<std::size_t>(number)) = std::string(name);
    }
    return list;
}

int material_number_of_line(std::string_view line) {
    const std::string_view tail = line.size() > 4 ? line.substr(line.size() - 4) : line;
    const double number = val_of(tail);
    return std::isfinite(number) ? static_cast<int>(number) : 0;
}

void set_material_properties(MaterialProperties& m, int material_no) {
    const bool known = material_no >= 1 && material_no <= material_count;
    const MaterialRow& row = material_rows[static_cast<std::size_t>(known ? material_no - 1 : 0)];
    m.shear_modulus = row.shear_modulus;
    m.youngs_modulus = row.youngs_modulus;
    m.weight_factor = row.weight_factor;
    m.curve_a = row.main.a;
    m.curve_b = row.main.b;
    m.life_allowance_long = row.main.allowance_long;
    m.life_allowance_high = row.main.allowance_high;
    m.bend = row.bend;
    m.shear_limit_text = row.shear_limit_text;
    m.bend_limit_text = row.bend_limit_text;
}

void use_bending_curve(MaterialProperties& m) {
    m.curve_a = m.bend.a;
    m.curve_b = m.bend.b;
    m.life_allowance_long = m.bend.allowance_long;
    m.life_allowance_high = m.bend.allowance_high;
}

double allowable_stress_at(const MaterialProperties& m, double wire_dia, double allowance) {
    return allowable_stress_from(m, curve_term(m, wire_dia), allowance);
}

}  // namespace hx::core
