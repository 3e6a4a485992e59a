#include "engine/explore.h"

#include <cmath>
#include <string>

#include "engine/static_stress.h"

namespace hx::engine {

using core::SpringType;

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
        case FailedRule::sets_at_solid:
            return "sets at solid";
    }
    return "cannot be computed";
}

namespace {

// A point's request and outcome. A grid keeps one of each and changes only
// the diameters: the same request and kept values for every point, without
// allocating the record's texts again 40,000 times.
struct Scratch {
    WireRequest request;
    WireOutcome out;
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
    // The point's diameters as the fields would give them: the outside one.
    WireRequest& r = scratch.request;
    r.inside_dia_given = false;
    r.input.typed_coil_dia = outside_dia;
    r.fields.wire_dia = wire_dia;
    r.fields.outside_dia = outside_dia;
    calculate_wire_figures(r, base.kept, scratch.out);
    const core::Design& d = scratch.out.kept.design;
    const Work& w = scratch.out.kept.work;
    const WireSummary& v = scratch.out.values;
    const SpringType type = d.spring_type;

    // A figure this request did not compute holds an earlier request's
    // value: the point cannot be computed.
    const bool torsion = type == SpringType::torsion;
    const bool computed =
        w.has(Figure::spring_index) && w.has(Figure::wahl_factor) && w.has(Figure::rate_per_coil) &&
        w.has(Figure::active_coils) && w.has(Figure::rate) && w.has(Figure::allowable_stress) &&
        w.has(Figure::max_safe_load) && w.has(Figure::limit_stress) &&
        (type != SpringType::compression ||
         (w.has(Figure::working_stress) && w.has(Figure::solid_height))) &&
        (!torsion || (w.has(Figure::bending_stress) && w.has(Figure::id_under_load))) &&
        (type != SpringType::extension || v.body_stress);
    if (!computed) return p;
    // The stresses as the checks judge them, by the grade when there is one.
    const std::optional<StaticStress> judged = judge_static_stress(scratch.out, base.grade);
    if (!judged) return p;
    const double fraction = judged->fraction();
    if (!std::isfinite(fraction)) return p;
    const bool compression = type == SpringType::compression;
    p.active_coils = d.active_coils;
    p.rate = d.rate;
    p.stress = judged->stress;
    p.allowable = judged->allowable;
    p.stress_fraction = fraction;
    p.solid_stress = judged->solid_stress;
    if (compression) p.solid_height = d.solid_height;
    p.life_class = w.life_class;
    if (w.spring_index < 4 || w.spring_index > 16) {
        p.rule = FailedRule::index;
    } else if (judged->over) {
        p.rule = FailedRule::stress;
    } else if (judged->sets_at_solid) {
        p.rule = FailedRule::sets_at_solid;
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

}  // namespace

ExploreBase without_texts(const ExploreBase& base) {
    ExploreBase lean = base;
    core::Design& d = lean.kept.design;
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
    lean.kept.work.dwg_material_text.clear();
    WireRequest& r = lean.request;
    for (std::string* text : {&r.coil_dia_text, &r.material_text, &r.material_name, &r.part_no,
                              &r.rev, &r.type_caption}) {
        text->clear();
    }
    return lean;
}

ExplorePoint explore_point(const ExploreBase& base, double wire_dia, double outside_dia) {
    Scratch scratch{base.request, {}};
    scratch.request.field_texts = false;
    return evaluate(base, scratch, wire_dia, outside_dia);
}

std::vector<ExplorePoint> explore_grid(const ExploreBase& base, std::span<const double> wire_dias,
                                       std::span<const double> outside_dias) {
    std::vector<ExplorePoint> points;
    points.reserve(wire_dias.size() * outside_dias.size());
    const ExploreBase lean = without_texts(base);
    Scratch scratch{lean.request, {}};
    scratch.request.field_texts = false;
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
