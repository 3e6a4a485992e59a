#pragma once
// The English/Metric unit system: the factors that carry a value between the
// screen and the internal units (inch, pound, psi; torsion pound-inch and
// degrees), and the unit labels of the report.

#include <cstdint>
#include <string_view>

#include "core/modes.h"

namespace hx::core {

// The factors between the unit systems, each defined once.
inline constexpr double mm_per_inch = 25.4;
// N/mm to lb/in is taken as 1/0.175, not 25.4/4.44822: stored designs and
// printed figures depend on it.
inline constexpr double n_per_mm_to_lb_per_in = 5.714285714;
inline constexpr double newton_per_pound = 4.44822;
inline constexpr double newton_mm_per_pound_inch = 112.98;
inline constexpr double mpa_per_psi = 0.006894757;

inline constexpr int16_t units_english = 0;
inline constexpr int16_t units_metric = 1;

struct Units {
    // A value typed on screen times an "in" factor is internal; an internal
    // value times an "out" factor is shown.
    double len_in = 1, len_out = 1;
    double rate_in = 1, rate_out = 1;
    double load_in = 1, load_out = 1;
    double torque_in = 1, torque_out = 1;
    double stress_in = 1, stress_out = 1;
    // lb to N for a force whatever the spring type (a torsion spring's
    // load factors are torque factors): the weight per thousand springs.
    double force_out = 1;
    // lb-in to N-mm inside the torsion report lines; English leaves it as it was.
    double torque_factor = 0;

    std::string_view rate_label = "Rate/Inch-Lbs";
    std::string_view stress_label = "PSI";
    std::string_view load_label = "Lbs";
    std::string_view load_per_1000_label = "Lbs/1000";
    std::string_view load_at_label = "Lbs  at ";
    std::string_view torque_label = "Inch-Lbs";
    std::string_view dims_note =
        "Unless otherwise specified all dimensions are in inches and pounds";
    std::string_view torsion_note = "Loads are assumed as Torque_Inch-Lbs.";  // caption of Label5
    bool operator==(const Units&) const = default;
};

// Sets every factor and label from the unit system and the spring type. A
// torsion spring's "load" is a torque, so in Metric its load factors are the
// torque factors; the controller applies the units again after a type change.
// The screen side (the display-format frame and the pounds-only choice in
// Design Options) belongs to the controller.
void apply_units(Units& u, int16_t units, SpringType spring_type);

}  // namespace hx::core
