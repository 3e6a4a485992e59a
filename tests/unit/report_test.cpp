#include "report/report.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "fake_platform.h"

namespace hx::report {
namespace {

using control::ActionCode;

class ReportTest : public ::testing::Test {
  protected:
    test::FakePlatform platform;
    control::Session s{platform};
    ReportDoc& pane() { return s.entryw.P.doc; }
    ReportDoc& notes() { return s.entryw.P2.doc; }
};

TEST_F(ReportTest, NegativeValueIsRedThenTheTextColourReturns) {
    s.settings.text_color_index = 1;
    pane().color = 1;
    int decimals = 3;
    report_value(s, 5, decimals, -2.5);
    report_value(s, 5, decimals, 2.5);
    ASSERT_EQ(pane().line_count(), 1u);
    const auto runs = pane().runs(0);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, " -2.500");
    EXPECT_EQ(runs[0].color, 4);
    EXPECT_EQ(runs[1].text, " 2.500");
    EXPECT_EQ(runs[1].color, 1);
    EXPECT_EQ(pane().color, 1);
}

TEST_F(ReportTest, ValuePatternsAndTheUsersDecimals) {
    struct Case {
        std::string decimal_places;
        int digits, decimals;
        double value;
        std::string printed;
        int decimals_after;
    };
    const Case cases[] = {
        {"3", 2, 2, 1.5, " 1.50", 2},
        {"1", 8, 3, 2.5, " 2.5", 1},  // the caller's variable keeps the replaced value
        {"5", 5, 3, 1.0 / 3, " 0.33333", 5},
        {"5", 5, 1, 1.0 / 3, " 0.3", 1},
        {"0", 6, 3, 2.5, " 3.", 0},
        {"2.5", 5, 3, 2.125, " 2.13", 2},  // the whole part of a fractional setting
        {"-1", 5, 3, 2.5, " 3.", 0},
        {"3", 6, 0, 138359.9, " 138360.", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.printed);
        pane().clear();
        s.settings.decimal_places = c.decimal_places;
        storage::rebuild_decimal_zeros(s.settings);
        int decimals = c.decimals;
        report_value(s, c.digits, decimals, c.value);
        EXPECT_EQ(pane().text(), c.printed + "\n");
        EXPECT_EQ(decimals, c.decimals_after);
    }
}

TEST_F(ReportTest, FaultingValueIsSkippedWholly) {
    int decimals = 3;
    s.settings.decimal_places = "1";
    storage::rebuild_decimal_zeros(s.settings);
    report_value(s, 5, decimals, std::numeric_limits<double>::infinity());
    report_tol_value(s, 5, decimals, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(pane().empty());
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(decimals, 3);
}

TEST_F(ReportTest, ToleranceValueHasOneDecimalMoreAndLengthsConverted) {
    s.design.spring_type = 1;
    core::apply_units(s.units, core::units_metric, 1);
    int decimals = 3;
    report_tol_value(s, 5, decimals, 0.0125);
    EXPECT_EQ(notes().text(), " 0.3175\n");  // 0.0125 x 25.4 with four decimals

    notes().clear();
    s.design.spring_type = 3;  // an angle: not converted
    decimals = 1;
    report_tol_value(s, 5, decimals, 24.44);
    EXPECT_EQ(notes().text(), " 24.44\n");
}

TEST_F(ReportTest, TextModesAndColumns) {
    report_text(s, 3, "Index", 1);
    report_text(s, 12, "at 12", 11);
    report_text(s, 2, "end", 0);
    report_text(s, 5, "col5", 10);
    report_text(s, 0, " ", 0);
    EXPECT_EQ(pane().text_lines(),
              (std::vector<std::string>{"   Index   at 12  end", "    col5", " "}));
}

TEST_F(ReportTest, PrintingSendsTextsToThePrinterAndValuesToBoth) {
    s.set_action(ActionCode::print);
    report_text(s, 3, "Free Length  ", 1);
    int decimals = 3;
    report_value(s, 5, decimals, 1.25);
    end_line(s);
    EXPECT_EQ(s.printer.text(), "   Free Length   1.250 \n");
    EXPECT_EQ(pane().text(), " 1.250\n");
}

TEST_F(ReportTest, FirstCopyPassCollectsTextAndValues) {
    s.copy_mode = 1;
    s.set_action(ActionCode::print);
    report_text(s, 3, "Mean Diameter", 1);
    int decimals = 3;
    report_value(s, 5, decimals, 0.8);
    end_line(s);
    EXPECT_EQ(s.copy_text, "   Mean Diameter 0.800 \r");
    EXPECT_EQ(pane().text(), "   Mean Diameter \n");  // no number drawn
    EXPECT_TRUE(s.printer.empty());

    s.copy_mode = 2;
    s.copy_text.clear();
    report_text(s, 3, "Mean Diameter", 1);
    report_value(s, 5, decimals, 0.8);
    EXPECT_EQ(s.copy_text, "");
}

TEST_F(ReportTest, NotesOpenWithTheHeaderAndEndTheLineBeforeEachNote) {
    report_note(s, 1, "*", 1);
    report_note(s, 1, "* High *", 1);
    report_note(s, 1, "* Index Ratio *", 0);
    report_note(s, -1, "* Spring May Buckle *", 1);
    EXPECT_EQ(notes().text_lines(),
              (std::vector<std::string>{"          - Warnings -  ", " ", " * High * ",
                                        " * Index Ratio *", "", " ", " * Spring May Buckle *"}));
    EXPECT_FALSE(notes().runs(0)[0].bold);
    EXPECT_TRUE(notes().runs(2)[0].bold);
}

TEST_F(ReportTest, FlaggedNotesReachThePrinterBehindTheMarker) {
    s.print_with_flags = 1;
    report_note(s, 1, "* Conflict *", 0);
    report_note(s, 1, "", 1);
    report_note(s, 1, "   ", 0);
    int decimals = 3;
    s.design.spring_type = 1;
    report_tol_value(s, 5, decimals, 0.02);
    EXPECT_EQ(s.printer.text_lines(), (std::vector<std::string>{" ", "   * * Conflict *", " ", " ",
                                                                " ", "   ", " 0.0200  *"}));
    EXPECT_EQ(notes().text_lines(),
              (std::vector<std::string>{" ", " * Conflict *", " ", "  ", "    "}));
}

TEST_F(ReportTest, FromRateCompressionShowsNoNotesAndNoTolerances) {
    s.design.spring_type = 1;
    s.entryw.L_R.selected = 1;
    report_note(s, 1, "* Close Tolerance *", 0);
    int decimals = 3;
    report_tol_value(s, 5, decimals, 0.02);
    EXPECT_EQ(notes().text_lines(), (std::vector<std::string>{" "}));
    s.design.spring_type = 2;  // only compression is silenced
    report_note(s, 1, "* Conflict *", 0);
    EXPECT_EQ(notes().text_lines(), (std::vector<std::string>{" ", " ", " * Conflict *"}));
}

}  // namespace
}  // namespace hx::report
