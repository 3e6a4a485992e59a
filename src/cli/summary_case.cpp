#include "cli/summary_case.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <ctime>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "cli/case_keys.h"
#include "cli/flat_case.h"
#include "control/checks.h"
#include "control/controller.h"
#include "control/entryw.h"
#include "control/session.h"
#include "control/standard_grade.h"
#include "core/text.h"
#include "report/report_doc.h"

namespace hx::cli {

using control::ActionCode;
using control::Session;
using nlohmann::json;

namespace {

void select_material(Session& s, const json& value) {
    const auto& lines = s.entryw.wiretype.lines;
    int found = -1;
    if (value.is_number()) {
        if (!value.is_number_integer())
            throw CaseError("key \"material\" must be a material name or a whole number");
        const std::optional<int64_t> number = whole_number(value);
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (number && lines[i].item_data == *number) found = static_cast<int>(i);
        }
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (s.materials.material_names[static_cast<std::size_t>(lines[i].item_data)] == name) {
                found = static_cast<int>(i);
            }
        }
    } else {
        throw CaseError("key \"material\" must be a material name or a whole number");
    }
    if (found < 0) throw CaseError("key \"material\": no such material");
    s.entryw.wiretype.selected = found;
}

// The option groups a case may click, in the order a user works down the
// screen, with their captions by control-array index. "Op_id" stands for the
// "Coil Diameter" pair: false clicks "Outside", true "Inside".
struct OptionGroup {
    std::string_view key;
    std::string_view frame;                    // the caption of the group's frame
    std::array<std::string_view, 4> captions;  // empty past the last option
};

constexpr OptionGroup option_groups[] = {
    {"eo", "Type of Ends", {"Plain/Open", "Closed/Square", "Closed/Ground", "Special Ends"}},
    {"loads", "Load Option", {"1 Load", "2 Loads"}},
    {"L_R", "Load/Rate", {"From Loads", "From Rate"}},
    {"ac_sh",
     "Active Coils/Solid Height",
     {"Compute for Active Coils", "Compute for Max Solid Height"}},
    {"init_o",
     "Auto Find /User Initial Tension",
     {"Supply Initial Tension Value", "Auto find Average Initial Tension"}},
    {"looptyp", "Loop/Hook Opt.", {"Half Loops", "Full Loops", "Hooks"}},
    {"d_c",
     "Active Coils/Free Length Wire Dia.",
     {"Compute for Active Coils", "Compute for  Free Length_Wire Dia."}},
    {"lbs_ozs", "Display Format", {"Lbs.- ", "Lbs.- Ozs"}},
    {"Op_id", "Coil Diameter", {"Outside", "Inside"}},
};

int largest_index(const OptionGroup& group) {
    int largest = 0;
    while (largest + 1 < static_cast<int>(group.captions.size()) &&
           !group.captions[static_cast<std::size_t>(largest + 1)].empty()) {
        ++largest;
    }
    return largest;
}

constexpr std::string_view sought_captions[] = {"Wire Dia", "Mean Dia",     "Active Coils",
                                                "Rate",     "Solid Height", "Max Load"};

// The screen as the case's options meet it: after the spring type and
// Design Options are chosen.
struct ScreenState {
    core::SpringType spring_type = core::SpringType::compression;  // conical too
    bool conical = false;
    bool design_options = false;
    int sought = -1;  // `find_o`, -1 when none is chosen
    bool from_rate = false;
};

std::string screen_name(const ScreenState& st) {
    const std::string type = st.conical                                      ? "conical"
                             : st.spring_type == core::SpringType::extension ? "extension"
                             : st.spring_type == core::SpringType::torsion   ? "torsion"
                                                                             : "compression";
    if (!st.design_options) {
        return type + " screen" +
               (st.spring_type == core::SpringType::compression && st.from_rate
                    ? " with \"From Rate\""
                    : "");
    }
    std::string name = "Design Options screen (" + type;
    if (st.sought >= 0 && st.sought < static_cast<int>(std::size(sought_captions)))
        name += ", \"" + std::string(sought_captions[st.sought]) + "\" sought";
    return name + ")";
}

