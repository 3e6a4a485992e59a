#include "core/flat_materials.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace hx::core {

namespace {

// The stored text less its last three characters (" -NN" keeps its blank).
std::string_view name_part_of(std::string_view stored) {
    return stored.substr(0, stored.size() - 3);
}

char lower(char c) {
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

bool less_ignoring_case(const FlatMaterialRow& a, const FlatMaterialRow& b) {
    return std::lexicographical_compare(a.text.begin(), a.text.end(), b.text.begin(), b.text.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

}  // namespace

std::vector<FlatMaterialRow> flat_material_rows() {
    std::vector<FlatMaterialRow> rows;
    rows.reserve(flat_materials.size());
    for (const FlatMaterial& m : flat_materials) {
        const std::string_view stored = m.stored_text;
        std::string text(name_part_of(stored));
        text.append(flat_row_gap, ' ');
        text += stored.substr(stored.size() - 2);
        const int number = flat_material_number_of_row(text);
        rows.push_back({std::move(text), number});
    }
    std::stable_sort(rows.begin(), rows.end(), less_ignoring_case);
    return rows;
}

std::string_view flat_name_part(int number) {
    if (number < 1 || number > flat_material_count) number = 1;
    return name_part_of(flat_materials[static_cast<std::size_t>(number - 1)].stored_text);
}

int flat_material_number_of_row(std::string_view row) {
    if (row.size() < 2) return 0;
    const char tens = row[row.size() - 2], ones = row[row.size() - 1];
    if (tens < '0' || tens > '9' || ones < '0' || ones > '9') return 0;
    return (tens - '0') * 10 + (ones - '0');
}

int valid_flat_material(double stored) {
    if (!(stored >= 1 && stored <= flat_material_count) || stored != std::floor(stored)) return 1;
    return static_cast<int>(stored);
}

void set_flat_material_properties(FlatMaterialProperties& p, int number) {
    if (number < 1 || number >= flat_user_type) return;
    const FlatMaterial& m = flat_materials[static_cast<std::size_t>(number - 1)];
    p.modulus = m.modulus;
    p.strength_ksi = m.strength_ksi;
}

double flat_permissible_stress(int strength_ksi) {
    return std::trunc(1000 * (strength_ksi * 0.75));
}

std::string flat_summary_material_text(std::string_view edit_text, int number) {
    std::string text(edit_text.substr(0, 30));
    if (number != flat_user_type) text += "Full Hard";
    return text;
}

}  // namespace hx::core
