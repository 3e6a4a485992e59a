#include "control/calc_report.h"

#include <array>
#include <string_view>
#include <utility>

#include "control/checks.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/report_picture.h"
#include "control/report_yield.h"
#include "control/sheets.h"
#include "control/standard_grade.h"
#include "control/tolerances.h"
#include "core/text.h"

namespace hx::control {

namespace {

// A scratch session holding the screen and the design of `from`: what a
// request reads and the state it keeps between requests. It writes no
// last-part file (no working directory) and speaks to a quiet platform.
struct Scratch {
    model::QuietPlatform platform;
    Session s{platform};

    explicit Scratch(const Session& from) {
        platform.date = from.platform.today();
        s.design = from.design;
        s.units = from.units;
        s.work = from.work;
        s.settings = from.settings;
        s.materials = from.materials;
        s.material_library = from.material_library;
        s.standard_grade = from.standard_grade;
        s.entryw = from.entryw;
        s.entryf = from.entryf;
        s.flat_properties = from.flat_properties;
        s.flat_kept = from.flat_kept;
        s.checks = from.checks;
        s.lists_filled = from.lists_filled;
        s.today = from.today;
    }
    std::string said() const { return platform.messages.empty() ? "" : platform.messages.back(); }
};

std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(' ');
    return std::string(text.substr(first, last - first + 1));
}

// A list entry padded into columns ("Hard Drawn MB A227            02"), its
// blanks run together.
std::string single_spaced(std::string_view text) {
    std::string out;
    for (const char ch : trimmed(text))
        if (ch != ' ' || out.empty() || out.back() != ' ') out += ch;
    return out;
}

bool is_torsion(const core::Design& d) {
    return d.spring_type == core::SpringType::torsion ||
           (d.find_mode && d.find_type == core::DesignOptionsType::torsion);
}

// The unit of a wire field as the screen reads it.
std::string wire_unit(model::UnitFamily family, const core::Design& d) {
    const bool metric = d.units == core::units_metric;
    const bool torsion = is_torsion(d);
    const std::string length = metric ? "mm" : "in";
    const std::string load = torsion ? (metric ? "N-mm" : "in-lb") : (metric ? "N" : "lb");
    const std::string rate =
        torsion ? (metric ? "N-mm/deg" : "in-lb/deg") : (metric ? "N/mm" : "lb/in");
    switch (family) {
        case model::UnitFamily::length:
        case model::UnitFamily::extension_length:
            return length;
        case model::UnitFamily::load:
        case model::UnitFamily::extension_load:
            return load;
        case model::UnitFamily::free_length:
            return d.find_mode ? "coils" : torsion ? "deg" : length;
        case model::UnitFamily::load_or_rate:
            return d.find_mode ? rate : load;
        case model::UnitFamily::angle_or_length:
            return torsion ? "deg" : length;
        case model::UnitFamily::typed_rate:
            return rate;
    }
    return {};
}

// The caption of a wire field: the label beside it on the screen.
std::string wire_caption(const model::WireScreen& e, std::string_view name) {
    const std::array<std::pair<std::string_view, const model::Label*>, 15> labels = {{
        {"d_", &e.d_label},
        {"od_", &e.c_Label},
        {"fl_", &e.fre},
        {"f1_", &e.ac_label},
        {"lh1_", &e.at1},
        {"f2_", &e.rate_label},
        {"lh2_", &e.at2},
        {"hook1", &e.hooklabel},
        {"hook2", &e.hooklabel2},
        {"maxsolid", &e.sh_},
        {"shaft", &e.shaft_l},
        {"rate_", &e.rate_l},
        {"od_s", &e.smalldia},
        {"od_l", &e.largedia},
        {"init_", &e.init_l},
    }};
    for (const auto& [field, label] : labels)
        if (field == name) return trimmed(label->caption);
    if (name == "lt1_") return "Load # 1 Tolerance";
    if (name == "lt2_") return "Load # 2 Tolerance";
    if (name == "LL1_") return "Arm 1 Length";
    if (name == "LL2_") return "Arm 2 Length";
    return std::string(name);
}

std::vector<report::ReportInput> wire_inputs(const core::Design& d, const model::WireScreen& e) {
    std::vector<report::ReportInput> out;
    out.push_back({"Spring Type", trimmed(e.sprtyp.caption), ""});
    out.push_back({"Units", d.units == core::units_metric ? "Metric" : "English", ""});
    out.push_back({"Material", single_spaced(e.wiretype.selected_text()), ""});
    for (const model::NumberedField& f : model::numbered_fields) {
        const model::Field& field = e.*f.field;
        if (!field.visible || trimmed(field.text).empty()) continue;
        out.push_back({wire_caption(e, f.name), trimmed(field.text), wire_unit(f.family, d)});
    }
    return out;
}

std::vector<report::ReportInput> flat_inputs(const core::Design& d, const model::FlatScreen& e) {
    const bool metric = d.flat_units == core::units_metric;
    constexpr std::array<std::pair<std::string_view, std::string_view>, 7> captions = {{
        {"thk_", "Thickness"},
        {"B_", "Width"},
        {"fl", "Active Length"},
        {"free", "Free Height"},
        {"def", "Deflection"},
        {"loadp", "Load"},
        {"mod_", "Modulus of Elasticity"},
    }};
    std::vector<report::ReportInput> out;
    out.push_back({"Units", metric ? "Metric" : "English", ""});
    out.push_back({"Material", single_spaced(e.wiretype2.edit_text), ""});
    for (std::size_t i = 0; i < model::flat_fields.size(); ++i) {
        const model::FlatField& f = model::flat_fields[i];
        const model::Field& field = e.*f.field;
        if (!field.visible || trimmed(field.text).empty()) continue;
        const std::string unit = f.unit == model::FlatUnit::length ? (metric ? "mm" : "in")
                                 : f.unit == model::FlatUnit::load ? (metric ? "N" : "lb")
                                                                   : (metric ? "MPa" : "psi");
        out.push_back({std::string(captions[i].second), trimmed(field.text), unit});
    }
    return out;
}

std::string_view type_of_sheet(model::SheetKind kind) {
    switch (kind) {
        case model::SheetKind::dwg:
            return "Compression";
        case model::SheetKind::dwgc:
            return "Conical";
        case model::SheetKind::dwg2:
            return "Extension";
        case model::SheetKind::dwg3:
            return "Torsion";
        case model::SheetKind::cant:
            return "Cantilever";
        case model::SheetKind::beam:
            return "Beam";
    }
    return {};
}

report::ReportSheet report_sheet(const model::DrawingSheet& sheet) {
    report::ReportSheet out;
    out.name = std::string(model::sheet_name(sheet.kind));
    out.page_width = model::sheet_page.width;
    out.page_height = model::sheet_page.height;
    for (const model::SheetBox& b : sheet.boxes) {
        if (!b.visible || b.role == model::BoxRole::marker) continue;
        const bool framed = b.role == model::BoxRole::revision || b.role == model::BoxRole::notes ||
                            b.role == model::BoxRole::title;
        out.texts.push_back({b.text, b.at.x - model::sheet_page.x, b.at.y - model::sheet_page.y,
                             b.at.width, b.at.height, framed});
    }
    return out;
}

report::ReportSummary summary_of(const model::Pane& pane, const model::Pane* notes, bool metric) {
    report::ReportSummary out;
    out.heading = metric ? "Summary (Metric units)" : "Summary (English units)";
    out.pane = pane.doc.text_lines();
    if (notes) out.notes = notes->doc.text_lines();
    return out;
}

std::vector<report::ReportCheck> checks_of(const DesignDocument& doc,
                                           const storage::MaterialLibrary& library,
                                           const model::WireScreen& e,
                                           const model::ChecksPane& pane) {
    std::vector<report::ReportCheck> out;
    const bool metric = doc.design.units == core::units_metric;
    for (const engine::Check& c : current_checks(doc, library, e, pane)) {
        const ShownCheck shown = shown_check(c, doc.units, metric);
        report::ReportCheck line{c.name,           std::string(engine::verdict_name(c.verdict)),
                                 shown.value_text, shown.limit_text,
                                 shown.unit,       {}};
        for (const std::string* basis : {&c.criterion, &shown.compares, &shown.hint, &c.note})
            if (!basis->empty()) line.basis.push_back(*basis);
        if (!c.method.empty())
            line.basis.push_back(c.method + (c.source.empty() ? "" : " (" + c.source + ")"));
        out.push_back(std::move(line));
    }
    return out;
}

}  // namespace

