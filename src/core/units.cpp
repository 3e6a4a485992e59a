#include "core/units.h"

namespace hx::core {

namespace {
constexpr double mm_per_inch = 25.4;
// N/mm to lb/in is taken as 1/0.175, not 25.4/4.44822: stored designs and
// printed figures depend on it.
constexpr double rate_factor = 5.714285714;
constexpr double newton_per_pound = 4.44822;
constexpr double newton_mm_per_pound_inch = 112.98;
constexpr double mpa_per_psi = 0.006894757;
constexpr int16_t torsion = 3;
}  // namespace

void apply_units(Units& u, int16_t units, int16_t spring_type) {
    if (units == units_english) {
        const double keep_torque_factor = u.torque_factor;
        u = Units{};
        u.torque_factor = keep_torque_factor;
        return;
    }
    if (units != units_metric) return;
    u.len_in = 1 / mm_per_inch;
    u.len_out = mm_per_inch;
    u.rate_in = rate_factor;
    u.rate_out = 1 / rate_factor;
    u.load_in = 1 / newton_per_pound;
    u.load_out = newton_per_pound;
    u.force_out = newton_per_pound;
    u.torque_in = 1 / newton_mm_per_pound_inch;
    u.torque_out = newton_mm_per_pound_inch;
    u.torque_factor = newton_mm_per_pound_inch;
    u.stress_in = 1 / mpa_per_psi;
    u.stress_out = mpa_per_psi;
    if (spring_type == torsion) {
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
