// The standard grade chosen beside the legacy material: kept in its side
// file across sessions, its stock sizes for "Nearest Stock Size" and the
// explorer, a wire outside its range marked, and the checks pane naming it.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "control/checks.h"
#include "control/explore.h"
#include "control/standard_grade.h"
#include "engine/grade_limit.h"
#include "storage/material_library.h"
#include "shipped_library.h"
#include "wire_session.h"

namespace hx::test {
namespace {

const storage::MaterialLibrary& library() { return shipped_library(); }

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(StandardGrade, KeptInItsSideFileAcrossSessions) {
    const auto dir = std::filesystem::temp_directory_path() / "helivex-grade-test";
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    FakePlatform platform;
    {
        control::Session s(platform, dir);
        s.material_library = library();
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       "EN 10270-3 1.4310");
        EXPECT_EQ(s.standard_grade, "EN 10270-3 1.4310");
        EXPECT_EQ(file_text(dir / control::standard_grade_file), "EN 10270-3 1.4310\n");
    }
    {
        control::Session s(platform, dir);
        s.material_library = library();
        control::restore_standard_grade(s, s.material_library);
        EXPECT_EQ(s.standard_grade, "EN 10270-3 1.4310");
        ASSERT_NE(control::chosen_grade(s.material_library, s.standard_grade), nullptr);
        // A key the library does not hold chooses none.
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       "EN 10270-3 9.9999");
        EXPECT_EQ(s.standard_grade, "");
        EXPECT_EQ(file_text(dir / control::standard_grade_file), "\n");
    }
    {
        // A grade the library no longer holds (a user's grade whose file
        // went bad) is not chosen after a restart.
        std::ofstream(dir / control::standard_grade_file) << "Mine W1\n";
        control::Session s(platform, dir);
        s.material_library = library();
        control::restore_standard_grade(s, s.material_library);
        EXPECT_EQ(s.standard_grade, "");
    }
    EXPECT_TRUE(platform.messages.empty());
    std::filesystem::remove_all(dir);
}

class StandardGradeScreen : public WireSessionTest {
  protected:
    void SetUp() override {
        WireSessionTest::SetUp();
        s.material_library = library();
    }
};

TEST_F(StandardGradeScreen, NearestStockSizeOfTheGradesStandard) {
    struct Case {
        const char* grade;  // empty: none, the legacy series
        int16_t units;
        const char* typed;
        const char* shown;
    };
    const Case cases[] = {
        // 0.0735 in = 1.867 mm: the EN series' 1.9 mm, shown in inch.
        {"EN 10270-1 SM", core::units_english, ".0735", ".0748"},
        {"EN 10270-1 SM", core::units_metric, "1.87", "1.9"},
        // The EN sizes go on to the grade's largest, 20 mm.
        {"EN 10270-1 SM", core::units_metric, "18.3", "18.0"},
        {"EN 10270-1 SM", core::units_metric, "25", "20.0"},
        // ASTM grades take the gauge sizes in inch.
        {"ASTM A228", core::units_english, ".0735", ".075"},
        // Without a grade, the legacy material's series as before.
        {"", core::units_english, ".0735", ".075"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.typed);
        start(control::ActionCode::compression_screen, false, c.units);
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       c.grade);
        type("d_", c.typed);
        control::nearest_stock_wire(s, s.material_library, s.entryw);
        EXPECT_EQ(s.entryw.d_.text, c.shown);
    }
}

