// The yield simulation with the engine alone: the draws, the nominal spring,
// the spread of the rate against its first-order estimate, a yield known in
// closed form, reproducibility and cancelling.

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include "core/design.h"
#include "default_wire_request.h"
#include "engine/yield.h"

namespace hx::engine {
namespace {

// The default part's "Calc Summary" request on a fresh record.
ExploreBase default_compression() {
    return {test::default_wire_request(), {}};
}

const FigureStats& figure(const YieldResult& r, YieldFigure f) {
    for (const FigureStats& s : r.figures)
        if (s.figure == f) return s;
    throw std::runtime_error("figure not reported");
}

TEST(Yield, NormalQuantileAndDraws) {
    // Reference quantiles to 1.2e-9 relative, in the centre and both tails.
    const struct {
        double p, z;
    } cases[] = {{0.5, 0},
                 {0.975, 1.959963984540054},
                 {0.84134474606854293, 1},
                 {0.001, -3.090232306167813},
                 {0.999, 3.090232306167813},
                 {1e-10, -6.361340902404056}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.p);
        EXPECT_NEAR(normal_quantile(c.p), c.z, 1.2e-9 * std::fabs(c.z) + 1e-15);
    }
    // A seed's draws are a fixed sequence; a million of them have the
    // moments of the standard normal.
    NormalDraws a(7), b(7), other(8);
    double sum = 0, squares = 0;
    int inside_3 = 0;
    constexpr int n = 1000000;
    bool differ = false;
    for (int i = 0; i < n; ++i) {
        const double z = a.next();
        ASSERT_EQ(z, b.next());
        differ = differ || z != other.next();
        sum += z;
        squares += z * z;
        inside_3 += std::fabs(z) <= 3;
    }
    EXPECT_TRUE(differ);
    EXPECT_NEAR(sum / n, 0, 0.005);
    EXPECT_NEAR(squares / n, 1, 0.005);
    EXPECT_NEAR(inside_3 / double(n), 0.9973002, 0.0002);
}

TEST(Yield, WilsonInterval) {
    const struct {
        std::size_t inside, samples;
        double low, high;
    } cases[] = {{0, 10, 0, 0.2775328}, {10, 10, 0.7224672, 1}, {50, 100, 0.4038315, 0.5961685}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.inside);
        const auto [low, high] = wilson_interval(c.inside, c.samples);
        EXPECT_NEAR(low, c.low, 1e-6);
        EXPECT_NEAR(high, c.high, 1e-6);
    }
}

TEST(Yield, TheNominalSpringIsTheSummarysDesign) {
    const ExploreBase base = default_compression();
    const YieldSetup setup = prepare_yield(base, ToleranceGrade::medium);
    ASSERT_EQ(setup.status, YieldStatus::ready);
    const WireOutcome summary = calculate_wire(base.request, base.kept);
    const double rate = summary.kept.design.rate;
    const auto& limits = setup.limits;
    const auto at = [&](YieldFigure f) { return limits[static_cast<std::size_t>(f)]; };
    // The solve from the summary's coils gives back its rate and loads.
    EXPECT_NEAR(at(YieldFigure::rate).nominal, rate, 1e-12 * rate);
    EXPECT_NEAR(at(YieldFigure::load_1).nominal, 7.5, 1e-9);
    EXPECT_NEAR(at(YieldFigure::load_2).nominal, 18.5, 1e-9);
    // Mean diameter 0.8 in = 20.32 mm at index 11.1: +/- 0.45 mm in grade 2.
    EXPECT_NEAR(*at(YieldFigure::coil_dia).high - 0.8, 0.45 / 25.4, 1e-12);
    EXPECT_EQ(*at(YieldFigure::load_1).low, 6.75);
    EXPECT_EQ(*at(YieldFigure::load_2).high, 19.5);
    EXPECT_FALSE(at(YieldFigure::rate).low);

    // No scatter: every spring is the nominal one, to the last digit.
    const YieldResult r = simulate_yield(setup, YieldScatter{}, 1000, 1);
    EXPECT_EQ(r.samples, 1000u);
    EXPECT_EQ(r.inside, 1000u);
    EXPECT_EQ(r.not_computed, 0u);
    ASSERT_EQ(r.figures.size(), 4u);
    for (const FigureStats& f : r.figures) {
        SCOPED_TRACE(yield_figure_name(f.figure));
        EXPECT_EQ(f.mean, f.nominal);
        EXPECT_EQ(f.sd, 0);
        EXPECT_FALSE(f.cp);
    }
}

