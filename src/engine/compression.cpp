#include "engine/compression.h"

#include <cmath>

#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/torsion.h"
#include "report/report.h"

namespace hx::engine {

using core::keep_finite;
using control::Session;
using core::val_of;

void compute_mean_dia(Session& s) {
    core::Design& d = s.design;
    Work& w = s.work;
    if (d.inside_chosen == 0) {
        keep_finite(w.mean_dia, d.outside_dia - d.wire_dia);
        keep_finite(d.inside_dia, w.mean_dia - d.wire_dia);
    } else {
        keep_finite(w.mean_dia, val_of(s.entryw.od_.text) * s.units.len_in + d.wire_dia);
        keep_finite(d.outside_dia, w.mean_dia + d.wire_dia);
        keep_finite(d.inside_dia, w.mean_dia - d.wire_dia);
    }
}

void set_end_type(Session& s) {
    struct EndRow {
        int16_t end_type;
        double inactive_coils;
    };
    // By `eo` index: 0 plain/open, 1 closed/square, 2 closed/ground, 3 special.
    constexpr EndRow rows[] = {{1, 0}, {2, 2}, {3, 2}, {4, 0}};
    const int option = s.entryw.eo.selected;
    if (option >= 0 && option <= 3) {
        s.design.end_type = rows[option].end_type;
        s.work.inactive_coils = rows[option].inactive_coils;
        s.work.special_end_coils = 0;
        if (option == 3) keep_finite(s.work.special_end_coils, val_of(s.entryw.non_act.text));
    }
    if (s.design.spring_type == 2) s.work.inactive_coils = 1;
}

void common_calculation(Session& s) {
    core::Design& d = s.design;
    Work& w = s.work;
    const model::WireScreen& screen = s.entryw;
    compute_mean_dia(s);

    d.user_initial_tension = 0;
    if (screen.init_o.selected == 0) {
        keep_finite(d.user_initial_tension, val_of(screen.init_.text) * s.units.load_in);
    }

    w.wahl_mult = d.spring_type == 3 ? 0.95 : 1;
    keep_finite(w.spring_index, w.mean_dia / d.wire_dia);
    const double c = w.spring_index;
    keep_finite(w.wahl_factor, ((4 * c - 1) / (4 * c - 4) + 0.615 / c) * w.wahl_mult);
    if (d.spring_type == 3 || (d.spring_type == 4 && d.find_type == 2)) {
        keep_finite(w.wahl_factor, torsion_wahl_factor(c));
    }

    keep_finite(w.auto_initial_tension,
                13194 * std::exp(-0.1 * c) * d.wire_dia * d.wire_dia * d.wire_dia / w.mean_dia);
    d.initial_tension = w.auto_initial_tension;
    if (d.user_initial_tension != 0) d.initial_tension = d.user_initial_tension;

    const double d4 = std::pow(d.wire_dia, 4);
    keep_finite(w.rate_per_coil, w.material.shear_modulus * d4 / (8 * std::pow(w.mean_dia, 3)));
    if (d.spring_type == 1) d.initial_tension = 0;
    if (d.spring_type == 3 || d.spring_type == 4) return;

    if (screen.L_R.selected == 1 && d.find_mode == 0) {
        keep_finite(d.rate, val_of(screen.rate_.text) * s.units.rate_in);
    } else if (screen.loads.selected == 0 || d.load_2 == 0) {
        keep_finite(d.rate, std::fabs(d.load_1 - d.initial_tension) /
                                std::fabs(d.free_length - d.height_1));
    } else {
        keep_finite(d.rate, std::fabs(d.load_2 - d.load_1) / std::fabs(d.height_1 - d.height_2));
    }

    keep_finite(d.active_coils, w.rate_per_coil / d.rate);
    keep_finite(w.solid_body,
                (d.active_coils + w.inactive_coils + w.special_end_coils) * d.wire_dia);
}

double solid_height_of(const Session& s) {
    return s.design.end_type == 3 ? s.work.solid_body : s.work.solid_body + s.design.wire_dia;
}

void set_solid_height(Session& s) {
    core::Design& d = s.design;
    keep_finite(d.solid_height, solid_height_of(s));
    switch (d.end_type) {
        case 1:
            d.end_form_text = "Plain & Open Ends";
            break;
        case 2:
            d.end_form_text = "Closed & Squared Ends";
            break;
        case 3:
            d.end_form_text = "Closed & Ground Ends";
            break;
        case 4:
            d.end_form_text =
                "  " + core::field_text(s.work.special_end_coils) + " Closed End Coils";
            break;
        default:
            break;
    }
}

void compression_values(Session& s) {
    core::Design& d = s.design;
    Work& w = s.work;
    const double dia = d.wire_dia;
    keep_finite(w.total_coils, d.active_coils + w.inactive_coils + w.special_end_coils);
    keep_finite(w.load_at_solid_ground, (d.load_1 / d.rate + d.height_1 - w.solid_body) * d.rate);
    keep_finite(w.load_at_solid_not_ground,
                (d.load_1 / d.rate + d.height_1 - dia - w.solid_body) * d.rate);
    // 0.393 stands for pi/8 and is kept as written, so figures match earlier designs.
    keep_finite(w.working_stress,
                w.wahl_factor * w.stress_load * w.mean_dia / (0.393 * dia * dia * dia));
    keep_finite(w.solid_stress,
                w.wahl_factor * w.load_at_solid_ground * w.mean_dia / (0.393 * dia * dia * dia));
    keep_finite(w.slenderness, d.free_length_calc / w.mean_dia);
    const double half = w.mean_dia / 2;
    keep_finite(w.natural_frequency, std::floor(3510 * dia / (d.active_coils * half * half)));
    wire_length_and_weight(s);
}

void wire_length_and_weight(Session& s) {
    const core::Design& d = s.design;
    Work& w = s.work;
    keep_finite(w.wire_length,
                (d.active_coils + w.inactive_coils + w.special_end_coils) * w.pi * w.mean_dia);
    keep_finite(w.weight_per_1000,
                225 * d.wire_dia * d.wire_dia * w.wire_length * w.material.weight_factor);
}

void compute_arbor(Session& s) {
    Work& w = s.work;
    w.arbor_factor = s.design.wire_dia > 0.124 ? 1.067 : 1;
    keep_finite(w.arbor_dia,
                s.design.inside_dia / (0.0186 * w.spring_index + 1.08) * w.arbor_factor);
}

bool max_solid_wire_search(Session& s) {
    constexpr double coarse_step = 0.005, fine_step = 0.0001;
    constexpr double largest_wire = 3.0;  // inch: the search gives up beyond it
    core::Design& d = s.design;
    const auto write_wire = [&] {
        s.entryw.d_.text = core::format_pattern(d.wire_dia * s.units.len_out, ".0###");
    };
    report::clear_summary_pane(s);
    d.wire_dia = 0.001;
    double step = coarse_step;
    for (;;) {
        common_calculation(s);
        if (solid_height_of(s) < s.work.max_solid_entered) {
            d.wire_dia += step;
            if (d.wire_dia > largest_wire) {
                s.platform.show_message(
                    "No wire diameter up to 3 in (76.2 mm) reaches this Max Solid Height.");
                return false;
            }
            write_wire();
        } else if (step == coarse_step) {
            step = fine_step;
            d.wire_dia -= coarse_step;
        } else {
            d.wire_dia -= fine_step;
            common_calculation(s);
            write_wire();
            return true;
        }
    }
}

}  // namespace hx::engine
