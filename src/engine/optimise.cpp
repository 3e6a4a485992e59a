#include "engine/optimise.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "engine/checks.h"
#include "engine/compression.h"
#include "engine/static_stress.h"

namespace hx::engine {

using core::EndType;
using core::SpringType;

namespace {

constexpr std::array<std::string_view, limit_kind_count> limit_names = {
    "load_at_length",  "rate",           "solid_height", "outside_dia",       "inside_dia",
    "stress_fraction", "fatigue_safety", "buckling",     "natural_frequency", "spring_index",
    "active_coils"};

constexpr std::array<std::string_view, 5> objective_names = {
    "weight", "solid_height", "stress_fraction", "outside_dia", "wire_length"};

// The outside diameter interval of one combination: a scan of this many
// points, then the refinement at the best of them.
constexpr int scan_points = 16;
// The second look of a scan that found nothing feasible, over two of its
// steps.
constexpr int closer_points = 8;
constexpr int bisection_steps = 10;
constexpr int golden_steps = 12;
// A limit is active when the design lies within this share of its bound.
constexpr double active_share = 0.01;
// How many designs the result ranks.
constexpr std::size_t ranked = 10;

// A request and an outcome the search reuses for every design, and the
// shear modulus (psi) the coils turn into a free length with.
struct Scratch {
    WireRequest request;
    WireOutcome out;
    double shear_modulus = 0;
};

bool compression(const OptimiseProblem& p) {
    return p.base.kept.design.spring_type == SpringType::compression;
}

bool coils_free(const OptimiseVariables& v) {
    return v.coils_step > 0 && v.coils_to >= v.coils_from && v.coils_from > 0;
}

// The figures this request computed, as the explorer asks for them.
bool figures_computed(const core::Design& d, const Work& w, const WireSummary& v) {
    const SpringType type = d.spring_type;
    return w.has(Figure::spring_index) && w.has(Figure::wahl_factor) &&
           w.has(Figure::rate_per_coil) && w.has(Figure::active_coils) && w.has(Figure::rate) &&
           w.has(Figure::allowable_stress) && w.has(Figure::max_safe_load) &&
           w.has(Figure::limit_stress) &&
           (type != SpringType::compression ||
            (w.has(Figure::working_stress) && w.has(Figure::solid_height))) &&
           (type != SpringType::torsion ||
            (w.has(Figure::bending_stress) && w.has(Figure::id_under_load))) &&
           (type != SpringType::extension || v.body_stress);
}

// How far `value` lies past the limit, relative to the bound it passes.
double violation_of(const Limit& l, double value) {
    const auto relative = [](double past, double bound) {
        return past / std::max(std::fabs(bound), 1e-12);
    };
    if (l.min && value < *l.min) return relative(*l.min - value, *l.min);
    if (l.max && value > *l.max) return relative(value - *l.max, *l.max);
    return 0;
}

bool near_bound(const Limit& l, double value) {
    const auto near = [value](double bound) {
        return std::fabs(value - bound) <= active_share * std::max(std::fabs(bound), 1e-12);
    };
    return (l.min && near(*l.min)) || (l.max && near(*l.max));
}

struct Figures {
    const core::Design& d;
    const Work& w;
    const WireOutcome& out;
    std::optional<ChecksInput> checks;  // built on the first limit that needs it
};

const ChecksInput& checks_of(Figures& f) {
    if (!f.checks) f.checks = checks_input(f.d, f.out.input, f.w);
    return *f.checks;
}

std::optional<double> limit_value(const Limit& l, Figures& f, const Candidate& c) {
    const core::Design& d = f.d;
    const Work& w = f.w;
    switch (l.kind) {
        case LimitKind::load_at_length:
            if (d.spring_type != SpringType::compression) return std::nullopt;
            return d.rate * (d.free_length_calc - l.at_length);
        case LimitKind::rate:
            return d.rate;
        case LimitKind::solid_height:
            if (d.spring_type != SpringType::compression) return std::nullopt;
            return d.solid_height;
        case LimitKind::outside_dia:
            return c.outside_dia;
        case LimitKind::inside_dia:
            return c.outside_dia - 2 * c.wire_dia;
        case LimitKind::stress_fraction:
            return c.stress_fraction;
        case LimitKind::fatigue_safety: {
            // A check that judges nothing (no public figure for the wire)
            // has a stress for its value, not a factor: no figure.
            const std::optional<Check> check = check_fatigue(checks_of(f));
            if (!check || !check->limit) return std::nullopt;
            return check->value;
        }
        case LimitKind::buckling: {
            if (d.spring_type != SpringType::compression) return std::nullopt;
            const std::optional<Check> check = check_buckling(checks_of(f));
            if (!check) return std::nullopt;
            // A spring that cannot buckle at any deflection: no share of it.
            return check->limit ? check->value / *check->limit : 0.0;
        }
        case LimitKind::natural_frequency:
            if (d.spring_type == SpringType::torsion) return std::nullopt;
            return natural_frequency(checks_of(f));
        case LimitKind::spring_index:
            return w.spring_index;
        case LimitKind::active_coils:
            return d.active_coils;
    }
    return std::nullopt;
}

double objective_value(ObjectiveKind kind, const Candidate& c) {
    switch (kind) {
        case ObjectiveKind::weight:
            return c.weight_per_1000;
        case ObjectiveKind::solid_height:
            return c.solid_height;
        case ObjectiveKind::stress_fraction:
            return c.stress_fraction;
        case ObjectiveKind::outside_dia:
            return c.outside_dia;
        case ObjectiveKind::wire_length:
            return c.wire_length;
    }
    return 0;
}

// Smaller is better, whatever the sense.
double score(const OptimiseProblem& p, const Candidate& c) {
    return p.objective.maximise ? -c.objective : c.objective;
}

// The rate per coil G d^4 / (8 D^3) of a design, as the summary takes it.
double rate_per_coil(const Scratch& s, double wire_dia, double outside_dia) {
    const double mean = outside_dia - wire_dia;
    return s.shear_modulus * std::pow(wire_dia, 4) / (8 * mean * mean * mean);
}

// With `stock_free_length`, the coils and the free length are the spring's
// own and the load at the first height follows from them.
Candidate evaluate(const OptimiseProblem& p, Scratch& s, double wire_dia, double outside_dia,
                   std::optional<double> coils, std::optional<EndType> ends,
                   std::optional<double> stock_free_length = std::nullopt) {
    Candidate c;
    c.wire_dia = wire_dia;
    c.outside_dia = outside_dia;
    c.values.assign(p.limits.size(), std::nullopt);
    c.violations.assign(p.limits.size(), 0);
    WireRequest& r = s.request;
    c.free_length = r.fields.free_length;
    c.end_type = ends.value_or(p.base.kept.design.end_type);
    if (!(std::isfinite(wire_dia) && std::isfinite(outside_dia) && wire_dia > 0 &&
          outside_dia > wire_dia)) {
        return c;
    }
    r.inside_dia_given = false;
    r.input.typed_coil_dia = outside_dia;
    r.fields.wire_dia = wire_dia;
    r.fields.outside_dia = outside_dia;
    if (ends) r.input.end_type = *ends;
    if (coils && stock_free_length) {
        // L0 and n given: one load, k (L0 - h1) at h1, with k the rate per
        // coil over n.
        r.input.two_loads = false;
        r.fields.free_length = *stock_free_length;
        r.fields.load_1 = rate_per_coil(s, wire_dia, outside_dia) / *coils *
                          (*stock_free_length - r.fields.height_1);
        c.free_length = *stock_free_length;
    } else if (coils) {
        // One load P1 at height h1 and n active coils: the rate is the rate
        // per coil over n, so the free length is h1 + P1 n / (rate per coil).
        r.fields.free_length =
            r.fields.height_1 + r.fields.load_1 * *coils / rate_per_coil(s, wire_dia, outside_dia);
        c.free_length = r.fields.free_length;
    }
    if (r.input.end_type) c.end_type = *r.input.end_type;
    calculate_wire_figures(r, p.base.kept, s.out);
    const core::Design& d = s.out.kept.design;
    const Work& w = s.out.kept.work;
    const WireSummary& v = s.out.values;
    if (!figures_computed(d, w, v)) return c;
    const SpringType type = d.spring_type;
    // The stresses as the explorer and the checks judge them: a design that
    // sets at solid takes more than its limit as surely as one overstressed
    // at its working load.
    const std::optional<StaticStress> judged = judge_static_stress(s.out, p.base.grade);
    if (!judged) return c;
    c.stress_fraction = judged->largest_fraction();
    if (!std::isfinite(c.stress_fraction)) return c;
    c.active_coils = d.active_coils;
    c.rate = d.rate;
    c.spring_index = w.spring_index;
    c.solid_height = type == SpringType::compression ? d.solid_height : 0;
    if (type == SpringType::compression) {
        c.wire_length = w.wire_length;
        c.weight_per_1000 = w.weight_per_1000;
    } else {
        // The summaries of the other types give no weight: the body's wire
        // by the compression summary's rule.
        Work body = w;
        body.wire_length = body.weight_per_1000 = 0;
        wire_length_and_weight(d, body);
        c.wire_length = body.wire_length;
        c.weight_per_1000 = body.weight_per_1000;
    }
    c.objective = objective_value(p.objective.kind, c);
    // The rules every design keeps, as the explorer draws them: at least
    // one active coil, the solid height below the lowest load height, the
    // coils clear of the shaft. A design that breaks one is no candidate.
    if (!(d.active_coils >= 1) || (type == SpringType::compression && v.solid_conflict) ||
        (type == SpringType::torsion && v.id_shaft_conflict) || !std::isfinite(c.objective)) {
        return c;
    }
    c.computed = true;
    Figures f{d, w, s.out, std::nullopt};
    for (std::size_t i = 0; i < p.limits.size(); ++i) {
        const Limit& l = p.limits[i];
        const std::optional<double> value = limit_value(l, f, c);
        if (value && std::isfinite(*value)) {
            c.values[i] = *value;
            c.violations[i] = violation_of(l, *value);
            if (c.violations[i] == 0 && near_bound(l, *value)) c.active.push_back(i);
        } else {
            // A limit the design gives no figure for is not met.
            c.violations[i] = 1;
        }
        c.total_violation += c.violations[i];
    }
    c.feasible = c.total_violation == 0;
    return c;
}

Scratch make_scratch(const OptimiseProblem& p) {
    Scratch s{p.base.request, {}, 0};
    s.request.field_texts = false;
    // The material's shear modulus, as a request on the base reads it.
    calculate_wire(s.request, p.base.kept, s.out);
    s.shear_modulus = s.out.kept.work.material.shear_modulus;
    return s;
}

bool better(const OptimiseProblem& p, const Candidate& a, const Candidate& b) {
    return score(p, a) < score(p, b);
}

// The outside diameter interval of one wire diameter, narrowed by the
// limits on outside diameter, inside diameter and index, which a typed
// outside diameter meets or breaks by itself.
std::pair<double, double> od_interval(const OptimiseProblem& p, double wire_dia) {
    double lo = p.variables.od_from, hi = p.variables.od_to;
    for (const Limit& l : p.limits) {
        switch (l.kind) {
            case LimitKind::outside_dia:
                if (l.min) lo = std::max(lo, *l.min);
                if (l.max) hi = std::min(hi, *l.max);
                break;
            case LimitKind::inside_dia:
                if (l.min) lo = std::max(lo, *l.min + 2 * wire_dia);
                if (l.max) hi = std::min(hi, *l.max + 2 * wire_dia);
                break;
            case LimitKind::spring_index:
                // OD = d (C + 1).
                if (l.min) lo = std::max(lo, wire_dia * (*l.min + 1));
                if (l.max) hi = std::min(hi, wire_dia * (*l.max + 1));
                break;
            default:
                break;
        }
    }
    return {lo, hi};
}

// The search's running state.
struct Search {
    const OptimiseProblem& p;
    Scratch s;
    std::vector<Candidate> per_combination;  // the best design of each combination
    std::optional<Candidate> least;          // least total violation so far
    long evaluations = 0;