TEST(Yield, RateSpreadFromTheWireIsItsFirstOrderEstimate) {
    const YieldSetup setup = prepare_yield(default_compression(), ToleranceGrade::medium);
    ASSERT_EQ(setup.status, YieldStatus::ready);
    YieldScatter wire_only;
    wire_only.wire_dia = 0.0001;  // inch
    const YieldResult r = simulate_yield(setup, wire_only, 200000, 11);
    // R = G d^4 / (8 D^3 Na), so dR/dd = 4 R / d.
    const FigureStats& rate = figure(r, YieldFigure::rate);
    const double estimate = 4 * rate.nominal / setup.wire_dia * wire_only.wire_dia;
    EXPECT_NEAR(rate.sd, estimate, 0.01 * estimate);
    // The coil diameter does not move with the wire.
    EXPECT_LT(figure(r, YieldFigure::coil_dia).sd, 1e-12);
}

TEST(Yield, OneFigureAtThreeSigmaYields9973) {
    ExploreBase base = default_compression();
    base.request.fields.load_1_tol = base.request.fields.load_2_tol = 0;  // loads not limited
    const YieldSetup setup = prepare_yield(base, ToleranceGrade::medium);
    ASSERT_EQ(setup.status, YieldStatus::ready);
    YieldScatter coil_only;
    coil_only.mean_dia = setup.scatter.mean_dia;  // the grade's deviation as 3 sigma
    const YieldResult r = simulate_yield(setup, coil_only, 400000, 3);
    EXPECT_LE(r.ci_low, 0.9973002);
    EXPECT_GE(r.ci_high, 0.9973002);
    EXPECT_LT(r.ci_high - r.ci_low, 0.001);
    const FigureStats& coil = figure(r, YieldFigure::coil_dia);
    EXPECT_NEAR(*coil.cp, 1, 0.01);
    EXPECT_NEAR(*coil.cpk, 1, 0.01);
    EXPECT_FALSE(figure(r, YieldFigure::load_1).cp);
}

TEST(Yield, DefaultScatterIsReproducibleAndCancels) {
    const YieldSetup setup = prepare_yield(default_compression(), ToleranceGrade::medium);
    ASSERT_EQ(setup.status, YieldStatus::ready);
    const YieldResult a = simulate_yield(setup, setup.scatter, 20000, 42);
    const YieldResult b = simulate_yield(setup, setup.scatter, 20000, 42);
    const YieldResult c = simulate_yield(setup, setup.scatter, 20000, 43);
    EXPECT_EQ(a.inside, b.inside);
    EXPECT_EQ(figure(a, YieldFigure::rate).sd, figure(b, YieldFigure::rate).sd);
    EXPECT_NE(figure(a, YieldFigure::rate).sd, figure(c, YieldFigure::rate).sd);
    EXPECT_GT(a.yield, 0);
    EXPECT_LT(a.yield, 1);

    std::vector<std::size_t> seen;
    const YieldResult cancelled =
        simulate_yield(setup, setup.scatter, 20000, 42, [&](std::size_t done) {
            seen.push_back(done);
            return done < 2 * progress_step;
        });
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(cancelled.samples, 2 * progress_step);
    EXPECT_EQ(seen, (std::vector<std::size_t>{progress_step, 2 * progress_step}));
    // The springs drawn before the cancel are the first of the full run.
    const YieldResult first = simulate_yield(setup, setup.scatter, 2 * progress_step, 42);
    EXPECT_EQ(cancelled.inside, first.inside);
}

