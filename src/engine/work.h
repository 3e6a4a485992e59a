#pragma once
// The controller's working values: computed by one request, kept until the
// next one changes them (a statement that faults leaves the old value), never
// stored in part files.

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/materials.h"
#include "core/modes.h"

namespace hx::engine {

// The figures a caller that reads figures rather than the summary (the
// explorer, and the searches built on the calculation) needs to know were
// computed by this request rather than kept from an earlier one.
enum class Figure : uint16_t {
    spring_index = 1 << 0,
    wahl_factor = 1 << 1,
    rate_per_coil = 1 << 2,
    active_coils = 1 << 3,
    rate = 1 << 4,
    working_stress = 1 << 5,
    bending_stress = 1 << 6,
    allowable_stress = 1 << 7,
    max_safe_load = 1 << 8,
    limit_stress = 1 << 9,
    solid_height = 1 << 10,
    id_under_load = 1 << 11,
};

// The working values are numbers, and one text. A caller that calculates
// many designs from one kept state restores the numbers alone: one plain
// copy.
struct WorkValues {
    double pi = 0;  // 3.141592654 from the first controller call on

    // Geometry and the common calculation.
    double mean_dia = 0;      // D, inch
    double spring_index = 0;  // C = D / d
    double wahl_mult = 1;
    double wahl_factor = 0;           // K
    double auto_initial_tension = 0;  // lb
    double rate_per_coil = 0;         // lb/in
    double inactive_coils = 0;
    double special_end_coils = 0;
    double solid_body = 0;  // inch
    double total_coils = 0;

    // The working load and the compression values.
    double stress_load = 0, stress_height = 0;
    double lowest_load_height = 0;
    double ends_allowance = 0;
    double load_at_solid_ground = 0, load_at_solid_not_ground = 0;
    double working_stress = 0, solid_stress = 0;  // psi
    double slenderness = 0;
    double natural_frequency = 0;
    double wire_length = 0;      // inch
    double weight_per_1000 = 0;  // lb
    double arbor_factor = 1;
    double arbor_dia = 0;              // inch
    std::string_view index_flag_text;  // "* Low *" or "* High *"
    double max_solid_entered = 0;      // inch

    // The material and its limits.
    int material_number = 0;  // 1..15
    core::MaterialProperties material;
    double g_ratio = 0, e_ratio = 0;
    double stress_factor = 1;
    double allowable_stress = 0;  // psi
    double max_safe_load = 0;     // lb (torsion lb-in)
    double max_load_shown = 0;
    double limit_stress = 0;  // psi
    double max_load = 0;
    double max_safe_deflection = 0;  // inch (torsion: degrees)
    int life_class = 0;
    std::string_view life_text, life_note;

    // Tolerances.
    double load_tol_used = 0;
    double defl_tol = 0;
    double fl_tol = 0;

    // Extension.
    double hook_len_1 = 0, hook_len_2 = 0;  // inch
    double actual_free_length = 0;          // body and hooks, inch
    double required_free_length = 0;        // where only the initial tension is carried, inch
    double loop_stress = 0;                 // psi
    double loop_limit = 0;                  // allowable loop stress, psi

    // Torsion.
    double shaft_dia = 0;                                           // inch
    double defl_angle_1 = 0, defl_angle_2 = 0, max_defl_angle = 0;  // degrees
    double id_under_load = 0;                                       // inch
    double bending_stress = 0;                                      // psi

    // Design Options.
    double find_value = 0;  // the rate given to the solver
    core::SpringType saved_spring_type = core::SpringType::compression;
    bool solved_wire_dia = false, solved_mean_dia = false, solved_coils = false,
         solved_rate = false;

    // The figures this request computed (a set of `Figure`s); the others
    // hold what an earlier request left.
    uint16_t computed = 0;
    bool has(Figure f) const { return (computed & static_cast<uint16_t>(f)) != 0; }
    template <class... Figures>
    void mark(Figures... f) {
        computed = static_cast<uint16_t>(computed | (static_cast<uint16_t>(f) | ...));
    }
    // A figure's statement: as every statement, it keeps the old value when
    // its result is not finite.
    void set(Figure f, double& target, double value) {
        if (std::isfinite(value)) {
            target = value;
            mark(f);
        }
    }

    bool operator==(const WorkValues&) const = default;
};

struct Work : WorkValues {
    // Texts the drawing sheets take from the last summary.
    std::string dwg_material_text;

    bool operator==(const Work&) const = default;
};

}  // namespace hx::engine