TEST_F(StandardGradeScreen, AWireOutsideTheGradesRangeIsMarked) {
    // The default wire, 0.072 in = 1.83 mm, is beyond EN 10270-2 TDSiCr's
    // public rows (0.5 to 0.7 mm), inside SM's (0.3 to 20 mm).
    control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                   "EN 10270-2 TDSiCr");
    summary();
    control::refresh_checks(s, s.material_library, s.entryw, s.checks);
    EXPECT_EQ(s.checks.grade,
              "Standard material: EN 10270-2 TDSiCr, row d = 0.7 mm: Rm 2080-2230 N/mm2, outside "
              "0.5-0.7 mm");
    model::ExplorerModel m;
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    EXPECT_EQ(m.series_name, "EN 10270-2 TDSiCr stock sizes");
    ASSERT_FALSE(m.points.empty());
    EXPECT_NE(control::explorer_point_text(m, m.points.front()).find(", OD "), std::string::npos);
    EXPECT_NE(control::explorer_point_text(m, m.points.front())
                  .find(": outside the sizes of EN 10270-2 TDSiCr, "),
              std::string::npos);

    control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                   "EN 10270-1 SM");
    EXPECT_EQ(s.checks.grade,
              "Standard material: EN 10270-1 SM, row d = 1.9 mm: Rm 1770-1990 N/mm2");
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    // The grid's wires are the EN sizes from half to twice the wire.
    ASSERT_FALSE(m.wire_dias.empty());
    // Half of 0.072 in is 0.914 mm: the first EN size above it is 0.95 mm.
    EXPECT_NEAR(m.wire_dias.front() * 25.4, 0.95, 1e-3);
    for (const engine::ExplorePoint& p : m.points)
        EXPECT_EQ(control::explorer_point_text(m, p).find("outside the sizes"), std::string::npos);
}

TEST_F(StandardGradeScreen, TheChecksUseTheGradesStrength) {
    summary();
    const std::vector<engine::Check> legacy =
        control::current_checks(s, s.material_library, s.entryw, s.checks);
    control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                   "EN 10270-1 SM");
    const std::vector<engine::Check> graded =
        control::current_checks(s, s.material_library, s.entryw, s.checks);
    ASSERT_EQ(legacy.size(), graded.size());
    for (std::size_t i = 0; i < legacy.size(); ++i) {
        SCOPED_TRACE(legacy[i].name);
        if (legacy[i].name == "Natural frequency") {
            // The grade's own G 81,500 N/mm2 and 7.85 kg/dm3: 678.82 Hz at Na 2.366
            // (checks_test.cpp), x 2.366 / 2.36643 = 678.69 Hz.
            EXPECT_NEAR(graded[i].value, 678.69, 0.01);
            EXPECT_EQ(graded[i].criterion, "G 11820576 psi, density 7.85 kg/dm3 (grade)");
            continue;
        }
        if (legacy[i].name == "Stress at solid") {
            // The same stress, against 0.45 Rm of cold-drawn wire at the
            // 1.9 mm row (1770 N/mm2) rather than the legacy Limit.
            EXPECT_EQ(graded[i].value, legacy[i].value);
            ASSERT_TRUE(graded[i].limit);
            EXPECT_NEAR(*graded[i].limit, 0.45 * 1770 * core::psi_per_n_per_mm2, 1e-6);
            EXPECT_EQ(graded[i].limit_name, "0.45 Rm");
            EXPECT_EQ(graded[i].criterion,
                      legacy[i].criterion + "; EN 10270-1 SM, row d = 1.9 mm: Rm 1770-1990 N/mm2");
            continue;
        }
        if (legacy[i].name != "Fatigue") {
            EXPECT_EQ(graded[i].criterion, legacy[i].criterion);
            EXPECT_EQ(graded[i].value, legacy[i].value);
            continue;
        }
        // Both hard drawn A227 and EN 10270-1 SM are judged by Zimmerli's
        // figures: the basis names the grade and its strength, and the
        // grade's Rm 1770 N/mm2 (256,717 psi) over the A227 relation's 230,800
        // psi raises Ssu and with it the permissible upper stress.
        EXPECT_EQ(graded[i].criterion.rfind("10^7 cycles, Zimmerli, not shot-peened, EN 10270-1 "
                                            "SM, Rm 1770 N/mm2; lower ",
                                            0),
                  0u)
            << graded[i].criterion;
        EXPECT_EQ(graded[i].limit, 1);
        EXPECT_EQ(legacy[i].limit, 1);
        EXPECT_GT(graded[i].value, legacy[i].value);
    }
    // Music wire A228 is: the check judges by the grade's strength.
    control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                   "ASTM A228");
    bool judged = false;
    for (const engine::Check& c :
         control::current_checks(s, s.material_library, s.entryw, s.checks)) {
        if (c.name != "Fatigue") continue;
        EXPECT_EQ(c.criterion.rfind("10^7 cycles, Associated Spring table, not shot-peened, ASTM "
                                    "A228, Rm ",
                                    0),
                  0u)
            << c.criterion;
        EXPECT_EQ(c.limit, 1);
        judged = true;
    }
    EXPECT_TRUE(judged);
}

