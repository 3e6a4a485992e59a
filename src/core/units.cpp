#include "core/units.h"

namespace hx::core {

void apply_units(Units& u, int16_t units, SpringType spring_type) {
    if (units == units_english) {
        const double keep_torque_factor = u.torque_factor;
        u = Units{};
        u.torque_factor = keep_torque_factor;
        return;
    }
    if (units != units_metric) return;
    u.len_in = 1 / mm_per_inch;
    u.len_out = mm_per_inch;
    u.rate_in = n_per_mm_to_lb_per_in;
    u.rate_out = 1 / n_per_mm_to_lb_per_in;
    u.load_in = 1 / newton_per_pound;
    u.load_out = newton_per_pound;
    u.force_out = newton_per_pound;
    u.torque_in = 1 / newton_mm_per_pound_inch;
    u.torque_out = newton_mm_per_pound_inch;
    u.torque_factor = newton_mm_per_pound_inch;
    u.stress_in = 1 / mpa_per_psi;
    u.stress_out = mpa_per_psi;
    if (spring_type == SpringType::torsion) {
        u.load_in = 1 / newton_mm_per_pound_inch;
        u.load_out = newton_mm_per_pound_inch;
    }
    u.rate_label = "Rate N-mm";
    u.stress_label = "MPa";
    u.load_label = " N";
    u.load_per_1000_label = " N/1000";
    u.load_at_label = "N  at ";
    u.torque_label = "N-mm";
    u.dims_note = "Unless otherwise specified all dimensions are in millimeters and Newtons";
    u.torsion_note = "Loads are assumed as Torque_N-mm.";
}

}  // namespace hx::core
