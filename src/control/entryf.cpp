#include "control/entryf.h"

#include <cmath>
#include <string>

#include "control/controller.h"
#include "control/input_check.h"
#include "control/last_part.h"
#include "control/undo.h"
#include "core/finite.h"
#include "core/text.h"
#include "report/flat_summary.h"

namespace hx::control {

using core::field_text;
using core::val_of;
using model::FlatScreen;

namespace {

bool metric(const FlatScreen& e) {
    return e.Inchesf.is(model::UnitChoice::metric);
}

bool user_type(const core::Design& d) {
    return d.flat_material == core::flat_user_type;
}

// MPa per psi in Metric, else 1: E and the stresses as the screen shows them.
double shown_stress_factor(const FlatScreen& e) {
    return metric(e) ? core::mpa_per_psi : 1;
}

// `mod_` shows the material's E in the screen's unit; the user type's is
// typed, so the field is emptied for it.
void show_modulus(DesignDocument& doc, FlatScreen& e) {
    if (user_type(doc.design)) {
        doc.flat_properties.modulus = 0;
        e.mod_.text.clear();
        return;
    }
    const double shown = shown_stress_factor(e) * doc.flat_properties.modulus;
    if (std::isfinite(shown)) e.mod_.text = field_text(shown);
}

core::SpringType flat_spring_type(const FlatScreen& e) {
    return e.flat_op.is(model::FlatChoice::beam) ? core::SpringType::beam
                                                 : core::SpringType::cantilever;
}

void show_summary_view(FlatScreen& e, bool shown) {
    e.PF.visible = shown;
    e.M_I_enabled = !shown;
    e.menu_visible = !shown;
}

// Ends the printer document: what it holds goes to the printer. An empty
// document is never sent.
void end_print_job(report::ReportDoc& printer, model::Platform& platform, float font_size) {
    if (!printer.empty()) platform.print_document(printer, font_size);
    printer.clear();
}

void write_record(DesignDocument& doc, const FlatScreen& e, model::Platform& platform) {
    save_flat_screen(doc.design, e);
    write_last_part(doc, platform);
}

engine::FlatInput read_flat_input(const DesignDocument& doc, const FlatScreen& e) {
    const core::Units& u = doc.units;
    engine::FlatInput in;
    in.type = e.flat_op.is(model::FlatChoice::beam) ? engine::FlatType::beam
                                                    : engine::FlatType::cantilever;
    in.compute = e.l_t.is(model::FlatSolve::thickness) ? engine::FlatCompute::thickness
                                                       : engine::FlatCompute::load;
    in.thickness = val_of(e.thk_.text) * u.len_in;
    in.width = val_of(e.B_.text) * u.len_in;
    in.active_length = val_of(e.fl.text) * u.len_in;
    in.deflection = val_of(e.def.text) * u.len_in;
    in.load = val_of(e.loadp.text) * u.load_in;
    // The user type's E is typed in the screen's stress unit (MPa in Metric),
    // as every other material's E is shown in it.
    const bool typed_modulus = user_type(doc.design);
    in.modulus = typed_modulus ? val_of(e.mod_.text) * u.stress_in : doc.flat_properties.modulus;
    if (!typed_modulus) in.strength_ksi = doc.flat_properties.strength_ksi;
    return in;
}

}  // namespace

void fill_flat_material_list(FlatScreen& e) {
    if (e.wiretype2.rows.empty()) e.wiretype2.rows = core::flat_material_rows();
}

void put_part_on_flat_screen(DesignDocument& doc, FlatScreen& e) {
    core::Design& d = doc.design;
    fill_flat_material_list(e);
    model::put_record_on_flat_screen(e, d);
    d.flat_material = static_cast<int16_t>(core::valid_flat_material(d.flat_material));
    core::set_flat_material_properties(doc.flat_properties, d.flat_material);
    e.wiretype2.selected = -1;
    e.wiretype2.edit_text = core::flat_name_part(d.flat_material);
    show_modulus(doc, e);
}

void save_flat_screen(core::Design& d, const FlatScreen& e) {
    model::copy_flat_screen_into_record(e, d);
}

void set_up_flat_screen(Session& s, ActionCode code) {
    FlatScreen& e = s.entryf;
    save_screen(s, s.entryw, s.entryf, s.platform);
    e.flat_op.choose(model::FlatChoice::cantilever);
    e.fn_.caption = model::cantilever_caption;
    if (code == ActionCode::beam_screen) {
        e.fn_.caption = model::beam_caption;
        e.flat_op.choose(model::FlatChoice::beam);
    }
    s.design.flat_type_name = e.fn_.caption;
    s.set_action(ActionCode::nothing);
    e.visible = true;
}

FlatOutcome run_flat_summary(Session& s, const FlatRequest& request) {
    core::Design& d = s.design;
    FlatScreen& e = s.entryf;
    s.set_action(request.code);
    if (const std::optional<InputProblem> problem =
            check_flat_input(s.design, s.settings, s.entryf)) {
        e.PF.doc.clear();
        show_summary_view(e, false);
        s.printer.clear();
        s.platform.show_message(problem->message);
        e.focus = problem->control;
        return {true, std::nullopt};
    }
    save_flat_screen(d, e);
    const core::SpringType type = flat_spring_type(e);
    core::apply_units(s.units, d.flat_units, type);
    const core::Units& u = s.units;

    report::ReportDoc unused_notes;
    report::ReportTargets targets{e.PF.doc, unused_notes, s.printer, s.copy_text};
    targets.printing = request.code == ActionCode::print;
    targets.copy_pass = request.copy ? report::CopyPass::first : report::CopyPass::none;
    targets.decimal_places = storage::decimal_places_count(s.settings.decimal_places);
    e.PF.doc.clear();

    const engine::FlatInput in = read_flat_input(s, e);
    engine::FlatKept kept = s.flat_kept;
    kept.rate = d.rate;
    const engine::FlatResult r = engine::calculate_flat(in, kept);
    s.flat_kept = r.kept();

    d.spring_type = r.spring_type;
    d.flat_type_name = e.fn_.caption;
    if (user_type(d)) s.flat_properties.modulus = r.modulus;
    const std::string material =
        core::flat_summary_material_text(e.wiretype2.edit_text, d.flat_material);
    d.flat_material_text = material;
    s.work.dwg_material_text = material;
    d.flat_width_rec = r.width;
    const double free_height = val_of(e.free.text);
    core::keep_finite(d.flat_free_typed, free_height);
    core::keep_finite(d.free_length_calc, free_height * u.len_in);
    d.initial_tension = static_cast<double>(r.deflection);  // this slot carries f
    d.flat_load = static_cast<double>(r.load);
    d.rate = r.rate;
    // A part computed for its thickness reopens with that thickness.
    if (r.thickness_computed && std::isfinite(r.thickness * u.len_out))
        e.thk_.text = field_text(r.thickness * u.len_out);

    const report::FlatSummaryView view{
        r,           u,        metric(e),  e.fn_.caption, e.dwg_name.text, e.part_no.text,
        e.rev2.text, material, free_height};
    report::write_flat_summary(targets, view);
    s.flat_result = r;

    write_record(s, e, s.platform);
    show_summary_view(e, true);
    end_print_job(s.printer, s.platform, storage::apply_printer_font(s.settings));
    FlatOutcome outcome;
    if (request.open_sheet) outcome.sheet = r.spring_type;
    return outcome;
}

void flat_calc_summary(Session& s) {
    const DesignStep step(s, StepKind::reads_fields);
    s.platform.set_busy(true);
    run_flat_summary(s, {ActionCode::calculate, false, false});
    s.platform.set_busy(false);
}

void flat_print(Session& s) {
    s.platform.set_busy(true);
    run_flat_summary(s, {ActionCode::print, false, false});
    s.platform.set_busy(false);
}

void flat_copy(Session& s) {
    s.platform.clear_clipboard();
    s.copy_text.clear();
    s.platform.set_busy(true);
    const FlatOutcome outcome = run_flat_summary(s, {ActionCode::calculate, true, false});
    s.platform.set_busy(false);
    if (!outcome.refused) s.platform.set_clipboard_text(s.copy_text);
    s.copy_text.clear();
}

void flat_leave_summary(FlatScreen& e) {
    show_summary_view(e, false);
}

void click_flat_op(core::Design& d, FlatScreen& e, int index) {
    if (index < 0 || index > 1) return;
    e.flat_op.selected = index;
    e.fn_.caption = index == 1 ? model::beam_caption : model::cantilever_caption;
    d.flat_type_name = e.fn_.caption;
}

void click_l_t(FlatScreen& e, int index) {
    if (index < 0 || index > 1) return;
    e.l_t.selected = index;
    e.thk_.visible = index == 0;
    e.loadp.visible = index == 1;
    // The focus leaves a field that hides for the one shown in its place.
    if (e.focus == "thk_" && index == 1) e.focus = "loadp";
    if (e.focus == "loadp" && index == 0) e.focus = "thk_";
}

void select_flat_units(DesignDocument& doc, FlatScreen& e, int index) {
    if (index < 0 || index > 1 || !e.M_I_enabled || index == e.Inchesf.selected) return;
    const bool to_metric = index == 1;
    e.Inchesf.selected = index;
    e.Label1.caption = to_metric ? "Load  (N)" : "Load  (Lbs.)";
    doc.design.flat_units = to_metric ? core::units_metric : core::units_english;
    const double length = to_metric ? core::mm_per_inch : 1 / core::mm_per_inch;
    const double force = to_metric ? core::newton_per_pound : 1 / core::newton_per_pound;
    const double stress = to_metric ? core::mpa_per_psi : 1 / core::mpa_per_psi;
    for (const model::FlatField& f : model::flat_fields) {
        model::Field& field = e.*f.field;
        if (f.unit == model::FlatUnit::modulus) {
            // A typed E of the user type is a stress like any other; every
            // other material's is shown from its table value.
            if (!user_type(doc.design)) {
                show_modulus(doc, e);
                continue;
            }
            if (field.text.find_first_not_of(" \t") == std::string::npos) continue;
        }
        const double factor = f.unit == model::FlatUnit::length ? length
                              : f.unit == model::FlatUnit::load ? force
                                                                : stress;
        const double value = val_of(field.text) * factor;
        if (std::isfinite(value)) field.text = field_text(value);
    }
}

void choose_flat_material(DesignDocument& doc, FlatScreen& e, int row) {
    if (row < 0 || row >= static_cast<int>(e.wiretype2.rows.size())) return;
    const core::FlatMaterialRow& chosen = e.wiretype2.rows[static_cast<std::size_t>(row)];
    core::Design& d = doc.design;
    e.wiretype2.selected = row;
    e.wiretype2.edit_text = chosen.text;
    d.flat_material_text = chosen.text;
    d.flat_material = static_cast<int16_t>(core::flat_material_number_of_row(chosen.text));
    core::set_flat_material_properties(doc.flat_properties, d.flat_material);
    show_modulus(doc, e);
    e.focus = "mod_";
}

void flat_show_drawing_info(FlatScreen& e) {
    e.infobox.visible = true;
    e.focus = "part_no";
}

void flat_hide_drawing_info(core::Design& d, FlatScreen& e) {
    d.part_no_f = e.part_no.text;
    d.rev_f = e.rev2.text;
    d.company_f = e.dwg_name.text;
    e.infobox.visible = false;
}

void focus_flat_control(FlatScreen& e, std::string_view name) {
    e.focus = std::string(name);
}

void flat_enter(FlatScreen& e, std::string_view name) {
    bool passed = false;
    for (const model::FlatField& f : model::flat_fields) {
        if (passed && (e.*f.field).visible) {
            e.focus = std::string(f.name);
            return;
        }
        passed = passed || f.name == name;
    }
    if (passed) e.focus = std::string(model::flat_after_fields);
}

void leave_flat_screen(DesignDocument& doc, ScreenModels& screens, model::Platform& platform) {
    FlatScreen& e = screens.entryf;
    write_record(doc, e, platform);
    e.infobox.visible = false;
    e.visible = false;
    screens.menu_visible = true;
}

}  // namespace hx::control
