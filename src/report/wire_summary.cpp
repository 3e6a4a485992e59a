#include "report/wire_summary.h"

#include <cmath>
#include <string>

#include "control/controller.h"
#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/extension.h"
#include "engine/tolerance.h"
#include "engine/torsion.h"
#include "report/report.h"

namespace hx::report {

using core::keep_finite;
using control::Session;
using core::val_of;

namespace {

constexpr int u = user_places;
constexpr int16_t design_options_pass = 4;

// The summary's items in the notation of the layout: text pieces stay on the
// line, `ends` pieces end it, `at` pieces stand at a column, values print a
// blank and a number, notes go to the note pane.
struct Writer {
    Session& s;
    void text(int indent, std::string_view t) { report_text(s, indent, t, 1); }
    void ends(int indent, std::string_view t) { report_text(s, indent, t, 0); }
    void at(int column, std::string_view t) { report_text(s, column, t, 11); }
    void value(int digits, int decimals, double v) { report_value(s, digits, decimals, v); }
    void tol_value(int digits, int decimals, double v) { report_tol_value(s, digits, decimals, v); }
    void blank() { end_line(s); }
    void note(int indent, std::string_view t) { report_note(s, indent, t, 1); }
    void note_ends(int indent, std::string_view t) { report_note(s, indent, t, 0); }
};

bool two_loads(const Session& s) {
    return s.entryw.loads.selected == 1;
}
bool from_rate(const Session& s) {
    return s.entryw.L_R.selected == 1;
}
// A torsion spring, or a Design Options pass for one.
bool torsion_kind(const Session& s) {
    return s.design.spring_type == 3 || s.design.find_type == 2;
}

std::string type_text(const Session& s) {
    const core::Design& d = s.design;
    const int type = d.spring_type == design_options_pass ? (d.find_type == 2   ? 3
                                                             : d.find_type == 3 ? 2
                                                                                : 1)
                                                          : d.spring_type;
    if (type == 2) return "Type:  Extension";
    if (type == 3) return "Type:  Torsion";
    return d.conical == 1 ? "Conical" : "Type:  Compression";
}

// One line of a load table: the load with its decimal point in column 7, the
// angle or height it acts at, and the unit.
void load_table_value_line(Session& s, Writer& out, double table_load) {
    core::Design& d = s.design;
    const core::Units& un = s.units;
    if (d.units == core::units_metric) d.lbs_ozs = 0;
    const bool torsion = d.spring_type == 3;
    const std::string at_text =
        torsion ? std::string(un.torque_label) + "  at " : std::string(un.load_at_label);
    const std::string ounce_text = torsion ? "In.-Ozs." : "Ozs.";
    const double height = torsion ? d.load_line_height : d.load_line_height * un.len_out;
    if (d.lbs_ozs == 0) {
        const double shown = table_load * un.load_out;
        if (std::isfinite(shown)) {
            const std::string value_text =
                core::format_pattern(shown, "######0." + s.settings.decimal_zeros);
            const int point = static_cast<int>(value_text.find('.')) + 1;
            out.text(std::max(7 - point, 1), value_text + " " + at_text);
        }
        out.value(6, u, height);
    } else {
        const std::string pounds_text = torsion ? "In.-Lbs " : std::string(un.load_label) + "  ";
        const double whole = std::floor(table_load);
        out.value(6, u, whole);
        out.text(3, pounds_text);
        out.value(2, 1, 16 * (table_load - whole));
        out.text(3, ounce_text + " at  ");
        out.value(3, u, d.load_line_height);
    }
    if (d.units == core::units_english && d.spring_type < 3) {
        out.text(2, "Inches");
        out.blank();
    } else if (d.units == core::units_metric && d.spring_type < 3) {
        out.text(2, "mm");
        out.blank();
    } else if (d.units == core::units_metric) {
        out.text(2, "Degrees");
        out.blank();
    } else {
        out.ends(2, "Degrees");
    }
}

void load_table(Session& s, Writer& out, int n) {
    core::Design& d = s.design;
    const double load = n == 1 ? d.load_1 : d.load_2;
    const double tolerance = n == 1 ? d.load_1_tol : d.load_2_tol;
    if (!from_rate(s)) {
        const std::string subject = d.spring_type == 3 ? "Torque" : "Load";
        const std::string number = std::to_string(n);
        out.blank();
        out.text(3, subject + number + " (low)     ");
        load_table_value_line(s, out, load - tolerance);
        out.text(3, subject + number + (n == 1 ? " (mean)" : " (Mean)") + "  ");
        load_table_value_line(s, out, load);
        out.text(3, subject + number + " (high)    ");
        load_table_value_line(s, out, load + tolerance);
    }
    if (n == 1) {
        s.work.max_load = d.load_1;
    } else if (d.load_2 > d.load_1) {
        s.work.max_load = d.load_2;
    }
}

void load_tables(Session& s, Writer& out) {
    core::Design& d = s.design;
    d.load_line_height = d.height_1;
    load_table(s, out, 1);
    if (two_loads(s) && d.load_2 != 0) {
        d.load_line_height = d.height_2;
        load_table(s, out, 2);
    }
}

void header(Session& s, Writer& out) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    d.part_no_w = s.entryw.part_no.text;
    d.rev_w = s.entryw.rev2.text;
    const std::string company = s.entryw.dwg_name.text;
    out.ends(3, "Company:  " + company + " Part No.: " + d.part_no_w);
    out.text(3, "Revision: " + d.rev_w + "          ");
    out.text(1, type_text(s));
    out.ends(1, "  " + s.today);

