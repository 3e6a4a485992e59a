#include "control/explore.h"

#include <algorithm>
#include <cmath>

#include "control/controller.h"
#include "control/entryw.h"
#include "control/standard_grade.h"
#include "control/undo.h"
#include "core/materials.h"
#include "core/number_format.h"
#include "core/stock_wire.h"
#include "core/text.h"
#include "core/units.h"
#include "engine/constants.h"

namespace hx::control {

using core::SpringType;

namespace {

// The grids' largest side: 400 x 400 points compute in a few hundred
// milliseconds at most.
constexpr int most_steps = 400;

bool metric(const DesignDocument& doc) {
    return doc.design.units == core::units_metric;
}

int material_number(const model::WireScreen& e) {
    return core::material_number_of_line(e.wiretype.selected_text());
}

// A diameter as the entry field shows it, in the screen's units, four
// decimals.
std::string diameter_text(double inch, const core::Units& u) {
    return core::format_pattern(inch * u.len_out, ".0###");
}

// A diameter as "Calc Summary" reads it back from that text: the grid
// computes exactly the design a click on it summarises.
double as_typed(double inch, const core::Units& u) {
    return core::val_of(diameter_text(inch, u)) * u.len_in;
}

std::vector<double> as_typed(const std::vector<double>& inch, const core::Units& u) {
    std::vector<double> out;
    out.reserve(inch.size());
    for (const double v : inch) {
        const double typed = as_typed(v, u);
        if (typed > 0 && (out.empty() || typed > out.back())) out.push_back(typed);
    }
    return out;
}

struct Range {
    double from = 0, to = 0;  // inch
    int steps = 0;
};

std::optional<Range> read_range(const std::string& from, const std::string& to,
                                const std::string& steps, const core::Units& u) {
    Range r{core::val_of(from) * u.len_in, core::val_of(to) * u.len_in, 0};
    const double n = core::val_of(steps);
    if (!(std::isfinite(r.from) && std::isfinite(r.to) && r.from > 0 && r.to > r.from)) {
        return std::nullopt;
    }
    if (!(n >= 2 && n <= most_steps && n == std::floor(n))) return std::nullopt;
    r.steps = static_cast<int>(n);
    return r;
}

}  // namespace

bool explorer_offered(const DesignDocument& s) {
    const SpringType t = s.design.spring_type;
    return !s.design.conical && !s.design.find_mode &&
           (t == SpringType::compression || t == SpringType::extension || t == SpringType::torsion);
}

std::optional<InputProblem> explore_base(DesignDocument& doc, const model::WireScreen& e,
                                         const core::MaterialList& materials,
                                         engine::ExploreBase& base) {
    if (!explorer_offered(doc)) {
        return InputProblem{"",
                            "The explorer works on compression, extension and torsion springs."};
    }
    core::apply_units(doc.units, doc.design.units, doc.design.spring_type);
    const TypedNumbers n = read_typed_numbers(e);
    if (std::optional<InputProblem> problem = check_wire_input(doc.design, e, n)) return problem;
    // The request of a "Calc Summary", without its searches and the solve
    // of "From Rate", on the values the document's last request kept.
    base.request = read_wire_request(doc, e, materials, n);
    base.request.max_solid_search = base.request.extension_wire_search = false;
    base.request.coils_from_rate = false;
    base.kept = {doc.design, doc.work};
    return std::nullopt;
}

std::vector<double> stock_sizes_between(int material, bool metric_units, double from, double to) {
    const core::StockSeries& series = core::stock_series_for(material, metric_units);
    std::vector<double> sizes;
    for (std::size_t i = 0; i < series.sizes.size(); ++i) {
        const double size = core::stock_size_inch(series, i);
        // A size within a rounding of either end is in.
        if (size >= from * (1 - 1e-9) && size <= to * (1 + 1e-9)) sizes.push_back(size);
    }
    return sizes;
}

std::vector<double> stock_sizes_between(const DesignDocument& doc,
                                        const storage::MaterialLibrary& library,
                                        const model::WireScreen& e, double from, double to) {
    const core::WireGrade* g = chosen_grade(library, doc.standard_grade);
    if (!g || g->stock_sizes.empty())
        return stock_sizes_between(material_number(e), metric(doc), from, to);
    std::vector<double> sizes;
    for (const double size : grade_stock_sizes_inch(*g))
        if (size >= from * (1 - 1e-9) && size <= to * (1 + 1e-9)) sizes.push_back(size);
    return sizes;
}

void open_explorer(DesignDocument& doc, const model::WireScreen& e,
                   const core::MaterialList& materials, const storage::MaterialLibrary& library,
                   model::ExplorerModel& m) {
    core::apply_units(doc.units, doc.design.units, doc.design.spring_type);
    const core::Units& u = doc.units;
    m.len_out = u.len_out;
    m.length_label = metric(doc) ? "mm" : "in";
    const bool torsion = doc.design.spring_type == SpringType::torsion;
    m.rate_label = torsion ? (metric(doc) ? "Rate/Degree N-mm" : "Rate/Degree Inch-Lbs")
                           : std::string(u.rate_label);
    m.rate_out = torsion ? (metric(doc) ? u.torque_factor : u.torque_out) : u.rate_out;
    m.stress_label = std::string(u.stress_label);
    m.stress_out = u.stress_out;
    m.series_name = std::string(core::stock_series_for(material_number(e), metric(doc)).name);
    m.grade_key.clear();
    m.grade_range.reset();
    if (const core::WireGrade* g = chosen_grade(library, doc.standard_grade)) {
        m.grade_key = g->key();
        m.grade_range = grade_range_inch(*g);
        if (!g->stock_sizes.empty()) m.series_name = g->key() + " stock sizes";
    }
    engine::ExploreBase base;
    if (explore_base(doc, e, materials, base)) {
        m.current_wire = m.current_od = 0;
    } else {
        // The design on screen, as its request takes it.
        base.request.field_texts = false;
        const engine::WireOutcome current = engine::calculate_wire(base.request, base.kept);
        m.current_wire = current.kept.design.wire_dia;
        m.current_od = current.kept.design.outside_dia;
    }
    if (m.current_wire > 0 && m.current_od > 0) {
        m.d_from = diameter_text(0.5 * m.current_wire, u);
        m.d_to = diameter_text(2 * m.current_wire, u);
        m.od_from = diameter_text(0.5 * m.current_od, u);
        m.od_to = diameter_text(2 * m.current_od, u);
    }
    run_explorer(doc, e, materials, library, m);
}

void run_explorer(DesignDocument& doc, const model::WireScreen& e,
                  const core::MaterialList& materials, const storage::MaterialLibrary& library,
                  model::ExplorerModel& m) {
    m.points.clear();
    m.wire_dias.clear();
    m.outside_dias.clear();
    m.hovered.reset();
    m.message.clear();
    engine::ExploreBase base;
    if (const std::optional<InputProblem> problem = explore_base(doc, e, materials, base)) {
        m.message = problem->message;
        return;
    }
    // With a standard grade each point is judged by the grade's strength at
    // its own wire diameter, as the checks judge that spring.
    base.grade = chosen_grade(library, doc.standard_grade);
    const core::Units& u = doc.units;
    const std::optional<Range> wire = read_range(m.d_from, m.d_to, m.stock ? "2" : m.d_steps, u);
    const std::optional<Range> od = read_range(m.od_from, m.od_to, m.od_steps, u);
    if (!wire) {
        m.message =
            "Wire Dia.: two diameters above zero, the first the smaller, and 2 to 400 steps.";
        return;
    }
    if (!od) {
        m.message =
            "Outside Dia.: two diameters above zero, the first the smaller, and 2 to 400 steps.";
        return;
    }
    m.wire_dias = as_typed(m.stock ? stock_sizes_between(doc, library, e, wire->from, wire->to)
                                   : engine::linear_range(wire->from, wire->to, wire->steps),
                           u);
    m.outside_dias = as_typed(engine::linear_range(od->from, od->to, od->steps), u);
    // Steps can still give nothing: diameters too small for the field's four
    // decimals.
    if (m.wire_dias.empty()) {
        m.message =
            m.stock ? "No stock size of the " + m.series_name + " series lies in the wire range."
                    : "Wire Dia.: no diameter of the range shows in four decimals.";
        return;
    }
    if (m.outside_dias.empty()) {
        m.message = "Outside Dia.: no diameter of the range shows in four decimals.";
        return;
    }
    m.points = engine::explore_grid(base, m.wire_dias, m.outside_dias);
}

void choose_explorer_point(Session& s, const model::ExplorerModel& m, std::size_t index) {
    if (index >= m.points.size()) return;
    const DesignStep step(s, StepKind::reads_fields);
    const engine::ExplorePoint& p = m.points[index];
    const core::Units& u = s.units;
    s.entryw.d_.text = diameter_text(p.wire_dia, u);
    // The inside diameter as the screen reads it: OD less two wires.
    s.entryw.od_.text = s.entryw.Op_id ? diameter_text(p.outside_dia - 2 * p.wire_dia, u)
                                       : diameter_text(p.outside_dia, u);
    calc_summary(s);
}

std::string explorer_point_text(const model::ExplorerModel& m, const engine::ExplorePoint& p) {
    const auto fixed = [](double v, int decimals) {
        std::string t = core::format_fixed(v, decimals);
        if (!t.empty() && t.back() == '.') t.pop_back();  // whole numbers without the point
        return t;
    };
    std::string text = "Wire " + fixed(p.wire_dia * m.len_out, m.len_out == 1 ? 4 : 3) + " " +
                       m.length_label + ", OD " +
                       fixed(p.outside_dia * m.len_out, m.len_out == 1 ? 4 : 3) + " " +
                       m.length_label + ": ";
    if (m.grade_range && outside_grade_range(*m.grade_range, p.wire_dia))
        text += "outside the sizes of " + m.grade_key + ", ";
    if (p.rule == engine::FailedRule::cannot_compute) return text + "cannot be computed";
    static constexpr const char* life[] = {"Long Life", "Average Life", "Light Service",
                                           "High Stress"};
    text += p.feasible ? "feasible" : std::string(engine::failed_rule_text(p.rule));
    text += "\nActive coils " + fixed(p.active_coils, 2) + ", " + m.rate_label + " " +
            fixed(p.rate * m.rate_out, 3) + "\nStress " + fixed(p.stress * m.stress_out, 0) + " " +
            m.stress_label + " (" + fixed(100 * p.stress_fraction, 0) + " % of " +
            fixed(p.allowable * m.stress_out, 0) + " " + m.stress_label + ")";
    if (p.solid_stress)
        text += "\nStress at solid " + fixed(*p.solid_stress * m.stress_out, 0) + " " +
                m.stress_label + " (" + fixed(100 * *p.solid_stress / p.allowable, 0) + " %)";
    if (p.solid_height)
        text += "\nSolid height " + fixed(*p.solid_height * m.len_out, 3) + " " + m.length_label;
    text += "\n" + std::string(life[std::clamp(p.life_class, 0, 3)]);
    return text;
}

void nearest_stock_wire(DesignDocument& doc, const storage::MaterialLibrary& library,
                        model::WireScreen& e) {
    core::apply_units(doc.units, doc.design.units, doc.design.spring_type);
    const double typed = core::val_of(e.d_.text) * doc.units.len_in;
    if (!(std::isfinite(typed) && typed > 0)) return;
    if (const core::WireGrade* g = chosen_grade(library, doc.standard_grade);
        g && !g->stock_sizes.empty()) {
        const std::vector<double> sizes = grade_stock_sizes_inch(*g);
        // The nearest size; on a tie the larger, the stronger wire.
        double best = sizes.front();
        for (const double size : sizes)
            if (std::fabs(size - typed) <= std::fabs(best - typed)) best = size;
        e.d_.text = diameter_text(best, doc.units);
        return;
    }
    const core::StockSeries& series = core::stock_series_for(material_number(e), metric(doc));
    e.d_.text = diameter_text(core::nearest_stock_size(series, typed), doc.units);
}

}  // namespace hx::control