// The options a screen does not let the user click: a group it hides (any
// value refused), or a value it keeps from being chosen. A case that names
// one describes a state no user can reach, so it is refused rather than run.
constexpr int any_value = -1;

struct UnofferedOption {
    std::string_view key;
    int value;  // the value refused, or any_value
    bool (*where)(const ScreenState&);
};

constexpr UnofferedOption unoffered_options[] = {
    // "Type of Ends", "Active Coils/Solid Height" and "Load/Rate" belong to
    // the compression screen; Design Options hides "Load/Rate" as well.
    {"eo", any_value,
     [](const ScreenState& st) { return st.spring_type != core::SpringType::compression; }},
    {"ac_sh", any_value,
     [](const ScreenState& st) { return st.spring_type != core::SpringType::compression; }},
    {"L_R", any_value,
     [](const ScreenState& st) {
         return st.spring_type != core::SpringType::compression || st.design_options;
     }},
    // Design Options designs for the active coils only, and so does a rate.
    {"ac_sh", 1, [](const ScreenState& st) { return st.design_options || st.from_rate; }},
    // "Load Option", "Display Format" and "Loop/Hook Opt." are hidden in
    // Design Options.
    {"loads", any_value, [](const ScreenState& st) { return st.design_options; }},
    {"lbs_ozs", any_value, [](const ScreenState& st) { return st.design_options; }},
    {"looptyp", any_value,
     [](const ScreenState& st) {
         return st.spring_type != core::SpringType::extension || st.design_options;
     }},
    // The initial tension and the extension's "Compute for ..." choice belong
    // to the extension screen.
    {"init_o", any_value,
     [](const ScreenState& st) { return st.spring_type != core::SpringType::extension; }},
    {"d_c", any_value,
     [](const ScreenState& st) { return st.spring_type != core::SpringType::extension; }},
    // A conical spring is measured outside; so is a sought wire or mean
    // diameter.
    {"Op_id", 1, [](const ScreenState& st) { return st.conical; }},
    {"Op_id", 1,
     [](const ScreenState& st) { return st.design_options && (st.sought == 0 || st.sought == 1); }},
};

// The case's options as indices, checked against the groups and against
// what the screen offers.
std::map<std::string, int, std::less<>> read_options(const json& options, ScreenState st) {
    std::set<std::string> known;
    for (const OptionGroup& g : option_groups) known.emplace(g.key);
    check_keys(options, "options", known);
    std::map<std::string, int, std::less<>> chosen;
    for (const OptionGroup& g : option_groups) {
        const json* v = member(options, std::string(g.key).c_str());
        if (!v) continue;
        const std::string key = "options." + std::string(g.key);
        if (g.key == "Op_id") {
            if (!v->is_boolean()) throw CaseError("key \"" + key + "\" must be true or false");
            chosen[std::string(g.key)] = v->get<bool>() ? 1 : 0;
        } else {
            chosen[std::string(g.key)] = index_of(*v, key, largest_index(g));
        }
    }
    if (const auto at = chosen.find("L_R"); at != chosen.end()) st.from_rate = at->second == 1;
    for (const OptionGroup& g : option_groups) {
        const auto at = chosen.find(g.key);
        if (at == chosen.end()) continue;
        for (const UnofferedOption& u : unoffered_options) {
            if (u.key != g.key || !(u.value == any_value || u.value == at->second) || !u.where(st))
                continue;
            std::string message = "key \"options." + std::string(g.key) + "\": \"" +
                                  std::string(g.captions[static_cast<std::size_t>(at->second)]) +
                                  "\" cannot be chosen on the " + screen_name(st);
            if (u.value == any_value) message += ", which hides \"" + std::string(g.frame) + '"';
            throw CaseError(message);
        }
    }
    return chosen;
}