// The explorer judges a point by the grade's strength at the point's own
// wire diameter and by the checks' own static limit: the spring on screen,
// summarised and checked, and the explorer's point at its diameters give
// the same limit, the same stress and the same verdict.
TEST_F(StandardGradeScreen, TheExplorerJudgesAPointAsTheChecksDo) {
    using control::ActionCode;
    struct Case {
        ActionCode screen;
        const char* wire;  // typed into the wire field
        const char* grade;
        const char* check;
    };
    const Case cases[] = {
        {ActionCode::compression_screen, ".08", "EN 10270-1 SM", "Stress at solid"},
        {ActionCode::compression_screen, ".072", "EN 10270-1 SM", "Stress at solid"},
        {ActionCode::compression_screen, ".08", "EN 10270-3 1.4310", "Stress at solid"},
        {ActionCode::torsion_screen, ".072", "EN 10270-2 FDSiCr", "Bending stress"},
        {ActionCode::torsion_screen, ".072", "ASTM B159", "Bending stress"},
    };
    int passes = 0, fails = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " at " + c.wire + ", " + c.check);
        start(c.screen, false);
        type("d_", c.wire);
        if (c.screen == ActionCode::torsion_screen) {
            type("lh1_", "90");
            type("lh2_", "180");
        }
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       c.grade);
        summary();
        ASSERT_TRUE(platform.messages.empty()) << platform.messages.front();
        std::optional<engine::Check> check;
        for (const engine::Check& k :
             control::current_checks(s, s.material_library, s.entryw, s.checks))
            if (k.name == c.check) check = k;
        ASSERT_TRUE(check && check->limit);
        engine::ExploreBase base;
        ASSERT_FALSE(control::explore_base(s, s.entryw, s.materials, base));
        base.grade = control::chosen_grade(s.material_library, s.standard_grade);
        const engine::ExplorePoint p =
            engine::explore_point(base, s.design.wire_dia, s.design.outside_dia);
        EXPECT_EQ(p.allowable, *check->limit);
        if (c.screen == ActionCode::torsion_screen) {
            EXPECT_EQ(p.stress, check->value);
        } else {
            ASSERT_TRUE(p.solid_stress);
            EXPECT_EQ(*p.solid_stress, check->value);
        }
        const bool failed = check->verdict == engine::Verdict::fail;
        // A compression spring that carries its load may still set at solid.
        EXPECT_EQ(
            p.rule == engine::FailedRule::stress || p.rule == engine::FailedRule::sets_at_solid,
            failed);
        EXPECT_EQ(p.feasible, !failed);
        (failed ? fails : passes)++;
    }
    // Both verdicts are compared, not only one.
    EXPECT_GT(passes, 0);
    EXPECT_GT(fails, 0);
}

