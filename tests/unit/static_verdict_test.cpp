// One verdict on a spring's static stress: the Checks window, the explorer
// and the optimiser judge the same design by the same figures, with a
// standard grade or with the legacy material alone.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "control/checks.h"
#include "control/explore.h"
#include "control/standard_grade.h"
#include "engine/explore.h"
#include "engine/optimise.h"
#include "storage/material_library.h"
#include "shipped_library.h"
#include "wire_session.h"

namespace hx::test {
namespace {

const storage::MaterialLibrary& library() { return shipped_library(); }

class StaticVerdict : public WireSessionTest {
  protected:
    void SetUp() override {
        WireSessionTest::SetUp();
        s.material_library = library();
    }
};

// The checks that judge a static stress: a failing one is the verdict.
std::optional<engine::Check> static_check(const std::vector<engine::Check>& checks,
                                          const char* name) {
    for (const engine::Check& c : checks)
        if (c.name == name) return c;
    return std::nullopt;
}

TEST_F(StaticVerdict, ChecksExplorerAndOptimiserAgree) {
    using control::ActionCode;
    using engine::FailedRule;
    struct Field {
        const char* name;
        const char* text;
    };
    struct Case {
        const char* name;
        ActionCode screen;
        const char* grade;  // empty: the legacy material alone
        std::vector<Field> fields;
        // The static check the Checks window shows (none: it has none for
        // the type) and the explorer's rule.
        const char* check;
        FailedRule rule;
    };
    const std::vector<Field> extension_loads = {{"f1_", "5"},    {"lh1_", "2"},  {"f2_", "10"},
                                                {"lh2_", "2.5"}, {"lt1_", ".5"}, {"lt2_", "1"}};
    const Case cases[] = {
        // The default part: working stress 135 834 psi within its Limit of
        // 138 360, but 179 883 psi at solid.
        {"default compression",
         ActionCode::compression_screen,
         "",
         {},
         "Stress at solid",
         FailedRule::sets_at_solid},
        // 0.08 in wire: 83 477 psi working, 111 190 at solid, both within.
        {"compression 0.08",
         ActionCode::compression_screen,
         "",
         {{"d_", ".08"}},
         "Stress at solid",
         FailedRule::none},
        // In EN 10270-1 SM (0.45 x 1740 N/mm2 = 113 565 psi) the 0.08 in
        // spring holds; in stainless 1.4310 (0.35 x 1650 = 83 759 psi) it
        // carries its load but sets at solid; in B159 it is overstressed.
        {"0.08 in SM",
         ActionCode::compression_screen,
         "EN 10270-1 SM",
         {{"d_", ".08"}},
         "Stress at solid",
         FailedRule::none},
        {"0.08 in 1.4310",
         ActionCode::compression_screen,
         "EN 10270-3 1.4310",
         {{"d_", ".08"}},
         "Stress at solid",
         FailedRule::sets_at_solid},
        {"0.08 in B159",
         ActionCode::compression_screen,
         "ASTM B159",
         {{"d_", ".08"}},
         "Stress at solid",
         FailedRule::stress},
        // The default torsion spring at 90 and 180 degrees: 591 461 psi at
        // the inner fibre of 0.072 in wire; 0.12 in wire takes 125 260 psi
        // against the limit of 135 788.
        {"torsion",
         ActionCode::torsion_screen,
         "",
         {{"lh1_", "90"}, {"lh2_", "180"}},
         "Bending stress",
         FailedRule::stress},
        {"torsion, 0.12 in wire",
         ActionCode::torsion_screen,
         "",
         {{"d_", ".12"}, {"lh1_", "90"}, {"lh2_", "180"}},
         "Bending stress",
         FailedRule::none},
        {"torsion FDSiCr",
         ActionCode::torsion_screen,
         "EN 10270-2 FDSiCr",
         {{"d_", ".12"}, {"lh1_", "90"}, {"lh2_", "180"}},
         "Bending stress",
         FailedRule::none},
        {"torsion B159",
         ActionCode::torsion_screen,
         "ASTM B159",
         {{"d_", ".12"}, {"lh1_", "90"}, {"lh2_", "180"}},
         "Bending stress",
         FailedRule::stress},
        // 5 lb at 2 in and 10 lb at 2.5 in.
        {"extension", ActionCode::extension_screen, "", extension_loads, nullptr, FailedRule::none},
        {"extension B159", ActionCode::extension_screen, "ASTM B159", extension_loads, nullptr,
         FailedRule::stress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.screen, false);
        if (c.screen == ActionCode::extension_screen) {
            s.entryw.d_c.selected = 0;  // solve for the active coils, not the wire
            s.entryw.loads.selected = 1;
        }
        for (const Field& f : c.fields) type(f.name, f.text);
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       c.grade);
        summary();
        ASSERT_TRUE(platform.messages.empty()) << platform.messages.front();

        engine::ExploreBase base;
        ASSERT_FALSE(control::explore_base(s, s.entryw, s.materials, base));
        base.grade = control::chosen_grade(s.material_library, s.standard_grade);
        const engine::ExplorePoint p =
            engine::explore_point(base, s.design.wire_dia, s.design.outside_dia);
        EXPECT_EQ(p.rule, c.rule) << engine::failed_rule_text(p.rule);
        const bool overstressed =
            p.rule == FailedRule::stress || p.rule == FailedRule::sets_at_solid;

        if (c.check) {
            const std::optional<engine::Check> check = static_check(
                control::current_checks(s, s.material_library, s.entryw, s.checks), c.check);
            ASSERT_TRUE(check && check->limit);
            // The same figures, not a second formula.
            EXPECT_EQ(p.allowable, *check->limit);
            if (c.screen == ActionCode::torsion_screen) {
                EXPECT_EQ(p.stress, check->value);
                EXPECT_EQ(p.rule == FailedRule::stress, check->verdict == engine::Verdict::fail);
            } else {
                ASSERT_TRUE(p.solid_stress);
                EXPECT_EQ(*p.solid_stress, check->value);
                // Overstressed at its load it fails first on that rule.
                EXPECT_EQ(p.rule == FailedRule::sets_at_solid || p.rule == FailedRule::stress,
                          check->verdict == engine::Verdict::fail);
                // The window names what the explorer's rule says.
                if (p.rule == FailedRule::sets_at_solid) {
                    EXPECT_EQ(check->finding, "Sets at solid");
                }
            }
        } else {
            EXPECT_FALSE(p.solid_stress);
        }

        // The optimiser, held to its limit stress, takes the design exactly
        // when the explorer finds it within the limits.
        engine::OptimiseProblem problem;
        problem.base = base;
        problem.limits = {{engine::LimitKind::stress_fraction, std::nullopt, 1.0, 0}};
        const engine::Candidate candidate = engine::evaluate_candidate(
            problem, s.design.wire_dia, s.design.outside_dia, std::nullopt, std::nullopt);
        ASSERT_TRUE(candidate.computed);
        EXPECT_EQ(candidate.violations.front() > 0, overstressed)
            << "stress fraction " << candidate.stress_fraction;
        const double largest =
            p.solid_stress ? std::max(p.stress, *p.solid_stress) / p.allowable : p.stress_fraction;
        EXPECT_DOUBLE_EQ(candidate.stress_fraction, largest);
    }
}

}  // namespace
}  // namespace hx::test
