#include "control/controller.h"

#include <cmath>

#include "control/last_part.h"
#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/design_options.h"
#include "engine/extension.h"
#include "report/wire_summary.h"

namespace hx::control {

using core::Design;
using core::field_text;
using core::keep_finite;
using core::units_english;
using core::units_metric;
using core::Units;
using core::val_of;

namespace {

using model::WireScreen;

constexpr double pi_as_written = 3.141592654;

bool is_torsion(const Session& s) {
    return s.design.spring_type == 3;
}

// The screen side of the unit system: the display-format frame, the torque
// note and the pounds-only choice of Design Options.
void apply_screen_units(Session& s) {
    core::apply_units(s.units, s.design.units, s.design.spring_type);
    WireScreen& e = s.entryw;
    if (s.design.units == units_english) e.Frame1.visible = true;
    if (s.design.units == units_english || s.design.units == units_metric)
        e.Label5.caption = s.units.torsion_note;
    if (s.design.find_mode == 1) {
        e.lbs_ozs.selected = 0;
        e.Frame1.visible = false;
    }
}

// A conical spring is computed from the average of its two diameters, which
// the hidden `od_` carries.
void conical_fields(Session& s) {
    WireScreen& e = s.entryw;
    const bool conical = s.design.conical == 1;
    e.od_.visible = !conical;
    e.od_s.visible = e.od_l.visible = e.largedia.visible = e.smalldia.visible = conical;
    if (conical) {
        const double average =
            (val_of(e.od_s.text) * s.units.len_in + val_of(e.od_l.text) * s.units.len_in) / 2 *
            s.units.len_out;
        if (std::isfinite(average)) e.od_.text = field_text(average);
    }
}

void select_material_line(Session& s) {
    const int position = s.design.material_no;
    if (position >= 0 && position < static_cast<int>(s.entryw.wiretype.lines.size())) {
        s.entryw.wiretype.selected = position;
    }
}

void first_call(Session& s) {
    restore_screen(s);
    s.materials = core::fill_wire_material_list();
    s.entryw.wiretype.lines = s.materials.lines;
    s.lists_filled = true;
    select_material_line(s);
    restore_screen(s);
    select_material_line(s);
    s.work.pi = pi_as_written;
}

// The fields from the record, or after a loop or diameter option of an
// extension spring the hook lengths from the fields; then the screen shows.
void refill_and_show(Session& s) {
    if (s.redo_hooks == 1) {
        read_fields(s);
        engine::compute_mean_dia(s);  // the loops follow the diameters just read
        engine::set_loop_lengths(s);
    } else {
        refill_fields(s);
    }
    s.set_action(ActionCode::nothing);
    s.entryw.visible = true;
}

// The fields and captions of one wire spring type, from the layout table of
// the entry screen.
void set_up_wire_screen(Session& s, int16_t spring_type) {
    Design& d = s.design;
    WireScreen& e = s.entryw;
    const auto non_torsion_fields = [&] {
        e.tor_f.visible = e.shaft_l.visible = e.shaft.visible = e.t_fr1.visible = e.t_fr2.visible =
            false;
        e.fre.caption = "Free Length";
    };
    if (spring_type == 1) {
        e.sprtyp.caption = d.conical == 1 ? "-Conical Spring-" : "-Compression Spring-";
        d.spring_type = 1;
        non_torsion_fields();
        e.at1.caption = e.at2.caption = "At Height of";
    } else if (spring_type == 2) {
        d.spring_type = 2;
        e.ac_sh.selected = 0;
        e.rate_.visible = e.rate_l.visible = false;
        e.L_R.selected = 0;
        non_torsion_fields();
        e.sprtyp.caption = "-Extension Spring-";
        e.at1.caption = e.at2.caption = "At Length of";
        e.non_actf.visible = false;
    } else {
        d.spring_type = 3;
        e.fre.caption = "Free Pos.";
        e.shaft_l.visible = e.shaft.visible = true;
        if (d.find_mode == 0) e.tor_f.visible = true;
        e.sprtyp.caption = "-Torsion Spring-";
        e.at1.caption = e.at2.caption = "At Degree of";
        e.rate_.visible = e.rate_l.visible = false;
        e.L_R.selected = 0;
        e.t_fr1.visible = e.t_fr2.visible = true;
    }
    const bool compression = d.spring_type == 1, extension = d.spring_type == 2;
    e.non_actf.visible = compression && e.eo.selected == 3;
    if (d.find_mode == 0) {
        d.find_type = 0;
        e.ac_label.caption = "Load # 1";
        e.rate_label.caption = "Load # 2";
        if (d.spring_type != 3) e.fre.caption = "Free Length";
    }
    e.rate_label.visible = e.f2_.visible = true;
    e.compop.visible = e.ends.visible = e.L_R.visible = e.comp_f.visible = compression;
    e.hooklabel.visible = e.hooklabel2.visible = e.loops.visible = e.init_l.visible = extension;
    e.extop.visible = e.init_.visible = e.auto_f.visible = extension;
    if (d.conical == 0) {
        e.Op_id_visible = e.c_Label.visible = true;
    } else {
        e.Op_id = false;
        e.Op_id_visible = e.c_Label.visible = false;
    }

    if (d.find_mode == 1) {
        refill_fields(s);
        s.set_action(ActionCode::nothing);
        e.Frame1.visible = e.Frame3.visible = false;
        e.values.visible = e.t_fr1.visible = true;
        e.ac_sh.selected = 0;
        e.loops.visible = false;
        e.L_R.selected = 0;
        e.Find_frame1.visible = e.Find_f.visible = true;
        e.sprtyp.caption = " Design Options ";
        e.comp_f.visible = false;
        design_options_captions(s);
        e.visible = true;
        return;
    }
    e.Frame1.visible = e.Frame3.visible = true;
    e.values.visible = e.Find_frame1.visible = e.Find_f.visible = false;
    refill_and_show(s);
}

void calculation_request(Session& s) {
    Design& d = s.design;
    engine::Work& w = s.work;
    WireScreen& e = s.entryw;
    // "From Rate" runs the request a second time as a solve for the coils.
    for (int pass = 0; pass < 2; ++pass) {
        engine::compute_mean_dia(s);
        engine::set_end_type(s);

        d.material_text = e.wiretype.selected_text();
        d.material_no = static_cast<int16_t>(core::material_number_of_line(d.material_text));
        core::set_material_properties(w.material, d.material_no);
        w.g_ratio = w.material.shear_modulus / 11500000;
        w.e_ratio = w.material.youngs_modulus / 30000000;

        read_fields(s);
        if (d.find_mode == 1) {
            keep_finite(d.active_coils, val_of(e.fl_.text));
            if (!d.from_rate) {
                const double factor = d.find_type == 2 ? s.units.torque_in : s.units.rate_in;
                keep_finite(w.find_value, val_of(e.f1_.text) * factor);
            }
        }
        engine::compute_mean_dia(s);
        if (e.Op_id) {
            d.id_text = e.od_.text;
            keep_finite(d.outside_dia, 2 * d.wire_dia + val_of(e.od_.text) * s.units.len_in);
        } else {
            d.id_text = "-1";
        }

        keep_finite(w.max_solid_entered, val_of(e.maxsolid.text) * s.units.len_in);
        if (d.spring_type == 1 && e.ac_sh.selected == 1) {
            if (!(w.max_solid_entered > 0)) {
                s.platform.show_message("Max Solid value not entered!");
                refill_and_show(s);
                return;
            }
            if (!engine::max_solid_wire_search(s)) return;
        }

        d.lbs_ozs = e.lbs_ozs.selected == 1 ? 1 : 0;
        w.stress_load = d.load_1;
        w.stress_height = d.height_1;
        if (e.loads.selected == 1 && d.load_2 > 0) {
            w.stress_load = d.load_2;
            w.stress_height = d.height_2;
        }
        if (d.find_mode == 1) {
            engine::solve_sought_value(s);
            report::print_design_options_summary(s);
            return;
        }
        if (d.spring_type == 2) {
            if (e.d_c.selected == 1) {
                engine::extension_wire_search(s);
            } else {
                engine::set_loop_lengths(s);
            }
        }
        if (d.spring_type == 1 || d.spring_type == 2) report::print_summary(s);
        if (d.spring_type == 3) {
            keep_finite(w.shaft_dia, val_of(e.shaft.text) * s.units.len_in);
            report::print_torsion_summary(s);
        }
        d.from_rate = e.L_R.selected == 1;
        if (!d.from_rate) return;
        d.spring_type = 4;
        d.find_type = 1;
        d.find_what = 3;
        keep_finite(w.find_value, val_of(e.rate_.text) * s.units.rate_in);
        d.find_mode = 1;
    }
}

}  // namespace

void design_options_captions(Session& s) {
    WireScreen& e = s.entryw;
    const Design& d = s.design;
    e.fre.caption = "Active Coils";
    e.c_Label.caption = "Coil Dia,";
    e.ac_label.caption = d.find_type == 2          ? "Rate/Degree"
                         : d.units == units_metric ? "Rate/N-mm"
                                                   : "Rate/Inch";
    if (!d.from_rate) e.rate_label.visible = e.f2_.visible = false;
}

void run_controller(Session& s) {
    Design& d = s.design;
    WireScreen& e = s.entryw;
    s.today = s.platform.today();
    apply_screen_units(s);
    conical_fields(s);
    if (s.action_is(ActionCode::leave_screen)) {
        s.set_action(ActionCode::nothing);
        save_screen(s);
    }
    if (s.action_is(ActionCode::nothing)) return;
    if (!s.lists_filled) first_call(s);
    storage::rebuild_decimal_zeros(s.settings);
    d.inside_chosen = e.Op_id ? 1 : 0;
    e.lbs_ozs.selected = d.show_ounces != 0 ? 1 : 0;
    if (s.action_is(ActionCode::nothing)) return;
    s.work.stress_factor = 1;

    if (s.action_is(ActionCode::calculate) || s.action_is(ActionCode::print)) {
        calculation_request(s);
    } else if (s.action_is(ActionCode::drawing)) {
        save_screen(s);
        s.set_action(ActionCode::nothing);
    } else if (s.action_is(ActionCode::compression_screen) || d.conical == 1) {
        set_up_wire_screen(s, 1);
    } else if (s.action_is(ActionCode::extension_screen)) {
        set_up_wire_screen(s, 2);
    } else if (s.action_is(ActionCode::torsion_screen)) {
        set_up_wire_screen(s, 3);
    } else if (s.action_is(ActionCode::end_program)) {
        d.free_length_calc = d.free_length;
        save_screen(s);
        s.program_ended = true;
    } else {
        e.P2.visible = e.P.visible = false;
        e.visible = false;
        s.menu_visible = true;
        s.set_action(ActionCode::nothing);
    }
}

void save_screen(Session& s) {
    Design& d = s.design;
    const WireScreen& e = s.entryw;
    write_last_part(s);
    d.load_count = e.loads.selected == 1 ? 2 : 1;
    d.material_no = static_cast<int16_t>(e.wiretype.selected);
    d.part_no_w = e.part_no.text;
    d.rev_w = e.rev2.text;
    d.company_w = e.dwg_name.text;
    d.od_s_text = e.od_s.text;
    d.od_l_text = e.od_l.text;
    write_last_part(s);
}

void restore_screen(Session& s) {
    Design& d = s.design;
    WireScreen& e = s.entryw;
    e.coil_dia_caption = " Outside Dia.";
    if (d.id_text != "-1") {
        e.Op_id = true;
        keep_finite(d.outside_dia, val_of(d.id_text));
        e.coil_dia_caption = " Inside Dia. ";
    } else {
        e.Op_id = false;
    }
    e.loads.selected = d.load_count == 2 ? 1 : 0;
    e.part_no.text = d.part_no_w;
    e.rev2.text = d.rev_w;
    e.dwg_name.text = d.company_w;
    d.free_length = d.free_length_calc;
    e.od_s.text = d.od_s_text;
    e.od_l.text = d.od_l_text;
    if (d.end_type >= 1 && d.end_type <= 4) e.eo.selected = d.end_type - 1;
    read_back_last_part(s);
    e.Inches.selected = d.units == units_metric ? 1 : 0;
    apply_screen_units(s);
}

void refill_fields(Session& s) {
    const Design& d = s.design;
    const Units& u = s.units;
    WireScreen& e = s.entryw;
    const bool torsion = is_torsion(s);
    const auto put = [](model::Field& f, double value) {
        if (std::isfinite(value)) f.text = field_text(value);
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
        e.d_.text = core::format_pattern(d.wire_dia * u.len_out, ".0###");
    put(e.shaft, s.work.shaft_dia * u.len_out);
    if (d.spring_type == 2) engine::set_loop_lengths(s);
}

void read_fields(Session& s) {
    Design& d = s.design;
    engine::Work& w = s.work;
    const Units& u = s.units;
    const WireScreen& e = s.entryw;
    // A torsion spring's free position and load angles are degrees.
    const double angle_in = is_torsion(s) ? 1 : u.len_in;
    keep_finite(d.inside_dia, d.outside_dia - 2 * d.wire_dia);
    if (d.inside_chosen == 1) {
        d.id_text = e.od_.text;
        engine::compute_mean_dia(s);
    }
    keep_finite(d.outside_dia, val_of(e.od_.text) * u.len_in);
    keep_finite(d.wire_dia, val_of(e.d_.text) * u.len_in);
    keep_finite(d.free_length, val_of(e.fl_.text) * angle_in);
    keep_finite(d.load_1, val_of(e.f1_.text) * u.load_in);
    keep_finite(d.load_1_tol, val_of(e.lt1_.text) * u.load_in);
    keep_finite(d.height_1, val_of(e.lh1_.text) * angle_in);
    keep_finite(d.load_2, val_of(e.f2_.text) * u.load_in);
    keep_finite(d.load_2_tol, val_of(e.lt2_.text) * u.load_in);
    keep_finite(d.height_2, val_of(e.lh2_.text) * angle_in);
    keep_finite(w.hook_len_1, val_of(e.hook1.text) * u.len_in);
    keep_finite(w.hook_len_2, val_of(e.hook2.text) * u.len_in);
    if (s.redo_hooks == 1) s.redo_hooks = 0;
}

}  // namespace hx::control