    const std::string& material_name = s.materials.material_names[static_cast<std::size_t>(
        d.material_no >= 0 && d.material_no <= 30 ? d.material_no : 0)];
    const double stress_out = s.units.stress_out;
    const std::string modulus_text =
        torsion_kind(s) ? " E =" + core::field_text(w.material.youngs_modulus * stress_out) +
                              "   E-Limit " + std::string(w.material.bend_limit_text) + "%"
                        : " G =" + core::field_text(w.material.shear_modulus * stress_out) +
                              "    E-Limit " + std::string(w.material.shear_limit_text) + " %";
    w.dwg_material_text = "MATERIAL:  " + material_name;
    out.text(1, "  Material:  ");
    out.ends(1, material_name);
    out.ends(2, modulus_text);

    out.text(1, "  Wire Diameter");
    out.value(4, u, d.wire_dia * s.units.len_out);
    s.entryw.d_.text = core::format_pattern(d.wire_dia * s.units.len_out, ".0###");
    out.blank();
    d.flat_type_name = s.entryw.sprtyp.caption;
}

void diameter_block(Session& s, Writer& out) {
    const core::Design& d = s.design;
    const double len_out = s.units.len_out;
    if (d.conical == 1) {
        const double small_od = val_of(s.entryw.od_s.text) * s.units.len_in;
        const double large_od = val_of(s.entryw.od_l.text) * s.units.len_in;
        out.text(1, "  Small Outside Diameter");
        out.value(5, u, small_od * len_out);
        out.blank();
        out.text(1, "  Large Outside Diameter");
        out.value(5, u, large_od * len_out);
        out.blank();
        out.text(1, "  Average Outside Diameter");
        out.value(5, u, d.outside_dia * len_out);
        out.blank();
        out.text(3, "Average Mean Diameter");
        out.value(5, u, s.work.mean_dia * len_out);
        out.blank();
        return;
    }
    out.text(1, "  Outside Diameter");
    out.value(5, u, d.outside_dia * len_out);
    out.blank();
    out.text(1, "  Inside Diameter");
    out.value(5, u, (d.outside_dia - 2 * d.wire_dia) * len_out);
    out.blank();
    out.text(3, "Mean Diameter");
    out.value(5, u, s.work.mean_dia * len_out);
    out.blank();
    engine::compute_arbor(s);
}

void index_line(Session& s, Writer& out) {
    out.text(3, "Index");
    out.value(5, 1, s.work.spring_index);
    out.text(5, "Wahl (K)");
    out.value(2, 2, s.work.wahl_factor);
    if (s.design.spring_type == design_options_pass) out.blank();
    out.blank();
}

// The head every wire summary starts with: title lines, material, wire and
// diameters, index notes; for a torsion spring the index line too, with the
// bending curve put in use. A Design Options pass runs with spring type 4.
void summary_head(Session& s, Writer& out) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    if (d.find_mode == 1) {
        w.saved_spring_type = d.spring_type;
        d.spring_type = design_options_pass;
    }
    // A Design Options summary has cleared the pane before its own header.
    if (d.spring_type != design_options_pass) clear_summary_pane(s);
    engine::common_calculation(s);
    if (d.spring_type == design_options_pass && d.find_what >= 1 && d.find_what <= 3) {
        w.rate_per_coil = w.find_value;
    }
    header(s, out);
    if (!s.action_is(control::ActionCode::print) && d.spring_type != design_options_pass)
        out.note(1, "*");
    w.index_flag_text = w.spring_index < 4 ? "* Low *" : "* High *";
    diameter_block(s, out);
    if (w.spring_index > 16 || w.spring_index < 4) {
        out.note(1, w.index_flag_text);
        out.note_ends(1, "* Index Ratio *");
    }
    if (d.spring_type == design_options_pass) {
        control::design_options_captions(s);
        out.text(3, "Approx Arbor size");
        out.value(5, u, w.arbor_dia * s.units.len_out);
        out.blank();
    }
    if (torsion_kind(s)) {
        index_line(s, out);
        out.blank();
        core::use_bending_curve(w.material);
        return;
    }
    if (d.spring_type == design_options_pass) out.blank();
}

