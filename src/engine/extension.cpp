#include "engine/extension.h"

#include <cmath>

#include "core/finite.h"
#include "core/materials.h"
#include "engine/compression.h"
#include "engine/constants.h"

namespace hx::engine {

using core::Design;
using core::keep_finite;

void set_loop_lengths(const WireInput& in, Design& d, Work& w) {
    if (in.loops == LoopType::half) {
        keep_finite(w.hook_len_1, (w.mean_dia - d.wire_dia) / 2);
        w.hook_len_2 = w.hook_len_1;
        d.end_form_text = " Half Loops ";
    } else if (in.loops == LoopType::full) {
        keep_finite(w.hook_len_1, d.outside_dia - 2 * d.wire_dia);
        w.hook_len_2 = w.hook_len_1;
        d.end_form_text = " Full Loops ";
    } else if (in.loops == LoopType::special) {
        d.end_form_text = " Special Hooks ";
    }
    keep_finite(w.actual_free_length, w.solid_body + w.hook_len_1 + w.hook_len_2);
}

void extension_free_lengths(const Design& d, Work& w) {
    keep_finite(w.required_free_length,
                d.height_1 - d.load_1 / d.rate + d.initial_tension / d.rate);
    keep_finite(w.actual_free_length, w.hook_len_1 + w.hook_len_2 + w.solid_body);
}

double extension_free_length_tolerance(double free_length) {
    const double spread = std::sqrt(free_length) * std::log(free_length);
    const double v = 0.00222949673907248 + 0.00287664380096611 * spread;
    return std::sqrt(v) * 0.59;
}

void loop_stress(const Design& d, Work& w) {
    const double dia = d.wire_dia;
    keep_finite(w.loop_stress,
                5 * w.max_load * w.mean_dia * w.mean_dia / (dia * dia * dia * d.inside_dia));
    // The loops are judged on the bending curve at the long-life allowance,
    // apart from the life class of the body.
    core::MaterialProperties bending = w.material;
    core::use_bending_curve(bending);
    keep_finite(w.loop_limit, core::allowable_stress_at(bending, dia, bending.life_allowance_long));
}

SearchOutcome extension_wire_search(const WireInput& in, Design& d, Work& w) {
    SearchOutcome outcome;
    d.wire_dia = 0.003;
    double step = coarse_wire_step;
    bool first_try = true;
    for (;;) {
        if (d.wire_dia > largest_searched_wire) {
            outcome.status = SearchStatus::design_error;
            return outcome;
        }
        compute_mean_dia(in, d, w);
        common_calculation(in, d, w);
        extension_free_lengths(d, w);
        set_loop_lengths(in, d, w);
        outcome.shown_wire = d.wire_dia;
        const double shortfall = w.required_free_length - w.actual_free_length;
        if (shortfall > 0) {
            d.wire_dia += step;
            first_try = false;
        } else if (first_try) {
            outcome.status = SearchStatus::design_error;
            return outcome;
        } else if (step == coarse_wire_step) {
            step = fine_wire_step;
            d.wire_dia -= coarse_wire_step;
        } else {
            d.wire_dia -= fine_wire_step;
            compute_mean_dia(in, d, w);
            set_loop_lengths(in, d, w);
            common_calculation(in, d, w);
            return outcome;
        }
    }
}

}  // namespace hx::engine
