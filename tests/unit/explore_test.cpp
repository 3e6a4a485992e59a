// The explorer through the control layer and the CLI: its grid against the
// summary of the same design, its tables against the spring formulas worked
// by hand, and the window's operations on a session.

#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>

#include "cli/explore_case.h"
#include "cli/summary_case.h"
#include "control/controller.h"
#include "control/entryw.h"
#include "control/explore.h"
#include "core/number_format.h"
#include "storage/settings.h"
#include "wire_session.h"

namespace hx::cli {
namespace {

using nlohmann::json;

const json compression_case = json::object();  // the default part

const json extension_case = json::parse(R"({
  "type": "extension",
  "fields": {"d_": ".072", "od_": ".872", "f1_": "5", "lh1_": "2", "f2_": "10", "lh2_": "2.5",
             "lt1_": ".5", "lt2_": "1"},
  "options": {"d_c": 0, "looptyp": 1, "loads": 1}
})");

const json torsion_case = json::parse(R"({
  "type": "torsion",
  "options": {"loads": 0},
  "fields": {"d_": ".072", "od_": ".872", "fl_": "0", "f1_": "2", "lh1_": "90", "lt1_": ".2",
             "LL1_": "1", "LL2_": "1", "shaft": ""}
})");

ExploreTable table_of(const json& c, const std::string& wires, const std::string& ods) {
    return run_explore_case(c, core::Design{}, storage::Settings{}, {wires, ods});
}

const engine::ExplorePoint& point_of(const ExploreTable& t, double wire, double od) {
    for (const engine::ExplorePoint& p : t.grid.points) {
        if (std::fabs(p.wire_dia - wire) < 1e-12 && std::fabs(p.outside_dia - od) < 1e-12) return p;
    }
    throw std::runtime_error("no such point");
}

// The hand-worked figures: C = D/d with D = OD - d;
// compression and extension: K = (4C - 1)/(4C - 4) + 0.615/C, k = dP/dL,
//   Na = G d^4 / (8 D^3 k) with G = 11 500 000 psi (hard drawn),
//   S = K P D / (0.393 d^3) at the larger load;
// torsion: K = exp(0.0230894 + 1.627775 / C^1.5), k = M / angle (lb-in/deg),
//   Na = 7936 d^4 / (D k) - (L1 + L2) / (3 pi D),  S = K 32 M / (pi d^3).
struct HandCase {
    const char* name;
    const json* design;
    const char *wires, *ods;
    double wire, od;
    double active_coils, rate, stress;
    engine::FailedRule rule;
};