// Allowed variation of the free length (torsion: the angle), the one-load
// check and the close-tolerance notes.
void tolerance_block(Session& s, Writer& out) {
    const core::Design& d = s.design;
    engine::Work& w = s.work;
    const bool torsion = d.spring_type == 3;
    engine::governing_tolerance(s);
    if (torsion) {
        keep_finite(w.fl_tol, engine::torsion_angle_tolerance(w.spring_index, d.active_coils));
    } else if (d.spring_type == 2) {
        keep_finite(w.fl_tol, engine::extension_free_length_tolerance(w.actual_free_length));
    } else {
        keep_finite(w.fl_tol,
                    engine::compression_free_length_tolerance(w.spring_index, d.active_coils));
    }
    out.ends(0, " ");
    out.text(1, "  Allowable  +/-");
    out.value(3, torsion ? 1 : u, w.defl_tol * (torsion ? 1 : s.units.len_out));
    out.text(1, torsion ? "Degs. Angle variation for" : " F.L. variation for");
    out.value(3, u, w.load_tol_used * s.units.load_out);
    if (torsion) {
        out.text(1, d.units == core::units_metric ? "M-mm. Tol." : "Inch-Lbs. Tol.");
    } else {
        out.text(1, std::string(s.units.load_label) + " Tol.");
    }

    if (d.spring_type == 1 && s.entryw.loads.selected == 0 && d.height_1 > d.free_length) {
        s.platform.show_message("* Free Length < Load Height *");
    }
    if (d.spring_type == 2 && s.entryw.loads.selected == 0 && d.height_1 < d.free_length) {
        s.platform.show_message("* Free Length > Load Length *");
    }
    const double factor = d.spring_type == 1 && d.end_type != 3 ? 1.7 : 1;
    if (!(w.defl_tol < w.fl_tol * factor)) {
        if (torsion) out.blank();
        return;
    }
    out.note_ends(-2, "* Close Tolerance *");
    if (torsion) {
        out.note(1, " Normal");
        out.note(1, " Angle Tolerance");
        out.note(1, "  +/-");
        out.tol_value(5, 1, w.fl_tol);
        out.note_ends(1, " Degrees");
        return;
    }
    out.note(1, " Normal Free Length Tol.");
    if (d.spring_type == 2) {
        out.note(2, "F.L. +/-");
        out.tol_value(5, u, w.fl_tol);
        return;
    }
    out.note(1, " Ground +/-");
    out.tol_value(5, u, w.fl_tol);
    out.note(1, " Closed +/-");
    out.tol_value(5, u, 1.7 * w.fl_tol);
}