    Candidate run(double wire_dia, double od, std::optional<double> coils,
                  std::optional<EndType> ends) {
        ++evaluations;
        Candidate c = evaluate(p, s, wire_dia, od, coils, ends);
        if (c.computed && (!least || c.total_violation < least->total_violation)) least = c;
        return c;
    }

    // The best feasible design of one combination over [lo, hi]. A scan
    // that finds no feasible design looks again, once and with fewer
    // points, between the neighbours of its least-violating point: a thin
    // wire's feasible band of diameters (wide enough for the index, narrow
    // enough for the stress at solid) can lie between two scan points.
    std::optional<Candidate> combination(double wire_dia, double lo, double hi,
                                         std::optional<double> coils, std::optional<EndType> ends,
                                         bool closer = true) {
        if (!(lo <= hi)) return std::nullopt;
        if (hi - lo <= 1e-12 * hi) {
            Candidate c = run(wire_dia, lo, coils, ends);
            return c.feasible ? std::optional<Candidate>(std::move(c)) : std::nullopt;
        }
        const std::vector<double> xs = linear_range(lo, hi, closer ? scan_points : closer_points);
        std::vector<Candidate> scan;
        scan.reserve(xs.size());
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < xs.size(); ++i) {
            scan.push_back(run(wire_dia, xs[i], coils, ends));
            if (scan[i].feasible && (!best || better(p, scan[i], scan[*best]))) best = i;
        }
        if (!best) {
            std::optional<std::size_t> least_index;
            for (std::size_t i = 0; i < scan.size(); ++i)
                if (scan[i].computed &&
                    (!least_index || scan[i].total_violation < scan[*least_index].total_violation))
                    least_index = i;
            if (!least_index || !closer) return std::nullopt;
            const std::size_t i = *least_index;
            return combination(wire_dia, xs[i > 0 ? i - 1 : i], xs[std::min(i + 1, xs.size() - 1)],
                               coils, ends, false);
        }
        Candidate top = scan[*best];
        const auto keep = [&](Candidate&& c) {
            if (c.feasible && better(p, c, top)) top = std::move(c);
        };
        // To the edge of the feasible interval on a side whose neighbour
        // is infeasible; `inner` and `outer` close in on it.
        double left = xs[*best], right = xs[*best];
        const auto edge = [&](std::size_t outer_index) {
            double inner = xs[*best], outer = xs[outer_index];
            for (int k = 0; k < bisection_steps; ++k) {
                const double mid = 0.5 * (inner + outer);
                Candidate c = run(wire_dia, mid, coils, ends);
                if (c.feasible) {
                    inner = mid;
                    keep(std::move(c));
                } else {
                    outer = mid;
                }
            }
            return inner;
        };
        const std::size_t b = *best;
        if (b > 0) left = scan[b - 1].feasible ? xs[b - 1] : edge(b - 1);
        if (b + 1 < xs.size()) right = scan[b + 1].feasible ? xs[b + 1] : edge(b + 1);
        // Golden section inside the feasible bracket.
        constexpr double ratio = 0.6180339887498949;
        double a = left, z = right;
        if (z - a > 1e-12 * z) {
            double x1 = z - ratio * (z - a), x2 = a + ratio * (z - a);
            Candidate c1 = run(wire_dia, x1, coils, ends), c2 = run(wire_dia, x2, coils, ends);
            const auto worth = [&](const Candidate& c) {
                return c.feasible ? score(p, c) : std::numeric_limits<double>::infinity();
            };
            for (int k = 0; k < golden_steps; ++k) {
                if (worth(c1) <= worth(c2)) {
                    z = x2;
                    x2 = x1;
                    keep(std::move(c2));
                    c2 = std::move(c1);
                    x1 = z - ratio * (z - a);
                    c1 = run(wire_dia, x1, coils, ends);
                } else {
                    a = x1;
                    x1 = x2;
                    keep(std::move(c1));
                    c1 = std::move(c2);
                    x2 = a + ratio * (z - a);
                    c2 = run(wire_dia, x2, coils, ends);
                }
            }
            keep(std::move(c1));
            keep(std::move(c2));
        }
        return top;
    }
};

std::vector<std::optional<double>> coil_values(const OptimiseProblem& p) {
    const OptimiseVariables& v = p.variables;
    if (!compression(p) || !coils_free(v)) return {std::nullopt};
    std::vector<std::optional<double>> out;
    // Whole steps from the first value; a bound that is not on a step is
    // not passed.
    const long steps =
        static_cast<long>(std::floor((v.coils_to - v.coils_from) / v.coils_step + 1e-9));
    for (long i = 0; i <= steps; ++i)
        out.emplace_back(v.coils_from + static_cast<double>(i) * v.coils_step);
    return out;
}

std::vector<std::optional<EndType>> end_values(const OptimiseProblem& p) {
    if (!compression(p) || p.variables.end_types.empty()) return {std::nullopt};
    std::vector<std::optional<EndType>> out;
    for (const EndType e : p.variables.end_types) out.emplace_back(e);
    return out;
}

}  // namespace