// clang-format off
const HandCase hand_cases[] = {
    // k = 11 / 0.345 = 31.884. D = 0.537, C = 8.524, K = 1.17183:
    // Na = 11.5e6 x 1.5753e-5 / (8 x 0.15486 x 31.884) = 4.5864;
    // S = 1.17183 x 18.5 x 0.537 / (0.393 x 2.5005e-4) = 118 467 psi, within
    // the limit of 141 192 psi; but pressed solid (Ls = 0.415 in) it takes
    // 31.884 x (L0 - Ls) lb and 166 459 psi: it sets at solid.
    {"compression 0.063 x 0.6", &compression_case, "0.063:0.08", "0.6:1:5",
     0.063, 0.6, 4.586418, 31.884058, 118467.18, engine::FailedRule::sets_at_solid},
    // D = 0.92, C = 11.5, K = 1.12491: Na = 11.5e6 x 4.096e-5 / (8 x 0.77869 x 31.884) = 2.3715;
    // S = 1.12491 x 18.5 x 0.92 / (0.393 x 5.12e-4) = 95 151 psi; at solid
    // 144 393 psi, above the limit of 136 125 psi.
    {"compression 0.08 x 1.0", &compression_case, "0.063:0.08", "0.6:1:5",
     0.08, 1.0, 2.371542, 31.884058, 95151.05, engine::FailedRule::sets_at_solid},
    // k = 5 / 0.5 = 10. D = 0.55, C = 11, K = 1.13091:
    // Na = 11.5e6 x 6.25e-6 / (8 x 0.166375 x 10) = 5.4001;
    // S = 1.13091 x 10 x 0.55 / (0.393 x 1.25e-4) = 126 616 psi, just under
    // the limit of 0.05 in wire.
    {"extension 0.05 x 0.6", &extension_case, "0.05:0.1:3", "0.6:1.2:4",
     0.05, 0.6, 5.400075, 10, 126615.78, engine::FailedRule::none},
    // D = 0.925, C = 12.33, K = 1.11604: Na = 11.5e6 x 3.1641e-5 / (8 x 0.79145 x 10) = 5.7468;
    // S = 1.11604 x 10 x 0.925 / (0.393 x 4.2188e-4) = 62 265 psi.
    {"extension 0.075 x 1.0", &extension_case, "0.05:0.1:3", "0.6:1.2:4",
     0.075, 1.0, 5.746822, 10, 62265.24, engine::FailedRule::none},
    // The stress of a torsion spring is the checks' bending stress at the
    // inner fibre, q 32 M / (pi d^3) with q = (w + 0.07) / (w - 0.75).
    // k = 2 / 90 = 0.022222. D = 0.8, w = 11.11, q = 1.07914:
    // Na = 7936 x 2.6874e-5 / (0.8 x 0.022222) - 2 / (3 pi 0.8) = 11.9965 - 0.2653 = 11.7312;
    // S = 1.07914 x 32 x 2 / (pi x 3.7325e-4) = 58 899 psi.
    {"torsion 0.072 x 0.872", &torsion_case, "0.072:0.0725:2", "0.872:1.2:3",
     0.072, 0.872, 11.731231, 0.0222222, 58899.45, engine::FailedRule::none},
    // D = 0.545, w = 9.909, q = 1.08953:
    // Na = 7936 x 9.1506e-6 / (0.545 x 0.022222) - 2 / (3 pi 0.545) = 5.9962 - 0.3894 = 5.6067;
    // S = 1.08953 x 64 / (pi x 1.66375e-4) = 133 408 psi.
    {"torsion 0.055 x 0.6", &torsion_case, "0.055:0.09", "0.6:1.2:4",
     0.055, 0.6, 5.606724, 0.0222222, 133407.62, engine::FailedRule::none},
};
// clang-format on

TEST(ExploreCli, TablesAgainstTheFormulasWorkedByHand) {
    for (const HandCase& c : hand_cases) {
        SCOPED_TRACE(c.name);
        const ExploreTable t = table_of(*c.design, c.wires, c.ods);
        const engine::ExplorePoint& p = point_of(t, c.wire, c.od);
        EXPECT_NEAR(p.active_coils, c.active_coils, 1e-6);
        EXPECT_NEAR(p.rate, c.rate, 1e-6);
        EXPECT_NEAR(p.stress, c.stress, 0.01);
        EXPECT_EQ(p.rule, c.rule) << engine::failed_rule_text(p.rule);
    }
}

TEST(ExploreCli, StockRangeAndCsv) {
    // 0.063 to 0.08 in: the gauge sizes 0.063, 0.067, 0.071, 0.075, 0.080.
    const ExploreTable t = table_of(compression_case, "0.063:0.08", "0.6:1:5");
    EXPECT_EQ(t.grid.wire_dias, (std::vector<double>{0.063, 0.067, 0.071, 0.075, 0.08}));
    EXPECT_EQ(t.grid.points.size(), 25u);
    const std::string csv = explore_csv(t);
    EXPECT_EQ(csv.substr(0, csv.find('\n')),
              "d,od,feasible,rule,active_coils,rate,stress,allowable,stress_fraction,solid_height,"
              "life,solid_stress");
    EXPECT_EQ(csv.find("nan"), std::string::npos);
    EXPECT_EQ(csv.find("inf"), std::string::npos);
    // The default grid: stock sizes from half to twice 0.072 in (0.036 to
    // 0.144 in), 40 outside diameters from 0.436 to 1.744 in.
    const ExploreTable defaults = table_of(compression_case, "", "");
    EXPECT_EQ(defaults.grid.wire_dias.front(), 0.037);
    EXPECT_EQ(defaults.grid.wire_dias.back(), 0.138);
    EXPECT_EQ(defaults.grid.outside_dias.front(), 0.436);
    EXPECT_EQ(defaults.grid.outside_dias.back(), 1.744);
    EXPECT_EQ(defaults.grid.outside_dias.size(), 40u);
}