void loads_heading(Writer& out) {
    out.blank();
    out.ends(16, "- Data Required for Loads -");
}

// Required and actual free length, loop stress and the stress line of an
// extension spring.
void extension_block(Session& s, Writer& out) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    const core::Units& un = s.units;
    engine::extension_free_lengths(s);
    d.free_length_calc = w.required_free_length;
    out.ends(0, " ");
    out.text(3, "Required ");
    out.value(5, u, w.required_free_length * un.len_out);
    out.text(2, "Free Length with");
    out.value(5, u, d.initial_tension * un.load_out);
    out.ends(2, std::string(un.load_label) + " Initial");
    out.text(2, " Actual Free Length =");
    out.value(5, u, w.actual_free_length * un.len_out);
    out.text(3, "   ");
    out.ends(2, d.end_form_text);
    out.ends(0, " ");
    const double miss = std::fabs(w.actual_free_length - w.required_free_length) * d.rate;
    if (std::isfinite(miss) && miss > w.load_tol_used / 1.3) {
        out.note(-1, "Actual Free Length Not in");
        out.note(1, "Tol. to Required F.L.");
    }
    engine::loop_stress(s);
    out.text(3, "Loop Stress at");
    out.value(8, 2, w.max_load * un.load_out);
    out.text(1, std::string(un.load_label) + "  =");
    out.value(8, 0, w.loop_stress * un.stress_out);
    out.text(1, std::string(un.stress_label) + "   Max =");
    out.value(8, 0, std::floor(1.05 * w.loop_limit) * un.stress_out);
    out.blank();
    if (w.loop_stress > 1.05 * w.loop_limit) out.note(-2, "Loops: High Stress");
    const double dia = d.wire_dia;
    out.text(0, " ");
    out.value(
        8, 0,
        w.wahl_factor * w.stress_load * w.mean_dia / (0.393 * dia * dia * dia) * un.stress_out);
    out.text(1, std::string(un.stress_label) + " (K) Stress at ");
    out.value(5, u, w.stress_load * un.load_out);
    out.text(1, std::string(un.load_label) + " ");
    out.ends(1, "* " + std::string(w.life_text) + " *");
}

void weight_and_wire_lines(Session& s, Writer& out) {
    const engine::Work& w = s.work;
    out.text(3, s.units.load_per_1000_label);
    out.value(7, u, w.weight_per_1000 * s.units.force_out);
    out.text(4, "Wire Len");
    out.value(6, u, w.wire_length * s.units.len_out);
    out.blank();
    out.blank();
}

void life_and_limit_lines(Session& s, Writer& out) {
    const engine::Work& w = s.work;
    out.ends(3, std::string(w.life_text) + " " + std::string(w.life_note));
    out.text(3, "Limit " + std::string(s.units.stress_label) + " ");
    out.value(6, 0, w.limit_stress * s.units.stress_out);
    out.text(1, "");
}

void maximum_safe_deflection(Session& s, Writer& out, double rate, double initial_tension,
                             double factor) {
    out.text(1, " ");
    out.text(1, "Maximum Safe Deflection");
    out.value(5, u, (s.work.max_load_shown - initial_tension) / rate * factor);
}

// Back to a normal compression spring after the solve of "From Rate".
void from_rate_reset(Session& s) {
    core::Design& d = s.design;
    d.find_mode = 0;
    d.from_rate = false;
    d.spring_type = 1;
    d.find_type = 0;
    d.find_what = 0;
    s.set_action(control::ActionCode::calculate);
    s.entryw.ac_label.caption = "Load # 1";
    s.entryw.rate_label.caption = "Load # 2";
    s.entryw.fre.caption = "Free Length";
}

}  // namespace