// "Design Options" on the entry screen, the spring type and the value sought.
void enter_design_options(Session& s, const json& options) {
    check_keys(options, "design_options", {"type", "find_o"});
    control::click_f_(s);
    if (const json* v = member(options, "type")) {
        const std::string type = text_of(*v, "design_options.type");
        // `Find_t` indices: 0 compression, 1 torsion, 2 extension.
        if (type == "compression") {
            control::click_Find_t(s, 0);
        } else if (type == "torsion") {
            control::click_Find_t(s, 1);
        } else if (type == "extension") {
            control::click_Find_t(s, 2);
        } else {
            throw CaseError(
                "key \"design_options.type\" must be compression, extension or torsion");
        }
    }
    if (const json* v = member(options, "find_o"))
        control::click_find_o(s.design, s.entryw, index_of(*v, "design_options.find_o", 5));
}

// Each option as its click, in the order of `option_groups`.
void apply_options(Session& s, const std::map<std::string, int, std::less<>>& chosen) {
    const auto click = [&](std::string_view key, auto&& clicked) {
        if (const auto at = chosen.find(key); at != chosen.end()) clicked(at->second);
    };
    click("eo", [&](int i) { control::click_eo(s.entryw, i); });
    click("loads", [&](int i) { control::click_loads(s.entryw, i); });
    click("L_R", [&](int i) { control::click_L_R(s.entryw, i); });
    click("ac_sh", [&](int i) { control::click_ac_sh(s.entryw, i); });
    click("init_o", [&](int i) { control::click_init_o(s.entryw, i); });
    click("looptyp", [&](int i) { control::click_looptyp(s, i); });
    click("d_c", [&](int i) { control::click_d_c(s.entryw, i); });
    click("lbs_ozs", [&](int i) { control::click_lbs_ozs(s.design, s.entryw, i); });
    click("Op_id", [&](int inside) {
        if ((inside == 1) == s.entryw.Op_id) return;
        if (inside == 1) {
            control::click_Op_id(s);
        } else {
            control::click_Op_od(s);
        }
    });
}

nlohmann::ordered_json options_of(const model::WireScreen& e) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    out["eo"] = e.eo.selected;
    out["loads"] = e.loads.selected;
    out["L_R"] = e.L_R.selected;
    out["ac_sh"] = e.ac_sh.selected;
    out["init_o"] = e.init_o.selected;
    out["looptyp"] = e.looptyp.selected;
    out["d_c"] = e.d_c.selected;
    out["lbs_ozs"] = e.lbs_ozs.selected;
    out["Op_id"] = e.Op_id;
    out["Find_t"] = e.Find_t.selected;
    out["find_o"] = e.find_o.selected;
    return out;
}

