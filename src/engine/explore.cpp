#include "engine/explore.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/compression.h"
#include "engine/extension.h"
#include "engine/summary.h"

namespace hx::engine {

using core::SpringType;

namespace {

constexpr double not_computed = std::numeric_limits<double>::quiet_NaN();

// A faulting statement keeps its target's previous value, and the summary
// prints that stale value. The explorer wants to know instead: the values a
// point reports start not finite on its copy of the working values, so a
// value its own calculation did not set shows as a fault. Every one of them
// is set by the summary before it is read, so a point that does not fault
// computes exactly as the summary does.
void mark_unset(core::Design& d, Work& w) {
    w.spring_index = w.wahl_factor = w.rate_per_coil = not_computed;
    d.active_coils = d.rate = not_computed;
    w.working_stress = w.bending_stress = not_computed;
    w.allowable_stress = w.max_safe_load = w.limit_stress = not_computed;
    if (d.spring_type == SpringType::compression) d.solid_height = not_computed;
    if (d.spring_type == SpringType::torsion) w.id_under_load = not_computed;
}

bool all_finite(std::initializer_list<double> values) {
    for (const double v : values)
        if (!std::isfinite(v)) return false;
    return true;
}

}  // namespace

std::string_view failed_rule_text(FailedRule rule) {
    switch (rule) {
        case FailedRule::none:
            return "feasible";
        case FailedRule::cannot_compute:
            return "cannot be computed";
        case FailedRule::index:
            return "index outside 4-16";
        case FailedRule::stress:
            return "stress above the allowable";
        case FailedRule::solid_height:
            return "solid height above the lowest load height";
        case FailedRule::buckling:
            return "may buckle";
        case FailedRule::active_coils:
            return "fewer than 1 active coil";
        case FailedRule::shaft:
            return "ID below the shaft";
    }
    return "cannot be computed";
}

namespace {

// The copies a point computes on. A grid keeps one and assigns the base to
// it for every point: the same fresh copy, without allocating the record's
// texts again 40,000 times.
struct Scratch {
    WireInput in;
    core::Design d;
    Work w;
};

ExplorePoint evaluate(const ExploreBase& base, Scratch& scratch, double wire_dia,
                      double outside_dia) {
    ExplorePoint p;
    p.wire_dia = wire_dia;
    p.outside_dia = outside_dia;
    if (!(std::isfinite(wire_dia) && std::isfinite(outside_dia) && wire_dia > 0 &&
          outside_dia > wire_dia)) {
        return p;
    }
    WireInput& in = scratch.in;
    core::Design& d = scratch.d;
    Work& w = scratch.w;
    in = base.input;
    d = base.design;
    w = base.work;
    // The point's diameters as the fields would give them: the outside one.
    in.typed_coil_dia = outside_dia;
    d.inside_chosen = 0;
    d.wire_dia = wire_dia;
    d.outside_dia = outside_dia;
    mark_unset(d, w);
    compute_mean_dia(in, d, w);
    const SpringType type = d.spring_type;
    if (type == SpringType::extension) set_loop_lengths(in, d, w);
    const WireSummary v =
        type == SpringType::torsion ? torsion_summary(in, d, w) : wire_summary(in, d, w);

    const double stress = type == SpringType::torsion     ? w.bending_stress
                          : type == SpringType::extension ? v.body_stress.value_or(not_computed)
                                                          : w.working_stress;
    const double fraction = stress / w.limit_stress;
    const double solid = type == SpringType::compression ? d.solid_height : 0;
    const double shaft_gap = type == SpringType::torsion ? w.id_under_load : 0;
    if (!all_finite({w.spring_index, w.wahl_factor, w.rate_per_coil, d.active_coils, d.rate, stress,
                     w.allowable_stress, w.max_safe_load, w.limit_stress, fraction, solid,
                     shaft_gap})) {
        return p;
    }
    p.active_coils = d.active_coils;
    p.rate = d.rate;
    p.stress = stress;
    p.allowable = w.limit_stress;
    p.stress_fraction = fraction;
    if (type == SpringType::compression) p.solid_height = d.solid_height;
    p.life_class = w.life_class;

    const bool compression = type == SpringType::compression;
    if (w.spring_index < 4 || w.spring_index > 16) {
        p.rule = FailedRule::index;
    } else if (v.over_max_load) {
        p.rule = FailedRule::stress;
    } else if (compression && v.solid_conflict) {
        p.rule = FailedRule::solid_height;
    } else if (compression && v.may_buckle) {
        p.rule = FailedRule::buckling;
    } else if (d.active_coils < 1) {
        p.rule = FailedRule::active_coils;
    } else if (type == SpringType::torsion && v.id_shaft_conflict) {
        p.rule = FailedRule::shaft;
    } else {
        p.rule = FailedRule::none;
    }
    p.feasible = p.rule == FailedRule::none;
    return p;
}

// The base with the record's texts emptied: the calculation reads none of
// them (it sets the end form text itself), and a grid copies the record for
// every point.
ExploreBase without_texts(const ExploreBase& base) {
    ExploreBase lean = base;
    core::Design& d = lean.design;
    for (std::string* text :
         {&d.id_text,        &d.od_s_text,       &d.od_l_text,        &d.material_text,
          &d.part_no_w,      &d.rev_w,           &d.company_w,        &d.flat_material_text,
          &d.flat_thk_text,  &d.flat_width_text, &d.flat_length_text, &d.flat_free_text,
          &d.flat_defl_text, &d.flat_load_text,  &d.part_no_f,        &d.rev_f,
          &d.company_f,      &d.flat_type_name,  &d.rev_level1,       &d.rev_level2,
          &d.rev_text1,      &d.rev_text2,       &d.rev_date1,        &d.rev_date2,
          &d.dwg_notes,      &d.part_name,       &d.part_file_name}) {
        text->clear();
    }
    lean.work.dwg_material_text.clear();
    return lean;
}

}  // namespace

ExplorePoint explore_point(const ExploreBase& base, double wire_dia, double outside_dia) {
    Scratch scratch;
    return evaluate(base, scratch, wire_dia, outside_dia);
}

std::vector<ExplorePoint> explore_grid(const ExploreBase& base, std::span<const double> wire_dias,
                                       std::span<const double> outside_dias) {
    std::vector<ExplorePoint> points;
    points.reserve(wire_dias.size() * outside_dias.size());
    const ExploreBase lean = without_texts(base);
    Scratch scratch;
    for (const double od : outside_dias)
        for (const double dia : wire_dias) points.push_back(evaluate(lean, scratch, dia, od));
    return points;
}

std::vector<double> linear_range(double from, double to, int steps) {
    std::vector<double> values;
    if (steps < 1) return values;
    values.reserve(static_cast<std::size_t>(steps));
    values.push_back(from);
    for (int i = 1; i < steps; ++i) {
        // The last value is `to` itself, not a sum that rounds short of it.
        values.push_back(i == steps - 1 ? to : from + (to - from) * i / (steps - 1));
    }
    return values;
}

}  // namespace hx::engine