std::string_view limit_name(LimitKind kind) {
    return limit_names[static_cast<std::size_t>(kind)];
}

std::optional<LimitKind> limit_of_name(std::string_view name) {
    for (std::size_t i = 0; i < limit_names.size(); ++i)
        if (limit_names[i] == name) return static_cast<LimitKind>(i);
    return std::nullopt;
}

std::string_view objective_name(ObjectiveKind kind) {
    return objective_names[static_cast<std::size_t>(kind)];
}

std::optional<ObjectiveKind> objective_of_name(std::string_view name) {
    for (std::size_t i = 0; i < objective_names.size(); ++i)
        if (objective_names[i] == name) return static_cast<ObjectiveKind>(i);
    return std::nullopt;
}

std::size_t combination_count(const OptimiseVariables& v) {
    std::size_t coils = 1;
    if (coils_free(v))
        coils = static_cast<std::size_t>(
                    std::floor((v.coils_to - v.coils_from) / v.coils_step + 1e-9)) +
                1;
    return v.wire_dias.size() * coils * std::max<std::size_t>(1, v.end_types.size());
}

Candidate evaluate_candidate(const OptimiseProblem& p, double wire_dia, double outside_dia,
                             std::optional<double> coils, std::optional<EndType> ends) {
    Scratch s = make_scratch(p);
    return evaluate(p, s, wire_dia, outside_dia, coils, ends);
}