// A text as a JSON string: quoted, escaped, and safe to print even when it
// is not valid UTF-8.
std::string quoted(const std::string& text) {
    return nlohmann::json(text).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace

namespace {

// The top-level keys of a wire case, with those its caller reads itself.
std::set<std::string> wire_case_keys(const std::set<std::string>& more_keys) {
    std::set<std::string> keys = {"type",           "units", "fields", "options",       "material",
                                  "design_options", "info",  "date",   "decimal_places"};
    keys.insert(more_keys.begin(), more_keys.end());
    return keys;
}

}  // namespace

void fill_wire_screen(Session& s, const json& c, const std::set<std::string>& more_keys) {
    check_keys(c, "", wire_case_keys(more_keys));
    if (const json* v = member(c, "units")) {
        const std::string units = text_of(*v, "units");
        if (units != "english" && units != "metric")
            throw CaseError("key \"units\" must be english or metric");
        s.design.units = units == "metric" ? core::units_metric : core::units_english;
    }
    std::string type = s.design.screen_code == core::ScreenCode::conical     ? "conical"
                       : s.design.spring_type == core::SpringType::extension ? "extension"
                       : s.design.spring_type == core::SpringType::torsion   ? "torsion"
                                                                             : "compression";
    if (const json* v = member(c, "type")) type = text_of(*v, "type");
    if (type == "compression" || type == "conical") {
        control::choose_wire_type(s, ActionCode::compression_screen, type == "conical");
    } else if (type == "extension") {
        control::choose_wire_type(s, ActionCode::extension_screen, false);
    } else if (type == "torsion") {
        control::choose_wire_type(s, ActionCode::torsion_screen, false);
    } else {
        throw CaseError(
            "key \"type\" must be compression, conical, extension, torsion, cantilever or beam");
    }
    if (const json* v = member(c, "design_options")) enter_design_options(s, *v);

    // Options first, as a user clicks them before typing: some clicks refill
    // the fields from the record.
    if (const json* v = member(c, "options")) {
        ScreenState screen;
        screen.spring_type = s.design.spring_type;
        screen.conical = s.design.conical;
        screen.design_options = s.design.find_mode;
        screen.sought = s.entryw.find_o.selected;
        screen.from_rate = s.entryw.L_R.is(model::DesignFrom::rate);
        apply_options(s, read_options(*v, screen));
    }
    if (const json* v = member(c, "material")) select_material(s, *v);
    if (const json* fields = member(c, "fields")) {
        if (!fields->is_object()) throw CaseError("key \"fields\" must be an object");
        for (const auto& [name, value] : fields->items()) {
            model::Field* field = model::field_by_name(s.entryw, name);
            if (!field || name == "dwg_name" || name == "part_no" || name == "rev2") {
                throw CaseError("unknown key \"fields." + name + "\"");
            }
            field->text = text_of(value, "fields." + name);
        }
    }
    if (const json* v = member(c, "decimal_places")) {
        storage::answer_decimal_places(s.settings, text_of(*v, "decimal_places"));
    }
    if (const json* info = member(c, "info")) {
        check_keys(*info, "info", {"dwg_name", "part_no", "rev2"});
        for (const auto& [name, value] : info->items()) {
            model::field_by_name(s.entryw, name)->text = text_of(value, "info." + name);
        }
    }
}

void take_screen_state(const Session& s, SummaryResult& result) {
    result.fields = nlohmann::ordered_json::object();
    for (const model::NumberedField& f : model::numbered_fields)
        result.fields[std::string(f.name)] = (s.entryw.*f.field).text;
    const model::WireScreen& e = s.entryw;
    result.fields["non_act"] = e.non_act.text;
    result.fields["dwg_name"] = e.dwg_name.text;
    result.fields["part_no"] = e.part_no.text;
    result.fields["rev2"] = e.rev2.text;
    result.options = options_of(s.entryw);
    result.material = s.entryw.wiretype.selected_text();
    result.units = s.design.units == core::units_metric ? "metric" : "english";
    result.decimal_places = s.settings.decimal_places;
}

void type_case(Session& s, model::QuietPlatform& platform, const json& c,
               const core::Design& design, const storage::Settings& settings,
               const std::set<std::string>& more_keys) {
    check_keys(c, "", wire_case_keys(more_keys));
    platform.date = today_now();
    if (const json* v = member(c, "date")) platform.date = text_of(*v, "date");
    s.design = design;
    s.settings = settings;
    fill_wire_screen(s, c, more_keys);
}

namespace {

// The typed operating frequency of the checks pane, from a case.
std::string operating_frequency_text(const json& value) {
    if (!value.is_number() || !(value.get<double>() > 0))
        throw CaseError("key \"operating_frequency\" must be a number above 0 (Hz)");
    return core::field_text(value.get<double>());
}

// The typed impact speed of the checks pane (in/s, or m/s in a Metric case).
std::string impact_speed_text(const json& value) {
    if (!value.is_number() || !(value.get<double>() > 0))
        throw CaseError("key \"impact_speed\" must be a number above 0");
    return core::field_text(value.get<double>());
}

nlohmann::ordered_json checks_json(const Session& s) {
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    const bool metric = s.design.units == core::units_metric;
    for (const engine::Check& c :
         control::current_checks(s, s.material_library, s.entryw, s.checks)) {
        const control::ShownCheck shown = control::shown_check(c, s.units, metric);
        nlohmann::ordered_json line;
        line["check"] = c.name;
        line["value"] = shown.value;
        line["limit"] =
            shown.limit ? nlohmann::ordered_json(*shown.limit) : nlohmann::ordered_json();
        line["unit"] = shown.unit;
        line["verdict"] = std::string(engine::verdict_name(c.verdict));
        line["criterion"] = c.criterion;
        line["hint"] = shown.hint;
        line["compares"] = shown.compares;
        line["method"] = c.method;
        line["source"] = c.source;
        if (!c.note.empty()) line["note"] = c.note;
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace

static void run_wire_case(Session& s, model::QuietPlatform& platform, const json& c,
                          const core::Design& design, const storage::Settings& settings,
                          const storage::MaterialLibrary* library) {
    type_case(s, platform, c, design, settings,
              {"operating_frequency", "impact_speed", "grade", "shot_peened"});
    if (const json* v = member(c, "operating_frequency"))
        s.checks.operating_frequency.text = operating_frequency_text(*v);
    if (const json* v = member(c, "impact_speed"))
        s.checks.impact_speed.text = impact_speed_text(*v);
    if (const json* v = member(c, "grade")) {
        const std::string key = text_of(*v, "grade");
        if (!library || !library->find(key))
            throw CaseError("key \"grade\": no grade \"" + key + "\" in the material library");
        s.material_library = *library;
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       library->find(key)->key());
    }
    if (const json* v = member(c, "shot_peened")) {
        if (!v->is_boolean()) throw CaseError("key \"shot_peened\" must be true or false");
        s.checks.shot_peened = v->get<bool>();
    }
    control::copy_summary(s);
}

SummaryResult run_summary_case(const json& c, const core::Design& design,
                               const storage::Settings& settings,
                               const storage::MaterialLibrary* library) {
    if (is_flat_case(c, design)) return run_flat_summary_case(c, design, settings);
    model::QuietPlatform platform;
    Session s(platform);
    run_wire_case(s, platform, c, design, settings, library);

    SummaryResult result;
    result.pane = s.entryw.P.doc.text_lines();
    result.notes = s.entryw.P2.doc.text_lines();
    result.copy_text = platform.clipboard;
    result.messages = platform.messages;
    take_screen_state(s, result);
    result.checks = checks_json(s);
    if (s.checks_input)
        result.grade =
            control::grade_line(s.material_library, s.standard_grade, s.checks_input->wire_dia);
    return result;
}

std::optional<report::Diagram> run_plot_case(const json& c, const core::Design& design,
                                             const storage::Settings& settings,
                                             const storage::MaterialLibrary* library,
                                             report::DiagramKind kind,
                                             const report::ToleranceBandChoice& band) {
    if (is_flat_case(c, design)) throw CaseError("a flat spring has no pictures");
    model::QuietPlatform platform;
    Session s(platform);
    run_wire_case(s, platform, c, design, settings, library);
    return control::current_diagram(s, s.material_library, s.entryw, s.checks, kind, band);
}

std::string summary_text(const SummaryResult& result) {
    std::string out;
    for (const std::string& line : result.pane) out += line + '\n';
    out += "-- notes --\n";
    for (const std::string& line : result.notes) out += line + '\n';
    return out;
}

std::string screen_state_text(const SummaryResult& result) {
    std::string out = "-- fields --\n";
    for (const auto& [name, text] : result.fields.items())
        out += name + " " + quoted(text.get<std::string>()) + '\n';
    out += "-- options --\n";
    for (const auto& [name, value] : result.options.items())
        out += name + " " + value.dump() + '\n';
    out += "-- material --\n" + quoted(result.material) + '\n';
    out += "-- units --\n" + result.units + '\n';
    out += "-- decimal places --\n" + quoted(result.decimal_places) + '\n';
    out += "-- messages --\n";
    for (const std::string& message : result.messages) out += quoted(message) + '\n';
    return out;
}

nlohmann::ordered_json summary_json(const SummaryResult& result) {
    nlohmann::ordered_json out;
    out["pane"] = result.pane;
    out["notes"] = result.notes;
    out["copy_text"] = result.copy_text;
    out["messages"] = result.messages;
    out["fields"] = result.fields;
    out["options"] = result.options;
    out["material"] = result.material;
    out["units"] = result.units;
    out["decimal_places"] = result.decimal_places;
    out["checks"] = result.checks;
    if (!result.grade.empty()) out["grade"] = result.grade;
    return out;
}

}  // namespace hx::cli
