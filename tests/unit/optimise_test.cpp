// The optimiser against an exhaustive fine grid of the same variables
// computed here, its advice on a problem with no feasible design, and its
// results fed back to the summary as cases.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/optimise_case.h"
#include "cli/summary_case.h"
#include "engine/optimise.h"
#include "storage/settings.h"
#include "storage/spring_catalogue.h"

namespace hx::cli {
namespace {

using nlohmann::json;

OptimiseCase problem_of(const char* text) {
    return read_optimise_case(json::parse(text), core::Design{}, storage::Settings{});
}

// Minimum weight for the default part's two loads in a 0.85 in bore.
constexpr const char* loads_in_a_bore = R"({
  "case": {},
  "variables": {"d": {"from": 0.04, "to": 0.12}, "od": {"from": 0.4, "to": 1.2}},
  "limits": [{"output": "outside_dia", "max": 0.85}],
  "objective": {"minimise": "weight"}
})";

// Minimum solid height: 10 lb at 1.2 in, and 14 to 18 lb at 0.9 in, coils
// in quarter steps.
constexpr const char* shortest_solid = R"({
  "case": {"options": {"loads": 0}, "fields": {"f1_": "10", "lh1_": "1.2", "lt1_": "1"}},
  "variables": {"d": {"from": 0.05, "to": 0.09}, "od": {"from": 0.5, "to": 1.0},
                "coils": {"from": 3, "to": 9}},
  "limits": [{"output": "load_at_length", "at": 0.9, "min": 14, "max": 18},
             {"output": "solid_height", "max": 0.8},
             {"output": "stress_fraction", "max": 0.9}],
  "objective": {"minimise": "solid_height"}
})";

// A torsion spring of least weight on a 0.5 in rod: its inside diameter
// clear of the rod by 0.05 in.
constexpr const char* torsion_on_a_rod = R"({
  "case": {"type": "torsion", "options": {"loads": 0},
           "fields": {"d_": ".072", "od_": ".872", "fl_": "0", "f1_": "2", "lh1_": "90",
                      "lt1_": ".2", "LL1_": "1", "LL2_": "1", "shaft": ".5"}},
  "variables": {"d": {"from": 0.04, "to": 0.12}, "od": {"from": 0.6, "to": 1.4}},
  "limits": [{"output": "inside_dia", "min": 0.55}],
  "objective": {"minimise": "weight"}
})";

// The largest stress fraction, up to 0.8, of the default part in any OD.
constexpr const char* most_stressed = R"({
  "case": {},
  "variables": {"d": {"values": [0.062, 0.072]}, "od": {"from": 0.5, "to": 1.2}},
  "limits": [{"output": "stress_fraction", "max": 0.8}],
  "objective": {"maximise": "stress_fraction"}
})";

// The best feasible objective of every wire, coil count and end type with
// `steps` outside diameters over the problem's whole interval.
struct GridBest {
    double score = std::numeric_limits<double>::infinity();
    long feasible = 0;
};

GridBest fine_grid(const engine::OptimiseProblem& p, int steps) {
    GridBest best;
    std::vector<std::optional<double>> coils = {std::nullopt};
    const engine::OptimiseVariables& v = p.variables;
    if (v.coils_step > 0 && v.coils_from > 0) {
        coils.clear();
        for (double n = v.coils_from; n <= v.coils_to + 1e-9; n += v.coils_step) coils.push_back(n);
    }
    for (const double d : v.wire_dias) {
        for (const std::optional<double>& n : coils) {
            for (const double od : engine::linear_range(v.od_from, v.od_to, steps)) {
                const engine::Candidate c = engine::evaluate_candidate(p, d, od, n, std::nullopt);
                if (!c.feasible) continue;
                ++best.feasible;
                const double score = p.objective.maximise ? -c.objective : c.objective;
                best.score = std::min(best.score, score);
            }
        }
    }
    return best;
}

