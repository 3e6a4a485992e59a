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
        {"negative", {{"d_", "-5"}}, "Wire Dia. must be above zero.", "d_"},
        {"zero", {{"d_", "0"}}, "Wire Dia. must be above zero.", "d_"},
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

TEST_F(InputCheckTest, DesignOptionsWithNothingChosenIsRefused) {
    click_f_(s);
    summary();
    EXPECT_EQ(
        platform.messages,
        std::vector<std::string>{"Design Options: choose the spring type and the value to find."});
    EXPECT_TRUE(pane().empty());
    // Chosen, the same request computes.
    click_find_o(s, 2);
    type("fl_", "5");
    type("f1_", "20");
    summary();
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_FALSE(pane().empty());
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
    click_L_R(s, 1);
    type("rate_", "20");
    type("fl_", "1.5");
    summary();
    const auto fresh = pane();
    ASSERT_FALSE(line_starting("Solid Height").empty());

    click_f_(s);
    click_Find_t(s, 0);
    click_find_o(s, 2);
    type("fl_", "5");
    type("f1_", "20");
    summary();
    click_c_(s);
    click_L_R(s, 1);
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
    refill_fields(s);
    EXPECT_EQ(s.entryw.od_.text, " .872");
    EXPECT_EQ(s.entryw.lh1_.text, " .995");
}

}  // namespace
}  // namespace hx::control
