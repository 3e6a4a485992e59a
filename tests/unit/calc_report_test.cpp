#include "report/calc_report.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "export/report_pdf.h"

namespace hx::report {
namespace {

TEST(CalcReportTest, PaperFollowsTheLocalesTerritory) {
    struct Case {
        const char* locale;
        Paper paper;
    };
    const Case cases[] = {
        {"en_US.UTF-8", Paper::letter},
        {"en_CA", Paper::letter},
        {"es_MX.utf8", Paper::letter},
        {"de_DE.UTF-8", Paper::a4},
        {"en_GB.UTF-8@euro", Paper::a4},
        {"C", Paper::a4},
        {"POSIX", Paper::a4},
        {"", Paper::a4},
        {"fr_FR@euro", Paper::a4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(paper_for_locale(c.locale), c.paper);
    }
}

bool has_text(const Page& page, const std::string& text) {
    for (const PageText& t : page.texts)
        if (t.text == text) return true;
    return false;
}

// A report long enough for several pages, with a basis line wider than the
// page and the sheet at the end.
CalcReport long_report() {
    CalcReport r;
    r.title = {"Acme", "8572345", "A", "Valve spring", "Compression", "12-17-2026"};
    r.inputs = {{"Wire Dia.", ".072", "in"}};
    ReportSummary s{"Summary (English units)", {}, {"* Close Tolerance *"}};
    for (int i = 0; i < 150; ++i) s.pane.push_back("   line " + std::to_string(i));
    r.summaries = {s, s};
    ReportCheck check{"Buckling", "pass", "0.580", "none", "in", {}};
    check.basis.push_back(std::string(300, 'x') + " " + std::string(40, 'y'));
    r.checks = {check};
    r.sheet = ReportSheet{"dwg", 9495, 6855, {{"Wire Diameter ....", 120, 120, 2895, 285, false}},
                          {},    {}};
    return r;
}

TEST(CalcReportTest, PagesCarryTheirNumberAndStayInsideThePaper) {
    for (const Paper paper : {Paper::a4, Paper::letter}) {
        SCOPED_TRACE(std::string(paper_name(paper)));
        const PagedReport out = lay_out_report(long_report(), paper);
        ASSERT_GE(out.pages.size(), 4u);
        EXPECT_EQ(out.width, paper == Paper::letter ? 612 : 595.276);
        const std::string of = " of " + std::to_string(out.pages.size());
        for (std::size_t i = 0; i < out.pages.size(); ++i) {
            const Page& page = out.pages[i];
            EXPECT_TRUE(has_text(page, "Page " + std::to_string(i + 1) + of)) << "page " << i + 1;
            for (const PageText& t : page.texts) {
                EXPECT_GE(t.x, 0) << t.text;
                EXPECT_LE(t.x + t.text.size() * char_width(t.size), out.width) << t.text;
                EXPECT_GT(t.y, 0) << t.text;
                EXPECT_LT(t.y, out.height) << t.text;
            }
        }
        // Every pane line is laid out once per summary, none lost at a break.
        int lines = 0;
        for (const Page& page : out.pages)
            for (const PageText& t : page.texts) lines += t.text == "   line 149";
        EXPECT_EQ(lines, 2);
        // The drawing sheet is the last page, alone.
        EXPECT_TRUE(has_text(out.pages.back(), "Drawing sheet"));
        EXPECT_TRUE(has_text(out.pages.back(), "Wire Diameter ...."));
        EXPECT_FALSE(has_text(out.pages.back(), "   line 149"));
        EXPECT_TRUE(has_text(out.pages.front(), "Acme"));
    }
}

TEST(CalcReportTest, DiagramCurvesAreScaledIntoTheirFrameAndSkipGaps) {
    CalcReport r;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    Diagram d;
    d.title = "Force against deflection";
    d.x = {"Deflection", "in", 0, 3};
    d.y = {"Load", "lb", 0, 30};
    d.lines.push_back({"spring line", {{0, 0}, {1, 10}, {nan, 5}, {2, 20}, {3, 30}}, {}, {}});
    r.diagrams = {d};
    const PagedReport out = lay_out_report(r, Paper::a4);
    ASSERT_EQ(out.pages.size(), 1u);
    const Page& page = out.pages[0];
    EXPECT_TRUE(has_text(page, "Force against deflection"));
    EXPECT_TRUE(has_text(page, "Deflection (in)"));
    EXPECT_TRUE(has_text(page, "Load (lb)"));
    EXPECT_TRUE(has_text(page, "- spring line"));  // the legend
    // Two segments: 0-1 and 2-3; the point that is not finite breaks the curve.
    std::vector<PageLine> curve;
    for (const PageLine& l : page.lines)
        if (l.width == 1 && l.x1 != l.x2 && l.y1 != l.y2) curve.push_back(l);
    ASSERT_EQ(curve.size(), 2u);
    // The first point in the frame's lower left, the last in its upper right.
    EXPECT_LT(curve[0].x1, curve[1].x2);
    EXPECT_GT(curve[0].y1, curve[1].y2);
}

std::string as_text(const std::vector<uint8_t>& bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(CalcReportTest, PdfHasEscapedTextAndAnXrefThatPointsAtItsObjects) {
    PagedReport pages;
    pages.width = 612;
    pages.height = 792;
    pages.pages.resize(2);
    pages.pages[0].texts.push_back({10, 20, "a (b) \\ \xC3\xA9", 9, false});
    pages.pages[1].texts.push_back({10, 20, "bold", 9, true});
    pages.pages[1].lines.push_back({0, 0, 100, 100, 0.5});
    const std::string pdf = as_text(pdf::report_pdf(pages, "Helivex calculation report"));
    EXPECT_EQ(pdf.rfind("%PDF-1.4\n", 0), 0u);
    EXPECT_EQ(pdf.substr(pdf.size() - 6), "%%EOF\n");
    // Parentheses and backslashes escaped, the e acute in Windows-1252 octal.
    EXPECT_NE(pdf.find("(a \\(b\\) \\\\ \\351) Tj"), std::string::npos);
    EXPECT_NE(pdf.find("BT /F2 9.00 Tf 10.00 772.00 Td (bold) Tj ET"), std::string::npos);
    EXPECT_NE(pdf.find("/MediaBox [0 0 612.00 792.00 ]"), std::string::npos);
    EXPECT_NE(pdf.find("/Count 2"), std::string::npos);
    // Each xref entry is the offset of its object.
    const std::size_t xref = pdf.rfind("\nxref\n") + 1;
    const std::size_t start = std::stoul(pdf.substr(pdf.rfind("startxref\n") + 10));
    EXPECT_EQ(start, xref);
    std::size_t at = pdf.find("0000000000 65535 f \n", xref) + 20;
    for (int object = 1; pdf.compare(at, 7, "trailer") != 0; ++object, at += 20) {
        const std::size_t offset = std::stoul(pdf.substr(at, 10));
        EXPECT_EQ(pdf.compare(offset, std::to_string(object).size() + 6,
                              std::to_string(object) + " 0 obj"),
                  0)
            << "object " << object;
    }
}

TEST(CalcReportTest, PdfWriteToAMissingFolderFailsAndSaysSo) {
    const PagedReport pages = lay_out_report(CalcReport{}, Paper::a4);
    const storage::WriteResult written =
        pdf::write_report_pdf("/nonexistent-folder/report.pdf", pages, "t");
    EXPECT_FALSE(written.ok());
}

}  // namespace
}  // namespace hx::report
