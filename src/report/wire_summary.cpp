#include "report/wire_summary.h"

#include <cmath>
#include <string>

#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/tolerance.h"
#include "report/report.h"

namespace hx::report {

using core::keep_finite;
using core::Session;
using core::val_of;

namespace {

constexpr int u = user_places;

// The summary's items in the notation of the layout: text pieces stay on the
// line, `ends` pieces end it, values print a blank and a number.
struct Writer {
    Session& s;
    void text(int indent, std::string_view t) { report_text(s, indent, t, 1); }
    void ends(int indent, std::string_view t) { report_text(s, indent, t, 0); }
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

// One line of a load table: the load with its decimal point in column 7, the
// height it acts at, and the unit.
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

void header(Session& s, Writer& out) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    d.part_no_w = s.entryw.part_no.text;
    d.rev_w = s.entryw.rev2.text;
    const std::string company = s.entryw.dwg_name.text;
    out.ends(3, "Company:  " + company + " Part No.: " + d.part_no_w);
    out.text(3, "Revision: " + d.rev_w + "          ");
    out.text(1, d.conical == 1 ? "Conical" : "Type:  Compression");
    out.ends(1, "  " + s.today);

    const std::string& material_name = s.materials.material_names[static_cast<std::size_t>(
        d.material_no >= 0 && d.material_no <= 30 ? d.material_no : 0)];
    const std::string modulus_text =
        " G =" + core::field_text(w.material.shear_modulus * s.units.stress_out) + "    E-Limit " +
        std::string(w.material.shear_limit_text) + " %";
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

// Allowed variation of the free length, the one-load check and the
// close-tolerance notes.
void tolerance_block(Session& s, Writer& out) {
    const core::Design& d = s.design;
    engine::Work& w = s.work;
    engine::governing_tolerance(s);
    keep_finite(w.fl_tol,
                engine::compression_free_length_tolerance(w.spring_index, d.active_coils));
    out.ends(0, " ");
    out.text(1, "  Allowable  +/-");
    out.value(3, u, w.defl_tol * s.units.len_out);
    out.text(1, " F.L. variation for");
    out.value(3, u, w.load_tol_used * s.units.load_out);
    out.text(1, std::string(s.units.load_label) + " Tol.");

    if (s.entryw.loads.selected == 0 && d.height_1 > d.free_length) {
        s.platform.show_message("* Free Length < Load Height *");
    }
    const double factor = d.end_type != 3 ? 1.7 : 1;
    if (w.defl_tol < w.fl_tol * factor) {
        out.note_ends(-2, "* Close Tolerance *");
        out.note(1, " Normal Free Length Tol.");
        out.note(1, " Ground +/-");
        out.tol_value(5, u, w.fl_tol);
        out.note(1, " Closed +/-");
        out.tol_value(5, u, 1.7 * w.fl_tol);
    }
}

}  // namespace

void print_summary(Session& s) {
    core::Design& d = s.design;
    engine::Work& w = s.work;
    const core::Units& un = s.units;
    Writer out{s};

    clear_summary_pane(s);
    engine::common_calculation(s);
    header(s, out);
    if (!s.action_is(core::ActionCode::print)) out.note(1, "*");
    w.index_flag_text = w.spring_index < 4 ? "* Low *" : "* High *";
    diameter_block(s, out);
    const bool index_out_of_range = w.spring_index > 16 || w.spring_index < 4;
    if (index_out_of_range) {
        out.note(1, w.index_flag_text);
        out.note_ends(1, "* Index Ratio *");
    }

    d.load_line_height = d.height_1;
    load_table(s, out, 1);
    if (two_loads(s) && d.load_2 != 0) {
        d.load_line_height = d.height_2;
        load_table(s, out, 2);
    }
    tolerance_block(s, out);

    out.blank();
    out.blank();
    out.ends(16, "- Data Required for Loads -");
    if (from_rate(s)) {
        keep_finite(d.free_length_calc, val_of(s.entryw.fl_.text) * un.len_in);
    } else {
        keep_finite(d.free_length_calc, d.load_1 / d.rate + d.height_1);
    }
    out.text(3, "Free Length  ");
    out.value(5, u, d.free_length_calc * un.len_out);
    out.text(3, " ");
    out.text(1, "  Active Coils ");
    out.value(5, u, d.active_coils);
    engine::compression_values(s);
    out.text(2, " Total");
    out.value(5, u, w.total_coils);
    out.blank();
    out.text(3, un.rate_label);
    out.value(5, u, d.rate * un.rate_out);
    out.text(3, " ");
    out.text(3, "Index");
    out.value(5, 1, w.spring_index);
    out.text(5, "Wahl (K)");
    out.value(2, 2, w.wahl_factor);
    out.blank();

    w.lowest_load_height = d.height_1;
    if (two_loads(s) && d.load_2 != 0 && d.height_1 > d.height_2) w.lowest_load_height = d.height_2;
    w.ends_allowance = d.end_type != 3 ? d.wire_dia : 0;
    engine::life_class(s);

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

    engine::high_stress_check_load(s);
    out.text(3, "Max Load " + std::string(un.load_label));
    out.value(5, u, w.max_load_shown * un.load_out);
    out.text(5, "Slenderness Ratio");
    out.value(5, 1, w.slenderness);
    const double deflection_ratio = (d.free_length_calc - w.stress_height) / w.mean_dia;
    if (std::isfinite(deflection_ratio) && deflection_ratio > 4)
        out.note(-1, "* Spring May Buckle *");
    out.blank();

    if (w.max_load > w.max_safe_load) out.note(-1, "* Spring High Stressed *");
    out.text(1, " ");
    out.text(1, "Maximum Safe Deflection");
    out.value(5, u, (w.max_load_shown - d.initial_tension) / d.rate * un.len_out);
    if (d.material_no < 10) {
        out.text(2, "   Unloaded n' ");
        out.value(5, u, w.natural_frequency);
    }
    out.blank();

    out.ends(3, std::string(w.life_text) + " " + std::string(w.life_note));
    out.text(3, "Limit " + std::string(un.stress_label) + " ");
    out.value(6, 0, w.limit_stress * un.stress_out);
    out.text(1, "");
    if (w.max_load > w.max_safe_load) out.note(-1, "* Over Max Load *");

    out.text(3, un.load_per_1000_label);
    out.value(7, u, w.weight_per_1000 * un.load_out);
    out.text(4, "Wire Len");
    out.value(6, u, w.wire_length * un.len_out);
    out.blank();
    out.blank();

    if (d.conical == 1) {
        out.note(1, "");
        out.note(1, "Summary Data for Non-");
        out.note(1, "Telescoping type spring");
    }
}

}  // namespace hx::report