TEST(Optimiser, BestDesignMeetsEveryLimitAndMatchesTheFineGrid) {
    struct Case {
        const char* name;
        const char* problem;
        int grid_steps;
    };
    const Case cases[] = {
        {"minimum weight, two loads, bore", loads_in_a_bore, 801},
        {"minimum solid height, coils free", shortest_solid, 201},
        {"torsion on a rod", torsion_on_a_rod, 801},
        {"largest stress fraction", most_stressed, 801},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OptimiseCase oc = problem_of(c.problem);
        const engine::OptimiseProblem& p = oc.problem;
        const engine::OptimiseResult r = engine::optimise(p);
        ASSERT_FALSE(r.best.empty());
        EXPECT_LE(r.best.size(), 10u);
        EXPECT_TRUE(r.advice.empty());
        for (std::size_t i = 1; i < r.best.size(); ++i) {
            EXPECT_LE(p.objective.maximise ? -r.best[i - 1].objective : r.best[i - 1].objective,
                      p.objective.maximise ? -r.best[i].objective : r.best[i].objective);
        }
        // The best design again, on its own: every limit met.
        const engine::Candidate& top = r.best.front();
        const std::optional<core::EndType> ends =
            p.variables.end_types.empty() ? std::nullopt : std::optional(top.end_type);
        const std::optional<double> coils =
            oc.coils_free ? std::optional(top.active_coils) : std::nullopt;
        const engine::Candidate again =
            engine::evaluate_candidate(p, top.wire_dia, top.outside_dia, coils, ends);
        EXPECT_TRUE(again.feasible);
        for (std::size_t i = 0; i < p.limits.size(); ++i) {
            SCOPED_TRACE(std::string(engine::limit_name(p.limits[i].kind)));
            ASSERT_TRUE(again.values[i].has_value());
            if (p.limits[i].min) {
                EXPECT_GE(*again.values[i], *p.limits[i].min);
            }
            if (p.limits[i].max) {
                EXPECT_LE(*again.values[i], *p.limits[i].max);
            }
        }
        // Within 0.5 % of the best point of the grid, or better.
        const GridBest grid = fine_grid(p, c.grid_steps);
        ASSERT_GT(grid.feasible, 0);
        const double found = p.objective.maximise ? -top.objective : top.objective;
        EXPECT_LE(found, grid.score + 0.005 * std::fabs(grid.score));
    }
}

// A fatigue check that judges nothing (spring brass has no public 10^7
// figure) gives no safety factor: a fatigue limit is not met, rather than
// taking the warning's upper stress (over 10,000 psi) for a factor. Hard
// drawn wire is judged, and its factors are factors.
TEST(Optimiser, AnUnjudgedFatigueCheckDoesNotMeetAFatigueLimit) {
    struct Case {
        int material;
        bool judged;
    };
    for (const Case& c : {Case{10, false}, Case{2, true}}) {
        SCOPED_TRACE(c.material);
        const OptimiseCase oc =
            problem_of((R"({"case": {"material": )" + std::to_string(c.material) + R"(},
              "variables": {"d": {"values": [0.072]}, "od": {"from": 0.6, "to": 1.0}},
              "limits": [{"output": "fatigue_safety", "min": 0.5}],
              "objective": {"minimise": "weight"}})")
                           .c_str());
        const engine::Candidate cand =
            engine::evaluate_candidate(oc.problem, 0.072, 0.872, std::nullopt, std::nullopt);
        ASSERT_TRUE(cand.computed);
        std::size_t fatigue = oc.problem.limits.size();
        for (std::size_t i = 0; i < oc.problem.limits.size(); ++i)
            if (oc.problem.limits[i].kind == engine::LimitKind::fatigue_safety) fatigue = i;
        ASSERT_LT(fatigue, cand.violations.size());
        EXPECT_EQ(cand.violations[fatigue] == 0, c.judged);
        EXPECT_EQ(cand.values[fatigue].has_value(), c.judged);
        // A factor near 1 (0.90 for the default loads), not a stress.
        if (c.judged) {
            EXPECT_LT(*cand.values[fatigue], 2);
        }
    }
}

TEST(Optimiser, FreeCoilsGiveTheSummaryThoseCoils) {
    const OptimiseCase oc = problem_of(shortest_solid);
    const engine::OptimiseResult r = engine::optimise(oc.problem);
    ASSERT_FALSE(r.best.empty());
    for (const engine::Candidate& c : r.best) {
        const double quarters = c.active_coils * 4;
        EXPECT_NEAR(quarters, std::round(quarters), 1e-9) << c.active_coils;
    }
}