void print_summary(Session& s) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    const core::Units& un = s.units;
    const bool extension = d.spring_type == 2;
    Writer out{s};

    w.stress_factor = extension ? 0.88 : 1;
    summary_head(s, out);
    load_tables(s, out);
    if (extension) {
        engine::set_loop_lengths(s);
        engine::extension_free_lengths(s);
    }
    tolerance_block(s, out);

    if (!extension) out.blank();
    loads_heading(out);
    if (!extension) {
        if (from_rate(s)) {
            keep_finite(d.free_length_calc, val_of(s.entryw.fl_.text) * un.len_in);
        } else {
            keep_finite(d.free_length_calc, d.load_1 / d.rate + d.height_1);
        }
        out.text(3, "Free Length  ");
        out.value(5, u, d.free_length_calc * un.len_out);
        out.text(3, " ");
    }
    out.text(1, "  Active Coils ");
    out.value(5, u, d.active_coils);
    engine::compression_values(s);
    if (!extension) {
        out.text(2, " Total");
        out.value(5, u, w.total_coils);
    }
    out.blank();
    out.text(3, un.rate_label);
    out.value(5, u, d.rate * un.rate_out);
    out.text(3, " ");
    index_line(s, out);

    w.lowest_load_height = d.height_1;
    if (two_loads(s) && d.load_2 != 0 && d.height_1 > d.height_2) w.lowest_load_height = d.height_2;
    w.ends_allowance = d.end_type != 3 ? d.wire_dia : 0;
    engine::life_class(s);

    if (extension) {
        extension_block(s, out);
    } else {
        engine::set_solid_height(s);
        out.text(3, "Solid Height");
        out.value(7, u, d.solid_height * un.len_out);
        out.ends(3, d.end_form_text);
        if (w.solid_body + w.ends_allowance > w.lowest_load_height) {
            out.note(1, "* Load Height / Solid *");
            out.note_ends(1, "* Conflict *");
            if (two_loads(s)) out.blank();
        }
        out.text(1, " ");
        out.value(8, u, w.working_stress * un.stress_out);
        out.text(1, std::string(un.stress_label) + " (K) Stress at ");
        out.value(5, u, w.stress_load * un.load_out);
        out.text(1, un.load_label);
        out.ends(1, "* " + std::string(w.life_text) + " *");
        out.text(1, " ");
        out.value(7, u, w.solid_stress * un.stress_out);
        out.ends(1, std::string(un.stress_label) + " (K) Stress at Solid");
        out.text(3, std::string(un.load_label) + " at Solid");
        if (d.end_type != 3) {
            out.text(4, "Ends Not Ground");
            out.value(5, u, w.load_at_solid_not_ground * un.load_out);
        } else {
            out.text(4, "Ground Ends ");
            out.value(5, u, w.load_at_solid_ground * un.load_out);
        }
        out.blank();
    }

    engine::high_stress_check_load(s);
    out.text(3, "Max Load " + std::string(un.load_label));
    out.value(5, u, w.max_load_shown * un.load_out);
    if (extension) {
        out.at(27, " ");
        out.text(2, "Average Initial " + std::string(un.load_label));
        out.value(5, u, w.auto_initial_tension * un.load_out);
        out.blank();
    } else {
        out.text(5, "Slenderness Ratio");
        out.value(5, 1, w.slenderness);
        const double deflection_ratio = (d.free_length_calc - w.stress_height) / w.mean_dia;
        if (std::isfinite(deflection_ratio) && deflection_ratio > 4)
            out.note(-1, "* Spring May Buckle *");
        out.blank();
    }

    if (w.max_load > w.max_safe_load) out.note(-1, "* Spring High Stressed *");
    maximum_safe_deflection(s, out, d.rate, extension ? d.initial_tension : 0, un.len_out);
    if (!extension && d.material_no < 10) {
        out.text(2, "   Unloaded n' ");
        out.value(5, u, w.natural_frequency);
    }
    out.blank();

    life_and_limit_lines(s, out);
    if (w.max_load > w.max_safe_load) out.note(-1, "* Over Max Load *");
    weight_and_wire_lines(s, out);

    if (d.conical == 1) {
        out.note(1, "");
        out.note(1, "Summary Data for Non-");
        out.note(1, "Telescoping type spring");
    }
}