// The default part on the extension and torsion screens, with lengths and
// angles of the type: the larger load where the spring is deflected further.
ExploreBase default_of_type(core::SpringType type) {
    ExploreBase base = default_compression();
    base.kept.design.spring_type = type;
    if (type == core::SpringType::extension) {
        base.request.fields.free_length = 2;
        base.request.fields.height_1 = 3;
        base.request.fields.height_2 = 3.5;
    } else if (type == core::SpringType::torsion) {
        base.request.fields.free_length = 0;
        base.request.fields.height_1 = 90;
        base.request.fields.height_2 = 180;
    }
    return base;
}

// Extension and torsion springs: the nominal spring is the summary's, no
// scatter gives it every time, the wire alone spreads the rate by its first
// order estimate (the rate goes with d^4 for both), and the grade's coil
// diameter deviation as 3 sigma yields 99.73 %.
TEST(Yield, ExtensionAndTorsionSprings) {
    for (const core::SpringType type : {core::SpringType::extension, core::SpringType::torsion}) {
        SCOPED_TRACE(static_cast<int>(type));
        ExploreBase base = default_of_type(type);
        const YieldSetup setup = prepare_yield(base, ToleranceGrade::medium);
        ASSERT_EQ(setup.status, YieldStatus::ready);
        WireRequest request = base.request;
        request.field_texts = false;
        const WireOutcome summary = calculate_wire(request, base.kept);
        ASSERT_EQ(summary.kept.design.spring_type, type);
        const double rate = summary.kept.design.rate;
        const auto at = [&](YieldFigure f) { return setup.limits[static_cast<std::size_t>(f)]; };
        EXPECT_NEAR(at(YieldFigure::rate).nominal, rate, 1e-9 * rate);
        EXPECT_NEAR(at(YieldFigure::load_1).nominal, 7.5, 1e-9);
        EXPECT_NEAR(at(YieldFigure::load_2).nominal, 18.5, 1e-9);
        // D 20.32 mm at index 11.1: the same cell in DIN 2097 and DIN 2194.
        EXPECT_NEAR(*at(YieldFigure::coil_dia).high - 0.8, 0.45 / 25.4, 1e-12);

        const YieldResult still = simulate_yield(setup, YieldScatter{}, 500, 1);
        EXPECT_EQ(still.inside, 500u);
        for (const FigureStats& f : still.figures) {
            SCOPED_TRACE(yield_figure_name(f.figure));
            EXPECT_EQ(f.mean, f.nominal);
            EXPECT_EQ(f.sd, 0);
        }

        YieldScatter wire_only;
        wire_only.wire_dia = 0.0001;
        const FigureStats r =
            figure(simulate_yield(setup, wire_only, 200000, 11), YieldFigure::rate);
        const double estimate = 4 * r.nominal / setup.wire_dia * wire_only.wire_dia;
        EXPECT_NEAR(r.sd, estimate, 0.01 * estimate);

        base.request.fields.load_1_tol = base.request.fields.load_2_tol = 0;
        const YieldSetup unlimited = prepare_yield(base, ToleranceGrade::medium);
        YieldScatter coil_only;
        coil_only.mean_dia = unlimited.scatter.mean_dia;
        const YieldResult lot = simulate_yield(unlimited, coil_only, 400000, 3);
        EXPECT_LE(lot.ci_low, 0.9973002);
        EXPECT_GE(lot.ci_high, 0.9973002);
    }
}

TEST(Yield, DesignsItDoesNotTake) {
    ExploreBase cantilever = default_compression();
    cantilever.kept.design.spring_type = core::SpringType::cantilever;
    EXPECT_EQ(prepare_yield(cantilever, ToleranceGrade::fine).status, YieldStatus::unsupported);
    ExploreBase fat_index = default_compression();
    fat_index.request.fields.wire_dia = 0.03;  // index 28
    EXPECT_EQ(prepare_yield(fat_index, ToleranceGrade::fine).status, YieldStatus::off_table);
    EXPECT_EQ(simulate_yield(prepare_yield(fat_index, ToleranceGrade::fine), {}, 100, 1).samples,
              0u);
}

}  // namespace
}  // namespace hx::engine