// A catalogue spring: its own coils and free length, whatever the problem's
// case loads it with; the load at a length follows from its rate.
TEST(Optimiser, StockSpringKeepsItsCoilsAndFreeLength) {
    const OptimiseCase oc = problem_of(R"({
      "case": {},
      "limits": [{"output": "load_at_length", "at": 1.0, "min": 2, "max": 8}],
      "objective": {"minimise": "weight"}
    })");
    struct Case {
        double d, od, l0, coils;
    };
    for (const Case& c : {Case{0.041, 0.451, 1.25, 4}, Case{0.055, 0.605, 2.0, 8.5}}) {
        SCOPED_TRACE(c.coils);
        const engine::Candidate r = engine::evaluate_stock_spring(
            oc.problem, {c.d, c.od, c.l0, c.coils, core::EndType::closed_squared});
        ASSERT_TRUE(r.computed);
        EXPECT_NEAR(r.active_coils, c.coils, 1e-9);
        EXPECT_DOUBLE_EQ(r.free_length, c.l0);
        EXPECT_EQ(r.end_type, core::EndType::closed_squared);
        ASSERT_TRUE(r.values[0].has_value());
        EXPECT_NEAR(*r.values[0], r.rate * (c.l0 - 1.0), 1e-9);
        EXPECT_EQ(r.feasible, *r.values[0] >= 2 && *r.values[0] <= 8 && r.total_violation == 0);
    }
}

TEST(Optimiser, InfeasibleProblemAdviceAppliedGivesAFeasibleDesign) {
    // Two loads on wire no thicker than 0.055 in in a 0.6 in bore, stress at
    // most 60 %: nothing fits.
    const OptimiseCase oc = problem_of(R"({
      "case": {},
      "variables": {"d": {"from": 0.045, "to": 0.055}, "od": {"from": 0.4, "to": 1.2}},
      "limits": [{"output": "outside_dia", "max": 0.6},
                 {"output": "stress_fraction", "max": 0.6}],
      "objective": {"minimise": "weight"}
    })");
    const engine::OptimiseResult r = engine::optimise(oc.problem);
    ASSERT_TRUE(r.best.empty());
    ASSERT_TRUE(r.least_violation.has_value());
    ASSERT_FALSE(r.advice.empty());
    for (const engine::Relaxation& a : r.advice) {
        const engine::Limit& l = oc.problem.limits[a.limit];
        // Each named move widens its limit.
        if (a.raise_max) {
            EXPECT_GT(a.relaxed, *l.max);
        } else {
            EXPECT_LT(a.relaxed, *l.min);
        }
    }
    const engine::OptimiseProblem relaxed = engine::relaxed_problem(oc.problem, r.advice);
    const engine::Candidate& least = *r.least_violation;
    EXPECT_TRUE(engine::evaluate_candidate(relaxed, least.wire_dia, least.outside_dia, std::nullopt,
                                           std::nullopt)
                    .feasible);
    const engine::OptimiseResult again = engine::optimise(relaxed);
    ASSERT_FALSE(again.best.empty());
    EXPECT_TRUE(again.best.front().feasible);
}

TEST(Optimiser, CancelKeepsWhatWasFound) {
    const OptimiseCase oc = problem_of(loads_in_a_bore);
    int calls = 0;
    const engine::OptimiseResult r = engine::optimise(oc.problem, [&](double done) {
        EXPECT_GT(done, 0);
        EXPECT_LE(done, 1);
        return ++calls < 2;
    });
    EXPECT_TRUE(r.cancelled);
    EXPECT_EQ(calls, 2);
    EXPECT_LE(r.best.size(), 2u);
}

TEST(Optimiser, ResultCasesRunAsSummaries) {
    for (const char* problem : {loads_in_a_bore, shortest_solid, torsion_on_a_rod}) {
        const OptimiseCase oc = problem_of(problem);
        const engine::OptimiseResult r = engine::optimise(oc.problem);
        ASSERT_FALSE(r.best.empty());
        const nlohmann::ordered_json out = optimise_json(oc, r);
        ASSERT_EQ(out["results"].size(), r.best.size());
        const json first = json::parse(out["results"][0]["case"].dump());
        const SummaryResult s = run_summary_case(first, core::Design{}, storage::Settings{});
        // The summary was computed for the design: its wire and outside
        // diameter stay in the fields as the case typed them.
        ASSERT_FALSE(s.pane.empty());
        EXPECT_NEAR(std::stod(s.fields["d_"].get<std::string>()), r.best[0].wire_dia, 5e-5);
        EXPECT_NEAR(std::stod(s.fields["od_"].get<std::string>()), r.best[0].outside_dia, 5e-5);
        EXPECT_TRUE(s.messages.empty()) << s.messages.front();
    }
}

