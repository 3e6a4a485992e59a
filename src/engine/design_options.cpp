#include "engine/design_options.h"

#include <cmath>

#include "core/finite.h"
#include "core/number_format.h"
#include "engine/compression.h"

namespace hx::engine {

using core::keep_finite;

void solve_sought_value(control::Session& s) {
    core::Design& d = s.design;
    Work& w = s.work;
    const core::Units& un = s.units;
    model::WireScreen& e = s.entryw;
    w.solved_wire_dia = w.solved_mean_dia = w.solved_coils = w.solved_rate = false;
    const bool torsion = d.find_type == 2;
    const double g = w.material.shear_modulus;
    const double k = w.find_value;
    const double dia = d.wire_dia;
    const double d4 = std::pow(dia, 4);
    if (torsion) {
        w.inactive_coils = 0;
        d.arm_1_length = d.arm_2_length = 0;
    }

    if (d.find_what == 1) {
        // The wire whose mean diameter plus the wire fits the outside
        // diameter, on a 0.0001 in grid.
        constexpr long probe_limit = 1000000;
        double step = 0.005;
        double probe = d.outside_dia;
        double wire = d.wire_dia;
        for (long probes = 0; probes < probe_limit; ++probes) {
            const double found =
                torsion ? std::pow(k * d.active_coils * probe / w.g_ratio / 7936, 0.25)
                        : std::pow(k * probe * probe * probe * d.active_coils * 8 / g, 0.25);
            keep_finite(wire, found);
            if (probe + wire > d.outside_dia) {
                probe -= step;
            } else if (step == 0.005) {
                step = 0.0001;
                probe += 0.005;
            } else {
                break;
            }
        }
        w.solved_wire_dia = true;
        d.wire_dia = wire;
        compute_mean_dia(s);
        e.d_label.caption = "Wire Dia.";
        if (torsion) e.d_.text = core::format_pattern(d.wire_dia * un.len_out, ".0###");
    } else if (d.find_what == 2) {
        w.solved_mean_dia = true;
        if (torsion) {
            keep_finite(w.mean_dia, (d4 * 7936 / d.active_coils) / (k * 1 / w.g_ratio));
        } else {
            keep_finite(w.mean_dia, std::cbrt(d4 * g / 8 / d.active_coils / k));
        }
        keep_finite(d.outside_dia, w.mean_dia + dia);
        e.od_.text = core::format_pattern(d.outside_dia * un.len_out, ".0###");
    } else if (d.find_what == 3) {
        w.solved_coils = true;
        if (torsion) {
            keep_finite(d.active_coils, d4 * 7936 * w.g_ratio / w.mean_dia / k);
            if (!d.from_rate) {
                e.fl_.text = core::format_pattern(d.active_coils, ".0#");
                e.f1_.text = core::format_pattern(k * un.torque_out, ".0###");
            }
        } else {
            keep_finite(d.active_coils, g * d4 / (8 * std::pow(w.mean_dia, 3)) / k);
        }
    } else if (torsion && (d.find_what == 4 || d.find_what == 5)) {
        w.solved_rate = true;
        keep_finite(w.find_value, d4 * 7936 * w.g_ratio / w.mean_dia / d.active_coils);
        e.f1_.text = core::format_pattern(w.find_value * un.torque_out, "0.0####");
    }
}

}  // namespace hx::engine