void print_torsion_summary(Session& s) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    const core::Units& un = s.units;
    const bool metric = d.units == core::units_metric;
    Writer out{s};

    d.end_form_text = "Torsion Arms";
    if (s.entryw.loads.selected == 0 && d.height_1 < d.free_length) {
        s.platform.show_message("* Free Angle > Load Angle *");
    }
    engine::torsion_rate(s);
    w.stress_factor = 1;
    summary_head(s, out);
    load_tables(s, out);
    keep_finite(d.arm_1_length, val_of(s.entryw.LL1_.text) * un.len_in);
    keep_finite(d.arm_2_length, val_of(s.entryw.LL2_.text) * un.len_in);
    engine::torsion_active_coils(s);
    tolerance_block(s, out);

    engine::torsion_values(s);
    out.ends(0, " ");
    out.ends(16, "- Data Required for Loads -");
    keep_finite(d.free_length_calc, std::fabs(d.height_1 - d.load_1 / d.rate));
    out.text(3, "Need free Angle of");
    out.value(5, 1, std::fabs(d.height_1 - d.load_1 / d.rate));
    out.text(1, " Degs");
    out.at(36, "After ");
    out.value(3, 2, w.max_defl_angle);
    out.ends(1, "Degs. of Def.");
    out.text(3, "Need ");
    out.value(5, 2, d.active_coils);
    out.text(2, "Active Coils");
    out.at(36, "Inside Dia = ");
    out.value(5, u, w.id_under_load * un.len_out);
    out.blank();
    out.text(3, metric ? "Rate/Degree N-mm" : "Rate/Degree Inch-Lbs");
    out.value(5, u, d.rate * (metric ? un.torque_factor : un.torque_out));
    out.at(36, "Mean Dia =   ");
    out.value(5, u, (w.id_under_load + d.wire_dia) * un.len_out);
    out.blank();
    out.text(3, metric ? "Rate/Deg N-m" : "Rate/Deg Inch-Ounces");
    out.value(5, u, metric ? d.rate * un.torque_factor / 1000 : 16 * d.rate);
    out.at(36, "Outside Dia =");
    out.value(5, u, (w.id_under_load + 2 * d.wire_dia) * un.len_out);
    out.blank();

    engine::life_class(s);
    out.text(3, "(K) Stress at ");
    out.value(5, u, w.max_load * un.load_out);
    out.text(1, std::string(un.torque_label) + "  =");
    out.value(5, 0, w.bending_stress * un.stress_out);
    out.text(1, std::string(un.stress_label) + "  ");
    out.ends(1, "* " + std::string(w.life_text) + " *");
    out.text(3, "Max Torque Load =");
    out.value(5, u, w.max_safe_load * un.load_out);
    out.ends(2, std::string(un.torque_label) + " ");
    // The life line continues the maximum-safe-deflection line.
    maximum_safe_deflection(s, out, d.rate, 0, 1);
    out.text(1, " Degrees");
    life_and_limit_lines(s, out);
    if (w.max_load > w.max_safe_load) out.note(-1, "* Over Max Load *");
    w.inactive_coils = 0;
    engine::wire_length_and_weight(s);
    weight_and_wire_lines(s, out);
    if (w.id_under_load < w.shaft_dia) out.note(-1, "* ID/Shaft Conflict *");
}

