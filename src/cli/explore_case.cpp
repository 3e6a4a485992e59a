#include "cli/explore_case.h"

#include <charconv>

#include "cli/case_keys.h"
#include "cli/summary_case.h"
#include "control/explore.h"
#include "control/session.h"
#include "control/standard_grade.h"
#include "core/number_format.h"

namespace hx::cli {

namespace {

// "A:B" or "A:B:STEPS" into the model's texts.
void read_range(const std::string& text, const char* name, std::string& from, std::string& to,
                std::string& steps, bool steps_required) {
    const std::size_t first = text.find(':');
    const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
    const bool with_steps = second != std::string::npos;
    if (first == std::string::npos || (!with_steps && steps_required) ||
        (with_steps && text.find(':', second + 1) != std::string::npos)) {
        throw CaseError(std::string(name) + " must be A:B" +
                        (steps_required ? ":STEPS" : "[:STEPS]"));
    }
    from = text.substr(0, first);
    to = text.substr(first + 1, with_steps ? second - first - 1 : std::string::npos);
    steps = with_steps ? text.substr(second + 1) : std::string();
}

// A diameter as its field shows it: four decimals at most.
std::string diameter(double value) {
    return core::format_pattern(value, "0.0###");
}

double as_number(const std::string& text) {
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

std::string number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// A point's values in the case's units.
struct Shown {
    double d, od, rate, stress, allowable;
    std::optional<double> solid_height, solid_stress;
};

Shown shown(const ExploreTable& t, const engine::ExplorePoint& p) {
    const core::Units& u = t.units;
    // A torsion rate is a torque per degree.
    const double rate_factor = t.type != core::SpringType::torsion ? u.rate_out
                               : t.metric                          ? u.torque_factor
                                                                   : u.torque_out;
    Shown s{p.wire_dia * u.len_out,
            p.outside_dia * u.len_out,
            p.rate * rate_factor,
            p.stress * u.stress_out,
            p.allowable * u.stress_out,
            std::nullopt,
            std::nullopt};
    if (p.solid_height) s.solid_height = *p.solid_height * u.len_out;
    if (p.solid_stress) s.solid_stress = *p.solid_stress * u.stress_out;
    return s;
}

}  // namespace

namespace {

// A point that cannot be computed has no life class.
std::string_view life_of(const engine::ExplorePoint& p) {
    return p.rule == engine::FailedRule::cannot_compute ? std::string_view()
                                                        : life_class_name(p.life_class);
}

}  // namespace

std::string_view life_class_name(int life_class) {
    switch (life_class) {
        case 0:
            return "long life";
        case 1:
            return "average life";
        case 2:
            return "light service";
        default:
            return "high stress";
    }
}

ExploreTable run_explore_case(const nlohmann::json& case_json, const core::Design& design,
                              const storage::Settings& settings, const ExploreRequest& request,
                              const storage::MaterialLibrary* library) {
    model::QuietPlatform platform;
    control::Session s(platform);
    type_case(s, platform, case_json, design, settings, {"grade"});
    if (const nlohmann::json* v = member(case_json, "grade")) {
        const std::string key = text_of(*v, "grade");
        if (!library || !library->find(key))
            throw CaseError("key \"grade\": no grade \"" + key + "\" in the material library");
        s.material_library = *library;
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       library->find(key)->key());
    }
    ExploreTable t;
    model::ExplorerModel& m = t.grid;
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    if (!m.message.empty()) throw CaseError(m.message);
    if (!request.wire_range.empty()) {
        std::string steps;
        read_range(request.wire_range, "--d-range", m.d_from, m.d_to, steps, false);
        m.stock = steps.empty();
        if (!steps.empty()) m.d_steps = steps;
    }
    if (!request.od_range.empty())
        read_range(request.od_range, "--od-range", m.od_from, m.od_to, m.od_steps, true);
    control::run_explorer(s, s.entryw, s.materials, s.material_library, m);
    if (!m.message.empty()) throw CaseError(m.message);
    t.units = s.units;
    t.metric = s.design.units == core::units_metric;
    t.type = s.design.spring_type;
    return t;
}

// The stress at solid came last, after the life class, so that a reader of
// the earlier columns by position reads them still.
std::string explore_csv(const ExploreTable& t) {
    std::string out =
        "d,od,feasible,rule,active_coils,rate,stress,allowable,stress_fraction,solid_height,"
        "life,solid_stress\n";
    for (const engine::ExplorePoint& p : t.grid.points) {
        const Shown s = shown(t, p);
        out += diameter(s.d) + ',' + diameter(s.od) + ',' + (p.feasible ? "true" : "false") + ',' +
               std::string(engine::failed_rule_text(p.rule)) + ',' + number(p.active_coils) + ',' +
               number(s.rate) + ',' + number(s.stress) + ',' + number(s.allowable) + ',' +
               number(p.stress_fraction) + ',' +
               (s.solid_height ? number(*s.solid_height) : std::string()) + ',' +
               std::string(life_of(p)) + ',' +
               (s.solid_stress ? number(*s.solid_stress) : std::string()) + '\n';
    }
    return out;
}

nlohmann::ordered_json explore_json(const ExploreTable& t) {
    nlohmann::ordered_json out;
    out["units"] = t.metric ? "metric" : "english";
    out["series"] = t.grid.stock ? t.grid.series_name : "";
    out["points"] = nlohmann::ordered_json::array();
    for (const engine::ExplorePoint& p : t.grid.points) {
        const Shown s = shown(t, p);
        nlohmann::ordered_json row;
        row["d"] = as_number(diameter(s.d));
        row["od"] = as_number(diameter(s.od));
        row["feasible"] = p.feasible;
        row["rule"] = engine::failed_rule_text(p.rule);
        row["active_coils"] = p.active_coils;
        row["rate"] = s.rate;
        row["stress"] = s.stress;
        row["allowable"] = s.allowable;
        row["stress_fraction"] = p.stress_fraction;
        row["solid_height"] = s.solid_height ? nlohmann::ordered_json(*s.solid_height) : nullptr;
        row["life"] = p.rule == engine::FailedRule::cannot_compute
                          ? nlohmann::ordered_json(nullptr)
                          : nlohmann::ordered_json(life_class_name(p.life_class));
        // In the stress unit of "stress", as every figure here is in the
        // case's units.
        row["solid_stress"] = s.solid_stress ? nlohmann::ordered_json(*s.solid_stress) : nullptr;
        out["points"].push_back(row);
    }
    return out;
}

}  // namespace hx::cli
