#include "control/standard_grade.h"

#include <algorithm>
#include <cctype>

#include "control/checks.h"
#include "engine/grade_limit.h"
#include "storage/atomic_file.h"

namespace hx::control {

namespace {

std::string lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The grade's key as the side file holds it: at most one line of a sane length.
constexpr std::size_t side_file_limit = 256;

}  // namespace

const core::WireGrade* chosen_grade(const storage::MaterialLibrary& library, std::string_view key) {
    if (key.empty()) return nullptr;
    for (const core::WireGrade& g : library.grades)
        if (g.key() == key) return &g;
    return nullptr;
}

void choose_standard_grade(DesignDocument& doc, const storage::MaterialLibrary& library,
                           const model::WireScreen& e, model::ChecksPane& pane,
                           model::Platform& platform, std::string_view key) {
    const core::WireGrade* g = nullptr;
    for (const core::WireGrade& candidate : library.grades)
        if (candidate.key() == key) g = &candidate;
    doc.standard_grade = g ? g->key() : std::string();
    if (doc.uses_last_part_file()) {
        const std::string line = doc.standard_grade + "\n";
        const std::vector<uint8_t> bytes(line.begin(), line.end());
        const storage::WriteResult written =
            storage::write_file_atomically(doc.workdir / standard_grade_file, bytes);
        if (!written.ok() && !doc.save_failure_shown) {
            doc.save_failure_shown = true;
            platform.show_message("The standard material could not be saved in " +
                                  (doc.workdir / standard_grade_file).string() + ": " +
                                  written.error.message());
        }
    }
    refresh_checks(doc, library, e, pane);
}

void restore_standard_grade(DesignDocument& doc, const storage::MaterialLibrary& library) {
    doc.standard_grade.clear();
    if (!doc.uses_last_part_file()) return;
    const storage::FileRead read =
        storage::read_whole_file(doc.workdir / standard_grade_file, side_file_limit);
    if (!read.ok()) return;
    std::string key(read.bytes.begin(), read.bytes.end());
    key = key.substr(0, key.find('\n'));
    if (!key.empty() && key.back() == '\r') key.pop_back();
    for (const core::WireGrade& g : library.grades)
        if (g.key() == key) doc.standard_grade = key;
}

std::vector<std::string> grade_keys_matching(const storage::MaterialLibrary& library,
                                             std::string_view filter) {
    const std::string wanted = lower(filter);
    std::vector<std::string> keys;
    for (const core::WireGrade& g : library.grades) {
        if (wanted.empty() || lower(g.key()).find(wanted) != std::string::npos ||
            lower(g.description).find(wanted) != std::string::npos)
            keys.push_back(g.key());
    }
    return keys;
}

std::optional<engine::GradeStrength> grade_strength(const storage::MaterialLibrary& library,
                                                    std::string_view key, double wire_dia) {
    const core::WireGrade* g = chosen_grade(library, key);
    if (!g) return std::nullopt;
    return engine::grade_strength_at(*g, wire_dia);
}

std::string grade_line(const storage::MaterialLibrary& library, std::string_view key,
                       double wire_dia) {
    const core::WireGrade* g = chosen_grade(library, key);
    if (!g) return {};
    const auto strength = grade_strength(library, key, wire_dia);
    return "Standard material: " + (strength ? strength->note : g->key());
}

std::vector<double> grade_stock_sizes_inch(const core::WireGrade& g) {
    std::vector<double> sizes = g.stock_sizes;
    if (g.diameter_unit == core::DiameterUnit::mm)
        for (double& size : sizes) size /= core::mm_per_in;
    return sizes;
}

std::pair<double, double> grade_range_inch(const core::WireGrade& g) {
    const double to_inch = g.diameter_unit == core::DiameterUnit::mm ? 1 / core::mm_per_in : 1;
    return {g.d_min * to_inch, g.d_max * to_inch};
}

bool outside_grade_range(const std::pair<double, double>& range, double wire_dia) {
    // Within a rounding of either end is inside: a size typed in the other
    // unit system converts back with a last-digit error.
    return wire_dia < range.first * (1 - 1e-9) || wire_dia > range.second * (1 + 1e-9);
}

}  // namespace hx::control
