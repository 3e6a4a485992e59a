#include "cli/sheet_case.h"

#include "cli/flat_case.h"
#include "cli/summary_case.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/sheets.h"
#include "model/drawing_sheet.h"

namespace hx::cli {

using nlohmann::json;

namespace {

std::string text_of(const json& value, const std::string& key) {
    if (!value.is_string()) throw CaseError("key \"" + key + "\" must be a text");
    return value.get<std::string>();
}

// A pair of answers to the sheet's two input boxes.
std::pair<std::string, std::string> two_texts(const json& value, const std::string& key) {
    if (!value.is_array() || value.size() != 2)
        throw CaseError("key \"" + key + "\" must be a list of two texts");
    return {text_of(value[0], key + "[0]"), text_of(value[1], key + "[1]")};
}

void type_on_sheet(control::Session& s, const json& typed) {
    if (!typed.is_object()) throw CaseError("key \"sheet\" must be an object");
    model::DrawingSheet& sheet = *s.sheet;
    for (const auto& [key, value] : typed.items()) {
        if (key == "boxes") {
            if (!value.is_object()) throw CaseError("key \"sheet.boxes\" must be an object");
            for (const auto& [name, text] : value.items()) {
                model::SheetBox* box = sheet.box(name);
                if (!box)
                    throw CaseError("key \"sheet.boxes." + name + "\": no such box on this sheet");
                if (!box->editable())
                    throw CaseError("key \"sheet.boxes." + name + "\": a label, not typed into");
                box->text = text_of(text, "sheet.boxes." + name);
            }
        } else if (key == "gaps") {
            if (!sheet.box("GAP1"))
                throw CaseError("key \"sheet.gaps\": only the extension sheet has gaps");
            const auto [a, b] = two_texts(value, "sheet.gaps");
            model::set_gaps(sheet, a, b);
        } else if (key == "legs") {
            if (!sheet.box("leg1"))
                throw CaseError("key \"sheet.legs\": only the torsion sheet has legs");
            const auto [a, b] = two_texts(value, "sheet.legs");
            model::set_legs(sheet, a, b);
        } else {
            throw CaseError("unknown key \"sheet." + key + "\"");
        }
    }
}

}  // namespace

std::unique_ptr<SheetRun> run_sheet_case(const json& c, const core::Design& design,
                                         const storage::Settings& settings) {
    auto run = std::make_unique<SheetRun>();
    control::Session& s = *run->session;
    if (is_flat_case(c, design)) {
        type_flat_case(s, *run->platform, c, design, settings, {"sheet"});
        if (!control::flat_view_drawing(s)) {
            const std::vector<std::string>& said = run->platform->messages;
            throw CaseError(said.empty() ? std::string("the flat summary was refused")
                                         : said.back());
        }
    } else {
        type_case(s, *run->platform, c, design, settings, {"sheet"});
        control::calc_summary(s);
        control::view_drawing(s);
    }
    if (const auto at = c.find("sheet"); at != c.end()) type_on_sheet(s, *at);
    return run;
}

nlohmann::ordered_json sheet_json(const SheetRun& run) {
    const model::DrawingSheet& sheet = *run.session->sheet;
    nlohmann::ordered_json out;
    out["sheet"] = std::string(model::sheet_name(sheet.kind));
    out["boxes"] = nlohmann::ordered_json::object();
    out["hidden"] = nlohmann::ordered_json::array();
    for (const model::SheetBox& b : sheet.boxes) {
        out["boxes"][b.name] = b.text;
        if (!b.visible) out["hidden"].push_back(b.name);
    }
    for (const model::SheetButton& b : sheet.buttons) {
        if (!b.visible) out["hidden"].push_back(b.name);
    }
    out["messages"] = run.platform->messages;
    const model::SheetExit e = model::sheet_exit(sheet);
    nlohmann::ordered_json exit;
    exit["rev_level1"] = e.rev_level1;
    exit["rev_text1"] = e.rev_text1;
    exit["rev_date1"] = e.rev_date1;
    exit["rev_level2"] = e.rev_level2;
    exit["rev_text2"] = e.rev_text2;
    exit["rev_date2"] = e.rev_date2;
    exit["dwg_notes"] = e.dwg_notes;
    exit["part_name"] = e.part_name;
    const bool wire = model::is_wire_sheet(sheet.kind);
    exit[wire ? "company_w" : "company_f"] = e.company;
    exit[wire ? "part_no_w" : "part_no_f"] = e.part_no;
    exit[wire ? "rev_w" : "rev_f"] = e.rev;
    out["on_exit"] = exit;
    return out;
}

std::string sheet_text(const SheetRun& run) {
    std::string out;
    for (const model::SheetBox& b : run.session->sheet->boxes) out += b.name + '\t' + b.text + '\n';
    return out;
}

}  // namespace hx::cli