void print_design_options_summary(Session& s) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    const core::Units& un = s.units;
    model::WireScreen& e = s.entryw;
    Writer out{s};

    const bool torsion = d.find_type == 2;
    const double g = w.material.shear_modulus;

    // The summary: a header, the head, and the lines of the type.
    clear_summary_pane(s);
    out.ends(0, " ");
    out.text(19, " ");
    out.ends(1, d.find_type == 2   ? "*** Torsion Spring ***"
                : d.find_type == 3 ? "*** Extension Spring ***"
                                   : "*** Compression Spring ***");
    out.ends(0, " ");
    out.ends(0, " ");
    // A solve has no working load.
    w.max_load = 0;
    w.stress_factor = d.find_type == 3 ? 0.88 : 1;
    summary_head(s, out);

    if (torsion) {
        out.text(4, "Active Coils");
        out.value(5, 2, d.active_coils);
        out.blank();
        out.ends(0, " ");
        out.text(4, "Rate/Degree " + std::string(un.torque_label));
        out.value(
            5, u,
            w.find_value * (d.units == core::units_metric ? un.torque_factor : un.torque_out));
        out.blank();
        out.blank();
        out.text(1, "  ");
        engine::life_class(s);
        out.text(0, "Max Torque Load =");
        out.value(5, u, w.max_safe_load * un.load_out);
        out.ends(2, std::string(un.torque_label) + " ");
        out.blank();
        maximum_safe_deflection(s, out, w.find_value, 0, 1);
        out.blank();
        w.inactive_coils = 0;
        engine::wire_length_and_weight(s);
        out.text(3, "Body Length");
        out.value(5, u, (d.wire_dia + d.wire_dia * d.active_coils) * un.len_out);
        weight_and_wire_lines(s, out);
    } else {
        const bool extension = d.find_type == 3;
        d.rate = w.rate_per_coil;
        if (d.find_what == 4 || d.find_what == 5) {
            keep_finite(w.rate_per_coil,
                        g * std::pow(d.wire_dia, 4) / (8 * std::pow(w.mean_dia, 3)));
            keep_finite(d.rate, w.rate_per_coil / d.active_coils);
        }
        out.text(1, " ");
        out.text(1, "Active Coils ");
        out.value(5, u, d.active_coils);
        if (d.find_what == 3 && !d.from_rate) {
            e.fl_.text = core::format_pattern(d.active_coils, ".0#");
            e.f1_.text = core::format_pattern(d.rate * un.rate_out, ".0###");
        }
        if (d.find_what == 4) e.f1_.text = core::format_pattern(d.rate * un.rate_out, ".0###");
        out.blank();
        out.text(3, un.rate_label);
        out.value(5, u, d.rate * un.rate_out);
        out.blank();
        index_line(s, out);

        engine::life_class(s);
        engine::high_stress_check_load(s);
        keep_finite(d.free_length_calc,
                    w.max_safe_load / d.rate + (d.active_coils + 1) * d.wire_dia);
        out.text(3, "Max Load " + std::string(un.load_label));
        out.value(5, u, w.max_load_shown * un.load_out);
        if (extension) {
            out.blank();
            out.blank();
        } else {
            out.text(5, "Slenderness Ratio");
            out.value(5, 1, d.free_length_calc / w.mean_dia);
        }
        out.blank();
        keep_finite(w.solid_body,
                    (d.active_coils + w.inactive_coils + w.special_end_coils) * d.wire_dia);
        engine::set_solid_height(s);
        if (extension || e.Find_t.selected == 0) {
            out.text(3, "Body Length");
            out.value(5, u, d.solid_height * un.len_out);
        } else {
            out.text(3, "Solid Height");
            out.value(7, u, d.solid_height * un.len_out);
            out.ends(3, d.end_form_text);
        }
        out.blank();
        out.blank();
        out.at(0, " ");
        out.text(2, "Average Initial " + std::string(un.load_label));
        out.value(5, u, w.auto_initial_tension * un.load_out);
        if (extension) {
            out.blank();
        } else {
            out.ends(2, "(End Closure)");
        }
        maximum_safe_deflection(s, out, d.rate, extension ? d.initial_tension : 0, un.len_out);
        out.blank();
        out.blank();
        engine::wire_length_and_weight(s);
        weight_and_wire_lines(s, out);
    }
    d.spring_type = w.saved_spring_type;
    if (d.from_rate) from_rate_reset(s);
}

}  // namespace hx::report
