#include "control/entryw.h"

#include "control/controller.h"
#include "control/last_part.h"
#include "control/undo.h"
#include "core/finite.h"
#include "core/text.h"

namespace hx::control {

using namespace hx::model;  // the screen models these operations act on
using core::DesignOptionsType;
using core::ScreenCode;
using core::SpringType;

namespace {

void clear_panes(WireScreen& e) {
    e.P.doc.clear();
    e.P2.doc.clear();
}

// Ends the printer document: what it holds goes to the printer.
void end_print_job(report::ReportDoc& printer, Platform& platform, float font_size) {
    if (!printer.empty()) platform.print_document(printer, font_size);
    printer.clear();
}

bool from_design_options_or_rate(const core::Design& d, const WireScreen& e) {
    return d.find_mode || e.L_R.is(DesignFrom::rate);
}

// A refused request ends a sequence of passes at its first one: it clears
// the controller's printing state, so it takes the session.
bool refused(Session& s) {
    if (!s.request_refused) return false;
    s.print_with_flags = false;
    s.printer.clear();
    s.platform.set_busy(false);
    return true;
}

void run(Session& s, ActionCode code) {
    s.set_action(code);
    control::run_controller(s);
}

}  // namespace

void calc_summary(Session& s) {
    const DesignStep step(s, StepKind::reads_fields);
    s.platform.set_busy(true);
    s.entryw.focus = "d_";
    s.entryw.prt_flags_visible = !from_design_options_or_rate(s.design, s.entryw);
    s.print_with_flags = false;
    clear_panes(s.entryw);
    run(s, ActionCode::calculate);
    s.platform.set_busy(false);
    if (s.request_refused) return;
    s.drawing_without_loads = from_design_options_or_rate(s.design, s.entryw);
    s.entryw.P.visible = s.entryw.P2.visible = true;
    write_last_part(s, s.platform);
}

void print(Session& s) {
    const float font = storage::apply_printer_font(s.settings);
    s.platform.set_busy(true);
    clear_panes(s.entryw);
    s.print_with_flags = false;
    run(s, ActionCode::print);
    if (refused(s)) return;
    s.entryw.P.visible = true;
    end_print_job(s.printer, s.platform, font);
    clear_panes(s.entryw);
    run(s, ActionCode::calculate);
    s.platform.set_busy(false);
}

void print_with_flags(Session& s) {
    const float font = storage::apply_printer_font(s.settings);
    s.platform.set_busy(true);
    clear_panes(s.entryw);
    s.print_with_flags = true;
    run(s, ActionCode::print);
    if (refused(s)) return;
    s.entryw.P.visible = true;
    clear_panes(s.entryw);
    // The screen pass shows the notes and tolerances on screen only: the
    // printer has them from the printing pass, behind their flags.
    s.print_with_flags = false;
    run(s, ActionCode::calculate);
    s.print_with_flags = true;  // a later Print Summary prints the flags too
    s.entryw.P.visible = true;
    end_print_job(s.printer, s.platform, font);
    s.platform.set_busy(false);
}

void print_summary_request(Session& s) {
    s.platform.set_busy(true);
    const float font = storage::apply_printer_font(s.settings);
    run(s, ActionCode::print);
    if (refused(s)) return;
    s.entryw.P.visible = true;
    end_print_job(s.printer, s.platform, font);
    s.entryw.P2.visible = s.entryw.P.visible = false;
    // The second pass redraws the screen. After a Print with Flags its notes
    // would reach the printer again as a sheet of their own; one summary is
    // printed, so they are dropped.
    run(s, ActionCode::calculate);
    s.entryw.P.visible = true;
    s.printer.clear();
    s.entryw.P2.visible = s.entryw.P.visible = false;
    s.platform.set_busy(false);
}

void copy_summary(Session& s) {
    s.platform.clear_clipboard();
    s.copy_text.clear();
    const float font = storage::apply_printer_font(s.settings);
    s.copy_pass = report::CopyPass::first;
    s.platform.set_busy(true);
    clear_panes(s.entryw);
    s.print_with_flags = false;
    run(s, ActionCode::print);
    if (refused(s)) {
        s.copy_pass = report::CopyPass::none;
        s.copy_text.clear();
        return;
    }
    s.entryw.P.visible = true;
    end_print_job(s.printer, s.platform, font);
    clear_panes(s.entryw);
    s.print_with_flags = false;
    s.copy_pass = report::CopyPass::second;
    run(s, ActionCode::print);
    s.platform.set_busy(false);
    s.platform.set_clipboard_text(s.copy_text);
    s.copy_pass = report::CopyPass::none;
    s.copy_text.clear();
    calc_summary(s);
}

void show_drawing_info(WireScreen& e) {
    e.infobox.visible = true;
    e.focus = "part_no";
}

void hide_drawing_info(WireScreen& e) {
    e.infobox.visible = false;
}

void leave_summary_view(WireScreen& e) {
    e.P.visible = e.P2.visible = false;
}

void click_loads(WireScreen& e, int index) {
    e.loads.selected = index;
}

void click_d_c(WireScreen& e, int index) {
    e.d_c.selected = index;
}

void leave_screen(Session& s) {
    s.set_action(ActionCode::leave_screen);
    s.entryw.P2.visible = s.entryw.P.visible = false;
    s.design.conical = false;
    s.entryw.visible = false;
    s.menu_visible = true;
    control::run_controller(s);
}

void choose_wire_type(Session& s, ActionCode code, bool conical) {
    core::Design& d = s.design;
    d.conical = conical;
    d.find_mode = false;
    switch (code) {
        case ActionCode::extension_screen:
            d.screen_code = ScreenCode::extension;
            d.spring_type = SpringType::extension;
            break;
        case ActionCode::torsion_screen:
            d.screen_code = ScreenCode::torsion;
            d.spring_type = SpringType::torsion;
            break;
        default:
            code = ActionCode::compression_screen;
            d.screen_code = conical ? ScreenCode::conical : ScreenCode::compression;
            d.spring_type = SpringType::compression;
            break;
    }
    run(s, code);
}

// The record's free length and load 1 follow the texts in internal units.
void restore_set_aside_texts(DesignDocument& doc, WireScreen& e) {
    if (!e.find_saved) return;
    e.fl_.text = e.saved_free_length_text;
    e.f1_.text = e.saved_load1_text;
    const double length_in = doc.design.spring_type == SpringType::torsion ? 1 : doc.units.len_in;
    core::keep_finite(doc.design.free_length, core::val_of(e.fl_.text) * length_in);
    core::keep_finite(doc.design.load_1, core::val_of(e.f1_.text) * doc.units.load_in);
    e.find_saved = false;
}

namespace {

void switch_type(Session& s, bool conical, ActionCode code, ScreenCode screen_code,
                 SpringType spring_type) {
    restore_set_aside_texts(s, s.entryw);
    core::Design& d = s.design;
    d.conical = conical;
    d.screen_code = screen_code;
    d.spring_type = spring_type;
    d.find_mode = false;
    s.entryw.focus = "d_";
    run(s, code);
}

}  // namespace

void click_c_(Session& s) {
    s.design.from_rate = false;
    switch_type(s, false, ActionCode::compression_screen, ScreenCode::compression,
                SpringType::compression);
}

void click_Con_(Session& s) {
    s.design.from_rate = false;
    switch_type(s, true, ActionCode::compression_screen, ScreenCode::conical,
                SpringType::compression);
}

void click_e_(Session& s) {
    switch_type(s, false, ActionCode::extension_screen, ScreenCode::extension,
                SpringType::extension);
}

void click_T_(Session& s) {
    write_last_part(s, s.platform);
    switch_type(s, false, ActionCode::torsion_screen, ScreenCode::torsion, SpringType::torsion);
}

void click_f_(Session& s) {
    core::Design& d = s.design;
    WireScreen& e = s.entryw;
    d.conical = false;
    if (!e.find_saved) {
        e.find_saved = true;
        e.saved_free_length_text = e.fl_.text;
        e.saved_load1_text = e.f1_.text;
    }
    d.free_length = 0;
    d.load_1 = 0;
    if (d.find_mode) return;
    if (d.spring_type == SpringType::extension) {
        e.Find_t.choose(FindSpring::extension);
        d.find_type = DesignOptionsType::extension;
        s.set_action(ActionCode::extension_screen);
    } else if (d.spring_type == SpringType::torsion) {
        e.Find_t.choose(FindSpring::torsion);
        d.find_type = DesignOptionsType::torsion;
        s.set_action(ActionCode::torsion_screen);
    } else {
        e.Find_t.choose(FindSpring::compression);
        d.find_type = DesignOptionsType::compression;
        s.set_action(ActionCode::compression_screen);
    }
    d.find_mode = true;
    control::run_controller(s);
}

void click_Find_t(Session& s, int index) {
    struct Choice {
        DesignOptionsType find_type;
        ActionCode code;
        SpringType spring_type;
    };
    // By `Find_t` index: "Compression ", "Torsion", "Extension".
    constexpr Choice choices[] = {
        {DesignOptionsType::compression, ActionCode::compression_screen, SpringType::compression},
        {DesignOptionsType::torsion, ActionCode::torsion_screen, SpringType::torsion},
        {DesignOptionsType::extension, ActionCode::extension_screen, SpringType::extension}};
    if (index < 0 || index > 2) return;
    s.entryw.Find_t.selected = index;
    const Choice& c = choices[index];
    s.design.find_type = c.find_type;
    s.design.spring_type = c.spring_type;
    s.design.find_mode = true;
    s.entryw.focus = "d_";
    run(s, c.code);
}

void click_find_o(core::Design& d, WireScreen& e, int index) {
    if (index < 0 || index > 5) return;
    e.find_o.selected = index;
    e.Op_id_visible = true;
    d.find_what = static_cast<core::SoughtValue>(index < 5 ? index + 1 : 5);
    switch (index) {
        case 0:
        case 1:
            e.Op_id = false;
            e.Op_id_visible = false;
            (index == 0 ? e.d_ : e.od_).text = "????";
            break;
        case 2:
            e.fl_.text = "????";
            break;
        case 3:
            e.f1_.text = "????";
            break;
        default:
            e.f1_.text.clear();
            break;
    }
    e.focus = "d_";
}

void click_looptyp(Session& s, int index) {
    s.entryw.looptyp.selected = index;
    if (index == 2) {
        s.entryw.focus = "hook1";
        return;
    }
    s.redo_hooks = true;
    run(s, ActionCode::extension_screen);
}

void click_eo(WireScreen& e, int index) {
    e.eo.selected = index;
    e.non_actf.visible = index == 3;
    if (index == 3) e.focus = "non_act";
}

void click_L_R(WireScreen& e, int index) {
    e.L_R.selected = index;
    e.rate_.visible = e.rate_l.visible = index == 1;
    if (index == 1) {
        click_ac_sh(e, 0);
        e.focus = "rate_";
    }
}

void click_ac_sh(WireScreen& e, int index) {
    e.ac_sh.selected = index;
    e.maxsolid.visible = e.sh_.visible = index == 1;
    if (index == 1) e.focus = "maxsolid";
    // Designing from a rate and designing to a solid height exclude each other.
    if (e.L_R.is(DesignFrom::rate)) {
        e.ac_sh.choose(CompressionSolve::active_coils);
        e.maxsolid.visible = e.sh_.visible = false;
    }
}

void click_init_o(WireScreen& e, int index) {
    e.init_o.selected = index;
    if (index == 0) e.focus = "init_";
}

void click_lbs_ozs(core::Design& d, WireScreen& e, int index) {
    e.lbs_ozs.selected = index;
    d.show_ounces = index == 1;
}

void click_Op_od(Session& s) {
    s.entryw.Op_id = false;
    if (!s.design.conical) s.entryw.focus = "d_";
    if (s.design.spring_type == SpringType::extension) {
        s.set_action(ActionCode::extension_screen);
        s.redo_hooks = true;
    }
    if (!s.design.find_mode) control::run_controller(s);
}

void click_Op_id(Session& s) {
    s.entryw.Op_id = true;
    if (s.design.spring_type == SpringType::extension && !s.design.find_mode) {
        s.set_action(ActionCode::extension_screen);
        s.redo_hooks = true;
    }
    if (!s.design.find_mode) control::run_controller(s);
}

}  // namespace hx::control
