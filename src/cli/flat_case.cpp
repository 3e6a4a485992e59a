#include "cli/flat_case.h"

#include <string>
#include <string_view>

#include "cli/case_keys.h"
#include "control/controller.h"
#include "control/entryf.h"
#include "control/menu.h"
#include "control/session.h"
#include "core/flat_materials.h"

namespace hx::cli {

using control::Session;
using nlohmann::json;

namespace {

// The material's stored text without " -NN": the name part, its blank cut.
std::string material_name(int number) {
    std::string name(core::flat_name_part(number));
    while (!name.empty() && name.back() == ' ') name.pop_back();
    return name;
}

// A click on the row of the material named, or numbered 1..14.
void click_material(Session& s, const json& value) {
    int number = 0;
    if (value.is_number()) {
        if (!value.is_number_integer())
            throw CaseError("key \"material\" must be a material name or a whole number");
        const std::optional<int64_t> n = whole_number(value);
        if (n && *n >= 1 && *n <= core::flat_material_count) number = static_cast<int>(*n);
    } else if (value.is_string()) {
        const std::string name = value.get<std::string>();
        for (int n = 1; n <= core::flat_material_count; ++n) {
            if (material_name(n) == name) number = n;
        }
    } else {
        throw CaseError("key \"material\" must be a material name or a whole number");
    }
    if (number == 0) throw CaseError("key \"material\": no such material");
    const auto& rows = s.entryf.wiretype2.rows;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].number == number)
            control::choose_flat_material(s, s.entryf, static_cast<int>(i));
    }
}

}  // namespace

bool is_flat_case(const json& c, const core::Design& design) {
    if (!c.is_object()) return false;
    const json* type = member(c, "type");
    if (type == nullptr) {
        return design.screen_code == core::ScreenCode::cantilever ||
               design.screen_code == core::ScreenCode::beam;
    }
    return type->is_string() && (*type == "cantilever" || *type == "beam");
}

void type_flat_case(Session& s, model::QuietPlatform& platform, const json& c,
                    const core::Design& design, const storage::Settings& settings,
                    const std::set<std::string>& more_keys) {
    std::set<std::string> keys{"type",      "units",          "fields", "options", "material",
                               "wiretype2", "decimal_places", "info",   "date"};
    keys.insert(more_keys.begin(), more_keys.end());
    check_keys(c, "", keys);
    platform.date = today_now();
    if (const json* v = member(c, "date")) platform.date = text_of(*v, "date");

    s.design = design;
    s.settings = settings;

    if (const json* v = member(c, "units")) {
        const std::string units = text_of(*v, "units");
        if (units != "english" && units != "metric")
            throw CaseError("key \"units\" must be english or metric");
        s.design.flat_units = units == "metric" ? core::units_metric : core::units_english;
    }
    bool beam = s.design.screen_code == core::ScreenCode::beam;
    if (const json* v = member(c, "type")) beam = text_of(*v, "type") == "beam";
    control::choose_flat_picture(
        s, beam ? control::FlatPicture::beam : control::FlatPicture::cantilever);

    if (const json* options = member(c, "options")) {
        check_keys(*options, "options", {"l_t"});
        if (const json* v = member(*options, "l_t"))
            control::click_l_t(s.entryf, index_of(*v, "options.l_t", 1));
    }
    if (const json* v = member(c, "material")) click_material(s, *v);
    if (const json* fields = member(c, "fields")) {
        if (!fields->is_object()) throw CaseError("key \"fields\" must be an object");
        for (const auto& [name, value] : fields->items()) {
            model::Field* field = model::flat_field_by_name(s.entryf, name);
            if (!field || name == "dwg_name" || name == "part_no" || name == "rev2")
                throw CaseError("unknown key \"fields." + name + "\"");
            field->text = text_of(value, "fields." + name);
        }
    }
    if (const json* v = member(c, "wiretype2"))
        s.entryf.wiretype2.edit_text = text_of(*v, "wiretype2");
    if (const json* v = member(c, "decimal_places"))
        storage::answer_decimal_places(s.settings, text_of(*v, "decimal_places"));
    if (const json* info = member(c, "info")) {
        check_keys(*info, "info", {"dwg_name", "part_no", "rev2"});
        for (const auto& [name, value] : info->items())
            model::flat_field_by_name(s.entryf, name)->text = text_of(value, "info." + name);
    }
}

SummaryResult run_flat_summary_case(const json& c, const core::Design& design,
                                    const storage::Settings& settings) {
    model::QuietPlatform platform;
    Session s(platform);
    type_flat_case(s, platform, c, design, settings);
    control::flat_copy(s);

    SummaryResult result;
    result.pane = s.entryf.PF.doc.text_lines();
    result.copy_text = platform.clipboard;
    result.messages = platform.messages;
    take_flat_screen_state(s, result);
    return result;
}

void take_flat_screen_state(const Session& s, SummaryResult& result) {
    const model::FlatScreen& e = s.entryf;
    result.fields = nlohmann::ordered_json::object();
    for (const model::FlatField& f : model::flat_fields)
        result.fields[std::string(f.name)] = (e.*f.field).text;
    result.fields["dwg_name"] = e.dwg_name.text;
    result.fields["part_no"] = e.part_no.text;
    result.fields["rev2"] = e.rev2.text;
    result.options = nlohmann::ordered_json::object();
    result.options["flat_op"] = e.flat_op.selected;
    result.options["l_t"] = e.l_t.selected;
    result.options["Inchesf"] = e.Inchesf.selected;
    result.material = e.wiretype2.edit_text;
    result.units = s.design.flat_units == core::units_metric ? "metric" : "english";
    result.decimal_places = s.settings.decimal_places;
}

}  // namespace hx::cli
