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
#include "storage/material_library.h"
#include "wire_session.h"

namespace hx::test {
namespace {

const storage::MaterialLibrary& library() {
    static const storage::MaterialLibrary lib =
        storage::load_material_library(HELIVEX_MATERIALS_DIR, std::nullopt);
    return lib;
}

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
        control::choose_standard_grade(s, "EN 10270-3 1.4310");
        EXPECT_EQ(s.standard_grade, "EN 10270-3 1.4310");
        EXPECT_EQ(file_text(dir / control::standard_grade_file), "EN 10270-3 1.4310\n");
    }
    {
        control::Session s(platform, dir);
        s.material_library = library();
        control::restore_standard_grade(s);
        EXPECT_EQ(s.standard_grade, "EN 10270-3 1.4310");
        ASSERT_NE(control::chosen_grade(s), nullptr);
        // A key the library does not hold chooses none.
        control::choose_standard_grade(s, "EN 10270-3 9.9999");
        EXPECT_EQ(s.standard_grade, "");
        EXPECT_EQ(file_text(dir / control::standard_grade_file), "\n");
    }
    {
        // A grade the library no longer holds (a user's grade whose file
        // went bad) is not chosen after a restart.
        std::ofstream(dir / control::standard_grade_file) << "Mine W1\n";
        control::Session s(platform, dir);
        s.material_library = library();
        control::restore_standard_grade(s);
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
        // ASTM grades take the gauge sizes in inch.
        {"ASTM A228", core::units_english, ".0735", ".075"},
        // Without a grade, the legacy material's series as before.
        {"", core::units_english, ".0735", ".075"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.grade) + " " + c.typed);
        start(control::ActionCode::compression_screen, false, c.units);
        control::choose_standard_grade(s, c.grade);
        type("d_", c.typed);
        control::nearest_stock_wire(s);
        EXPECT_EQ(s.entryw.d_.text, c.shown);
    }
}

TEST_F(StandardGradeScreen, AWireOutsideTheGradesRangeIsMarked) {
    // The default wire, 0.072 in = 1.83 mm, is beyond EN 10270-1 SH's
    // public rows (to 0.45 mm), inside SM's (0.3 to 20 mm).
    control::choose_standard_grade(s, "EN 10270-1 SH");
    summary();
    control::refresh_checks(s);
    EXPECT_EQ(s.checks.grade,
              "Standard material: EN 10270-1 SH, row d = 0.45 mm: Rm 2510-2780 N/mm2, outside "
              "0.3-0.45 mm");
    model::ExplorerModel m;
    control::open_explorer(s, m);
    EXPECT_EQ(m.series_name, "EN 10270-1 SH stock sizes");
    ASSERT_FALSE(m.points.empty());
    EXPECT_NE(control::explorer_point_text(m, m.points.front()).find(", OD "), std::string::npos);
    EXPECT_NE(control::explorer_point_text(m, m.points.front())
                  .find(": outside the sizes of EN 10270-1 SH, "),
              std::string::npos);

    control::choose_standard_grade(s, "EN 10270-1 SM");
    EXPECT_EQ(s.checks.grade,
              "Standard material: EN 10270-1 SM, row d = 1.9 mm: Rm 1770-1990 N/mm2");
    control::open_explorer(s, m);
    // The grid's wires are the EN sizes from half to twice the wire.
    ASSERT_FALSE(m.wire_dias.empty());
    // Half of 0.072 in is 0.914 mm: the first EN size above it is 0.95 mm.
    EXPECT_NEAR(m.wire_dias.front() * 25.4, 0.95, 1e-3);
    for (const engine::ExplorePoint& p : m.points)
        EXPECT_EQ(control::explorer_point_text(m, p).find("outside the sizes"), std::string::npos);
}

TEST_F(StandardGradeScreen, TheChecksUseTheGradesStrength) {
    summary();
    const std::vector<engine::Check> legacy = control::current_checks(s);
    control::choose_standard_grade(s, "EN 10270-1 SM");
    const std::vector<engine::Check> graded = control::current_checks(s);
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
    control::choose_standard_grade(s, "ASTM A228");
    bool judged = false;
    for (const engine::Check& c : control::current_checks(s)) {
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

}  // namespace
}  // namespace hx::test