// The spring of 0.08 in wire at 0.872 in OD (working stress 83 477 psi,
// stress at solid 111 190 psi) is feasible in the legacy material. In
// EN 10270-1 SM (2.03 mm: the 2.1 mm row, 1740 N/mm2, x 0.45 = 113 565 psi)
// it still is; in stainless 1.4310 (the 2.5 mm row, 1650 N/mm2, x 0.35 =
// 83 759 psi) it carries its working load but sets at solid; in phosphor
// bronze B159 (over 0.0625 to 0.125 in: 130 ksi, x 0.35 = 45 500 psi) it is
// overstressed at its load.
TEST_F(StandardGradeScreen, APointsVerdictFollowsTheGrade) {
    engine::ExploreBase base;
    ASSERT_FALSE(control::explore_base(s, s.entryw, s.materials, base));
    const engine::ExplorePoint legacy = engine::explore_point(base, 0.08, 0.872);
    EXPECT_TRUE(legacy.feasible);
    ASSERT_TRUE(legacy.solid_stress);
    EXPECT_NEAR(*legacy.solid_stress, 111189.52, 0.01);
    EXPECT_NEAR(legacy.stress, 83477.06, 0.01);

    struct Case {
        const char* grade;
        double allowable;  // psi
        engine::FailedRule rule;
    };
    const Case cases[] = {
        {"EN 10270-1 SM", 0.45 * 1740 * core::psi_per_n_per_mm2, engine::FailedRule::none},
        {"EN 10270-3 1.4310", 0.35 * 1650 * core::psi_per_n_per_mm2,
         engine::FailedRule::sets_at_solid},
        {"ASTM B159", 0.35 * 130000, engine::FailedRule::stress},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.grade);
        base.grade = library().find(c.grade);
        const engine::ExplorePoint p = engine::explore_point(base, 0.08, 0.872);
        EXPECT_NEAR(p.allowable, c.allowable, 1e-6);
        EXPECT_EQ(p.stress, legacy.stress);
        ASSERT_TRUE(p.solid_stress);
        EXPECT_NEAR(*p.solid_stress, 111189.52, 0.01);
        EXPECT_EQ(p.rule, c.rule) << engine::failed_rule_text(p.rule);
        EXPECT_EQ(p.feasible, c.rule == engine::FailedRule::none);
    }

    // The window says which stresses it judged: the working stress, then
    // the stress at solid, both against the grade's limit.
    control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                   "ASTM B159");
    model::ExplorerModel m;
    control::open_explorer(s, s.entryw, s.materials, s.material_library, m);
    ASSERT_FALSE(m.points.empty());
    const engine::ExplorePoint& first = m.points.front();
    ASSERT_NE(first.rule, engine::FailedRule::cannot_compute);
    // The grid's first wire, the 0.037 in gauge size: B159's 0.0625 in row,
    // 135 ksi x 0.35 = 47 250 psi; 420 378 / 47 250 = 890 %, 802 035 / 47 250
    // = 1697 %.
    EXPECT_EQ(control::explorer_point_text(m, first),
              "Wire 0.0370 in, OD 0.4360 in: stress above the allowable\n"
              "Active coils 1.33, Rate/Inch-Lbs 31.884\n"
              "Stress 420378 PSI (890 % of 47250 PSI)\n"
              "Stress at solid 802035 PSI (1697 %)\n"
              "Solid height 0.123 in\n"
              "High Stress");
}

// The grade's static limit by its kind of wire: the share of Rm a wire takes
// in torsion without setting, and 0.7 Rm in bending for a torsion spring.
TEST(GradeLimit, ShareByKindOfWire) {
    struct Case {
        const char* key;
        double share;
    };
    const Case cases[] = {
        {"EN 10270-1 SM", 0.45},
        {"EN 10270-1 DH", 0.45},
        {"ASTM A228", 0.45},
        {"EN 10270-2 VDSiCr", 0.50},
        {"ASTM A401", 0.50},
        {"ASTM A231", 0.50},
        {"EN 10270-3 1.4310", 0.35},
        {"ASTM A313 302", 0.35},
        {"ASTM B159", 0.35},
        // a user's grade of a kind not known: the lowest share
        {"Mine W1", 0.35},
        // a prefix of a known key is not that key
        {"EN 10270-10 X", 0.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(engine::static_shear_share(c.key), c.share);
    }
    engine::GradeStrength g;
    g.rm_min_psi = 200000;
    g.key = "EN 10270-1 SM";
    EXPECT_EQ(engine::grade_limit(core::SpringType::compression, g).psi, 0.45 * 200000);
    EXPECT_EQ(engine::grade_limit(core::SpringType::compression, g).name, "0.45 Rm");
    EXPECT_EQ(engine::grade_limit(core::SpringType::extension, g).name, "0.45 Rm");
    EXPECT_EQ(engine::grade_limit(core::SpringType::torsion, g).psi, 0.7 * 200000);
    EXPECT_EQ(engine::grade_limit(core::SpringType::torsion, g).name, "0.7 Rm");
}

}  // namespace
}  // namespace hx::test
