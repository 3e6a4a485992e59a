// Input that cannot describe a spring is refused before the calculation,
// with one message naming the field; a refused request leaves nothing stale.

#include "control/input_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/controller.h"
#include "control/entryw.h"
#include "wire_session.h"

namespace hx::control {
namespace {

using test::WireSessionTest;

class InputCheckTest : public WireSessionTest {};

TEST(ReadsAsNumber, WholeNumbersOnly) {
    struct Case {
        std::string text;
        bool number;
    };
    const Case cases[] = {{".072", true}, {" 1.5 ", true}, {"2m", true},     {"-5", true},
                          {"+3", true},   {"1e3", true},   {"", false},      {"  ", false},
                          {"abc", false}, {"1,5", false},  {"1e400", false}, {"nan", false},
                          {"inf", false}, {".", false},    {"m", false},     {"1.5.2", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(reads_as_number(c.text), c.number);
    }
}

TEST_F(InputCheckTest, EachImpossibleInputGetsOneMessageAndNoSummary) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> typed;
        std::string message, focus;
    };
    const Case cases[] = {
        {"empty", {{"d_", ""}}, "Wire Dia.: enter a number.", "d_"},
        {"letters", {{"d_", "abc"}}, "Wire Dia.: \"abc\" is not a number.", "d_"},
        {"overflow", {{"d_", "1e400"}}, "Wire Dia.: \"1e400\" is not a number.", "d_"},
        {"nan", {{"d_", "nan"}}, "Wire Dia.: \"nan\" is not a number.", "d_"},
        {"comma", {{"d_", "1,5"}}, "Wire Dia.: \"1,5\" is not a number.", "d_"},
        {"negative", {{"d_", "-5"}}, "Wire Dia. must be from 0.001 to 3 in.", "d_"},
        {"zero", {{"d_", "0"}}, "Wire Dia. must be from 0.001 to 3 in.", "d_"},
        {"wire over coil", {{"d_", "1"}}, "Coil Dia. must be larger than Wire Dia.", "od_"},
        {"equal heights", {{"lh2_", ".995"}}, "The two load heights must be different.", "lh2_"},
        {"load junk", {{"f1_", "7..5"}}, "Load # 1: \"7..5\" is not a number.", "f1_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(ActionCode::compression_screen, false);
        summary();  // a good summary first: nothing of it may stay
        ASSERT_FALSE(pane().empty());
        for (const auto& [field, text] : c.typed) type(field, text);
        summary();
        EXPECT_EQ(platform.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(s.entryw.focus, c.focus);
        EXPECT_TRUE(pane().empty());
        EXPECT_TRUE(notes().empty());
        EXPECT_TRUE(s.request_refused);
    }
}

// Sizes outside what the calculation means, and loads that give no spring:
// each refused with its field, what is wrong and what is allowed.
TEST_F(InputCheckTest, ImpossibleSizesAndLoadsAreRefused) {
    using control::ActionCode;
    struct Case {
        const char* name;
        ActionCode type;
        int16_t units;
        int loads;  // the `loads` option: 0 one load, 1 two
        std::vector<std::pair<std::string, std::string>> typed;
        std::string message, focus;
    };
    constexpr auto compression = ActionCode::compression_screen;
    constexpr auto extension = ActionCode::extension_screen;
    constexpr auto torsion = ActionCode::torsion_screen;
    constexpr int16_t english = core::units_english, metric = core::units_metric;
    const Case cases[] = {
        {"wire 1e-30",
         compression,
         english,
         1,
         {{"d_", "1e-30"}},
         "Wire Dia. must be from 0.001 to 3 in.",
         "d_"},
        {"wire 1e-5",
         compression,
         english,
         1,
         {{"d_", "1e-5"}},
         "Wire Dia. must be from 0.001 to 3 in.",
         "d_"},
        {"wire past the searches",
         compression,
         english,
         1,
         {{"d_", "3.5"}, {"od_", "20"}},
         "Wire Dia. must be from 0.001 to 3 in.",
         "d_"},
        {"metric wire",
         compression,
         metric,
         1,
         {{"d_", ".02"}},
         "Wire Dia. must be from 0.025 to 76.2 mm.",
         "d_"},
        {"coil of a mile",
         compression,
         english,
         1,
         {{"od_", "63360"}},
         "Coil Dia. must be above zero and at most 1000 in.",
         "od_"},
        {"metric height",
         compression,
         metric,
         1,
         {{"lh1_", "30000"}},
         "Load # 1 At Height of must be above zero and at most 25400 mm.",
         "lh1_"},
        {"negative load",
         compression,
         english,
         1,
         {{"f1_", "-3"}},
         "Load # 1 must be 0 or more.",
         "f1_"},
        {"negative tolerance",
         compression,
         english,
         1,
         {{"lt2_", "-1"}},
         "Load # 2 +/- must be 0 or more.",
         "lt2_"},
        {"larger load higher",
         compression,
         english,
         1,
         {{"f1_", "3"}, {"lh1_", "1.2"}, {"f2_", "6"}, {"lh2_", "1.3"}},
         "Load # 2 is larger than Load # 1, so it must be at a smaller height than Load # 1.",
         "lh2_"},
        {"larger load higher, far",
         compression,
         english,
         1,
         {{"f1_", "2"}, {"lh1_", "1.75"}, {"f2_", "4"}, {"lh2_", "2.25"}},
         "Load # 2 is larger than Load # 1, so it must be at a smaller height than Load # 1.",
         "lh2_"},
        {"two zero loads",
         compression,
         english,
         1,
         {{"f1_", "0"}, {"f2_", "0"}},
         "Load # 2 must differ from Load # 1: equal loads give no rate.",
         "f2_"},
        {"one zero load",
         compression,
         english,
         0,
         {{"f1_", "0"}},
         "Load # 1 must be above zero.",
         "f1_"},
        {"one load above free",
         compression,
         english,
         0,
         {{"lh1_", "1.5"}},
         "Load # 1 At Height of must be shorter than Free Length.",
         "lh1_"},
        {"extension, smaller load longer",
         extension,
         english,
         1,
         {{"f1_", "5"}, {"lh1_", "3"}, {"f2_", "4"}, {"lh2_", "3.5"}},
         "Load # 2 is smaller than Load # 1, so it must be at a shorter length than Load # 1.",
         "lh2_"},
        {"extension, one load inside free",
         extension,
         english,
         0,
         {{"fl_", "3"}, {"lh1_", "2.5"}},
         "Load # 1 At Length of must be longer than Free Length.",
         "lh1_"},
        {"extension, negative tension",
         extension,
         english,
         1,
         {{"init_", "-1"}},
         "Initial Tension must be 0 or more.",
         "init_"},
        {"torsion, larger torque at a smaller angle",
         torsion,
         english,
         1,
         {{"fl_", "0"}, {"f1_", "5"}, {"lh1_", "180"}, {"f2_", "10"}, {"lh2_", "90"}},
         "Load # 2 is larger than Load # 1, so it must be at a larger angle than Load # 1.",
         "lh2_"},
        {"torsion, negative torque",
         torsion,
         english,
         1,
         {{"f2_", "-10"}},
         "Load # 2 must be 0 or more.",
         "f2_"},
        {"torsion, leg past the range",
         torsion,
         english,
         1,
         {{"LL1_", "2000"}},
         "Moment Arm 1 Length must be from 0 to 1000 in.",
         "LL1_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.type, false, c.units);
        click_loads(s.entryw, c.loads);
        if (c.type == extension) {
            click_init_o(s.entryw, 0);
            type("init_", "1");
            type("fl_", "2");
            type("lh1_", "3");
            type("lh2_", "3.5");
        }
        if (c.type == torsion) {
            type("fl_", "0");
            type("lh1_", "90");
            type("lh2_", "180");
        }
        summary();  // a good summary first: nothing of it may stay
        ASSERT_TRUE(platform.messages.empty()) << platform.messages.front();
        ASSERT_FALSE(pane().empty());
        for (const auto& [field, text] : c.typed) type(field, text);
        summary();
        EXPECT_EQ(platform.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(s.entryw.focus, c.focus);
        EXPECT_TRUE(pane().empty());
        EXPECT_TRUE(s.request_refused);
    }
}

// The other order of the loads is as good a spring: the larger load first.
TEST_F(InputCheckTest, TheLargerLoadMayComeFirst) {
    type("f1_", "18.5");
    type("lh1_", ".65");
    type("f2_", "7.5");
    type("lh2_", ".995");
    summary();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(line_starting("Rate").empty());
}

TEST_F(InputCheckTest, DesignOptionsWithNothingChosenIsRefused) {
    click_f_(s);
    summary();
    EXPECT_EQ(
        platform.messages,
        std::vector<std::string>{"Design Options: choose the spring type and the value to find."});
    EXPECT_TRUE(pane().empty());
    // Chosen, the same request computes.
    click_find_o(s.design, s.entryw, 2);
    type("fl_", "5");
    type("f1_", "20");
    summary();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(pane().empty());
    // Fewer than one active coil is no spring.
    click_find_o(s.design, s.entryw, 0);
    type("d_", "????");
    type("fl_", ".5");
    summary();
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Active Coils must be 1 or more."});
    EXPECT_TRUE(pane().empty());
}

TEST_F(InputCheckTest, CopyOfRefusedInputShowsTheMessageOnce) {
    type("od_", "abc");
    platform.messages.clear();
    copy_summary(s);
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Coil Dia.: \"abc\" is not a number."});
    EXPECT_TRUE(platform.clipboard.empty());
    EXPECT_FALSE(s.entryw.P.visible);
}

TEST_F(InputCheckTest, TorsionAnglesMayBeZeroButNotEqual) {
    start(ActionCode::torsion_screen, false);
    type("fl_", "0");
    type("lh1_", "90");
    type("lh2_", "90");
    summary();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"The two load angles must be different."});
    type("lh2_", "180");
    summary();
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(InputCheckTest, FromRateIsTheSameFreshAndAfterDesignOptions) {
    click_L_R(s.entryw, 1);
    type("rate_", "20");
    type("fl_", "1.5");
    summary();
    const auto fresh = pane();
    ASSERT_FALSE(line_starting("Solid Height").empty());

    click_f_(s);
    click_Find_t(s, 0);
    click_find_o(s.design, s.entryw, 2);
    type("fl_", "5");
    type("f1_", "20");
    summary();
    click_c_(s);
    click_L_R(s.entryw, 1);
    type("rate_", "20");
    type("fl_", "1.5");
    type("d_", ".072");
    type("od_", ".872");
    summary();
    EXPECT_EQ(pane(), fresh);
}

TEST_F(InputCheckTest, TheRecordKeepsTheMaterialsListPosition) {
    const int position = s.entryw.wiretype.selected;
    summary();
    EXPECT_EQ(s.design.material_no, position);
    EXPECT_EQ(s.entryw.wiretype.selected_text(), s.design.material_text);
}

TEST_F(InputCheckTest, RecordValuesAreShownWithSevenDigits) {
    s.design.outside_dia = static_cast<double>(0.872f);
    s.design.height_1 = static_cast<double>(0.995f);
    refill_fields(s, s.entryw);
    EXPECT_EQ(s.entryw.od_.text, " .872");
    EXPECT_EQ(s.entryw.lh1_.text, " .995");
}

}  // namespace
}  // namespace hx::control
