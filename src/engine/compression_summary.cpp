#include "engine/compression_summary.h"

#include <cmath>
#include <optional>
#include <string_view>

#include "core/finite.h"
#include "core/materials.h"
#include "core/units.h"
#include "engine/compression.h"
#include "engine/constants.h"
#include "engine/tolerance.h"

namespace hx::engine {

using core::Design;
using core::DesignOptionsType;
using core::EndType;
using core::if_finite;

namespace {

// The statements of wire_summary_by_steps for a compression spring, in their
// order and with their expressions as written there (operand order included,
// so every result is the same bit for bit), on values held in locals: each
// value of the design and the working values is read once and written back
// once. The kept-value rule is not applied statement by statement: every
// statement's result is added to `sum`, which is finite only while every
// result is (an infinity or a NaN never adds up to a finite sum), and only
// then are the results written back. A request with a faulting statement
// (or, harmlessly, with results adding up beyond the range of a double)
// returns false having changed nothing, and runs through the steps, which
// keep the previous values.
bool compression_direct(const WireInput& in, Design& d, Work& w, WireSummary& v) {
    // A Design Options type of torsion left on the record puts the torsion
    // curve and its load rule in use, as it does on every path: such a
    // record, seldom met, takes the steps.
    if (d.find_type == DesignOptionsType::torsion) return false;

    double sum = 0;
    const auto checked = [&sum](double value) {
        sum += value;
        return value;
    };

    // The values this request reads and does not change.
    const double dia = d.wire_dia;
    const double load_1 = d.load_1, load_2 = d.load_2;
    const double height_1 = d.height_1, height_2 = d.height_2;
    const double tol_1 = d.load_1_tol, tol_2 = d.load_2_tol;
    const double free_length = d.free_length;
    const bool ground = d.end_type == EndType::closed_ground;
    const bool second_load = in.two_loads && load_2 != 0;
    const double inactive_coils = w.inactive_coils, special_end_coils = w.special_end_coils;
    const double stress_factor = 1;

    // D, OD and ID from the coil diameter.
    double mean_dia, outside_dia = d.outside_dia, inside_dia;
    if (!d.inside_chosen) {
        mean_dia = checked(outside_dia - dia);
        inside_dia = checked(mean_dia - dia);
    } else {
        mean_dia = checked(in.typed_coil_dia + dia);
        outside_dia = checked(mean_dia + dia);
        inside_dia = checked(mean_dia - dia);
    }

    // The common calculation. A compression spring carries no initial
    // tension whatever was typed or computed: only the typed value is kept.
    double user_initial_tension = 0;
    if (in.initial_tension_typed) user_initial_tension = checked(in.typed_initial_tension);
    const double wahl_mult = 1;
    const double spring_index = checked(mean_dia / dia);
    const double c = spring_index;

    const double wahl_factor = checked(((4 * c - 1) / (4 * c - 4) + 0.615 / c) * wahl_mult);
    const double auto_initial_tension =
        checked(13194 * std::exp(-0.1 * c) * dia * dia * dia / mean_dia);
    const double d4 = std::pow(dia, 4);
    const double rate_per_coil =
        checked(w.material.shear_modulus * d4 / (8 * std::pow(mean_dia, 3)));
    const double initial_tension = 0;
    double rate;
    if (in.from_rate && !d.find_mode) {
        rate = checked(in.typed_rate);
    } else if (!second_load) {
        rate = checked(std::fabs(load_1 - initial_tension) / std::fabs(free_length - height_1));
    } else {
        rate = checked(std::fabs(load_2 - load_1) / std::fabs(height_1 - height_2));
    }
    const double active_coils = checked(rate_per_coil / rate);
    const double solid_body = checked((active_coils + inactive_coils + special_end_coils) * dia);

    const std::string_view index_flag_text = spring_index < 4 ? "* Low *" : "* High *";
    const bool conical = d.conical;
    const double arbor_factor = dia > 0.124 ? 1.067 : 1;
    double arbor_dia = 0;
    if (!conical) {
        v.inside_dia = if_finite(outside_dia - 2 * dia);
        arbor_dia = checked(inside_dia / (0.0186 * spring_index + 1.08) * arbor_factor);
    }

    const core::MaterialProperties& m = w.material;

    // The load tables.
    double max_load = load_1;
    v.tables[0] = {load_1 - tol_1, load_1, load_1 + tol_1, height_1};
    v.table_count = 1;
    if (second_load) {
        v.tables[1] = {load_2 - tol_2, load_2, load_2 + tol_2, height_2};
        v.table_count = 2;
        if (load_2 > load_1) max_load = load_2;
    }

    // The governing tolerance, the normal free-length tolerance and the
    // close-tolerance notes.
    const bool second_tolerance = second_load && tol_2 < tol_1;
    double defl_tol = checked(tol_1 / 1.3 / rate);
    if (second_tolerance) defl_tol = checked(tol_2 / 1.3 / rate);
    const double fl_tol = checked(compression_free_length_tolerance(spring_index, active_coils));
    if (!in.two_loads && height_1 > free_length) {
        v.messages.emplace_back("* Free Length < Load Height *");
    }
    const double factor = !ground ? 1.7 : 1;
    v.close_tolerance = defl_tol < fl_tol * factor;
    v.closed_fl_tol = 1.7 * fl_tol;

    const double free_length_calc =
        checked(in.from_rate ? in.typed_free_length : load_1 / rate + height_1);

    // The compression values.
    const double total_coils = checked(active_coils + inactive_coils + special_end_coils);
    const double load_at_solid_ground = checked((load_1 / rate + height_1 - solid_body) * rate);
    const double load_at_solid_not_ground =
        checked((load_1 / rate + height_1 - dia - solid_body) * rate);
    const double working_stress =
        checked(wahl_factor * w.stress_load * mean_dia / (pi_over_8_as_written * dia * dia * dia));
    const double solid_stress = checked(wahl_factor * load_at_solid_ground * mean_dia /
                                        (pi_over_8_as_written * dia * dia * dia));
    const double slenderness = checked(free_length_calc / mean_dia);
    const double half = mean_dia / 2;
    const double natural_frequency = checked(std::floor(3510 * dia / (active_coils * half * half)));
    const double wire_length =
        checked((active_coils + inactive_coils + special_end_coils) * w.pi * mean_dia);
    const double weight_per_1000 = checked(225 * dia * dia * wire_length * m.weight_factor);

    double lowest_load_height = height_1;
    if (second_load && height_1 > height_2) lowest_load_height = height_2;
    const double ends_allowance = !ground ? dia : 0;

    // The allowable stress at an allowance and the load it permits, as
    // AllowableLoads computes them.
    const double curve = core::curve_term(m, dia);
    const double dia_cubed = dia * dia * dia;
    double allowable_stress = 0, max_safe_load = 0;
    const auto allowable_at = [&](double allowance) {
        allowable_stress = checked(core::allowable_stress_from(m, curve, allowance));
        const double stress = allowable_stress;
        max_safe_load = checked(dia_cubed * stress * pi_over_8_as_written / mean_dia / wahl_factor *
                                stress_factor);
    };

    // The life class.
    allowable_at(m.life_allowance_high);
    const double limit_stress = checked(allowable_stress * stress_factor);
    const double max_load_shown = max_safe_load;
    const double high_allowable_stress = allowable_stress;
    int life_class = 1;
    std::string_view life_text = "Average Life";
    std::string_view life_note = ", Approximately up to 1,000,000 deflections (Ref)";
    if (max_load > max_safe_load) {
        life_class = 3;
        life_text = "High Stress";
        life_note = " Low life expected ";
    } else {
        allowable_at(m.life_allowance_high / 4);
        if (max_load > max_safe_load) {
            life_class = 2;
            life_text = "Light Service";
            life_note = ", Approximately up to 10,000 deflections (Ref)";
        } else {
            allowable_at(m.life_allowance_long * 1);
            if (max_load < max_safe_load) {
                life_class = 0;
                life_text = "Long Life";
                life_note = ", Approximately over 1,000,000 deflections (Ref)";
            }
        }
    }

    const double solid_height = checked(ground ? solid_body : solid_body + dia);
    v.solid_conflict = solid_body + ends_allowance > lowest_load_height;

    // The high-stress check: at the allowance of the first life class, as
    // the stress factor of a compression spring is 1, so with its results.
    allowable_stress = high_allowable_stress;
    max_safe_load = max_load_shown;
    const double deflection_ratio = (free_length_calc - w.stress_height) / mean_dia;
    v.may_buckle = std::isfinite(deflection_ratio) && deflection_ratio > 4;
    v.over_max_load = max_load > max_safe_load;
    const double max_safe_deflection = checked((max_load_shown - initial_tension) / rate);

    if (!std::isfinite(sum)) return false;

    d.outside_dia = outside_dia;
    d.inside_dia = inside_dia;
    d.user_initial_tension = user_initial_tension;
    d.initial_tension = initial_tension;
    d.rate = rate;
    d.active_coils = active_coils;
    if (!in.from_rate && d.units == core::units_metric) d.lbs_ozs = false;
    d.load_line_height = second_load ? height_2 : height_1;
    d.free_length_calc = free_length_calc;
    d.solid_height = solid_height;
    w.stress_factor = stress_factor;
    w.mean_dia = mean_dia;
    w.wahl_mult = wahl_mult;
    w.spring_index = spring_index;
    w.wahl_factor = wahl_factor;
    w.auto_initial_tension = auto_initial_tension;
    w.rate_per_coil = rate_per_coil;
    w.solid_body = solid_body;
    w.index_flag_text = index_flag_text;
    if (!conical) {
        w.arbor_factor = arbor_factor;
        w.arbor_dia = arbor_dia;
    }
    w.max_load = max_load;
    w.load_tol_used = second_tolerance ? tol_2 : tol_1;
    w.defl_tol = defl_tol;
    w.fl_tol = fl_tol;
    w.total_coils = total_coils;
    w.load_at_solid_ground = load_at_solid_ground;
    w.load_at_solid_not_ground = load_at_solid_not_ground;
    w.working_stress = working_stress;
    w.solid_stress = solid_stress;
    w.slenderness = slenderness;
    w.natural_frequency = natural_frequency;
    w.wire_length = wire_length;
    w.weight_per_1000 = weight_per_1000;
    w.lowest_load_height = lowest_load_height;
    w.ends_allowance = ends_allowance;
    w.allowable_stress = allowable_stress;
    w.max_safe_load = max_safe_load;
    w.limit_stress = limit_stress;
    w.max_load_shown = max_load_shown;
    w.life_class = life_class;
    w.life_text = life_text;
    w.life_note = life_note;
    w.max_safe_deflection = max_safe_deflection;
    w.mark(Figure::spring_index, Figure::wahl_factor, Figure::rate_per_coil, Figure::active_coils,
           Figure::rate, Figure::working_stress, Figure::allowable_stress, Figure::max_safe_load,
           Figure::limit_stress, Figure::solid_height);
    set_end_form_text(d, w);
    return true;
}

}  // namespace

WireSummary compression_summary(const WireInput& in, Design& d, Work& w) {
    WireSummary v;
    if (!compression_direct(in, d, w, v)) v = wire_summary_by_steps(in, d, w);
    return v;
}

}  // namespace hx::engine
