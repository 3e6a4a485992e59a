#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/number_format.h"
#include "core/text.h"
#include "wire_session.h"

namespace hx::control {

using namespace hx::model;
namespace {

class DesignOptionsTest : public test::WireSessionTest {
protected:
    // Design Options from the screen of `type`, solving for `sought`.
    void enter(control::ActionCode type, int sought) {
        start(type, false);
        click_f_(s);
        click_find_o(s.design, s.entryw, sought);
    }
};

TEST_F(DesignOptionsTest, EnteringSetsTheTextsAsideAndASecondClickOnlyZeroes) {
    type("fl_", "1.75");
    type("f1_", "9");
    click_f_(s);
    EXPECT_EQ(s.design.find_mode, 1);
    EXPECT_EQ(s.design.find_type, core::DesignOptionsType::compression);
    EXPECT_EQ(s.entryw.Find_t.selected, 0);
    EXPECT_EQ(s.entryw.sprtyp.caption, " Design Options ");
    EXPECT_EQ(s.entryw.fre.caption, "Active Coils");
    EXPECT_EQ(s.entryw.ac_label.caption, "Rate/Inch");
    EXPECT_FALSE(s.entryw.f2_.visible);
    EXPECT_TRUE(s.entryw.saved_free_length_text == "1.75" && s.entryw.saved_load1_text == "9");
    EXPECT_EQ(s.entryw.fl_.text, " 0");

    type("fl_", "6");
    s.design.load_1 = 3;
    click_f_(s);  // already in Design Options: the texts stay set aside, nothing is refilled
    EXPECT_EQ(s.entryw.fl_.text, "6");
    EXPECT_EQ(s.design.load_1, 0);
    EXPECT_EQ(s.entryw.saved_free_length_text, "1.75");

    click_c_(s);  // a type switch takes them back and leaves Design Options
    EXPECT_EQ(s.design.find_mode, 0);
    EXPECT_EQ(s.entryw.fl_.text, " 1.75");
    EXPECT_EQ(s.entryw.f1_.text, " 9");
    EXPECT_EQ(s.entryw.ac_label.caption, "Load # 1");
    EXPECT_FALSE(s.entryw.find_saved);
}

TEST_F(DesignOptionsTest, SoughtValueOptions) {
    struct Case {
        int sought;
        int find_what;  // the stored number
        std::string field, text;
        bool inside_visible;
    };
    const Case cases[] = {
        {0, 1, "d_", "????", false}, {1, 2, "od_", "????", false}, {2, 3, "fl_", "????", true},
        {3, 4, "f1_", "????", true}, {4, 5, "f1_", "", true},      {5, 5, "f1_", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sought);
        enter(control::ActionCode::compression_screen, c.sought);
        EXPECT_EQ(core::to_underlying(s.design.find_what), c.find_what);
        EXPECT_EQ(field_by_name(s.entryw, c.field)->text, c.text);
        EXPECT_EQ(s.entryw.Op_id_visible, c.inside_visible);
        EXPECT_EQ(s.entryw.focus, "d_");
    }
}

TEST_F(DesignOptionsTest, SolidHeightAndMaxLoadAreOneSolve) {
    std::string panes[2];
    for (int i = 0; i < 2; ++i) {
        enter(control::ActionCode::compression_screen, 4 + i);
        type("fl_", "5");
        summary();
        panes[i] = s.entryw.P.doc.text();
        EXPECT_EQ(s.entryw.f1_.text, "");  // only "Rate" writes the rate back
    }
    EXPECT_EQ(panes[0], panes[1]);
    EXPECT_NE(panes[0].find("*** Compression Spring ***"), std::string::npos);
}

TEST_F(DesignOptionsTest, CompressionSolvesEachSoughtValue) {
    // d = 0.072 in, OD = 0.872 in (D = 0.8 in), 5 coils, 10 lb/in.
    const double g = 11500000, d = 0.072, mean = 0.8, coils = 5, rate = 10;
    struct Case {
        int sought;
        std::string blank;  // the field the sought value leaves as "????"
    };
    for (const Case& c : {Case{0, "d_"}, Case{1, "od_"}, Case{2, "fl_"}, Case{3, "f1_"}}) {
        SCOPED_TRACE(c.sought);
        enter(control::ActionCode::compression_screen, c.sought);
        type("d_", ".072");
        type("od_", ".872");
        type("fl_", "5");
        type("f1_", "10");
        type(c.blank, "????");
        summary();
        const double d_found = s.design.wire_dia, mean_found = s.work.mean_dia;
        switch (c.sought) {
            case 0:  // the wire whose mean diameter plus the wire fits the OD, to 0.0001 in
                EXPECT_NEAR(rate, g * std::pow(d_found, 4) / (8 * std::pow(mean_found, 3) * coils), 0.05);
                EXPECT_EQ(s.entryw.d_.text, ".0654");
                break;
            case 1:
                EXPECT_NEAR(mean_found, std::cbrt(std::pow(d, 4) * g / 8 / coils / rate), 1e-12);
                EXPECT_EQ(s.entryw.od_.text, core::format_pattern(mean_found + d, ".0###"));
                break;
            case 2:
                EXPECT_NEAR(s.design.active_coils, g * std::pow(d, 4) / (8 * std::pow(mean, 3)) / rate, 1e-9);
                EXPECT_EQ(s.entryw.fl_.text, "7.55");
                EXPECT_EQ(s.entryw.f1_.text, "10.0");
                break;
            default:
                EXPECT_NEAR(s.design.rate, g * std::pow(d, 4) / (8 * std::pow(mean, 3)) / coils, 1e-9);
                EXPECT_EQ(s.entryw.f1_.text, "15.0903");
                break;
        }
        EXPECT_FALSE(line_starting("Approx Arbor size").empty());
        EXPECT_TRUE(line_starting("Limit").empty());  // no life or limit lines in Design Options
    }
}

TEST_F(DesignOptionsTest, TorsionRateMatchesTheNormalSummaryForSteel) {
    // The normal torsion summary: 2 lb-in at 90 degrees gives Na for d, D.
    start(control::ActionCode::torsion_screen, false);
    s.entryw.loads.selected = 0;
    type("fl_", "0");
    type("f1_", "2");
    type("lh1_", "90");
    summary();
    const double coils = s.design.active_coils;

    click_f_(s);
    click_find_o(s.design, s.entryw, 3);
    type("fl_", core::field_text(coils));
    summary();
    EXPECT_NEAR(s.work.find_value, 2.0 / 90, 1e-12);  // G/11.5e6 = E/30e6 = 1 for hard-drawn steel
    EXPECT_EQ(s.entryw.f1_.text, "0.02222");
    // No working load: the maximum torque is the long-life one.
    EXPECT_EQ(s.work.max_load, 0);
    EXPECT_EQ(s.work.life_class, 0);
}

TEST_F(DesignOptionsTest, TorsionWireSearchShowsTheWireFound) {
    start(control::ActionCode::torsion_screen, false);
    click_f_(s);
    click_find_o(s.design, s.entryw, 0);  // `d_` shows "????"
    type("od_", ".872");
    type("fl_", "12");
    type("f1_", ".0222");
    summary();
    const double wire = s.design.wire_dia;
    EXPECT_NEAR(wire, 0.072, 0.0005);
    EXPECT_EQ(s.entryw.d_.text, core::format_pattern(wire, ".0###"));
    const std::string body = "   Body Length " + core::format_pattern(wire + wire * s.design.active_coils, "####0.000");
    EXPECT_EQ(line_starting("Body Length").substr(0, body.size()), body);
    EXPECT_EQ(body, "   Body Length 0.936");
}

TEST_F(DesignOptionsTest, WireSearchWithoutAnOutsideDiameterEnds) {
    enter(control::ActionCode::compression_screen, 0);
    type("od_", "0");
    type("fl_", "5");
    type("f1_", "10");
    summary();
    EXPECT_TRUE(std::isfinite(s.design.wire_dia));
}

TEST_F(DesignOptionsTest, FromRateSolvesTheCoilsAndReturnsToCompression) {
    click_L_R(s.entryw, 1);
    type("fl_", "1.5");
    type("rate_", "20");
    summary();
    EXPECT_NE(s.entryw.P.doc.text().find("*** Compression Spring ***"), std::string::npos);
    EXPECT_NEAR(s.design.active_coils, 75.4515 / 20, 1e-4);
    EXPECT_EQ(s.design.find_mode, 0);
    EXPECT_FALSE(s.design.from_rate);
    EXPECT_EQ(s.design.spring_type, core::SpringType::compression);
    EXPECT_EQ(s.design.find_type, core::DesignOptionsType::none);
    EXPECT_TRUE(s.action_is(control::ActionCode::calculate));
    EXPECT_EQ(s.entryw.fre.caption, "Free Length");
    EXPECT_EQ(s.entryw.ac_label.caption, "Load # 1");
    EXPECT_EQ(s.entryw.fl_.text, "1.5");  // neither field is overwritten
    EXPECT_EQ(s.entryw.f1_.text, " 7.5");
    EXPECT_EQ(line_starting("Solid Height").substr(0, 20), "   Solid Height 0.41");
    EXPECT_FALSE(s.entryw.prt_flags_visible);
}

}  // namespace
}  // namespace hx::control