TEST(Optimiser, ProblemErrorsNameTheKey) {
    struct Case {
        const char* problem;
        const char* message;
    };
    const Case cases[] = {
        {R"({"case": {}, "objective": {"minimise": "price"}})",
         "key \"objective.minimise\": \"price\" is not weight, solid_height, stress_fraction, "
         "outside_dia or wire_length"},
        {R"({"case": {}, "limits": [{"output": "rate"}], "objective": {"minimise": "weight"}})",
         "key \"limits[0]\" needs \"min\" or \"max\""},
        {R"({"case": {}, "limits": [{"output": "colour", "max": 1}],
             "objective": {"minimise": "weight"}})",
         "key \"limits[0].output\": no output \"colour\""},
        {R"({"case": {}, "variables": {"coils": {"from": 2, "to": 10}},
             "objective": {"minimise": "weight"}})",
         "key \"variables.coils\": the coils can be free only for a compression spring with one "
         "load (with two loads they follow from the loads)"},
        {R"({"case": {}, "variables": {"d": {"from": 0.7, "to": 0.8}},
             "objective": {"minimise": "weight"}})",
         "key \"variables.d\": no stock size lies in the range"},
        {R"({"case": {}})", "key \"objective\" is missing"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.problem);
        try {
            problem_of(c.problem);
            ADD_FAILURE() << "accepted";
        } catch (const CaseError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

}  // namespace
}  // namespace hx::cli

namespace hx::storage {
namespace {

TEST(SpringCatalogue, BadRowsAreNamedByRowAndGoodRowsLoad) {
    const SpringCatalogue c = read_spring_catalogue(
        "# our own\n"
        "part_number,type,d,od,l0,coils,ends,grade,units\n"
        "C1,compression,0.041,0.45,1.25,4,closed_ground,2,in\n"
        "C2,compression,0.041,0.45,1.25\n"
        "C3,compression,0.04x,0.45,1.25,4,closed_ground,2,in\n"
        "C4,compression,0.041,0.45,1.25,4,closed_ground,2,furlong\n"
        "C1,compression,0.047,0.5,1.5,6,closed_ground,2,in\n"
        "C5,compression,0.05,0.08,1.5,6,closed_ground,2,in\n"
        "C6,coil,0.05,0.8,1.5,6,closed_ground,2,in\n"
        "\"C,7\",compression,1.2,12,30,5,closed_squared,Music Wire,mm\n"
        "T1,torsion,0.055,0.6,90,5,,1,in\n");
    std::vector<std::string> problems;
    for (const CatalogueProblem& p : c.problems) problems.push_back(p.text());
    EXPECT_EQ(problems, (std::vector<std::string>{
                            "row 4: missing column \"coils\"",
                            "row 5: bad number \"0.04x\" in column \"d\"",
                            "row 6: unknown units \"furlong\" (in or mm)",
                            "row 7: duplicate part number \"C1\"",
                            "row 8: od must be more than twice d",
                            "row 9: type \"coil\" is not compression, extension or torsion",
                        }));
    ASSERT_EQ(c.springs.size(), 3u);
    EXPECT_EQ(c.springs[0].part_number, "C1");
    EXPECT_EQ(c.springs[0].line, 3);
    EXPECT_DOUBLE_EQ(c.springs[0].wire_dia, 0.041);
    EXPECT_EQ(c.springs[1].part_number, "C,7");
    EXPECT_DOUBLE_EQ(c.springs[1].outside_dia, 12 / 25.4);
    EXPECT_EQ(c.springs[1].ends, core::EndType::closed_squared);
    EXPECT_EQ(c.springs[1].grade, "Music Wire");
    // A torsion spring's l0 is its free angle.
    EXPECT_DOUBLE_EQ(c.springs[2].free_length, 90);
}

TEST(SpringCatalogue, AHeaderWithoutAColumnLoadsNothing) {
    const SpringCatalogue c = read_spring_catalogue(
        "part_number,type,d,od,l0,coils,ends,units\n"
        "C1,compression,0.041,0.45,1.25,4,closed_ground,in\n");
    ASSERT_EQ(c.problems.size(), 1u);
    EXPECT_EQ(c.problems[0].text(), "row 1: missing column \"grade\"");
    EXPECT_TRUE(c.springs.empty());
}

}  // namespace
}  // namespace hx::storage
