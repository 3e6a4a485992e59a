// The screen's busy requests: Calc Summary, Print, Print with Flags, Print
// Summary and Copy, as the buttons run them.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

#include "wire_session.h"

namespace hx::control {

using namespace hx::model;
namespace {

using test::WireSessionTest;

class RequestsTest : public WireSessionTest {
  protected:
    // Reads the golden file under the summary folder in binary, so line ends are compared exactly
    // as stored.
    std::string golden(const std::string& name) {
        std::ifstream in(std::string(HELIVEX_GOLDEN_DIR) + "/summary/" + name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }
    void expect_golden(const std::string& name, const std::string& actual) {
        // On a mismatch the actual text is written beside the golden file as name.out, so it can
        // be inspected or promoted before the comparison fails.
        if (actual != golden(name)) {
            std::ofstream(std::string(HELIVEX_GOLDEN_DIR) + "/summary/" + name + ".out",
                          std::ios::binary)
                << actual;
        }
        EXPECT_EQ(actual, golden(name)) << "actual text written to " << name << ".out";
    }
    // Runs Calc Summary and returns the summary pane's text; other tests compare against it to
    // check that a request leaves the screen as Calc Summary draws it.
    std::string calc_summary_pane() {
        calc_summary(s);
        return s.entryw.P.doc.text();
    }
};

TEST_F(RequestsTest, CalcSummaryShowsBothPanes) {
    calc_summary(s);
    EXPECT_TRUE(s.entryw.P.visible);
    EXPECT_TRUE(s.entryw.P2.visible);
    EXPECT_TRUE(s.entryw.prt_flags_visible);
    EXPECT_FALSE(s.drawing_without_loads);
    // The busy indicator must be balanced back to depth 0 after being raised at least once.
    EXPECT_EQ(platform.busy_depth, 0);
    EXPECT_GT(platform.busy_calls, 0);

    // Choosing From Rate with a typed rate hides Print with Flags and marks the drawing as having
    // no loads.
    click_L_R(s.entryw, 1);
    type("rate_", "30");
    calc_summary(s);
    EXPECT_FALSE(s.entryw.prt_flags_visible);
    EXPECT_TRUE(s.drawing_without_loads);
}

TEST_F(RequestsTest, PrintSendsOneDocumentThenRedrawsTheScreen) {
    const std::string screen = calc_summary_pane();
    // An empty printer font size prints at 12 points.
    s.settings.printer_font_size = "";
    print(s);
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_EQ(platform.printed_font_sizes[0], 12.0f);
    expect_golden("default.print.txt", platform.printed[0]);
    EXPECT_EQ(s.entryw.P.doc.text(), screen);
    // The printer document is emptied once the page has been sent.
    EXPECT_TRUE(s.printer.empty());
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(RequestsTest, PrintWithFlagsPutsTheNotesOnPaper) {
    print_with_flags(s);
    ASSERT_EQ(platform.printed.size(), 1u);
    expect_golden("default.flags.txt", platform.printed[0]);
    // The close-tolerance block is printed once, and the screen shows its values.
    const std::string& printed = platform.printed[0];
    // The marker must appear exactly once, so a second search from just past the first hit must
    // find nothing.
    const auto first = printed.find("   * * Close Tolerance *");
    ASSERT_NE(first, std::string::npos);
    EXPECT_EQ(printed.find("   * * Close Tolerance *", first + 1), std::string::npos);
    EXPECT_NE(s.entryw.P2.doc.text().find(" Ground +/- 0.0199"), std::string::npos);
}

TEST_F(RequestsTest, PrintSummaryPrintsFlagsOnlyAfterPrintWithFlags) {
    // Print Summary includes the flagged notes only when Print with Flags was the last summary
    // request, and it hides both panes; after a plain Calc Summary no marker appears.
    print_with_flags(s);
    platform.printed.clear();
    print_summary_request(s);
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_NE(platform.printed[0].find("   * * Close Tolerance *"), std::string::npos);
    EXPECT_FALSE(s.entryw.P.visible);
    EXPECT_FALSE(s.entryw.P2.visible);

    calc_summary(s);
    platform.printed.clear();
    print_summary_request(s);
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_EQ(platform.printed[0].find("   * "), std::string::npos);
}

TEST_F(RequestsTest, CopyPutsTheSummaryOnTheClipboardAndShowsIt) {
    const std::string screen = calc_summary_pane();
    // The old clipboard text must be replaced. Afterwards the copy pass is reset to none and
    // copy_text emptied, so a later request starts without leftover copy text.
    platform.clipboard = "old";
    copy_summary(s);
    expect_golden("default.copy", platform.clipboard);
    EXPECT_TRUE(platform.printed.empty());
    EXPECT_EQ(s.copy_pass, report::CopyPass::none);
    EXPECT_TRUE(s.copy_text.empty());
    EXPECT_EQ(s.entryw.P.doc.text(), screen);
    EXPECT_TRUE(s.entryw.P.visible);
}

TEST_F(RequestsTest, CopyOfAStoppedRequestIsEmpty) {
    // Choosing option 1 of ac_sh needs Max Solid. With it unentered, the copy stops at its first
    // pass with a single message, an empty clipboard and the focus on maxsolid.
    click_ac_sh(s.entryw, 1);
    copy_summary(s);
    EXPECT_EQ(platform.clipboard, "");
    // The request stops at its first pass: one message, back on the entry screen.
    EXPECT_EQ(platform.messages, std::vector<std::string>{"Max Solid value not entered!"});
    EXPECT_FALSE(s.entryw.P.visible);
    EXPECT_TRUE(s.entryw.P.doc.empty());
    EXPECT_EQ(s.entryw.focus, "maxsolid");
}

TEST_F(RequestsTest, OptionClicks) {
    click_eo(s.entryw, 3);
    EXPECT_TRUE(s.entryw.non_actf.visible);
    EXPECT_EQ(s.entryw.focus, "non_act");
    click_eo(s.entryw, 1);
    EXPECT_FALSE(s.entryw.non_actf.visible);

    click_ac_sh(s.entryw, 1);
    EXPECT_TRUE(s.entryw.maxsolid.visible);
    click_L_R(s.entryw, 1);  // From Rate forces Compute for Active Coils
    EXPECT_TRUE(s.entryw.rate_.visible);
    // Once From Rate is chosen, ac_sh stays on its first option and Max Solid stays hidden, even
    // when option 1 is clicked again.
    EXPECT_EQ(s.entryw.ac_sh.selected, 0);
    EXPECT_FALSE(s.entryw.maxsolid.visible);
    click_ac_sh(s.entryw, 1);
    EXPECT_EQ(s.entryw.ac_sh.selected, 0);
    EXPECT_FALSE(s.entryw.maxsolid.visible);
    click_L_R(s.entryw, 0);
    EXPECT_FALSE(s.entryw.rate_.visible);

    click_lbs_ozs(s.design, s.entryw, 1);
    EXPECT_TRUE(s.design.show_ounces);
    click_lbs_ozs(s.design, s.entryw, 0);
    EXPECT_FALSE(s.design.show_ounces);
}

}  // namespace
}  // namespace hx::control