// The stress at solid of a compression spring comes last in both tables, in
// the case's stress unit as "stress" is; the other types have none.
TEST(ExploreCli, TheStressAtSolidComesLast) {
    json metric = compression_case;
    metric["units"] = "metric";
    struct Case {
        const char* name;
        const json* design;
        double stress_out;  // the case's unit per psi
        bool has_solid;
    };
    const Case cases[] = {
        {"compression", &compression_case, 1, true},
        {"compression, metric", &metric, core::mpa_per_psi, true},
        {"extension", &extension_case, 1, false},
        {"torsion", &torsion_case, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExploreTable t = table_of(*c.design, "", "");
        const nlohmann::ordered_json rows = explore_json(t)["points"];
        const std::string csv = explore_csv(t);
        ASSERT_EQ(rows.size(), t.grid.points.size());
        std::size_t line_start = csv.find('\n') + 1;
        int with_solid = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            const engine::ExplorePoint& p = t.grid.points[i];
            const std::size_t line_end = csv.find('\n', line_start);
            const std::string line = csv.substr(line_start, line_end - line_start);
            line_start = line_end + 1;
            const std::string last = line.substr(line.rfind(',') + 1);
            EXPECT_EQ(rows[i].back(), rows[i]["solid_stress"]);
            if (!p.solid_stress) {
                EXPECT_TRUE(rows[i]["solid_stress"].is_null());
                EXPECT_EQ(last, "");
                continue;
            }
            ++with_solid;
            const double shown = *p.solid_stress * c.stress_out;
            EXPECT_NEAR(rows[i]["solid_stress"].get<double>(), shown, 1e-9 * std::fabs(shown));
            EXPECT_NEAR(std::stod(last), shown, 1e-9 * std::fabs(shown)) << line;
        }
        EXPECT_EQ(with_solid > 0, c.has_solid);
    }
}

// A point that cannot be computed has no life class in either table.
TEST(ExploreCli, PointsThatCannotBeComputedHaveNoLife) {
    const ExploreTable t = table_of(compression_case, "", "0.5:1e308:5");
    const nlohmann::ordered_json rows = explore_json(t)["points"];
    int not_computed = 0;
    for (const auto& row : rows) {
        if (row["rule"] != "cannot be computed") continue;
        ++not_computed;
        EXPECT_TRUE(row["life"].is_null()) << row.dump();
    }
    EXPECT_GT(not_computed, 0);
    // In the CSV such a row ends with an empty life column and no stress at
    // solid.
    const std::string csv = explore_csv(t);
    int empty_life = 0;
    for (std::size_t start = 0, end; (end = csv.find('\n', start)) != std::string::npos;
         start = end + 1) {
        const std::string line = csv.substr(start, end - start);
        if (line.find(",cannot be computed,") == std::string::npos) continue;
        EXPECT_TRUE(line.ends_with(",,")) << line;
        ++empty_life;
    }
    EXPECT_EQ(empty_life, not_computed);
}