Candidate evaluate_stock_spring(const OptimiseProblem& p, const StockSpring& spring) {
    Scratch s = make_scratch(p);
    const double height = s.request.fields.height_1;
    Candidate c = evaluate(p, s, spring.wire_dia, spring.outside_dia, spring.active_coils,
                           spring.ends, spring.free_length);
    // A spring no longer than the load height carries no load there.
    if (!(spring.free_length > height)) {
        c.computed = c.feasible = false;
    }
    return c;
}

OptimiseResult optimise(const OptimiseProblem& p, const OptimiseProgress& progress) {
    OptimiseResult result;
    Search search{p, make_scratch(p), {}, std::nullopt, 0};
    const std::vector<std::optional<double>> coils = coil_values(p);
    const std::vector<std::optional<EndType>> ends = end_values(p);
    const double total =
        static_cast<double>(p.variables.wire_dias.size() * coils.size() * ends.size());
    if (!(total > 0)) return result;
    double done = 0;
    for (const double wire : p.variables.wire_dias) {
        const auto [lo, hi] = od_interval(p, wire);
        for (const std::optional<EndType>& e : ends) {
            for (const std::optional<double>& n : coils) {
                if (std::optional<Candidate> c = search.combination(wire, lo, hi, n, e))
                    search.per_combination.push_back(std::move(*c));
                ++done;
                if (progress && !progress(done / total)) {
                    result.cancelled = true;
                    break;
                }
            }
            if (result.cancelled) break;
        }
        if (result.cancelled) break;
    }
    std::vector<Candidate>& all = search.per_combination;
    std::stable_sort(all.begin(), all.end(),
                     [&](const Candidate& a, const Candidate& b) { return better(p, a, b); });
    if (all.size() > ranked) all.resize(ranked);
    result.best = std::move(all);
    if (result.best.empty() && !result.cancelled) {
        // Nothing feasible: the outside diameters the index, bore and rod
        // limits ruled out count too, for the design that breaks the least.
        for (const double wire : p.variables.wire_dias) {
            for (const std::optional<EndType>& e : ends) {
                for (const std::optional<double>& n : coils) {
                    for (const double od :
                         linear_range(p.variables.od_from, p.variables.od_to, scan_points))
                        search.run(wire, od, n, e);
                }
            }
        }
        result.least_violation = search.least;
        if (search.least) {
            for (std::size_t i = 0; i < p.limits.size(); ++i) {
                const Limit& l = p.limits[i];
                const std::optional<double>& value = search.least->values[i];
                if (search.least->violations[i] == 0 || !value) continue;
                Relaxation r;
                r.limit = i;
                r.raise_max = l.max && *value > *l.max;
                r.bound = r.raise_max ? *l.max : *l.min;
                r.relaxed = *value;
                result.advice.push_back(r);
            }
        }
    }
    result.evaluations = search.evaluations;
    return result;
}

OptimiseProblem relaxed_problem(const OptimiseProblem& p, std::span<const Relaxation> advice) {
    OptimiseProblem q = p;
    for (const Relaxation& r : advice) {
        if (r.limit >= q.limits.size()) continue;
        Limit& l = q.limits[r.limit];
        if (r.raise_max) {
            l.max = r.relaxed;
        } else {
            l.min = r.relaxed;
        }
    }
    return q;
}

}  // namespace hx::engine
