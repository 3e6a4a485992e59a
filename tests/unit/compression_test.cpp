#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/tolerance.h"
#include "wire_session.h"

namespace hx::engine {
namespace {

using test::WireSessionTest;

class CompressionTest : public WireSessionTest {
  protected:
    // d = 0.1 in, D = 1 in, hard-drawn wire: rate per coil 143.75 lb/in; a
    // typed rate of 143.75 / 8.5 gives Na = 8.5.
    void eight_and_a_half_coils() {
        type("d_", ".1");
        type("od_", "1.1");
        type("fl_", "2");
        control::click_L_R(s.entryw, 1);
        type("rate_", core::field_text(143.75 / 8.5));
    }
};

TEST_F(CompressionTest, SolidHeightByEndType) {
    struct Case {
        int eo;
        std::string non_act;
        double solid_height, total_coils;
        std::string line;
    };
    const Case cases[] = {
        {2, "", 1.05, 10.5, "   Solid Height 1.050   Closed & Ground Ends"},
        {1, "", 1.15, 10.5, "   Solid Height 1.150   Closed & Squared Ends"},
        {0, "", 0.95, 8.5, "   Solid Height 0.950   Plain & Open Ends"},
        {3, "1.5", 1.1, 10.0, "   Solid Height 1.100      1.5 Closed End Coils"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        eight_and_a_half_coils();
        control::click_eo(s.entryw, c.eo);
        type("non_act", c.non_act);
        summary();
        EXPECT_NEAR(s.design.active_coils, 8.5, 1e-9);
        EXPECT_NEAR(s.design.solid_height, c.solid_height, 1e-9);
        EXPECT_NEAR(s.work.total_coils, c.total_coils, 1e-9);
        EXPECT_EQ(line_starting("Solid Height"), c.line);
    }
}

TEST_F(CompressionTest, IndexNotesOutsideFourToSixteen) {
    struct Case {
        std::string d, od;
        double index;
        std::string flag;  // empty: no note
    };
    const Case cases[] = {
        {".25", "1.25", 4, ""},
        {".1", ".499", 3.99, "* Low *"},
        {".0625", "1.0625", 16, ""},
        {".1", "1.75", 16.5, "* High *"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        type("d_", c.d);
        type("od_", c.od);
        summary();
        EXPECT_NEAR(s.work.spring_index, c.index, 1e-9);
        EXPECT_EQ(has_note("* Index Ratio *"), !c.flag.empty());
        if (!c.flag.empty()) {
            EXPECT_TRUE(has_note(c.flag));
        }
    }
}

TEST_F(CompressionTest, OneLoadRateUsesTheFreeLength) {
    s.entryw.loads.selected = 0;
    type("fl_", "1.5");
    type("f1_", "10");
    type("lh1_", "1");
    summary();
    EXPECT_DOUBLE_EQ(s.design.rate, 20);  // 10 lb over 0.5 in
    EXPECT_EQ(line_starting("Free Length"),
              "   Free Length   1.500       Active Coils  3.773   Total 5.773 ");
    EXPECT_EQ(line_starting("Rate/Inch-Lbs"),
              "   Rate/Inch-Lbs 20.000       Index 11.1     Wahl (K) 1.13 ");
    EXPECT_TRUE(platform.messages.empty());

    // A load height above the free length would stretch a compression
    // spring: refused before anything is computed.
    type("lh1_", "1.6");
    summary();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"Load # 1 At Height of must be shorter than Free Length."});
    EXPECT_TRUE(pane().empty());
}

TEST_F(CompressionTest, TwoLoadsIgnoreTheTypedFreeLength) {
    type("fl_", "9");
    summary();
    EXPECT_NEAR(s.design.rate, 11 / 0.345, 1e-12);
    EXPECT_NEAR(s.design.free_length_calc, 7.5 / (11 / 0.345) + 0.995, 1e-12);
}

TEST_F(CompressionTest, EqualLoadHeightsKeepThePreviousRate) {
    summary();
    const double rate = s.design.rate;
    type("lh2_", ".995");  // same height as load 1: no rate can be taken
    summary();
    EXPECT_EQ(s.design.rate, rate);
    for (const std::string& line : pane()) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
}

TEST_F(CompressionTest, BucklingFollowsTheDeflectionNotTheSlenderness) {
    // One load of 1 lb at 0.5 in with a free length of 5 in on D = 0.8 in:
    // deflection 4.5 in, more than four mean diameters.
    s.entryw.loads.selected = 0;
    type("fl_", "5");
    type("f1_", "1");
    type("lh1_", ".5");
    summary();
    EXPECT_TRUE(has_note("* Spring May Buckle *"));
    type("lh1_", "1.9");  // 3.1 in: not above 3.2
    summary();
    EXPECT_FALSE(has_note("* Spring May Buckle *"));
}

TEST_F(CompressionTest, NaturalFrequencyOnlyBelowMaterialTen) {
    struct Case {
        int list_position;
        bool printed;
    };
    // Positions in the sorted list: 8 music wire (1), 11 spring brass (10), 14 stainless 316 (8).
    for (const Case c : {Case{8, true}, Case{11, false}, Case{14, true}}) {
        SCOPED_TRACE(c.list_position);
        s.entryw.wiretype.selected = c.list_position;
        summary();
        EXPECT_EQ(line_starting("Maximum Safe").find("Unloaded n'") != std::string::npos,
                  c.printed);
    }
}

TEST_F(CompressionTest, ArborFactorSwitchesAboveTheWireOf0124) {
    for (const auto& [wire, factor] :
         {std::pair{".124", 1.0}, std::pair{".1241", 1.067}, std::pair{".125", 1.067}}) {
        SCOPED_TRACE(wire);
        type("d_", wire);
        summary();
        EXPECT_EQ(s.work.arbor_factor, factor);
        EXPECT_NEAR(s.work.arbor_dia,
                    s.design.inside_dia / (0.0186 * s.work.spring_index + 1.08) * factor, 1e-12);
    }
}

TEST_F(CompressionTest, ConicalUsesTheAverageDiameter) {
    start(control::ActionCode::compression_screen, true);
    type("od_s", ".5");
    type("od_l", "1.5");
    summary();
    EXPECT_EQ(s.entryw.od_.text, " 1");
    EXPECT_FALSE(s.entryw.od_.visible);
    EXPECT_FALSE(s.entryw.Op_id_visible);
    EXPECT_DOUBLE_EQ(s.work.mean_dia, 1 - 0.072);
    EXPECT_EQ(line_starting("Average Outside"), "   Average Outside Diameter 1.000 ");
    EXPECT_TRUE(line_starting("Inside Diameter").empty());
    const auto lines = notes();
    ASSERT_GE(lines.size(), 3u);
    EXPECT_EQ(lines[lines.size() - 2], " Summary Data for Non- ");
    EXPECT_EQ(lines.back(), " Telescoping type spring");

    s.design.units = core::units_metric;
    type("od_s", "12.7");
    type("od_l", "38.1");
    summary();
    EXPECT_DOUBLE_EQ(s.design.outside_dia, 1);
}

TEST(Tolerances, NormalFreeLengthCurve) {
    EXPECT_NEAR(compression_free_length_tolerance(10, 10), 0.0275, 0.00005);
}

TEST_F(CompressionTest, LifeClassBetweenQuarterAndFullAllowanceIsLightService) {
    summary();
    // Find the two limits for this design, then put the working load between them.
    allowable_load(s.design, s.work, s.work.material.life_allowance_high);
    const double full = s.work.max_safe_load;
    allowable_load(s.design, s.work, s.work.material.life_allowance_high / 4);
    const double quarter = s.work.max_safe_load;
    ASSERT_LT(quarter, full);
    struct Case {
        double load;
        std::string life;
    };
    for (const Case& c : {Case{(quarter + full) / 2, "Light Service"},
                          Case{full * 1.01, "High Stress"}, Case{quarter * 0.5, "Long Life"}}) {
        SCOPED_TRACE(c.life);
        s.work.max_load = c.load;
        life_class(s.design, s.work);
        EXPECT_EQ(s.work.life_text, c.life);
    }
}

TEST_F(CompressionTest, HighStressedDesignIsFlagged) {
    type("f2_", "40");
    summary();
    EXPECT_TRUE(has_note("* Spring High Stressed *"));
    EXPECT_TRUE(has_note("* Over Max Load *"));
    EXPECT_NE(line_starting("High Stress").find("Low life expected"), std::string::npos);
}

TEST_F(CompressionTest, MaxSolidSearchFindsTheLargestWireOnTheGrid) {
    control::click_ac_sh(s.entryw, 1);
    type("maxsolid", ".5");
    summary();
    ASSERT_TRUE(platform.messages.empty());
    const double found = s.design.wire_dia;
    EXPECT_LT(s.design.solid_height, 0.5);
    EXPECT_EQ(s.entryw.d_.text, core::format_pattern(found, ".0###"));
    // One grid step more reaches the maximum.
    type("d_", core::format_pattern(found + 0.0001, ".0###"));
    control::click_ac_sh(s.entryw, 0);
    summary();
    EXPECT_GE(s.design.solid_height, 0.5);
}

TEST_F(CompressionTest, MaxSolidSearchStops) {
    control::click_ac_sh(s.entryw, 1);
    type("maxsolid", "");
    summary();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Max Solid value not entered!"});
    EXPECT_TRUE(pane().empty());
    EXPECT_EQ(s.entryw.d_.text, ".072");  // the fields are refilled from the record

    // A coil so wide that even the thickest wire stays short of the largest
    // solid height the screen takes: the wire runs up to the bound.
    type("od_", "50");
    type("maxsolid", "1000");
    summary();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{
                  "No wire diameter up to 3 in (76.2 mm) reaches this Max Solid Height."});
    EXPECT_TRUE(pane().empty());
}

}  // namespace
}  // namespace hx::engine
