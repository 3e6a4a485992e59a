// The pictures as data and as SVG: the points land where the design's own
// figures put them, read back from the SVG text.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>

#include "control/checks.h"
#include "report/diagram.h"
#include "report/diagram_svg.h"
#include "wire_session.h"

namespace hx::test {
namespace {

using report::DiagramKind;

// label -> (cx, cy) of every labelled point of an SVG.
std::map<std::string, std::pair<double, double>> svg_points(const std::string& svg) {
    std::map<std::string, std::pair<double, double>> out;
    const std::regex circle(
        "<circle class=\"point\" data-label=\"([^\"]*)\" cx=\"([-0-9.]+)\" cy=\"([-0-9.]+)\"");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), circle);
         it != std::sregex_iterator(); ++it)
        out[(*it)[1].str()] = {std::stod((*it)[2].str()), std::stod((*it)[3].str())};
    return out;
}

class DiagramTest : public WireSessionTest {};

TEST_F(DiagramTest, TheDefaultDesignsLoadPointsSitWhereItsFiguresPutThem) {
    // The SVG is 800 x 560: the plot area starts 78 px from the left and is
    // 800 - 78 - 24 = 698 px wide; it starts 30 + 10 px from the top (no
    // note lines) and is 560 - 40 - 56 = 464 px high. The axes run to 1.1
    // times the solid deflection and the load at solid (the default spring
    // cannot buckle, so no limit widens them).
    struct Case {
        const char* name;
        int16_t units;
        double length, load;  // the screen's factors from inch and pound
    };
    const Case cases[] = {
        {"English", core::units_english, 1, 1},
        {"Metric", core::units_metric, 25.4, 4.44822},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(control::ActionCode::compression_screen, false, c.units);
        summary();
        const std::optional<report::Diagram> d =
            control::current_diagram(s, DiagramKind::force_deflection);
        ASSERT_TRUE(d);
        const double rate = (18.5 - 7.5) / (0.995 - 0.65);  // the default part's two loads
        const double solid_deflection = s.design.free_length_calc - s.design.solid_height;
        const double x_max = 1.1 * solid_deflection * c.length;
        const double y_max = 1.1 * rate * solid_deflection * c.load;
        const auto points = svg_points(report::diagram_svg(*d));
        ASSERT_EQ(points.size(), 3u);
        struct Expected {
            const char* label;
            double deflection, load;  // inch, pound
        };
        const Expected expected[] = {
            {"Load 1", s.design.free_length_calc - 0.995, 7.5},
            {"Load 2", s.design.free_length_calc - 0.65, 18.5},
            {"Solid", solid_deflection, rate * solid_deflection},
        };
        for (const Expected& e : expected) {
            SCOPED_TRACE(e.label);
            ASSERT_TRUE(points.count(e.label));
            const auto [cx, cy] = points.at(e.label);
            EXPECT_NEAR(cx, 78 + e.deflection * c.length / x_max * 698, 0.006);
            EXPECT_NEAR(cy, 40 + 464 - e.load * c.load / y_max * 464, 0.006);
        }
        EXPECT_EQ(d->x.unit, c.units == core::units_metric ? "mm" : "in");
        EXPECT_EQ(d->y.unit, c.units == core::units_metric ? "N" : "lb");
    }
}

TEST_F(DiagramTest, EachPictureAppliesToItsSpringsOnly) {
    summary();
    EXPECT_TRUE(control::current_diagram(s, DiagramKind::force_deflection));
    EXPECT_TRUE(control::current_diagram(s, DiagramKind::fatigue));  // two loads
    EXPECT_FALSE(control::current_diagram(s, DiagramKind::torque_angle));
    // The default part's hard drawn wire is not in the 10^7 table: the
    // fatigue picture says so under its title and draws no permissible line.
    const std::optional<report::Diagram> fatigue =
        control::current_diagram(s, DiagramKind::fatigue);
    ASSERT_TRUE(fatigue);
    ASSERT_EQ(fatigue->notes.size(), 2u);
    EXPECT_EQ(fatigue->notes[0].rfind("10^7 cycles, not shot-peened, Hard Drawn MB A227, Sut ", 0),
              0u)
        << fatigue->notes[0];
    EXPECT_TRUE(fatigue->bands.empty());
    ASSERT_EQ(fatigue->markers.size(), 1u);
    EXPECT_GT(fatigue->markers[0].at.y, fatigue->markers[0].at.x);  // upper over lower

    start(control::ActionCode::torsion_screen, false);
    type("lh1_", "90");
    type("lh2_", "180");
    summary();
    EXPECT_FALSE(control::current_diagram(s, DiagramKind::force_deflection));
    EXPECT_TRUE(control::current_diagram(s, DiagramKind::torque_angle));
}

TEST(DiagramAxes, TicksAreRoundStepsCoveringTheRange) {
    struct Case {
        double min, max;
        std::vector<std::string> texts;
    };
    const Case cases[] = {
        {0, 1.0076, {"0.0", "0.2", "0.4", "0.6", "0.8", "1.0"}},
        {0, 125000, {"0", "20000", "40000", "60000", "80000", "100000", "120000"}},
        {0, 32.1, {"0", "5", "10", "15", "20", "25", "30"}},
        {0, 0, {}},  // no range, no ticks
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.max);
        const std::vector<double> ticks = report::axis_ticks(c.min, c.max);
        std::vector<std::string> texts;
        for (double t : ticks) texts.push_back(report::tick_text(t, ticks[1] - ticks[0]));
        EXPECT_EQ(texts, c.texts);
    }
}

}  // namespace
}  // namespace hx::test
