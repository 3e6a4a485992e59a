#include "engine/extension.h"

#include <cmath>

#include "core/finite.h"
#include "core/number_format.h"
#include "engine/compression.h"

namespace hx::engine {

using core::keep_finite;
using control::Session;

void set_loop_lengths(Session& s) {
    core::Design& d = s.design;
    Work& w = s.work;
    model::WireScreen& e = s.entryw;
    const int loop = e.looptyp.selected;
    if (loop == 0) {
        keep_finite(w.hook_len_1, (w.mean_dia - d.wire_dia) / 2);
        w.hook_len_2 = w.hook_len_1;
        d.end_form_text = " Half Loops ";
    } else if (loop == 1) {
        keep_finite(w.hook_len_1, d.outside_dia - 2 * d.wire_dia);
        w.hook_len_2 = w.hook_len_1;
        d.end_form_text = " Full Loops ";
    } else if (loop == 2) {
        d.end_form_text = " Special Hooks ";
    }
    keep_finite(w.actual_free_length, w.solid_body + w.hook_len_1 + w.hook_len_2);
    if (loop == 0 || loop == 1) {
        e.hook1.text = core::format_pattern(w.hook_len_1 * s.units.len_out, "##0.0##");
        e.hook2.text = core::format_pattern(w.hook_len_2 * s.units.len_out, "##0.0##");
    }
}

void extension_free_lengths(Session& s) {
    const core::Design& d = s.design;
    Work& w = s.work;
    keep_finite(w.required_free_length,
                d.height_1 - d.load_1 / d.rate + d.initial_tension / d.rate);
    keep_finite(w.actual_free_length, w.hook_len_1 + w.hook_len_2 + w.solid_body);
}

double extension_free_length_tolerance(double free_length) {
    const double spread = std::sqrt(free_length) * std::log(free_length);
    const double v = 0.00222949673907248 + 0.00287664380096611 * spread;
    return std::sqrt(v) * 0.59;
}

void loop_stress(Session& s) {
    const core::Design& d = s.design;
    Work& w = s.work;
    const double dia = d.wire_dia;
    keep_finite(w.loop_stress,
                5 * w.max_load * w.mean_dia * w.mean_dia / (dia * dia * dia * d.inside_dia));
    // The loops are judged on the bending curve at the long-life allowance,
    // apart from the life class of the body.
    core::MaterialProperties bending = w.material;
    core::use_bending_curve(bending);
    keep_finite(w.loop_limit, core::allowable_stress_at(bending, dia, bending.life_allowance_long));
}

bool extension_wire_search(Session& s) {
    constexpr double coarse_step = 0.005, fine_step = 0.0001;
    constexpr double largest_wire = 3.0;  // inch
    core::Design& d = s.design;
    Work& w = s.work;
    d.wire_dia = 0.003;
    double step = coarse_step;
    bool first_try = true;
    for (;;) {
        if (d.wire_dia > largest_wire) {
            s.platform.show_message(design_error_text);
            return false;
        }
        compute_mean_dia(s);
        common_calculation(s);
        extension_free_lengths(s);
        set_loop_lengths(s);
        s.entryw.d_.text = core::format_pattern(d.wire_dia * s.units.len_out, ".0###");
        const double shortfall = w.required_free_length - w.actual_free_length;
        if (shortfall > 0) {
            d.wire_dia += step;
            first_try = false;
        } else if (first_try) {
            s.platform.show_message(design_error_text);
            return false;
        } else if (step == coarse_step) {
            step = fine_step;
            d.wire_dia -= coarse_step;
        } else {
            d.wire_dia -= fine_step;
            compute_mean_dia(s);
            set_loop_lengths(s);
            common_calculation(s);
            return true;
        }
    }
}

}  // namespace hx::engine
