#include "control/optimise.h"

#include <array>
#include <cmath>

#include "control/controller.h"
#include "control/entryw.h"
#include "control/explore.h"
#include "core/number_format.h"
#include "core/text.h"
#include "core/units.h"

namespace hx::control {

using engine::LimitKind;

namespace {

struct LimitCaption {
    LimitKind kind;
    const char* caption;
};

// The limits the window offers, in its order.
constexpr std::array<LimitCaption, 11> limit_rows = {{
    {LimitKind::load_at_length, "Load at length"},
    {LimitKind::rate, "Rate"},
    {LimitKind::solid_height, "Solid height"},
    {LimitKind::outside_dia, "Outside dia. (bore)"},
    {LimitKind::inside_dia, "Inside dia. (rod)"},
    {LimitKind::stress_fraction, "Stress / limit stress"},
    {LimitKind::fatigue_safety, "Fatigue safety"},
    {LimitKind::buckling, "Deflection / buckling"},
    {LimitKind::natural_frequency, "Natural frequency, Hz"},
    {LimitKind::spring_index, "Spring index"},
    {LimitKind::active_coils, "Active coils"},
}};

std::string length_text(double inch, const core::Units& u) {
    return core::format_pattern(inch * u.len_out, ".0####");
}

// From the screen's units to internal ones, for what a limit bounds.
double limit_factor(const DesignDocument& s, LimitKind kind) {
    const core::Units& u = s.units;
    switch (kind) {
        case LimitKind::load_at_length:
            return u.load_in;
        case LimitKind::rate:
            return s.design.spring_type == core::SpringType::torsion ? u.torque_in : u.rate_in;
        case LimitKind::solid_height:
        case LimitKind::outside_dia:
        case LimitKind::inside_dia:
            return u.len_in;
        default:
            return 1;
    }
}

std::optional<double> read_number(const std::string& text) {
    const double v = core::val_of(text);
    if (text.find_first_not_of(' ') == std::string::npos || !std::isfinite(v)) return std::nullopt;
    return v;
}

}  // namespace

bool optimiser_offered(const DesignDocument& doc) {
    return explorer_offered(doc);
}

void open_optimiser(DesignDocument& s, const model::WireScreen& e,
                    const core::MaterialList& materials, model::OptimiserModel& m) {
    core::apply_units(s.units, s.design.units, s.design.spring_type);
    const core::Units& u = s.units;
    m.length_label = s.design.units == core::units_metric ? "mm" : "in";
    m.len_out = u.len_out;
    m.result = {};
    m.result_lines.clear();
    m.advice_lines.clear();
    m.message.clear();
    if (m.limits.empty()) {
        for (const LimitCaption& row : limit_rows) {
            model::OptimiserLimitRow r;
            r.kind = row.kind;
            r.caption = row.caption;
            if (row.kind == LimitKind::stress_fraction) {
                r.used = true;
                r.max = "1";
            } else if (row.kind == LimitKind::spring_index) {
                r.used = true;
                r.min = "4";
                r.max = "16";
            }
            m.limits.push_back(r);
        }
    }
    engine::ExploreBase base;
    if (const std::optional<InputProblem> problem = explore_base(s, e, materials, base)) {
        m.message = problem->message;
        return;
    }
    m.coils_offered =
        s.design.spring_type == core::SpringType::compression && !base.request.input.two_loads;
    if (!m.coils_offered) m.coils_free = false;
    base.request.field_texts = false;
    const engine::WireOutcome current = engine::calculate_wire(base.request, base.kept);
    const double wire = current.kept.design.wire_dia, od = current.kept.design.outside_dia;
    if (wire > 0 && od > 0) {
        m.d_from = length_text(0.5 * wire, u);
        m.d_to = length_text(2 * wire, u);
        m.od_from = length_text(0.5 * od, u);
        m.od_to = length_text(2 * od, u);
    }
}

std::optional<std::string> optimiser_problem(DesignDocument& s, const model::WireScreen& e,
                                             const core::MaterialList& materials,
                                             const storage::MaterialLibrary& library,
                                             const model::OptimiserModel& m,
                                             engine::OptimiseProblem& p) {
    engine::ExploreBase base;
    if (const std::optional<InputProblem> problem = explore_base(s, e, materials, base))
        return problem->message;
    p = {};
    p.base = engine::without_texts(base);
    const core::Units& u = s.units;
    const engine::WireRequest& r = p.base.request;
    engine::OptimiseVariables& v = p.variables;
    const double typed_od =
        r.inside_dia_given ? r.fields.outside_dia + 2 * r.fields.wire_dia : r.fields.outside_dia;
    v.wire_dias = {r.fields.wire_dia};
    v.od_from = v.od_to = typed_od;
    const auto range = [&](const std::string& from, const std::string& to, const char* name,
                           double factor, double& a, double& b) -> std::optional<std::string> {
        const std::optional<double> x = read_number(from), y = read_number(to);
        if (!x || !y || !(*x > 0) || *y < *x)
            return std::string(name) + ": two numbers above zero, the first the smaller.";
        a = *x * factor;
        b = *y * factor;
        return std::nullopt;
    };
    if (m.d_free) {
        double a = 0, b = 0;
        if (auto wrong = range(m.d_from, m.d_to, "Wire Dia.", u.len_in, a, b)) return wrong;
        v.wire_dias = stock_sizes_between(s, library, e, a, b);
        if (v.wire_dias.empty()) return "Wire Dia.: no stock size lies in the range.";
    }
    if (m.od_free) {
        if (auto wrong = range(m.od_from, m.od_to, "Outside Dia.", u.len_in, v.od_from, v.od_to))
            return wrong;
    }
    if (m.coils_free && m.coils_offered) {
        if (auto wrong =
                range(m.coils_from, m.coils_to, "Active Coils", 1, v.coils_from, v.coils_to))
            return wrong;
        v.coils_step = 0.25;
        if ((v.coils_to - v.coils_from) / v.coils_step > 10000)
            return "Active Coils: more than 10000 quarter steps.";
    } else {
        v.coils_step = 0;
    }
    for (const model::OptimiserLimitRow& row : m.limits) {
        if (!row.used) continue;
        engine::Limit l;
        l.kind = row.kind;
        const double factor = limit_factor(s, row.kind);
        const std::optional<double> min = read_number(row.min), max = read_number(row.max);
        if (min) l.min = *min * factor;
        if (max) l.max = *max * factor;
        const bool typed_min = row.min.find_first_not_of(' ') != std::string::npos;
        const bool typed_max = row.max.find_first_not_of(' ') != std::string::npos;
        if ((typed_min && !min) || (typed_max && !max) || (!l.min && !l.max) ||
            (l.min && l.max && *l.max < *l.min))
            return row.caption + ": a minimum, a maximum or both, the minimum the smaller.";
        if (row.kind == LimitKind::load_at_length) {
            const std::optional<double> at = read_number(row.at);
            if (!at || !(*at > 0)) return row.caption + ": the length the load is at.";
            l.at_length = *at * u.len_in;
        }
        p.limits.push_back(l);
    }
    p.objective = {static_cast<engine::ObjectiveKind>(m.objective), m.maximise};
    return std::nullopt;
}

void run_optimiser(DesignDocument& s, const model::WireScreen& e,
                   const core::MaterialList& materials, const storage::MaterialLibrary& library,
                   model::OptimiserModel& m, const engine::OptimiseProgress& progress) {
    m.result = {};
    m.result_lines.clear();
    m.advice_lines.clear();
    m.message.clear();
    engine::OptimiseProblem p;
    if (const std::optional<std::string> problem =
            optimiser_problem(s, e, materials, library, m, p)) {
        m.message = *problem;
        return;
    }
    m.coils_in_results = m.coils_free && m.coils_offered;
    m.result = engine::optimise(p, progress);
    const core::Units& u = s.units;
    const std::string unit = " " + m.length_label;
    const std::string objective(engine::objective_name(p.objective.kind));
    const auto line = [&](const engine::Candidate& c) {
        std::string text = "d " + core::format_pattern(c.wire_dia * u.len_out, "0.0###") + unit +
                           ", OD " + core::format_pattern(c.outside_dia * u.len_out, "0.0###") +
                           unit + ", " + core::format_pattern(c.active_coils, "0.0#") + " coils";
        if (m.coils_in_results)
            text += ", L0 " + core::format_pattern(c.free_length * u.len_out, "0.0###") + unit;
        text += ": " + objective + " " + core::format_pattern(c.objective, "0.0####");
        if (!c.active.empty()) {
            text += " (active:";
            for (const std::size_t i : c.active)
                text += " " + std::string(engine::limit_name(p.limits[i].kind));
            text += ")";
        }
        return text;
    };
    for (std::size_t i = 0; i < m.result.best.size(); ++i)
        m.result_lines.push_back(std::to_string(i + 1) + ". " + line(m.result.best[i]));
    if (m.result.best.empty() && m.result.least_violation) {
        m.result_lines.push_back("Breaks the least: " + line(*m.result.least_violation));
        for (const engine::Relaxation& a : m.result.advice) {
            const engine::Limit& l = p.limits[a.limit];
            const double f = limit_factor(s, l.kind);
            m.advice_lines.push_back(
                std::string(engine::limit_name(l.kind)) + ": " +
                (a.raise_max ? "raise the maximum from " : "lower the minimum from ") +
                core::format_pattern(a.bound / f, "0.0###") + " to " +
                core::format_pattern(a.relaxed / f, "0.0###"));
        }
        m.message = "No design meets every limit. To find one, relax:";
    } else if (m.result.best.empty()) {
        m.message = "No design could be computed.";
    } else {
        m.message = std::to_string(m.result.best.size()) + " best of " +
                    std::to_string(m.result.evaluations) + " designs computed.";
    }
    if (m.result.cancelled) m.message += " (Cancelled: the search did not finish.)";
}

void choose_optimiser_result(Session& s, const model::OptimiserModel& m, std::size_t index) {
    const engine::Candidate* c = nullptr;
    if (index < m.result.best.size()) {
        c = &m.result.best[index];
    } else if (index == 0 && m.result.least_violation) {
        c = &*m.result.least_violation;
    }
    if (c == nullptr) return;
    const core::Units& u = s.units;
    s.entryw.d_.text = length_text(c->wire_dia, u);
    s.entryw.od_.text = s.entryw.Op_id ? length_text(c->outside_dia - 2 * c->wire_dia, u)
                                       : length_text(c->outside_dia, u);
    if (m.coils_in_results) s.entryw.fl_.text = length_text(c->free_length, u);
    calc_summary(s);
}

}  // namespace hx::control
