// The pictures as data and as SVG: the points land where the design's own
// figures put them, read back from the SVG text.

#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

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
        const std::optional<report::Diagram> d = control::current_diagram(
            s, s.material_library, s.entryw, s.checks, DiagramKind::force_deflection);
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
    EXPECT_TRUE(control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                         DiagramKind::force_deflection));
    EXPECT_TRUE(control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                         DiagramKind::fatigue));  // two loads
    EXPECT_FALSE(control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                          DiagramKind::torque_angle));
    // The default part's hard drawn wire is judged by Zimmerli's figures: the
    // fatigue picture names its basis under the title and draws the
    // permissible region.
    const std::optional<report::Diagram> fatigue =
        control::current_diagram(s, s.material_library, s.entryw, s.checks, DiagramKind::fatigue);
    ASSERT_TRUE(fatigue);
    ASSERT_EQ(fatigue->notes.size(), 1u);
    EXPECT_EQ(fatigue->notes[0].rfind(
                  "10^7 cycles, Zimmerli, not shot-peened, Hard Drawn MB A227, Sut ", 0),
              0u)
        << fatigue->notes[0];
    EXPECT_EQ(fatigue->bands.size(), 1u);
    ASSERT_EQ(fatigue->markers.size(), 1u);
    EXPECT_GT(fatigue->markers[0].at.y, fatigue->markers[0].at.x);  // upper over lower

    start(control::ActionCode::torsion_screen, false);
    type("lh1_", "90");
    type("lh2_", "180");
    summary();
    EXPECT_FALSE(control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                          DiagramKind::force_deflection));
    EXPECT_TRUE(control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                         DiagramKind::torque_angle));
}

// The points of a band edge ("lower" or "upper") of an SVG, pixels.
std::vector<std::pair<double, double>> svg_band_edge(const std::string& svg, const char* edge) {
    std::vector<std::pair<double, double>> out;
    const std::regex line(std::string("<polyline class=\"band-edge\" data-edge=\"") + edge +
                          "\" points=\"([^\"]*)\"");
    std::smatch m;
    if (!std::regex_search(svg, m, line)) return out;
    const std::string points = m[1].str();
    const std::regex pair("([-0-9.]+),([-0-9.]+)");
    for (auto it = std::sregex_iterator(points.begin(), points.end(), pair);
         it != std::sregex_iterator(); ++it)
        out.push_back({std::stod((*it)[1].str()), std::stod((*it)[2].str())});
    return out;
}

// The default part's spring as a summary leaves it (checks_test.cpp):
// d 0.072 in, D 0.8 in, Na 2.366, L0 1.230 in, solid 0.314 in, 31.884 lb/in,
// the lowest load at 0.65 in.
engine::ChecksInput banded_spring() {
    engine::ChecksInput in;
    in.type = core::SpringType::compression;
    in.shear_modulus = 11500000;
    in.youngs_modulus = 30000000;
    in.wire_dia = 0.072;
    in.mean_dia = 0.8;
    in.wahl_factor = 1.1295258;
    in.active_coils = 2.366;
    in.free_length = 1.230;
    in.lowest_load_height = 0.65;
    in.rate = 31.884;
    in.load_1 = 7.5;
    in.load_2 = 18.5;
    in.two_loads = true;
    in.solid_height = 0.314;
    return in;
}

TEST(DiagramBand, TheSvgHoldsTheToleranceBandsTwoLinesAtTheirLoads) {
    // EN 15800, the free length held: the band is F +/- R x A_L0 = F +/-
    // alpha_F k_F Q, the same width along the line. d 1.8288 mm, D 20.32 mm,
    // w 11.1111, x = w / 10:
    //   alpha_F = 65.92 d^3.3 / D^1.6 (((-0.84 x + 3.781) x - 4.244) x + 2.274)
    //           = 4.193005 N,
    //   k_F = 1 / (3 Na^2) + 8 / (5 Na) + 0.803 = 1.538792,
    //   grade 2 (Q 1): 6.452163 N = 1.450506 lb; grade 3 (Q 1.6): 2.320810 lb.
    // The plot is 698 x 464 px from (78, 40); the axes run to 1.1 x the solid
    // deflection 0.916 in and 1.1 x the load at solid 29.205744 lb (the band
    // stays under it). The band runs over 41 lengths from the free length
    // (deflection 0) to 0.65 in (deflection 0.58 in, 18.49272 lb).
    const double x_max = 1.1 * 0.916, y_max = 1.1 * 29.205744;
    const auto px = [&](double deflection) { return 78 + deflection / x_max * 698; };
    const auto py = [&](double load) { return 40 + 464 - load / y_max * 464; };
    struct Case {
        const char* name;
        engine::ToleranceGrade grade;
        double half_width;  // lb
        const char* legend;
    };
    const Case cases[] = {
        {"grade 2, the default", engine::ToleranceGrade::medium, 1.450506,
         "EN 15800 grade 2, free length held"},
        {"grade 3, chosen", engine::ToleranceGrade::coarse, 2.320810,
         "EN 15800 grade 3, free length held"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<report::Diagram> d = report::force_deflection_diagram(
            banded_spring(), report::diagram_units(false), {c.grade});
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->notes.empty());
        const std::string svg = report::diagram_svg(*d);
        const auto lower = svg_band_edge(svg, "lower");
        const auto upper = svg_band_edge(svg, "upper");
        ASSERT_EQ(lower.size(), 41u);
        ASSERT_EQ(upper.size(), 41u);
        for (const auto& [edge, points, sign] :
             {std::tuple{"lower", &lower, -1.0}, std::tuple{"upper", &upper, 1.0}}) {
            SCOPED_TRACE(edge);
            EXPECT_NEAR(points->front().first, px(0), 0.006);
            EXPECT_NEAR(points->front().second, py(sign * c.half_width), 0.006);
            EXPECT_NEAR(points->back().first, px(0.58), 0.006);
            EXPECT_NEAR(points->back().second, py(18.49272 + sign * c.half_width), 0.006);
        }
        bool in_legend = false;
        for (const report::LegendEntry& e : report::legend(*d))
            in_legend = in_legend || (e.label == c.legend && e.kind == report::LegendKind::band);
        EXPECT_TRUE(in_legend);
    }

    // Outside EN 15800's scope no band, and a note under the title says so:
    // an index over 20, a conical spring; an extension spring has none.
    struct Outside {
        const char* name;
        double mean_dia;
        bool conical;
        core::SpringType type;
        const char* note;  // none: no note
    };
    const Outside outside[] = {
        {"index 22.2", 1.6, false, core::SpringType::compression,
         "No tolerance band: the spring lies outside EN 15800's scope"},
        {"conical", 0.8, true, core::SpringType::compression,
         "No tolerance band: EN 15800 covers cylindrical springs only"},
        {"extension", 0.8, false, core::SpringType::extension, nullptr},
    };
    for (const Outside& o : outside) {
        SCOPED_TRACE(o.name);
        engine::ChecksInput in = banded_spring();
        in.mean_dia = o.mean_dia;
        in.conical = o.conical;
        in.type = o.type;
        const std::optional<report::Diagram> d =
            report::force_deflection_diagram(in, report::diagram_units(false));
        ASSERT_TRUE(d);
        EXPECT_TRUE(d->bands.empty());
        EXPECT_EQ(d->notes, o.note ? std::vector<std::string>{o.note} : std::vector<std::string>{});
        EXPECT_EQ(report::diagram_svg(*d).find("band-edge"), std::string::npos);
    }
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
