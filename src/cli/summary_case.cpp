#include "cli/summary_case.h"

#include <algorithm>
#include <ctime>
#include <set>

#include "control/controller.h"
#include "control/session.h"
#include "core/text.h"
#include "control/entryw.h"
#include "report/report_doc.h"

namespace hx::cli {

using control::ActionCode;
using control::Session;
using nlohmann::json;

namespace {

void check_keys(const json& object, const std::string& where, const std::set<std::string>& known) {
    if (!object.is_object()) throw CaseError(where + ": not an object");
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key))
            throw CaseError("unknown key \"" + (where.empty() ? "" : where + ".") + key + "\"");
    }
}

const json* member(const json& object, const char* key) {
    const auto at = object.find(key);
    return at == object.end() ? nullptr : &*at;
}

std::string text_of(const json& value, const std::string& key) {
    if (!value.is_string()) throw CaseError("key \"" + key + "\" must be a text");
    return value.get<std::string>();
}

int index_of(const json& value, const std::string& key, int largest) {
    if (!value.is_number_integer()) throw CaseError("key \"" + key + "\" must be a whole number");
    const int index = value.get<int>();
    if (index < 0 || index > largest) throw CaseError("key \"" + key + "\" is out of range");
    return index;
}

std::string today_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

void select_material(Session& s, const json& value) {
    const auto& lines = s.entryw.wiretype.lines;
    int found = -1;
    if (value.is_number_integer()) {
        const int number = value.get<int>();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].item_data == number) found = static_cast<int>(i);
        }
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (s.materials.material_names[static_cast<std::size_t>(lines[i].item_data)] == name) {
                found = static_cast<int>(i);
            }
        }
    } else {
        throw CaseError("key \"material\" must be a name or a number");
    }
    if (found < 0) throw CaseError("key \"material\": no such material");
    s.entryw.wiretype.selected = found;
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
        control::click_find_o(s, index_of(*v, "design_options.find_o", 5));
}

void apply_options(Session& s, const json& options) {
    check_keys(options, "options",
               {"eo", "loads", "L_R", "ac_sh", "init_o", "looptyp", "d_c", "lbs_ozs", "Op_id"});
    model::WireScreen& e = s.entryw;
    // In the order a user works down the screen; each as its click.
    if (const json* v = member(options, "eo")) control::click_eo(s, index_of(*v, "options.eo", 3));
    if (const json* v = member(options, "loads"))
        control::click_loads(s, index_of(*v, "options.loads", 1));
    if (const json* v = member(options, "L_R")) control::click_L_R(s, index_of(*v, "options.L_R", 1));
    if (const json* v = member(options, "ac_sh"))
        control::click_ac_sh(s, index_of(*v, "options.ac_sh", 1));
    if (const json* v = member(options, "init_o"))
        control::click_init_o(s, index_of(*v, "options.init_o", 1));
    if (const json* v = member(options, "looptyp")) {
        const int loop = index_of(*v, "options.looptyp", 2);
        if (s.design.spring_type == core::SpringType::extension && s.design.find_mode == 0) {
            control::click_looptyp(s, loop);
        } else {
            e.looptyp.selected = loop;
        }
    }
    if (const json* v = member(options, "d_c")) control::click_d_c(s, index_of(*v, "options.d_c", 1));
    if (const json* v = member(options, "lbs_ozs"))
        control::click_lbs_ozs(s, index_of(*v, "options.lbs_ozs", 1));
    if (const json* v = member(options, "Op_id")) {
        if (!v->is_boolean()) throw CaseError("key \"options.Op_id\" must be true or false");
        if (v->get<bool>() != e.Op_id) {
            if (v->get<bool>()) {
                control::click_Op_id(s);
            } else {
                control::click_Op_od(s);
            }
        }
    }
}

}  // namespace

SummaryResult run_summary_case(const json& c, const core::Design& design,
                               const storage::Settings& settings) {
    check_keys(c, "",
               {"type", "units", "fields", "options", "material", "design_options",
                "decimal_places", "info", "date"});
    model::QuietPlatform platform;
    platform.date = today_now();
    if (const json* v = member(c, "date")) platform.date = text_of(*v, "date");

    Session s(platform);
    s.design = design;
    s.settings = settings;

    if (const json* v = member(c, "units")) {
        const std::string units = text_of(*v, "units");
        if (units != "english" && units != "metric")
            throw CaseError("key \"units\" must be english or metric");
        s.design.units = units == "metric" ? core::units_metric : core::units_english;
    }
    std::string type = s.design.screen_code == core::ScreenCode::conical  ? "conical"
                       : s.design.spring_type == core::SpringType::extension ? "extension"
                       : s.design.spring_type == core::SpringType::torsion ? "torsion"
                                                   : "compression";
    if (const json* v = member(c, "type")) type = text_of(*v, "type");
    if (type == "compression" || type == "conical") {
        control::choose_wire_type(s, ActionCode::compression_screen, type == "conical");
    } else if (type == "extension") {
        control::choose_wire_type(s, ActionCode::extension_screen, false);
    } else if (type == "torsion") {
        control::choose_wire_type(s, ActionCode::torsion_screen, false);
    } else {
        throw CaseError("key \"type\" must be compression, conical, extension or torsion");
    }
    if (const json* v = member(c, "design_options")) enter_design_options(s, *v);

    // Options first, as a user clicks them before typing: some clicks refill
    // the fields from the record.
    if (const json* v = member(c, "options")) apply_options(s, *v);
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

    control::copy_summary(s);

    SummaryResult result;
    result.pane = s.entryw.P.doc.text_lines();
    result.notes = s.entryw.P2.doc.text_lines();
    result.copy_text = platform.clipboard;
    result.messages = platform.messages;
    result.fields = nlohmann::ordered_json::object();
    for (const model::NumberedField& f : model::numbered_fields)
        result.fields[std::string(f.name)] = (s.entryw.*f.field).text;
    for (const char* name : {"non_act", "dwg_name", "part_no", "rev2"}) {
        result.fields[name] = model::field_by_name(s.entryw, name)->text;
    }
    return result;
}

std::string summary_text(const SummaryResult& result) {
    std::string out;
    for (const std::string& line : result.pane) out += line + '\n';
    out += "-- notes --\n";
    for (const std::string& line : result.notes) out += line + '\n';
    return out;
}

nlohmann::ordered_json summary_json(const SummaryResult& result) {
    nlohmann::ordered_json out;
    out["pane"] = result.pane;
    out["notes"] = result.notes;
    out["copy_text"] = result.copy_text;
    out["messages"] = result.messages;
    out["fields"] = result.fields;
    return out;
}

}  // namespace hx::cli
