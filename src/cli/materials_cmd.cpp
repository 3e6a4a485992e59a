#include "cli/materials_cmd.h"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <stdexcept>

namespace hx::cli {

namespace fs = std::filesystem;
using json = nlohmann::ordered_json;
using core::DiameterUnit;
using core::WireGrade;

namespace {

// kg/dm3 per lb/in3.
constexpr double kg_per_dm3_per_lb_per_in3 = 27.679904710203;

std::string number(double value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool grade_is_metric(const WireGrade& g) {
    return g.diameter_unit == DiameterUnit::mm;
}

// A grade's figures in one unit system. A table in that system keeps its
// numbers as published (ksi becomes psi by a factor of 1000, exact).
struct Shown {
    bool metric;
    double d(const WireGrade& g, double value) const {
        if (metric == grade_is_metric(g)) return value;
        return metric ? value * core::mm_per_in : value / core::mm_per_in;
    }
    double strength(const WireGrade& g, double value) const {
        if (metric && g.strength_unit == core::StrengthUnit::n_per_mm2) return value;
        const double psi = core::strength_to_psi(value, g.strength_unit);
        return metric ? psi / core::psi_per_n_per_mm2 : psi;
    }
    double modulus(double psi) const { return metric ? psi / core::psi_per_n_per_mm2 : psi; }
    double density(double kg_per_dm3) const {
        return metric ? kg_per_dm3 : kg_per_dm3 / kg_per_dm3_per_lb_per_in3;
    }
    double temperature(double c) const { return metric ? c : c * 9 / 5 + 32; }
    json units() const {
        json u;
        u["diameter"] = metric ? "mm" : "in";
        u["strength"] = metric ? "N/mm2" : "psi";
        u["modulus"] = metric ? "N/mm2" : "psi";
        u["density"] = metric ? "kg/dm3" : "lb/in3";
        u["temperature"] = metric ? "C" : "F";
        return u;
    }
};

bool of_standard(const WireGrade& g, const std::string& standard) {
    return standard.empty() || g.standard.rfind(standard, 0) == 0 ||
           g.key().rfind(standard, 0) == 0;
}

const WireGrade& grade_of(const storage::MaterialLibrary& lib, const std::string& key) {
    const WireGrade* g = lib.find(key);
    if (!g) throw std::runtime_error("no grade \"" + key + "\" in the material library");
    return *g;
}

json problems_json(const storage::MaterialLibrary& lib) {
    json out = json::array();
    for (const auto& p : lib.problems) out.push_back(p.text());
    return out;
}

}  // namespace

storage::MaterialLibrary cli_material_library(const std::optional<std::string>& dir) {
    fs::path shipped;
    if (dir) {
        shipped = *dir;
    } else {
        std::error_code error;
        const fs::path program = fs::read_symlink("/proc/self/exe", error);
        shipped = storage::shipped_materials_dir(error ? fs::path(".") : program.parent_path());
    }
    return storage::load_material_library(
        shipped, storage::user_materials_path(std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME")));
}

json materials_list_json(const storage::MaterialLibrary& lib, const std::string& standard) {
    json grades = json::array();
    for (const WireGrade& g : lib.grades) {
        if (!of_standard(g, standard)) continue;
        json item;
        item["grade"] = g.key();
        item["standard"] = g.standard;
        item["name"] = g.name;
        item["description"] = g.description;
        item["diameter_min"] = g.d_min;
        item["diameter_max"] = g.d_max;
        item["diameter_unit"] = std::string(core::diameter_unit_name(g.diameter_unit));
        item["user"] = g.user;
        grades.push_back(std::move(item));
    }
    json out;
    out["grades"] = std::move(grades);
    out["problems"] = problems_json(lib);
    return out;
}

std::string materials_list_text(const storage::MaterialLibrary& lib, const std::string& standard) {
    std::string out;
    for (const WireGrade& g : lib.grades) {
        if (!of_standard(g, standard)) continue;
        out += g.key() + "  " + number(g.d_min) + "-" + number(g.d_max) + " " +
               std::string(core::diameter_unit_name(g.diameter_unit));
        if (!g.description.empty()) out += "  " + g.description;
        if (g.user) out += "  (user)";
        out += '\n';
    }
    return out;
}

json material_show_json(const storage::MaterialLibrary& lib, const ShowRequest& request) {
    const WireGrade& g = grade_of(lib, request.grade);
    const Shown shown{request.metric.value_or(grade_is_metric(g))};
    json out;
    out["grade"] = g.key();
    out["standard"] = g.standard;
    out["name"] = g.name;
    out["description"] = g.description;
    out["units"] = shown.units();
    out["shear_modulus"] = shown.modulus(g.shear_modulus_psi);
    out["youngs_modulus"] = shown.modulus(g.youngs_modulus_psi);
    out["density"] = shown.density(g.density_kg_per_dm3);
    out["max_temperature"] = shown.temperature(g.max_temperature_c);
    out["diameter_min"] = shown.d(g, g.d_min);
    out["diameter_max"] = shown.d(g, g.d_max);
    out["rule"] = g.rule == core::StrengthRule::rows ? "next_row" : "relation";
    if (g.rule == core::StrengthRule::rows) {
        json rows = json::array();
        for (const core::StrengthRow& r : g.rows) {
            json row;
            row["d"] = shown.d(g, r.d);
            row["rm_min"] = shown.strength(g, r.rm_min);
            row["rm_max"] = r.rm_max ? json(shown.strength(g, *r.rm_max)) : json();
            rows.push_back(std::move(row));
        }
        out["rows"] = std::move(rows);
    } else {
        out["relation"] = {
            {"a", g.relation_a},
            {"m", g.relation_m},
            {"strength_unit", std::string(core::strength_unit_name(g.strength_unit))},
            {"diameter_unit", std::string(core::diameter_unit_name(g.diameter_unit))}};
    }
    json stock = json::array();
    for (const double size : g.stock_sizes) stock.push_back(shown.d(g, size));
    out["stock_sizes"] = std::move(stock);
    out["source"] = g.source;
    out["file"] = g.file;
    out["user"] = g.user;
    if (request.d) {
        const auto at =
            core::strength_at(g, *request.d, shown.metric ? DiameterUnit::mm : DiameterUnit::inch);
        if (!at) throw std::runtime_error("--d must be a diameter above 0");
        out["d"] = *request.d;
        out["rm_min"] = shown.strength(g, at->rm_min);
        out["rm_max"] = at->rm_max ? json(shown.strength(g, *at->rm_max)) : json();
        out["row_d"] = at->row >= 0 ? json(shown.d(g, at->row_d)) : json();
        out["in_range"] = at->in_range;
        out["strength_note"] = core::strength_note(g, *at);
    }
    return out;
}

std::string material_show_text(const storage::MaterialLibrary& lib, const ShowRequest& request) {
    const json j = material_show_json(lib, request);
    const json& u = j["units"];
    const auto unit = [&u](const char* key) { return u[key].get<std::string>(); };
    std::string out = j["grade"].get<std::string>();
    if (!j["description"].get<std::string>().empty())
        out += "  " + j["description"].get<std::string>();
    out += "\nG " + number(j["shear_modulus"]) + " " + unit("modulus") + ", E " +
           number(j["youngs_modulus"]) + " " + unit("modulus") + ", density " +
           number(j["density"]) + " " + unit("density") + ", up to " +
           number(j["max_temperature"]) + " " + unit("temperature") + "\n";
    out += "d " + number(j["diameter_min"]) + "-" + number(j["diameter_max"]) + " " +
           unit("diameter") + "\n";
    if (j.contains("rows")) {
        for (const json& row : j["rows"]) {
            out += "  d <= " + number(row["d"]) + " " + unit("diameter") + ": Rm " +
                   number(row["rm_min"]) +
                   (row["rm_max"].is_null() ? " min" : "-" + number(row["rm_max"])) + " " +
                   unit("strength") + "\n";
        }
    }
    if (j.contains("strength_note"))
        out += "at d = " + number(j["d"]) + " " + unit("diameter") + ": " +
               j["strength_note"].get<std::string>() + "\n";
    out += "source: " + j["source"].get<std::string>() + "\n";
    return out;
}

void report_library_problems(const storage::MaterialLibrary& library) {
    for (const auto& problem : library.problems)
        std::cerr << "helivex-cli: " << problem.text() << '\n';
}

std::optional<storage::MaterialLibrary> library_for_case(const nlohmann::json& case_json,
                                                         const std::optional<std::string>& dir) {
    if (!case_json.is_object() || !case_json.contains("grade")) return std::nullopt;
    storage::MaterialLibrary library = cli_material_library(dir);
    report_library_problems(library);
    return library;
}

}  // namespace hx::cli
