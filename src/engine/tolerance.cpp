#include "engine/tolerance.h"

#include <cmath>

#include "core/finite.h"

namespace hx::engine {

using core::keep_finite;
using control::Session;

void governing_tolerance(Session& s) {
    const core::Design& d = s.design;
    Work& w = s.work;
    w.load_tol_used = d.load_1_tol;
    keep_finite(w.defl_tol, d.load_1_tol / 1.3 / d.rate);
    if (s.entryw.loads.selected == 1 && d.load_2 != 0 && d.load_2_tol < d.load_1_tol) {
        w.load_tol_used = d.load_2_tol;
        keep_finite(w.defl_tol, d.load_2_tol / 1.3 / d.rate);
    }
}

double compression_free_length_tolerance(double index, double active_coils) {
    return (-0.00682565547516392 + 0.0124288028112664 * std::pow(index, 0.2635)) *
           (0.1234 + 0.84662 * std::pow(active_coils, 0.27532));
}

void allowable_load(Session& s, double allowance) {
    Work& w = s.work;
    const double d = s.design.wire_dia;
    keep_finite(w.allowable_stress, core::allowable_stress_at(w.material, d, allowance));
    const bool torsion = s.design.spring_type == 3 || s.design.find_type == 2;
    if (torsion) {
        keep_finite(w.max_safe_load, 0.0982 * w.allowable_stress * d * d * d / w.wahl_factor);
    } else {
        keep_finite(w.max_safe_load, d * d * d * w.allowable_stress * 0.393 / w.mean_dia /
                                         w.wahl_factor * w.stress_factor);
    }
}

void life_class(Session& s) {
    Work& w = s.work;
    allowable_load(s, w.material.life_allowance_high);
    keep_finite(w.limit_stress, w.allowable_stress * w.stress_factor);
    w.max_load_shown = w.max_safe_load;
    if (w.max_load > w.max_safe_load) {
        w.life_class = 3;
        w.life_text = "High Stress";
        w.life_note = " Low life expected ";
        return;
    }
    allowable_load(s, w.material.life_allowance_high / 4);
    if (w.max_load > w.max_safe_load) {
        w.life_class = 2;
        w.life_text = "Light Service";
        w.life_note = ", Approximately up to 10,000 deflections (Ref)";
        return;
    }
    allowable_load(s, w.material.life_allowance_long * 1);
    if (w.max_load < w.max_safe_load) {
        w.life_class = 0;
        w.life_text = "Long Life";
        w.life_note = ", Approximately over 1,000,000 deflections (Ref)";
        return;
    }
    w.life_class = 1;
    w.life_text = "Average Life";
    w.life_note = ", Approximately up to 1,000,000 deflections (Ref)";
}

void high_stress_check_load(Session& s) {
    allowable_load(s, s.work.material.life_allowance_high * s.work.stress_factor);
}

}  // namespace hx::engine
