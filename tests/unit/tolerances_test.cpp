// The Tolerances window's model through the control layer, on a session as
// the user left it: the deviation rows in the screen's units with either
// figure held, the figures without a public source, the force line's band,
// a lot with its histograms, and a design off the table.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "control/tolerances.h"
#include "core/units.h"
#include "loads_of_the_type.h"
#include "wire_session.h"

namespace hx::control {
namespace {

class TolerancesModelTest : public test::WireSessionTest {
  protected:
    std::vector<std::string> column(int which) const {
        std::vector<std::string> out;
        for (const model::ToleranceRowText& r : m.deviations)
            out.push_back(which == 0 ? r.figure : which == 1 ? r.nominal : r.deviation);
        return out;
    }
    model::TolerancesModel m;
};

using Strings = std::vector<std::string>;

TEST_F(TolerancesModelTest, RowsWithEitherFigureHeld) {
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(m.message, "");
    EXPECT_EQ(column(0), (Strings{"coil diameter", "free length", "squareness", "parallelism"}));
    // 0.45 mm of coil diameter; the rest by EN 15800's formulas (the CLI
    // test reads the same figures to more digits).
    EXPECT_EQ(column(1), (Strings{"0.8000", "1.2302", "-", "-"}));
    EXPECT_EQ(column(2), (Strings{"0.0177", "0.0455", "0.0615", "0.0262"}));
    EXPECT_TRUE(m.can_run());

    m.held = engine::HeldFigure::load;
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(column(0),
              (Strings{"coil diameter", "load 1", "load 2", "squareness", "parallelism"}));
    EXPECT_EQ(column(1)[1], "7.500");
    EXPECT_EQ(column(2)[1], "1.563");
    EXPECT_EQ(column(2)[2], "1.728");

    // Metric: the standard's own units, the coil diameter's cell as published.
    start(ActionCode::compression_screen, false, core::units_metric);
    type("d_", "1.8");
    type("od_", "22");
    type("f1_", "30");
    type("lh1_", "25");
    type("f2_", "60");
    type("lh2_", "18");
    type("fl_", "32");
    m.held = engine::HeldFigure::free_length;
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(m.length_label, "mm");
    EXPECT_EQ(column(2), (Strings{"0.45", "1.31", "1.60", "0.66"}));
}

// The band runs from the free length, where the load is nil, to the
// shorter drawing length; held length gives the same width everywhere, held
// load a width that grows by 1.5 % of the load.
TEST_F(TolerancesModelTest, ForceBand) {
    open_tolerances(s, s.entryw, s.materials, m);
    ASSERT_EQ(m.band.size(), model::band_points);
    EXPECT_NEAR(m.band.front().load, 0, 1e-12);
    EXPECT_NEAR(m.band.back().length, 0.65, 1e-12);
    EXPECT_NEAR(m.band.back().load, 18.5, 1e-6);
    const double width = m.band.front().high - m.band.front().load;
    EXPECT_GT(width, 0);
    for (const engine::LoadBand& b : m.band) {
        EXPECT_NEAR(b.high - b.load, width, 1e-12);
        EXPECT_NEAR(b.load - b.low, width, 1e-12);
    }
    m.held = engine::HeldFigure::load;
    open_tolerances(s, s.entryw, s.materials, m);
    ASSERT_EQ(m.band.size(), model::band_points);
    const double first = m.band.front().high - m.band.front().load;
    const double last = m.band.back().high - m.band.back().load;
    EXPECT_NEAR(last - first, 0.015 * m.band.back().load, 1e-9);
}

TEST_F(TolerancesModelTest, LotWithHistogramsAndCancel) {
    open_tolerances(s, s.entryw, s.materials, m);
    m.samples = 10000;
    m.seed = 5;
    run_tolerances(m);
    ASSERT_TRUE(m.result);
    ASSERT_EQ(m.result->histograms.size(), m.result->figures.size());
    for (std::size_t f = 0; f < m.result->figures.size(); ++f) {
        const engine::Histogram& h = m.result->histograms[f];
        const engine::FigureStats& stats = m.result->figures[f];
        SCOPED_TRACE(engine::yield_figure_name(stats.figure));
        ASSERT_EQ(h.counts.size(), model::histogram_bins);
        std::size_t counted = h.below + h.above;
        for (const std::size_t c : h.counts) counted += c;
        EXPECT_EQ(counted, 10000u);
        // The range holds the limits and the mean.
        if (stats.low) {
            EXPECT_LT(h.from, *stats.low);
        }
        if (stats.high) {
            EXPECT_GT(h.to, *stats.high);
        }
        EXPECT_LT(h.from, stats.mean);
        EXPECT_GT(h.to, stats.mean);
    }
    // The same seed bins the same way.
    const std::vector<std::size_t> counts = m.result->histograms[1].counts;
    run_tolerances(m);
    EXPECT_EQ(m.result->histograms[1].counts, counts);

    run_tolerances(m, [](std::size_t done) { return done < engine::progress_step; });
    ASSERT_TRUE(m.result);
    EXPECT_TRUE(m.result->cancelled);
    EXPECT_EQ(m.result->samples, engine::progress_step);
    std::size_t counted = m.result->histograms[0].below + m.result->histograms[0].above;
    for (const std::size_t c : m.result->histograms[0].counts) counted += c;
    EXPECT_EQ(counted, engine::progress_step);
}

// Extension and torsion springs: beside the rows with a public source, each
// figure the standard tolerances that no public source gives us is named
// with its standard, never left out as if it had no tolerance.
TEST_F(TolerancesModelTest, FiguresWithoutAPublicSourceAreNamed) {
    const auto unsourced = [this] {
        Strings out;
        for (const model::ToleranceRowText& r : m.deviations) {
            if (r.deviation != "no public source") continue;
            EXPECT_EQ(r.nominal, "-");
            EXPECT_EQ(r.unit, "");
            out.push_back(r.figure + " (" + r.source + ")");
        }
        return out;
    };
    start(ActionCode::extension_screen, false);
    test::type_loads_of_the_type(s.entryw, ActionCode::extension_screen);
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(column(0), (Strings{"coil diameter", "free length", "loop position"}));
    EXPECT_EQ(unsourced(), (Strings{"loop position (DIN 2097)"}));
    // The free length is published in grade 2 only.
    m.grade = engine::ToleranceGrade::coarse;
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(unsourced(), (Strings{"free length (DIN 2097)", "loop position (DIN 2097)"}));
    m.held = engine::HeldFigure::load;
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(column(0), (Strings{"coil diameter", "load 1", "load 2", "loop position"}));
    EXPECT_EQ(unsourced(),
              (Strings{"load 1 (DIN 2097)", "load 2 (DIN 2097)", "loop position (DIN 2097)"}));
    EXPECT_TRUE(m.can_run());

    start(ActionCode::torsion_screen, false);
    test::type_loads_of_the_type(s.entryw, ActionCode::torsion_screen);
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(column(0), (Strings{"coil diameter", "torque 1", "torque 2"}));
    EXPECT_EQ(unsourced(), (Strings{"torque 1 (DIN 2194)", "torque 2 (DIN 2194)"}));
    m.held = engine::HeldFigure::free_length;
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_EQ(unsourced(), (Strings{"free angle (DIN 2194)"}));
    EXPECT_EQ(m.message, "");
}

TEST_F(TolerancesModelTest, DesignOffTheTable) {
    type("d_", ".03");  // index 28
    m.result = engine::YieldResult{};
    open_tolerances(s, s.entryw, s.materials, m);
    EXPECT_TRUE(m.deviations.empty());
    EXPECT_EQ(m.message,
              "The mean coil diameter or the spring index lies outside the grade's table.");
    EXPECT_FALSE(m.can_run());
    EXPECT_FALSE(m.result);
    run_tolerances(m);
    EXPECT_FALSE(m.result);
}

}  // namespace
}  // namespace hx::control