CalcReportRun calc_report(const Session& from, bool flat, const model::TolerancesModel* lot) {
    CalcReportRun run;
    report::CalcReport r;
    Scratch shown(from);
    Session& s = shown.s;
    if (flat) {
        if (!flat_view_drawing(s) || !s.sheet) {
            run.message = shown.said();
            return run;
        }
        const model::FlatScreen& e = s.entryf;
        r.title = {trimmed(e.dwg_name.text),
                   trimmed(e.part_no.text),
                   trimmed(e.rev2.text),
                   trimmed(s.design.part_name),
                   std::string(type_of_sheet(s.sheet->kind)),
                   shown.platform.date};
        r.inputs = flat_inputs(s.design, e);
        const bool metric = s.design.flat_units == core::units_metric;
        r.summaries.push_back(summary_of(e.PF, nullptr, metric));
    } else {
        calc_summary(s);
        if (s.request_refused) {
            run.message = shown.said();
            return run;
        }
        const model::WireScreen& e = s.entryw;
        r.inputs = wire_inputs(s.design, e);
        const bool metric = s.design.units == core::units_metric;
        r.summaries.push_back(summary_of(e.P, &e.P2, metric));
        r.checks = checks_of(s, s.material_library, e, s.checks);
        if (s.checks_input)
            r.checks_note =
                grade_line(s.material_library, s.standard_grade, s.checks_input->wire_dia);
        for (const report::DiagramKind kind :
             {report::DiagramKind::force_deflection, report::DiagramKind::torque_angle,
              report::DiagramKind::fatigue}) {
            if (std::optional<report::Diagram> d =
                    current_diagram(s, s.material_library, e, s.checks, kind))
                r.diagrams.push_back(std::move(*d));
        }
        // The deviations of grade 2 with the free length held, as the
        // Tolerances window opens.
        model::TolerancesModel tolerances;
        open_tolerances(s, e, s.materials, tolerances);
        if (!tolerances.deviations.empty()) {
            report::ReportTolerances t;
            t.heading = "Manufacturing tolerances, grade " +
                        std::to_string(static_cast<int>(tolerances.grade));
            for (const model::ToleranceRowText& row : tolerances.deviations)
                t.rows.push_back({row.figure, row.nominal, row.deviation, row.unit, row.source});
            r.tolerances = std::move(t);
        }
        // The lot the user drew in the Tolerances window, while the screen
        // holds the design it was drawn around.
        if (lot) r.yield = yield_for_design(s, e, s.materials, *lot);
        r.title = {trimmed(e.dwg_name.text),
                   trimmed(e.part_no.text),
                   trimmed(e.rev2.text),
                   trimmed(s.design.part_name),
                   "",
                   shown.platform.date};
        view_drawing(s);
        if (!s.sheet) {
            run.message = shown.said();
            return run;
        }
        r.title.spring_type = std::string(type_of_sheet(s.sheet->kind));
    }
    r.sheet = report_sheet(*s.sheet);
    add_sheet_picture(s, s, s.drawing_without_loads, *r.sheet);

    // The same design in the other unit system, switched as the screen's
    // unit option switches it.
    Scratch other(from);
    Session& o = other.s;
    if (flat) {
        const bool metric = o.design.flat_units != core::units_metric;
        select_flat_units(o, o.entryf, metric ? 1 : 0);
        flat_calc_summary(o);
        // A screen whose unit option is off keeps its units: no second summary.
        const bool switched = (o.design.flat_units == core::units_metric) == metric;
        if (switched && !o.entryf.PF.doc.empty())
            r.summaries.push_back(summary_of(o.entryf.PF, nullptr, metric));
    } else {
        const bool metric = o.design.units != core::units_metric;
        select_units(o.design, o.entryw, metric ? 1 : 0);
        calc_summary(o);
        const bool switched = (o.design.units == core::units_metric) == metric;
        if (switched && !o.request_refused)
            r.summaries.push_back(summary_of(o.entryw.P, &o.entryw.P2, metric));
    }
    run.report = std::move(r);
    return run;
}

}  // namespace hx::control
