#include "control/controller.h"

#include <cmath>

#include "control/checks.h"
#include "control/entryf.h"
#include "control/input_check.h"
#include "control/last_part.h"
#include "control/sheets.h"
#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/constants.h"
#include "engine/extension.h"
#include "engine/summary.h"
#include "engine/wire.h"
#include "report/wire_summary.h"

namespace hx::control {

using core::Design;
using core::field_text;
using core::keep_finite;
using core::SpringType;
using core::Units;
using core::units_english;
using core::units_metric;
using core::val_of;

namespace {

using model::WireScreen;

bool is_torsion(const Design& d) {
    return d.spring_type == SpringType::torsion;
}

// The name of the material the calculation uses.
std::string material_name(const core::MaterialList& materials, int number) {
    return materials
        .material_names[static_cast<std::size_t>(number >= 0 && number <= 30 ? number : 0)];
}

// The screen side of the unit system: the display-format frame, the torque
// note and the pounds-only choice of Design Options.
void apply_screen_units(const Design& d, Units& u, WireScreen& e) {
    core::apply_units(u, d.units, d.spring_type);
    if (d.units == units_english) e.Frame1.visible = true;
    if (d.units == units_english || d.units == units_metric) e.Label5.caption = u.torsion_note;
    if (d.find_mode) {
        e.lbs_ozs.choose(model::LoadDisplay::pounds);
        e.Frame1.visible = false;
    }
}

// A conical spring is computed from the average of its two diameters, which
// the hidden `od_` carries.
void conical_fields(const Design& d, const Units& u, WireScreen& e) {
    const bool conical = d.conical;
    e.od_.visible = !conical;
    e.od_s.visible = e.od_l.visible = e.largedia.visible = e.smalldia.visible = conical;
    if (conical) {
        const double average =
            (val_of(e.od_s.text) * u.len_in + val_of(e.od_l.text) * u.len_in) / 2 * u.len_out;
        if (std::isfinite(average)) e.od_.text = field_text(average);
    }
}

void select_material_line(const Design& d, WireScreen& e) {
    const int position = d.material_no;
    if (position >= 0 && position < static_cast<int>(e.wiretype.lines.size())) {
        e.wiretype.selected = position;
    }
}

void first_call(Session& s) {
    restore_screen(s, s.entryw, s.platform);
    s.materials = core::fill_wire_material_list();
    s.entryw.wiretype.lines = s.materials.lines;
    fill_flat_material_list(s.entryf);
    s.lists_filled = true;
    select_material_line(s.design, s.entryw);
    restore_screen(s, s.entryw, s.platform);
    // The flat screen loads: its fields, title block, unit option (nothing
    // converted) and material from the record just read.
    put_part_on_flat_screen(s, s.entryf);
    select_material_line(s.design, s.entryw);
    s.work.pi = engine::pi_as_written;
}

// The report's targets for the request under way.
report::ReportTargets summary_targets(Session& s, core::SpringType type) {
    report::ReportTargets t{s.entryw.P.doc, s.entryw.P2.doc, s.printer, s.copy_text};
    t.printing = s.action_is(ActionCode::print);
    t.print_with_flags = s.print_with_flags;
    t.copy_pass = s.copy_pass;
    t.decimal_places = static_cast<int>(s.settings.decimal_zeros.size());
    t.text_color = s.settings.text_color_index;
    t.silence_notes = s.entryw.L_R.is(model::DesignFrom::rate) && type == SpringType::compression;
    t.tolerance_factor =
        type == SpringType::compression || type == SpringType::extension ? s.units.len_out : 1;
    return t;
}

void show_messages(model::Platform& platform, const engine::Messages& messages) {
    for (const std::string_view message : messages) platform.show_message(message);
}

void show_hooks(WireScreen& e, const Units& u, const engine::Work& w, const engine::WireInput& in) {
    if (!engine::loops_set_hooks(in)) return;
    e.hook1.text = core::format_pattern(w.hook_len_1 * u.len_out, "##0.0##");
    e.hook2.text = core::format_pattern(w.hook_len_2 * u.len_out, "##0.0##");
}

// The values a solve puts into the entry fields.
void show_solved_values(WireScreen& e, const Units& u, const engine::ShownValues& shown) {
    for (const engine::ShownValue& v : shown) {
        double factor = 1;
        switch (v.unit) {
            case engine::ShownUnit::length:
                factor = u.len_out;
                break;
            case engine::ShownUnit::count:
                factor = 1;
                break;
            case engine::ShownUnit::torque:
                factor = u.torque_out;
                break;
            case engine::ShownUnit::rate:
                factor = u.rate_out;
                break;
        }
        model::Field* field = nullptr;
        switch (v.field) {
            case engine::EntryField::wire_dia:
                field = &e.d_;
                break;
            case engine::EntryField::coil_dia:
                field = &e.od_;
                break;
            case engine::EntryField::free_length_or_coils:
                field = &e.fl_;
                break;
            case engine::EntryField::load_1_or_rate:
                field = &e.f1_;
                break;
        }
        field->text = core::format_pattern(v.value * factor, v.pattern);
    }
}

// The field texts a request writes back.
void show_outcome_fields(WireScreen& e, const engine::WireOutcome& out) {
    if (!out.wire_text.empty()) e.d_.text = out.wire_text;
    if (!out.hook_1_text.empty()) e.hook1.text = out.hook_1_text;
    if (!out.hook_2_text.empty()) e.hook2.text = out.hook_2_text;
}

// One summary of the spring type, from the values of the pass that wrote it.
void write_summary(Session& s, const core::Design& d, const engine::Work& w,
                   const engine::WireInput& in, const engine::WireSummary& values) {
    s.checks_input = engine::checks_input(d, in, w);
    // The lines are written for the open pane only: opening it writes them.
    if (s.checks.visible) refresh_checks(s, s.material_library, s.entryw, s.checks);
    const SpringType type = d.spring_type;
    report::ReportTargets targets = summary_targets(s, type);
    const std::string material = material_name(s.materials, s.work.material_number);
    const report::WireSummaryView view{
        d, w, values, in, s.units, type, s.entryw.dwg_name.text, s.today, material};
    if (type == SpringType::torsion) {
        report::write_torsion_summary(targets, view);
    } else {
        report::write_wire_summary(targets, view);
    }
}

// The screen after the solve of "From Rate": a normal compression spring.
void from_rate_reset(Session& s) {
    s.set_action(ActionCode::calculate);
    s.entryw.ac_label.caption = "Load # 1";
    s.entryw.rate_label.caption = "Load # 2";
    s.entryw.fre.caption = "Free Length";
    s.entryw.c_Label.caption = "Coil Dia.";
}

void write_design_options(Session& s, const engine::WireOutcome& out) {
    const bool from_rate = out.solve_design.has_value();
    const Design& d = from_rate ? *out.solve_design : s.design;
    report::ReportTargets targets = summary_targets(s, SpringType::design_options_pass);
    const std::string material = material_name(s.materials, s.work.material_number);
    report::WireSummaryView view{d,
                                 s.work,
                                 out.values,
                                 out.input,
                                 s.units,
                                 SpringType::design_options_pass,
                                 s.entryw.dwg_name.text,
                                 s.today,
                                 material};
    // The From Rate pass is a compression spring: its solid height, whatever
    // Design Options last chose.
    view.solid_height_line = from_rate || !s.entryw.Find_t.is(model::FindSpring::compression);
    report::write_design_options_summary(targets, view);
    if (s.work.solved_wire_dia) s.entryw.d_label.caption = "Wire Dia.";
    show_solved_values(s.entryw, s.units, out.values.shown);
    show_outcome_fields(s.entryw, out);
    if (!from_rate) {
        design_options_captions(s.design, s.entryw);
        return;
    }
    from_rate_reset(s);
    // The compression summary's closing step: a conical spring's notes,
    // silenced as every note of a From Rate compression summary is.
    if (s.design.conical) {
        report::ReportTargets closing = summary_targets(s, SpringType::compression);
        report::write_conical_notes(closing);
    }
}

// No summary: the panes hold nothing stale and the entry screen stays.
void refuse_request(Session& s) {
    s.request_refused = true;
    s.entryw.P.doc.clear();
    s.entryw.P2.doc.clear();
    s.entryw.P.visible = s.entryw.P2.visible = false;
    s.printer.clear();
    s.set_action(ActionCode::nothing);
}

// The typed values and choices the calculation reads, besides the record.
engine::WireInput read_wire_input(const WireScreen& e, const Units& u, const TypedNumbers& n) {
    engine::WireInput in;
    in.typed_coil_dia = n.od_ * u.len_in;
    in.end_type = end_type_at(e.eo.selected);
    in.typed_end_coils = n.non_act;
    in.initial_tension_typed = e.init_o.is(model::TensionChoice::supplied);
    in.typed_initial_tension = n.init_ * u.load_in;
    in.from_rate = e.L_R.is(model::DesignFrom::rate);
    in.typed_rate = n.rate_ * u.rate_in;
    in.typed_free_length = n.fl_ * u.len_in;
    in.two_loads = e.loads.is(model::LoadChoice::two);
    in.loops = static_cast<engine::LoopType>(e.looptyp.selected);
    in.shaft_dia = n.shaft * u.len_in;
    in.arm_1_length = n.LL1_ * u.len_in;
    in.arm_2_length = n.LL2_ * u.len_in;
    in.small_outside_dia = n.od_s * u.len_in;
    in.large_outside_dia = n.od_l * u.len_in;
    in.max_solid = n.maxsolid * u.len_in;
    return in;
}

engine::WireInput read_wire_input(const WireScreen& e, const Units& u) {
    return read_wire_input(e, u, read_typed_numbers(e));
}

// The numbered fields in internal units.
engine::WireFields read_wire_fields(const Design& d, const Units& u, const TypedNumbers& n) {
    // A torsion spring's free position and load angles are degrees.
    const double angle_in = is_torsion(d) ? 1 : u.len_in;
    const double sought_factor =
        d.find_type == core::DesignOptionsType::torsion ? u.torque_in : u.rate_in;
    return {n.d_ * u.len_in,      n.od_ * u.len_in,   n.fl_ * angle_in,   n.f1_ * u.load_in,
            n.lt1_ * u.load_in,   n.lh1_ * angle_in,  n.f2_ * u.load_in,  n.lt2_ * u.load_in,
            n.lh2_ * angle_in,    n.hook1 * u.len_in, n.hook2 * u.len_in, n.fl_,
            n.f1_ * sought_factor};
}

// The numbered fields into the record, from the numbers read once.
void read_fields(Session& s, const TypedNumbers& n) {
    const engine::WireRequest request = read_wire_request(s, s.entryw, s.materials, n);
    engine::take_fields(request, request.fields, s.design, s.work);
    s.redo_hooks = false;
}

// The fields from the record, or after a loop or diameter option of an
// extension spring the hook lengths from the fields; then the screen shows.
void refill_and_show(Session& s) {
    if (s.redo_hooks) {
        read_fields(s);
        const engine::WireInput in = read_wire_input(s.entryw, s.units);
        engine::compute_mean_dia(in, s.design, s.work);  // the loops follow the diameters just read
        engine::set_loop_lengths(in, s.design, s.work);
        show_hooks(s.entryw, s.units, s.work, in);
    } else {
        refill_fields(s, s.entryw);
    }
    s.set_action(ActionCode::nothing);
    s.entryw.visible = true;
}

// The fields and captions of one wire spring type, from the layout table of
// the entry screen.
void set_up_wire_screen(Session& s, SpringType spring_type) {
    Design& d = s.design;
    WireScreen& e = s.entryw;
    const auto non_torsion_fields = [&] {
        e.tor_f.visible = e.shaft_l.visible = e.shaft.visible = e.t_fr1.visible = e.t_fr2.visible =
            false;
        e.fre.caption = "Free Length";
    };
    if (spring_type == SpringType::compression) {
        e.sprtyp.caption = d.conical ? "-Conical Spring-" : "-Compression Spring-";
        d.spring_type = SpringType::compression;
        non_torsion_fields();
        e.at1.caption = e.at2.caption = "At Height of";
    } else if (spring_type == SpringType::extension) {
        d.spring_type = SpringType::extension;
        e.ac_sh.choose(model::CompressionSolve::active_coils);
        e.rate_.visible = e.rate_l.visible = false;
        e.L_R.choose(model::DesignFrom::loads);
        non_torsion_fields();
        e.sprtyp.caption = "-Extension Spring-";
        e.at1.caption = e.at2.caption = "At Length of";
        e.non_actf.visible = false;
    } else {
        d.spring_type = SpringType::torsion;
        e.fre.caption = "Free Pos.";
        e.shaft_l.visible = e.shaft.visible = true;
        if (!d.find_mode) e.tor_f.visible = true;
        e.sprtyp.caption = "-Torsion Spring-";
        e.at1.caption = e.at2.caption = "At Degree of";
        e.rate_.visible = e.rate_l.visible = false;
        e.L_R.choose(model::DesignFrom::loads);
        e.t_fr1.visible = e.t_fr2.visible = true;
    }
    const bool compression = d.spring_type == SpringType::compression,
               extension = d.spring_type == SpringType::extension;
    e.non_actf.visible = compression && e.eo.is(model::EndChoice::special);
    if (!d.find_mode) {
        d.find_type = core::DesignOptionsType::none;
        e.ac_label.caption = "Load # 1";
        e.rate_label.caption = "Load # 2";
        // Design Options wrote "Coil Dia," in its place.
        e.c_Label.caption = "Coil Dia.";
        if (d.spring_type != SpringType::torsion) e.fre.caption = "Free Length";
    }
    e.rate_label.visible = e.f2_.visible = e.lt2_.visible = e.lh2_.visible = e.at2.visible = true;
    e.compop.visible = e.ends.visible = e.L_R.visible = e.comp_f.visible = compression;
    e.hooklabel.visible = e.hooklabel2.visible = e.loops.visible = e.init_l.visible = extension;
    e.extop.visible = e.init_.visible = e.auto_f.visible = extension;
    if (!d.conical) {
        e.Op_id_visible = e.c_Label.visible = true;
    } else {
        e.Op_id = false;
        e.Op_id_visible = e.c_Label.visible = false;
    }

    if (d.find_mode) {
        refill_fields(s, s.entryw);
        s.set_action(ActionCode::nothing);
        e.Frame1.visible = e.Frame3.visible = false;
        e.values.visible = e.t_fr1.visible = true;
        e.ac_sh.choose(model::CompressionSolve::active_coils);
        e.loops.visible = false;
        // "From Loads" again, without the rate field of "From Rate".
        e.L_R.choose(model::DesignFrom::loads);
        e.rate_.visible = e.rate_l.visible = false;
        e.Find_frame1.visible = e.Find_f.visible = true;
        e.sprtyp.caption = " Design Options ";
        e.comp_f.visible = false;
        design_options_captions(s.design, s.entryw);
        e.visible = true;
        return;
    }
    e.Frame1.visible = e.Frame3.visible = true;
    e.values.visible = e.Find_frame1.visible = e.Find_f.visible = false;
    refill_and_show(s);
}

void calculation_request(Session& s) {
    WireScreen& e = s.entryw;
    s.request_refused = false;
    s.checks_input.reset();
    refresh_checks(s, s.material_library, s.entryw, s.checks);
    const TypedNumbers numbers = read_typed_numbers(e);
    if (const std::optional<InputProblem> problem = check_wire_input(s.design, e, numbers)) {
        refuse_request(s);
        s.platform.show_message(problem->message);
        e.focus = problem->control;
        return;
    }
    const engine::WireRequest request = read_wire_request(s, s.entryw, s.materials, numbers);
    // The request runs on the design and working values themselves (moved
    // in and back out), as the previous values it keeps.
    engine::WireOutcome out;
    out.kept.design = std::move(s.design);
    out.kept.work = std::move(s.work);
    engine::calculate_wire(request, out.kept, out);
    s.design = std::move(out.kept.design);
    s.work = std::move(out.kept.work);
    if (out.status == engine::WireStatus::max_solid_missing) {
        refuse_request(s);
        s.platform.show_message("Max Solid value not entered!");
        refill_and_show(s);
        e.focus = "maxsolid";
        return;
    }
    if (out.max_solid_searched) {
        report::ReportTargets targets = summary_targets(s, SpringType::compression);
        report::clear_summary_pane(targets);
    }
    if (out.rate_summary) {
        const engine::WirePass& first = *out.rate_summary;
        write_summary(s, first.design, first.work, first.input, first.values);
    }
    if (out.status == engine::WireStatus::summary)
        write_summary(s, s.design, s.work, out.input, out.values);
    if (out.status == engine::WireStatus::design_options) {
        write_design_options(s, out);
    } else {
        show_outcome_fields(s.entryw, out);
    }
    show_messages(s.platform, out.messages);
}
}  // namespace

engine::WireRequest read_wire_request(const DesignDocument& doc, const WireScreen& e,
                                      const core::MaterialList& materials, const TypedNumbers& n) {
    engine::WireRequest r;
    r.input = read_wire_input(e, doc.units, n);
    r.fields = read_wire_fields(doc.design, doc.units, n);
    r.units = doc.units;
    r.inside_dia_given = e.Op_id;
    r.coil_dia_text = e.od_.text;
    r.material_line = e.wiretype.selected;
    r.material_text = e.wiretype.selected_text();
    r.material_number = core::material_number_of_line(r.material_text);
    const int number = r.material_number;
    const std::size_t name = static_cast<std::size_t>(number >= 0 && number <= 30 ? number : 0);
    r.material_name = materials.material_names[name];
    r.max_solid_search = e.ac_sh.is(model::CompressionSolve::max_solid);
    r.extension_wire_search = e.d_c.is(model::ExtensionSolve::free_length_wire_dia);
    r.ounces = e.lbs_ozs.is(model::LoadDisplay::pounds_ounces);
    r.coils_from_rate = e.L_R.is(model::DesignFrom::rate);
    r.part_no = e.part_no.text;
    r.rev = e.rev2.text;
    r.type_caption = e.sprtyp.caption;
    return r;
}

std::optional<core::EndType> end_type_at(int position) {
    constexpr core::EndType types[] = {core::EndType::plain_open, core::EndType::closed_squared,
                                       core::EndType::closed_ground, core::EndType::special};
    if (position < 0 || position >= static_cast<int>(std::size(types))) return std::nullopt;
    return types[position];
}

void design_options_captions(const Design& d, WireScreen& e) {
    e.fre.caption = "Active Coils";
    e.c_Label.caption = "Coil Dia,";
    e.ac_label.caption = d.find_type == core::DesignOptionsType::torsion ? "Rate/Degree"
                         : d.units == units_metric                       ? "Rate/N-mm"
                                                                         : "Rate/Inch";
    // The second load row is not used: f1_ holds the rate.
    if (!d.from_rate)
        e.rate_label.visible = e.f2_.visible = e.lt2_.visible = e.lh2_.visible = e.at2.visible =
            false;
}

void run_controller(Session& s) {
    Design& d = s.design;
    WireScreen& e = s.entryw;
    s.today = s.platform.today();
    apply_screen_units(s.design, s.units, s.entryw);
    conical_fields(s.design, s.units, s.entryw);
    if (s.action_is(ActionCode::leave_screen)) {
        s.set_action(ActionCode::nothing);
        save_screen(s, s.entryw, s.entryf, s.platform);
    }
    if (s.action_is(ActionCode::nothing)) return;
    if (!s.lists_filled) first_call(s);
    storage::rebuild_decimal_zeros(s.settings);
    d.inside_chosen = e.Op_id;
    e.lbs_ozs.choose(d.show_ounces ? model::LoadDisplay::pounds_ounces
                                   : model::LoadDisplay::pounds);
    if (s.action_is(ActionCode::nothing)) return;
    s.work.stress_factor = 1;

    if (s.action_is(ActionCode::calculate) || s.action_is(ActionCode::print)) {
        calculation_request(s);
    } else if (s.action_is(ActionCode::drawing)) {
        save_screen(s, s.entryw, s.entryf, s.platform);
        s.set_action(ActionCode::nothing);
        open_wire_sheet(s, s, s.drawing_without_loads);
    } else if (s.action_is(ActionCode::compression_screen) || d.conical) {
        set_up_wire_screen(s, SpringType::compression);
    } else if (s.action_is(ActionCode::extension_screen)) {
        set_up_wire_screen(s, SpringType::extension);
    } else if (s.action_is(ActionCode::torsion_screen)) {
        set_up_wire_screen(s, SpringType::torsion);
    } else if (s.action_is(ActionCode::cantilever_screen) || s.action_is(ActionCode::beam_screen)) {
        set_up_flat_screen(s, s.action_code);
    } else if (s.action_is(ActionCode::end_program)) {
        d.free_length_calc = d.free_length;
        save_screen(s, s.entryw, s.entryf, s.platform);
        s.program_ended = true;
    } else {
        e.P2.visible = e.P.visible = false;
        e.visible = false;
        s.menu_visible = true;
        s.set_action(ActionCode::nothing);
    }
}

void save_screen(DesignDocument& doc, const WireScreen& e, const model::FlatScreen& flat,
                 model::Platform& platform) {
    Design& d = doc.design;
    if (flat.loaded) save_flat_screen(doc.design, flat);
    write_last_part(doc, platform);
    d.load_count = e.loads.is(model::LoadChoice::two) ? 2 : 1;
    d.material_no = static_cast<int16_t>(e.wiretype.selected);
    d.part_no_w = e.part_no.text;
    d.rev_w = e.rev2.text;
    d.company_w = e.dwg_name.text;
    d.od_s_text = e.od_s.text;
    d.od_l_text = e.od_l.text;
    write_last_part(doc, platform);
}

void restore_screen(DesignDocument& doc, WireScreen& e, model::Platform& platform) {
    Design& d = doc.design;
    e.coil_dia_caption = " Outside Dia.";
    if (d.id_text != "-1") {
        e.Op_id = true;
        keep_finite(d.outside_dia, val_of(d.id_text));
        e.coil_dia_caption = " Inside Dia. ";
    } else {
        e.Op_id = false;
    }
    e.loads.choose(d.load_count == 2 ? model::LoadChoice::two : model::LoadChoice::one);
    e.part_no.text = d.part_no_w;
    e.rev2.text = d.rev_w;
    e.dwg_name.text = d.company_w;
    d.free_length = d.free_length_calc;
    e.od_s.text = d.od_s_text;
    e.od_l.text = d.od_l_text;
    const int end_type = core::to_underlying(d.end_type);
    if (end_type >= 1 && end_type <= 4) e.eo.selected = end_type - 1;
    read_back_last_part(doc, platform);
    e.Inches.choose(d.units == units_metric ? model::UnitChoice::metric
                                            : model::UnitChoice::english);
    apply_screen_units(doc.design, doc.units, e);
}

void refill_fields(DesignDocument& doc, WireScreen& e) {
    const Design& d = doc.design;
    const Units& u = doc.units;
    const bool torsion = is_torsion(doc.design);
    // Values the record carries in single precision are shown from their
    // 7-significant-digit form: " .872", not " .871999979019165".
    const auto put = [](model::Field& f, double value) {
        if (std::isfinite(value)) f.text = field_text(core::seven_digits(value));
    };
    if (e.Op_id) {
        e.od_.text = d.id_text;
    } else {
        put(e.od_, d.outside_dia * u.len_out);
    }
    put(e.fl_, torsion ? d.free_length : d.free_length * u.len_out);
    put(e.f1_, d.load_1 * u.load_out);
    put(e.lh1_, torsion ? d.height_1 : d.height_1 * u.len_out);
    put(e.lt1_, d.load_1_tol * u.load_out);
    put(e.f2_, d.load_2 * u.load_out);
    put(e.lh2_, torsion ? d.height_2 : d.height_2 * u.len_out);
    put(e.lt2_, d.load_2_tol * u.load_out);
    if (std::isfinite(d.wire_dia * u.len_out))
        e.d_.text = core::format_pattern(core::seven_digits(d.wire_dia * u.len_out), ".0###");
    put(e.shaft, doc.work.shaft_dia * u.len_out);
    if (d.spring_type == SpringType::extension) {
        const engine::WireInput in = read_wire_input(e, doc.units);
        engine::set_loop_lengths(in, doc.design, doc.work);
        show_hooks(e, doc.units, doc.work, in);
    }
}

void read_fields(Session& s) {
    read_fields(s, read_typed_numbers(s.entryw));
}

}  // namespace hx::control