TEST(ExploreCli, BadRangesAndRequestsAreRefused) {
    struct Case {
        const char *wires, *ods;
        json design;
        const char* message;
    };
    const Case cases[] = {
        {"0.05", "", compression_case, "--d-range must be A:B[:STEPS]"},
        {"0.05:0.1:3:4", "", compression_case, "--d-range must be A:B[:STEPS]"},
        {"", "0.5:1", compression_case, "--od-range must be A:B:STEPS"},
        {"0.1:0.05:3", "", compression_case,
         "Wire Dia.: two diameters above zero, the first the smaller, and 2 to 400 steps."},
        {"", "0.5:1:401", compression_case,
         "Outside Dia.: two diameters above zero, the first the smaller, and 2 to 400 steps."},
        {"", "0.5:x:4", compression_case,
         "Outside Dia.: two diameters above zero, the first the smaller, and 2 to 400 steps."},
        {"", "", json::parse(R"({"type": "conical"})"),
         "The explorer works on compression, extension and torsion springs."},
        // Steps asked for, but no diameter shows in the field's four decimals:
        // not a stock-series message.
        {"1e-320:1e-300:5", "", compression_case,
         "Wire Dia.: no diameter of the range shows in four decimals."},
        {"", "0.00001:0.00002:3", compression_case,
         "Outside Dia.: no diameter of the range shows in four decimals."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            table_of(c.design, c.wires, c.ods);
            ADD_FAILURE() << "not refused";
        } catch (const CaseError& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
    }
}

// The numbers the summary prints for a point's design, as a user would get
// them: the point's d and OD typed into the case, the summary run.
TEST(ExploreCli, GridPointsAreTheirSummaries) {
    struct Case {
        const char* name;
        const json* design;
    };
    const Case cases[] = {{"compression", &compression_case},
                          {"extension", &extension_case},
                          {"torsion", &torsion_case}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExploreTable t = table_of(*c.design, "", "0.5:1.4:4");
        const std::size_t n = t.grid.points.size();
        ASSERT_GT(n, 8u);
        int compared = 0;
        for (const std::size_t i : {std::size_t{0}, n / 3, n / 2, n - 1}) {
            const engine::ExplorePoint& p = t.grid.points[i];
            if (p.rule == engine::FailedRule::cannot_compute) continue;
            SCOPED_TRACE(std::to_string(p.wire_dia) + " x " + std::to_string(p.outside_dia));
            json typed = *c.design;
            typed["fields"]["d_"] = core::format_pattern(p.wire_dia, ".0###");
            typed["fields"]["od_"] = core::format_pattern(p.outside_dia, ".0###");
            const SummaryResult summary = run_summary_case(typed, core::Design{}, {});
            std::string pane;
            for (const std::string& line : summary.pane) pane += line + '\n';
            const bool torsion = c.design == &torsion_case;
            // As the summary prints them: coils and stress to three decimals
            // (torsion: coils to two; torsion and extension: stress whole),
            // the limit whole.
            const bool extension = c.design == &extension_case;
            const std::string coils =
                torsion ? core::format_fixed(p.active_coils, 2) + "  Active Coils"
                        : "Active Coils  " + core::format_fixed(p.active_coils, 3);
            EXPECT_NE(pane.find(coils), std::string::npos) << coils << '\n' << pane;
            // A torsion spring's stress is the checks' corrected bending
            // stress, not the summary's (static_verdict_test compares it).
            const std::string stress = extension ? core::format_fixed(p.stress, 0) + " PSI (K)"
                                                 : core::format_fixed(p.stress, 3) + " PSI (K)";
            if (!torsion) {
                EXPECT_NE(pane.find(stress), std::string::npos) << stress << '\n' << pane;
            }
            const std::string limit = "Limit PSI  " + core::format_fixed(p.allowable, 0);
            EXPECT_NE(pane.find(limit), std::string::npos) << limit << '\n' << pane;
            if (p.solid_height) {
                const std::string solid = "Solid Height " + core::format_fixed(*p.solid_height, 3);
                EXPECT_NE(pane.find(solid), std::string::npos) << solid << '\n' << pane;
            }
            ++compared;
        }
        EXPECT_GE(compared, 3);
    }
}

// A case that names a grade is judged by it, as the window judges it with
// that grade chosen: phosphor bronze B159 (over 0.0625 to 0.125 in: 130
// ksi, x 0.35 = 45 500 psi) does not carry the 118 467 psi the legacy material
// carries at 0.063 x 0.6 in.
TEST(ExploreCli, ACaseThatNamesAGrade) {
    const storage::MaterialLibrary library =
        storage::load_material_library(HELIVEX_MATERIALS_DIR, std::nullopt);
    json graded = compression_case;
    graded["grade"] = "ASTM B159";
    const ExploreTable t = run_explore_case(graded, core::Design{}, storage::Settings{},
                                            {"0.063:0.08", "0.6:1:5"}, &library);
    const engine::ExplorePoint& p = point_of(t, 0.063, 0.6);
    EXPECT_EQ(p.rule, engine::FailedRule::stress);
    EXPECT_NEAR(p.allowable, 0.35 * 130000, 1e-6);
    EXPECT_NEAR(p.stress, 118467.18, 0.01);
    // The legacy material carries the load; it only sets at solid.
    EXPECT_EQ(point_of(table_of(compression_case, "0.063:0.08", "0.6:1:5"), 0.063, 0.6).rule,
              engine::FailedRule::sets_at_solid);

    graded["grade"] = "EN 10270-9 XX";
    try {
        run_explore_case(graded, core::Design{}, storage::Settings{}, {}, &library);
        ADD_FAILURE() << "an unknown grade was taken";
    } catch (const CaseError& e) {
        EXPECT_STREQ(e.what(), "key \"grade\": no grade \"EN 10270-9 XX\" in the material library");
    }
}

// The window's operations on a session.
class ExploreControl : public test::WireSessionTest {};

TEST_F(ExploreControl, ComputingTheBaseLeavesTheSessionAsItWas) {
    summary();
    type("d_", ".08");
    const core::Design design = s.design;
    const engine::Work work = s.work;
    engine::ExploreBase base;
    ASSERT_FALSE(control::explore_base(s, s.entryw, s.materials, base));
    // The base is the typed design; the session still holds the last summary's.
    EXPECT_EQ(base.request.fields.wire_dia, 0.08);
    EXPECT_EQ(s.design, design);
    EXPECT_EQ(s.work.mean_dia, work.mean_dia);
    EXPECT_EQ(s.work.working_stress, work.working_stress);
    EXPECT_EQ(s.work.stress_load, work.stress_load);
    // A field that does not read is the message Calc Summary would show.
    type("f1_", "x");
    const std::optional<control::InputProblem> problem =
        control::explore_base(s, s.entryw, s.materials, base);
    ASSERT_TRUE(problem);
    model::ExplorerModel m;
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    EXPECT_EQ(m.message, problem->message);
    EXPECT_TRUE(m.points.empty());
}

TEST_F(ExploreControl, AChosenPointOnAnInsideDiameterScreen) {
    control::click_Op_id(s);
    model::ExplorerModel m;
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    ASSERT_TRUE(m.message.empty()) << m.message;
    // The design marked is the one typed: the field's 0.872 in is now the
    // inside diameter, so the outside one is 0.872 + 2 x 0.072 in.
    EXPECT_EQ(s.entryw.od_.text, " .872");
    EXPECT_NEAR(m.current_od, 1.016, 1e-12);
    std::size_t chosen = m.points.size();
    for (std::size_t i = 0; i < m.points.size(); ++i)
        if (m.points[i].feasible && m.points[i].wire_dia != 0.072) chosen = i;
    ASSERT_LT(chosen, m.points.size());
    const engine::ExplorePoint p = m.points[chosen];
    control::choose_explorer_point(s, m, chosen);
    // The field holds the inside diameter, and the summary is of the point.
    EXPECT_EQ(s.entryw.od_.text, core::format_pattern(p.outside_dia - 2 * p.wire_dia, ".0###"));
    EXPECT_NEAR(s.design.outside_dia, p.outside_dia, 1e-12);
    EXPECT_NEAR(s.design.active_coils, p.active_coils, 1e-9);
    EXPECT_TRUE(s.entryw.P.visible);
}

TEST_F(ExploreControl, NearestStockSize) {
    struct Case {
        const char* typed;
        const char* material;  // the list line's name, empty: the default hard drawn
        const char* shown;
    };
    const Case cases[] = {
        {".0735", "", ".075"},
        {"2", "", ".625"},
        // Brass is drawn to the metric sizes: 1.8 mm is 0.070866 in.
        {".072", "Spring Brass 70-30 B134", ".0709"},
        // A text that does not read is left for the input check.
        {"abc", "", "abc"},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        for (std::size_t i = 0; i < s.entryw.wiretype.lines.size(); ++i) {
            const std::string& line = s.entryw.wiretype.lines[i].text;
            if (*c.material ? line.rfind(c.material, 0) == 0 : line.rfind("Hard Drawn MB", 0) == 0)
                s.entryw.wiretype.selected = static_cast<int>(i);
        }
        type("d_", c.typed);
        control::nearest_stock_wire(s, s.material_library, s.entryw);
        EXPECT_EQ(s.entryw.d_.text, c.shown);
    }
}

}  // namespace
}  // namespace hx::cli
