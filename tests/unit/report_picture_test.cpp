// The calculation report's drawing sheet with the spring's picture in the
// sheet's picture frame, for every kind of sheet, and the yield of the lot
// the user drew in the Tolerances window while the screen holds the design
// it was drawn around.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/calc_report.h"
#include "control/entryf.h"
#include "control/menu.h"
#include "control/tolerances.h"
#include "loads_of_the_type.h"
#include "model/drawing_sheet.h"
#include "report/yield_lines.h"
#include "wire_session.h"

namespace hx::test {
namespace {

// The sheet's picture frame in twips of the sheet's page, as the report's
// sheet texts are placed.
struct Area {
    double left, top, right, bottom;
    bool holds(double x, double y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};
Area picture_area() {
    const model::TwipRect p = model::DrawingSheet{}.picture;
    return {static_cast<double>(p.x - model::sheet_page.x),
            static_cast<double>(p.y - model::sheet_page.y),
            static_cast<double>(p.x - model::sheet_page.x + p.width),
            static_cast<double>(p.y - model::sheet_page.y + p.height)};
}

// Every stroke and every label's start inside the frame; the labels that
// start with `captions` there. Returns the report's sheet for more checks.
void expect_picture(const control::CalcReportRun& run, const std::vector<std::string>& captions) {
    ASSERT_TRUE(run.report.has_value()) << run.message;
    ASSERT_TRUE(run.report->sheet.has_value());
    const report::ReportSheet& sheet = *run.report->sheet;
    const Area frame = picture_area();
    EXPECT_GT(sheet.picture.size(), 50u);
    for (const report::SheetStroke& l : sheet.picture) {
        EXPECT_TRUE(frame.holds(l.x1, l.y1) && frame.holds(l.x2, l.y2))
            << l.x1 << "," << l.y1 << " - " << l.x2 << "," << l.y2;
    }
    for (const report::SheetLabel& l : sheet.picture_labels) {
        EXPECT_TRUE(frame.holds(l.x, l.y)) << l.text;
        EXPECT_GT(l.height, 0) << l.text;
    }
    for (const std::string& caption : captions) {
        EXPECT_TRUE(
            std::any_of(sheet.picture_labels.begin(), sheet.picture_labels.end(),
                        [&](const report::SheetLabel& l) { return l.text.rfind(caption, 0) == 0; }))
            << caption;
    }
}

class ReportPictureTest : public WireSessionTest {};

TEST_F(ReportPictureTest, WireSheetsCarryTheSpringTheDxfExportDraws) {
    struct Case {
        const char* name;
        control::ActionCode type;
        bool conical;
        int16_t units;
        std::vector<std::string> captions;
    };
    const Case cases[] = {
        {"compression",
         control::ActionCode::compression_screen,
         false,
         core::units_english,
         {"SCALE", "FREE LENGTH", "OD"}},
        {"compression metric",
         control::ActionCode::compression_screen,
         false,
         core::units_metric,
         {"SCALE", "FREE LENGTH", "OD"}},
        {"conical",
         control::ActionCode::compression_screen,
         true,
         core::units_english,
         {"SCALE", "OD LARGE", "OD SMALL"}},
        {"extension",
         control::ActionCode::extension_screen,
         false,
         core::units_english,
         {"SCALE", "FREE LENGTH INSIDE LOOPS"}},
        {"torsion",
         control::ActionCode::torsion_screen,
         false,
         core::units_metric,
         {"SCALE", "OD"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(c.type, c.conical, c.units);
        type_loads_of_the_type(s.entryw, c.type);
        const control::CalcReportRun run = control::calc_report(s, false);
        expect_picture(run, c.captions);
        if (!run.report || !run.report->sheet) continue;
        // The outside diameter is dimensioned upright, beside the spring.
        const auto& labels = run.report->sheet->picture_labels;
        EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](const report::SheetLabel& l) {
            return l.upright && l.text.rfind("OD", 0) == 0;
        }));
    }
}

TEST_F(ReportPictureTest, FlatSheetsCarryTheStripWithItsThicknessAndLength) {
    for (const control::FlatPicture picture :
         {control::FlatPicture::cantilever, control::FlatPicture::beam}) {
        SCOPED_TRACE(picture == control::FlatPicture::beam ? "beam" : "cantilever");
        storage::set_default_part(s.design, s.settings);
        control::put_part_on_flat_screen(s, s.entryf);
        control::choose_flat_picture(s, picture);
        expect_picture(control::calc_report(s, true), {"THK", "ACTIVE LENGTH"});
    }
}

TEST_F(ReportPictureTest, TheReportHoldsTheLotDrawnForTheDesignOnScreen) {
    summary();
    model::TolerancesModel m;
    m.samples = 2000;
    control::open_tolerances(s, s.entryw, s.materials, m);
    ASSERT_TRUE(m.can_run()) << m.message;
    const auto yield = [&] { return control::calc_report(s, false, &m).report->yield; };
    EXPECT_TRUE(yield().empty());  // opened, no lot drawn yet
    control::run_tolerances(m);
    const std::vector<std::string> lines = report::yield_lines(*m.result, s.units);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("samples 2000, seed 1, yield ", 0), 0u) << lines[0];
    EXPECT_EQ(yield(), lines);
    EXPECT_TRUE(control::calc_report(s, false).report->yield.empty());

    // Another wire, typed or calculated, is another design: its report has
    // no yield. Back to the lot's design, the yield is its again.
    const std::string wire = s.entryw.d_.text;
    type("d_", ".08");
    EXPECT_TRUE(yield().empty());
    summary();
    EXPECT_TRUE(yield().empty());
    type("d_", wire);
    summary();
    EXPECT_EQ(yield(), lines);
    // Another load tolerance moves the lot's limits.
    type("lt1_", "7.5");
    EXPECT_TRUE(yield().empty());

    // A lot cancelled before its first spring has no yield.
    m.result->samples = 0;
    EXPECT_TRUE(yield().empty());
}

}  // namespace
}  // namespace hx::test
