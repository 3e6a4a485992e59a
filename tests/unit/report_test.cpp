/*
 * Tests the writers that put texts, values and notes into the report's four targets: the screen
 * pane, the notes pane, the printer document and the copy text. The fixture owns those targets and
 * a ReportTargets bound to them. Each test sets switches on that ReportTargets (colour, printing,
 * copy pass, flags, silenced notes, decimal places, tolerance factor), then calls report_text,
 * report_value, report_tol_value, report_note or end_line. It then reads back the lines, coloured
 * runs and bold runs the targets received.
 */
#include "report/report.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "core/units.h"
#include "storage/settings.h"

namespace hx::report {
namespace {

class ReportTest : public ::testing::Test {
  protected:
    ReportDoc pane_doc, notes_doc, printer;
    std::string copy_text;
    // t holds references to the four members above, which are declared before it and so already
    // exist when it binds; every test reads back what the writers put in them.
    ReportTargets t{pane_doc, notes_doc, printer, copy_text};
    ReportDoc& pane() { return pane_doc; }
    ReportDoc& notes() { return notes_doc; }
    void use_places(const std::string& setting) {
        storage::Settings settings;
        settings.decimal_places = setting;
        storage::rebuild_decimal_zeros(settings);
        // The places count is the length of the zeros string the settings code derives, so "2.5"
        // gives 2 and "-1" or "abc" gives 0, as the settings tests show.
        t.decimal_places = static_cast<int>(settings.decimal_zeros.size());
    }
};

TEST_F(ReportTest, NegativeValueIsRedThenTheTextColourReturns) {
    t.text_color = 1;
    pane().color = 1;
    int decimals = 3;
    // A negative value is drawn in colour 4, and afterwards the pane returns to the text colour 1,
    // so the following positive value is in colour 1.
    report_value(t, 5, decimals, -2.5);
    report_value(t, 5, decimals, 2.5);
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
    // decimals is in-out: in these rows a requested 3 is replaced by the user's places ("1" makes
    // it 1, "5" makes it 5), and any other count is kept. With zero places the value is rounded to
    // a whole number with a trailing point: 2.5 prints " 3.".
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
        use_places(c.decimal_places);
        int decimals = c.decimals;
        report_value(t, c.digits, decimals, c.value);
        EXPECT_EQ(pane().text(), c.printed + "\n");
        EXPECT_EQ(decimals, c.decimals_after);
    }
}

TEST_F(ReportTest, FaultingValueIsSkippedWholly) {
    int decimals = 3;
    use_places("1");
    // Infinity and NaN write nothing to either pane and leave the caller's decimals at 3, even
    // though user places of 1 are set.
    report_value(t, 5, decimals, std::numeric_limits<double>::infinity());
    report_tol_value(t, 5, decimals, std::numeric_limits<double>::quiet_NaN());
    EXPECT_TRUE(pane().empty());
    EXPECT_TRUE(notes().empty());
    EXPECT_EQ(decimals, 3);
}

TEST_F(ReportTest, ToleranceValueHasOneDecimalMoreAndLengthsConverted) {
    t.tolerance_factor = core::mm_per_inch;  // a length in Metric
    int decimals = 3;
    // Tolerance values go to the notes pane, scaled by tolerance_factor and with one decimal more
    // than asked: 3 gives four decimals here, and 1 gives two for 24.44.
    report_tol_value(t, 5, decimals, 0.0125);
    EXPECT_EQ(notes().text(), " 0.3175\n");  // 0.0125 x 25.4 with four decimals

    notes().clear();
    t.tolerance_factor = 1;  // an angle: not converted
    decimals = 1;
    report_tol_value(t, 5, decimals, 24.44);
    EXPECT_EQ(notes().text(), " 24.44\n");
}

TEST_F(ReportTest, TextModesAndColumns) {
    // With stays and ends_line the number is a count of spaces put before the text (3 before
    // Index, 2 before end). With the at_column modes the text starts at that one-based column (at
    // 12 starts at the twelfth character). The ends forms close the line after the text.
    report_text(t, 3, "Index", Piece::stays);
    report_text(t, 12, "at 12", Piece::at_column);
    report_text(t, 2, "end", Piece::ends_line);
    report_text(t, 5, "col5", Piece::at_column_ends);
    report_text(t, 0, " ", Piece::ends_line);
    EXPECT_EQ(pane().text_lines(),
              (std::vector<std::string>{"   Index   at 12  end", "    col5", " "}));
}

TEST_F(ReportTest, PrintingSendsTextsToThePrinterAndValuesToBoth) {
    // While printing, texts go only to the printer and values to both targets; on the printer a
    // value is followed by a space before end_line closes the line.
    t.printing = true;
    report_text(t, 3, "Free Length  ", Piece::stays);
    int decimals = 3;
    report_value(t, 5, decimals, 1.25);
    end_line(t);
    EXPECT_EQ(printer.text(), "   Free Length   1.250 \n");
    EXPECT_EQ(pane().text(), " 1.250\n");
}

TEST_F(ReportTest, FirstCopyPassCollectsTextAndValues) {
    // On the first copy pass, texts and values collect in copy_text with lines ending in a
    // carriage return. The pane gets the text but no number, and the printer gets nothing even
    // though printing is on. On the second pass nothing is added.
    t.copy_pass = CopyPass::first;
    t.printing = true;
    report_text(t, 3, "Mean Diameter", Piece::stays);
    int decimals = 3;
    report_value(t, 5, decimals, 0.8);
    end_line(t);
    EXPECT_EQ(copy_text, "   Mean Diameter 0.800 \r");
    EXPECT_EQ(pane().text(), "   Mean Diameter \n");  // no number drawn
    EXPECT_TRUE(printer.empty());

    t.copy_pass = CopyPass::second;
    copy_text.clear();
    report_text(t, 3, "Mean Diameter", Piece::stays);
    report_value(t, 5, decimals, 0.8);
    EXPECT_EQ(copy_text, "");
}

TEST_F(ReportTest, NotesOpenWithTheHeaderAndEndTheLineBeforeEachNote) {
    report_note(t, 1, "*", Piece::stays);
    report_note(t, 1, "* High *", Piece::stays);
    report_note(t, 1, "* Index Ratio *", Piece::ends_line);
    report_note(t, -1, "* Spring May Buckle *", Piece::stays);
    EXPECT_EQ(notes().text_lines(),
              (std::vector<std::string>{"          - Warnings -  ", " ", " * High * ",
                                        " * Index Ratio *", "", " ", " * Spring May Buckle *"}));
    EXPECT_FALSE(notes().runs(0)[0].bold);
    // The Warnings header line is not bold, while the run of the first note line under it is.
    EXPECT_TRUE(notes().runs(2)[0].bold);
}

TEST_F(ReportTest, FlaggedNotesReachThePrinterBehindTheMarker) {
    // With print_with_flags, each note also reaches the printer behind a three-space-and-asterisk
    // marker, and a tolerance value printed there ends with the marker's asterisk; the notes pane
    // still receives the notes unmarked.
    t.print_with_flags = true;
    report_note(t, 1, "* Conflict *", Piece::ends_line);
    report_note(t, 1, "", Piece::stays);
    report_note(t, 1, "   ", Piece::ends_line);
    int decimals = 3;
    report_tol_value(t, 5, decimals, 0.02);
    EXPECT_EQ(printer.text_lines(), (std::vector<std::string>{" ", "   * * Conflict *", " ", " ",
                                                                " ", "   ", " 0.0200  *"}));
    EXPECT_EQ(notes().text_lines(),
              (std::vector<std::string>{" ", " * Conflict *", " ", "  ", "    "}));
}

TEST_F(ReportTest, SilencedNotesLeaveOnlyTheirBlankLines) {
    // Silencing drops the note texts and tolerance values but keeps each note's blank line; once
    // notes are allowed again, the next note gets a blank line of its own before it.
    t.silence_notes = true;
    report_note(t, 1, "* Close Tolerance *", Piece::ends_line);
    int decimals = 3;
    report_tol_value(t, 5, decimals, 0.02);
    EXPECT_EQ(notes().text_lines(), (std::vector<std::string>{" "}));
    t.silence_notes = false;
    report_note(t, 1, "* Conflict *", Piece::ends_line);
    EXPECT_EQ(notes().text_lines(), (std::vector<std::string>{" ", " ", " * Conflict *"}));
}

}  // namespace
}  // namespace hx::report
