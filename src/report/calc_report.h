#pragma once
// The calculation report: what a designer hands to a customer or a spring
// maker. The caller gathers what the screens already show (the inputs as
// typed, the summaries, the checks, the tolerances, the drawing sheet); this
// file only places it on pages. Nothing here calculates or formats a number
// of its own: every figure arrives as the text its screen wrote.
//
// A laid-out report is a list of pages holding text at positions (points,
// 1/72 inch, from the page's top left; y is the baseline) in one
// fixed-pitch face, and straight lines. The PDF writer and the printer draw
// the same pages, so both show the same text in the same places.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "report/diagram.h"

namespace hx::report {

enum class Paper { a4, letter };

// The paper of a locale name as the C library gives it ("en_US.UTF-8",
// "de_DE", "C"): Letter for the countries that use it, else A4.
Paper paper_for_locale(std::string_view locale_name);
std::string_view paper_name(Paper paper);  // "A4", "Letter"

struct ReportTitle {
    std::string company, part_no, rev, part_name;
    std::string spring_type;  // "Compression", "Cantilever", ...
    std::string date;
};

// One input as the user typed it.
struct ReportInput {
    std::string caption;  // "Wire Diameter"
    std::string text;     // the field's text, as typed
    std::string unit;     // "in", "mm", "lb", "N", ... ; empty for a count
};

// A summary as its panes show it, in one unit system.
struct ReportSummary {
    std::string heading;  // "Summary (English units)"
    std::vector<std::string> pane, notes;
};

struct ReportCheck {
    std::string name, verdict;       // verdict: "pass", "warn", "fail"
    std::string value, limit, unit;  // as the checks pane writes them
    std::vector<std::string> basis;  // the criterion, the method and its source
};

struct ReportToleranceRow {
    std::string figure, nominal, deviation, unit, source;
};

struct ReportTolerances {
    std::string heading;  // "Manufacturing tolerances, grade 2"
    std::vector<ReportToleranceRow> rows;
};

// A text of the drawing sheet at its place on the sheet, in twips
// (1/1440 inch) of the sheet's page.
struct SheetText {
    std::string text;
    int x = 0, y = 0, width = 0, height = 0;
    bool framed = false;  // drawn in a box (value boxes, the title block)
};
// A stroke of the sheet's picture of the spring, in twips of the sheet's
// page; `width` is the pen's, in twips.
struct SheetStroke {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 10;
};
// A label of the picture (a dimension's value, the scale): its baseline
// starts at (x, y), in twips; `upright` reads from the bottom up.
struct SheetLabel {
    std::string text;
    double x = 0, y = 0, height = 0;
    bool upright = false;
};
struct ReportSheet {
    std::string name;                     // "dwg", "cant", ...
    int page_width = 0, page_height = 0;  // twips
    std::vector<SheetText> texts;
    std::vector<SheetStroke> picture;
    std::vector<SheetLabel> picture_labels;
};

struct CalcReport {
    ReportTitle title;
    std::vector<ReportInput> inputs;
    std::vector<ReportSummary> summaries;  // the legacy summary first, then the other units
    std::vector<ReportCheck> checks;
    std::string checks_note;  // a line under the checks (the standard grade used), may be empty
    std::optional<ReportTolerances> tolerances;
    std::vector<std::string> yield;    // the yield's lines, when the caller gives one
    std::vector<Diagram> diagrams;     // force-deflection, fatigue, torque-angle
    std::optional<ReportSheet> sheet;  // the last page
};

struct PageText {
    double x = 0, y = 0;  // points from the top left, y the baseline
    std::string text;     // UTF-8
    double size = 9;      // points; the face is fixed-pitch, 0.6 x size wide per character
    bool bold = false;
    bool upright = false;  // turned a quarter left: reads from the bottom up
};
struct PageLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double width = 0.5;
};
struct Page {
    std::vector<PageText> texts;
    std::vector<PageLine> lines;
};
struct PagedReport {
    double width = 0, height = 0;  // points
    std::vector<Page> pages;
};

// The width of a character of the fixed-pitch face at a size, in points.
inline constexpr double char_width(double size) {
    return 0.6 * size;
}

// "Helivex calculation report"
inline constexpr std::string_view report_heading = "Helivex calculation report";

// Lays the report out: a title block on the first page, a running header
// and "Page N of M" on every page, the sections in order, the drawing sheet
// alone on the last page.
PagedReport lay_out_report(const CalcReport& report, Paper paper);

// Every text of the laid-out pages, page after page, one text a line: for
// tests and the command line's JSON.
std::vector<std::string> page_texts(const Page& page);

}  // namespace hx::report
