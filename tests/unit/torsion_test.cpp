/*
 * Drives the torsion screen through a wire session and checks the figures from engine/torsion.h.
 * The checks cover the summary's design figures, its printed lines and its notes and messages,
 * plus two tolerance helpers called directly. Each test starts from the worked example entered in
 * SetUp and changes fields before calling summary.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/torsion.h"
#include "wire_session.h"

namespace hx::engine {
namespace {

// The torsion spring of the worked example: d = 0.072 in, OD = 0.872 in, one
// torque of 2 lb-in at 90 degrees from a free angle of 0.
class TorsionTest : public test::WireSessionTest {
protected:
    void SetUp() override { example(core::units_english); }
    // The metric entries are the English ones scaled: 0.072 in × 25.4 = 1.8288 mm, and 2 lb-in is
    // 225.96 N-mm. The angles stay unchanged.
    void example(int16_t units) {
        start(control::ActionCode::torsion_screen, false, units);
        // Zero selects one load; TwoLoadsTakeTheRateFromTheTorquesAlone switches to 1 for a second
        // torque.
        s.entryw.loads.selected = 0;
        const bool metric = units == core::units_metric;
        type("d_", metric ? "1.8288" : ".072");
        type("od_", metric ? "22.1488" : ".872");
        type("fl_", "0");
        type("f1_", metric ? "225.96" : "2");
        type("lh1_", "90");
        type("lt1_", metric ? "22.596" : ".2");
    }
};

TEST_F(TorsionTest, WorkedExample) {
    summary();
    EXPECT_NEAR(s.work.wahl_factor, 1.07, 0.005);
    // With one load the rate is the torque over its angle from a free angle of 0, which is 2 lb-in
    // / 90 degrees.
    EXPECT_DOUBLE_EQ(s.design.rate, 2.0 / 90);
    EXPECT_NEAR(s.design.active_coils, 12.0, 0.05);
    EXPECT_EQ(line_starting("Need  "), "   Need  12.00  Active Coils       Inside Dia =  0.713 ");

    // The arms add (1 + 1) / (3π·0.8) ≈ 0.265 coil of wind-up. The mean diameter is 0.872 − 0.072
    // = 0.8, so the count drops from about 12.0 to 11.7.
    type("LL1_", "1");
    type("LL2_", "1");
    summary();
    EXPECT_NEAR(s.design.active_coils, 11.7, 0.05);
    EXPECT_NEAR(s.design.active_coils, 7936 * std::pow(0.072, 4) / (0.8 * 2.0 / 90) - 2 / (3 * 3.141592654 * 0.8),
                1e-9);
}

TEST_F(TorsionTest, ArmsLongerThanTheBodyGiveNegativeCoils) {
    type("LL1_", "100");
    summary();
    EXPECT_LT(s.design.active_coils, 0);
    // The angle tolerance takes the magnitude of the negative coil count, so it stays finite.
    EXPECT_NEAR(s.work.fl_tol, torsion_angle_tolerance(s.work.spring_index, -s.design.active_coils), 1e-12);
    EXPECT_TRUE(std::isfinite(s.work.fl_tol));
}

TEST_F(TorsionTest, TwoLoadsTakeTheRateFromTheTorquesAlone) {
    s.entryw.loads.selected = 1;
    type("f2_", "5");
    type("lh2_", "180");
    type("fl_", "10");
    summary();
    // Rate = (5 − 2) / (180 − 90) = 3/90. The deflection of 170 is 180 less the free angle of 10,
    // and the calculated free angle is 90 − 2/(3/90) = 30.
    EXPECT_DOUBLE_EQ(s.design.rate, 3.0 / 90);
    EXPECT_DOUBLE_EQ(s.work.max_defl_angle, 170);
    EXPECT_NEAR(s.design.free_length_calc, std::fabs(90 - 2 / (3.0 / 90)), 1e-12);  // from load 1
    EXPECT_EQ(s.work.max_load, 5);
}

TEST_F(TorsionTest, MetricTorquesAndAnglesStayInDegrees) {
    example(core::units_metric);
    type("fl_", "90");
    type("lh1_", "180");
    summary();
    EXPECT_DOUBLE_EQ(s.design.free_length, 90);  // not a length: never converted
    // Metric torques are held as lb-in, since 225.96 N-mm reads back as 2. The printed rate is
    // 225.96 / 90 ≈ 2.5 N-mm, or 0.0025 N-m, which shows as 0.003.
    EXPECT_NEAR(s.design.load_1, 2, 1e-12);
    const std::string rate_mm = line_starting("Rate/Degree N-mm");
    const std::string rate_m = line_starting("Rate/Deg N-m");
    EXPECT_EQ(rate_mm.substr(0, 23), "   Rate/Degree N-mm 2.5");
    EXPECT_EQ(rate_m.substr(0, 22), "   Rate/Deg N-m 0.003 ");
    EXPECT_EQ(s.entryw.lh1_.text, "180");
}

TEST_F(TorsionTest, ShaftConflictAndTheOneLoadCheck) {
    struct Case {
        std::string shaft;
        bool conflict;
    };
    // The inside diameter is 0.713, so only the 0.75 shaft conflicts. An empty or zero shaft is no
    // shaft.
    for (const Case& c : {Case{"", false}, Case{"0", false}, Case{".5", false}, Case{".75", true}}) {
        SCOPED_TRACE(c.shaft);
        type("shaft", c.shaft);
        summary();
        EXPECT_EQ(has_note("* ID/Shaft Conflict *"), c.conflict);
    }
    EXPECT_TRUE(platform.messages.empty());
    // A free angle of 100 passes the load angle of 90.
    type("fl_", "100");
    summary();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"* Free Angle > Load Angle *"});
}

TEST(TorsionTolerance, NormalAngleCurve) {
    EXPECT_NEAR(torsion_angle_tolerance(10, 10), 24.4, 0.05);
    // The spring index 11.111… is 0.8 / 0.072, taken from the worked example.
    EXPECT_NEAR(torsion_wahl_factor(11.111111111111112), 1.0693, 0.0001);
}

}  // namespace
}  // namespace hx::engine
