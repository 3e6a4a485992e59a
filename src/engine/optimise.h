#pragma once
// The optimiser: the best designs of a "Calc Summary" request when some of
// its inputs are free. The wire diameter runs over a list (one fixed value,
// or the stock sizes of the grade in a range), the end type over a list,
// the active coils over quarter steps, the outside diameter over a
// continuous interval; every candidate is one call of `calculate_wire`, so
// a result's figures are the figures its summary prints. All values in
// inch, pound, psi and hertz (torsion pound-inch and degrees).
//
// The search: every combination of the discrete values, and for each a scan
// of the outside diameter interval refined at its best point (bisection to
// the edge of the feasible interval where the best point lies next to an
// infeasible one, golden section between two feasible neighbours). When no
// design meets every limit, the design with the least total violation comes
// back with, per violated limit, the amount its bound must move.

#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/modes.h"
#include "engine/explore.h"
#include "engine/wire.h"

namespace hx::engine {

// The outputs a limit bounds. The stress fraction is the largest share of
// its static limit the spring takes, as the explorer and the checks judge
// it (judge_static_stress): the working stress, and a compression spring's
// stress at solid; above 1 the explorer marks the design overstressed or
// setting at solid.
enum class LimitKind {
    load_at_length,     // compression: the load (lb) at `at_length` (inch)
    rate,               // lb/in; torsion lb-in per degree
    solid_height,       // compression, inch
    outside_dia,        // inch: the bore the spring works in
    inside_dia,         // inch: the rod it works over
    stress_fraction,    // the largest share of a static limit (above)
    fatigue_safety,     // the fatigue check's safety factor (two loads)
    buckling,           // working deflection over the critical deflection
    natural_frequency,  // Hz, between two flat plates
    spring_index,       // D/d
    active_coils,
};
inline constexpr int limit_kind_count = 11;

// The name a problem file and the advice use ("solid_height").
std::string_view limit_name(LimitKind kind);
std::optional<LimitKind> limit_of_name(std::string_view name);

struct Limit {
    LimitKind kind = LimitKind::stress_fraction;
    std::optional<double> min, max;
    double at_length = 0;  // load_at_length only, inch
};

enum class ObjectiveKind { weight, solid_height, stress_fraction, outside_dia, wire_length };
std::string_view objective_name(ObjectiveKind kind);
std::optional<ObjectiveKind> objective_of_name(std::string_view name);

struct Objective {
    ObjectiveKind kind = ObjectiveKind::weight;
    bool maximise = false;
};

// The free inputs. A list of one value fixes the input.
struct OptimiseVariables {
    std::vector<double> wire_dias;  // inch, ascending
    // The outside diameter interval (inch); from == to fixes it.
    double od_from = 0, od_to = 0;
    // Compression with one load: the active coils from `coils_from` to
    // `coils_to` in steps of `coils_step`; the free length then follows
    // from the load and its height. Empty (0 steps): the coils follow from
    // the request's loads, as the summary computes them.
    double coils_from = 0, coils_to = 0, coils_step = 0.25;
    // Compression: the end types tried; empty: the request's.
    std::vector<core::EndType> end_types;
};

struct OptimiseProblem {
    ExploreBase base;  // the "Calc Summary" request with the fixed inputs
    OptimiseVariables variables;
    std::vector<Limit> limits;
    Objective objective;
};

// One design and its figures.
struct Candidate {
    double wire_dia = 0, outside_dia = 0;
    double free_length = 0;  // inch, what the request's free length field took
    core::EndType end_type = core::EndType::closed_ground;
    bool computed = false;  // false: a statement faulted, no figure is trusted
    double active_coils = 0, rate = 0, solid_height = 0, stress_fraction = 0;
    double weight_per_1000 = 0, wire_length = 0, spring_index = 0;
    double objective = 0;  // the objective's value (not negated)
    // Per limit of the problem, in its order: the output's value (none when
    // it cannot be found for this design) and how far it lies past the
    // limit, relative to the bound (0: met).
    std::vector<std::optional<double>> values;
    std::vector<double> violations;
    double total_violation = 0;
    bool feasible = false;
    // The indices of the limits that hold within 1 % of a bound.
    std::vector<std::size_t> active;
};

// How far one limit of the problem must move for the least-violating design
// to meet it: the bound as it is and as it must become.
struct Relaxation {
    std::size_t limit = 0;   // index into the problem's limits
    bool raise_max = false;  // true: the maximum goes up; false: the minimum goes down
    double bound = 0, relaxed = 0;
};

struct OptimiseResult {
    std::vector<Candidate> best;               // up to ten, best first; feasible only
    std::optional<Candidate> least_violation;  // when nothing is feasible
    std::vector<Relaxation> advice;
    long evaluations = 0;
    bool cancelled = false;
};

// Called after each combination of the discrete values with the share done
// (0..1); returning false cancels the search, which keeps what it found.
using OptimiseProgress = std::function<bool(double done)>;

// One design of the problem.
Candidate evaluate_candidate(const OptimiseProblem& p, double wire_dia, double outside_dia,
                             std::optional<double> coils, std::optional<core::EndType> ends);

// A ready-made compression spring (a catalogue's): its wire, outside
// diameter, free length and active coils fix it, and the summary is
// computed for the load it gives at the base's first load height.
struct StockSpring {
    double wire_dia = 0, outside_dia = 0, free_length = 0;  // inch
    double active_coils = 0;
    core::EndType ends = core::EndType::closed_ground;
};
Candidate evaluate_stock_spring(const OptimiseProblem& p, const StockSpring& spring);

OptimiseResult optimise(const OptimiseProblem& p, const OptimiseProgress& progress = {});

// The problem with each bound of the advice moved to where it says.
OptimiseProblem relaxed_problem(const OptimiseProblem& p, std::span<const Relaxation> advice);

// The number of discrete combinations the search visits.
std::size_t combination_count(const OptimiseVariables& v);

}  // namespace hx::engine
