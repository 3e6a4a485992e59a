// The explorer's grid and the stock wire sizes, with the engine alone. A
// point must be the summary of its design; the rules are checked on designs
// placed by hand on each side of them.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "core/design.h"
#include "core/stock_wire.h"
#include "default_wire_request.h"
#include "engine/compression.h"
#include "engine/constants.h"
#include "engine/explore.h"
#include "engine/summary.h"

namespace hx::engine {
namespace {

using core::SpringType;

// The default part's "Calc Summary" request on a fresh record.
ExploreBase default_compression() {
    return {test::default_wire_request(), {}};
}

TEST(Explore, APointIsTheRequestWithItsDiameters) {
    const ExploreBase base = default_compression();
    for (const auto& [wire, od] : {std::pair{0.072, 0.872}, {0.08, 0.872}, {0.1, 1.2}}) {
        SCOPED_TRACE(wire);
        WireRequest r = base.request;
        r.fields.wire_dia = wire;
        r.fields.outside_dia = r.input.typed_coil_dia = od;
        const WireOutcome out = calculate_wire(r, base.kept);
        const core::Design& d = out.kept.design;
        const Work& w = out.kept.work;
        ASSERT_EQ(d.wire_dia, wire);
        const ExplorePoint p = explore_point(base, wire, od);
        // Bit for bit: the same path, not a second formula.
        EXPECT_EQ(p.active_coils, d.active_coils);
        EXPECT_EQ(p.rate, d.rate);
        EXPECT_EQ(p.stress, w.working_stress);
        EXPECT_EQ(p.allowable, w.limit_stress);
        EXPECT_EQ(p.solid_height, d.solid_height);
        EXPECT_EQ(p.life_class, w.life_class);
        EXPECT_EQ(p.solid_stress, w.solid_stress);
        EXPECT_EQ(p.feasible, !out.values.over_max_load && !(w.solid_stress > w.limit_stress) &&
                                  !out.values.solid_conflict && !out.values.may_buckle);
    }
}

TEST(Explore, NumbersWorkedByHand) {
    // d = 0.08, OD = 0.872: D = 0.792, C = 9.9,
    // K = (4C - 1)/(4C - 4) + 0.615/C = 38.6/35.6 + 0.06212 = 1.14639,
    // k = (18.5 - 7.5)/(0.995 - 0.65) = 31.884 lb/in,
    // Na = G d^4 / (8 D^3 k) = 11 500 000 x 4.096e-5 / (8 x 0.496793 x 31.884) = 3.7172,
    // S = K P D / (0.393 d^3) = 1.14639 x 18.5 x 0.792 / (0.393 x 5.12e-4) = 83 477 psi,
    // solid (ground ends) = (Na + 2) d = 0.45738 in.
    const ExplorePoint p = explore_point(default_compression(), 0.08, 0.872);
    EXPECT_TRUE(p.feasible);
    EXPECT_NEAR(p.rate, 31.884058, 1e-6);
    EXPECT_NEAR(p.active_coils, 3.717223, 1e-6);
    EXPECT_NEAR(p.stress, 83477.055, 1e-3);
    EXPECT_NEAR(*p.solid_height, 0.457378, 1e-6);
    EXPECT_DOUBLE_EQ(p.stress_fraction, p.stress / p.allowable);
}

TEST(Explore, FirstFailedRule) {
    // A long, soft compression spring (10 lb at 4 in, 20 lb at 3 in, free
    // length 5 in) that buckles before anything else fails.
    ExploreBase tall = default_compression();
    tall.request.fields.load_1 = 10;
    tall.request.fields.height_1 = 4;
    tall.request.fields.load_2 = 20;
    tall.request.fields.height_2 = 3;
    struct Case {
        const char* name;
        const ExploreBase* base;
        double wire, od;
        FailedRule rule;
    };
    const ExploreBase base = default_compression();
    const Case cases[] = {
        {"feasible", &base, 0.08, 0.872, FailedRule::none},
        // The default part: 135 834 psi at its loads, within the limit of
        // 138 360, but 179 883 psi at solid.
        {"sets at solid", &base, 0.072, 0.872, FailedRule::sets_at_solid},
        // D = 0.228, C = 3.2.
        {"index below 4", &base, 0.072, 0.3, FailedRule::index},
        // D = 1.428, C = 19.8.
        {"index above 16", &base, 0.072, 1.5, FailedRule::index},
        // C = 13.5: S = 1.105 x 18.5 x 0.745 / (0.393 x 0.055^3) = 233 000 psi.
        {"stress", &base, 0.055, 0.8, FailedRule::stress},
        // C = 5: Na = 11.5e6 x 1e-4 / (8 x 0.125 x 31.884) = 36, solid 3.8 in.
        {"solid height", &base, 0.1, 0.6, FailedRule::solid_height},
        // C = 6: Na = 39.9, solid 2.5 in < 3 in; (5 - 3) / 0.36 = 5.6 > 4.
        {"buckling", &tall, 0.06, 0.42, FailedRule::buckling},
        {"wire as large as the OD", &base, 0.5, 0.5, FailedRule::cannot_compute},
        {"no wire", &base, 0, 0.872, FailedRule::cannot_compute},
        {"NaN wire", &base, std::numeric_limits<double>::quiet_NaN(), 0.872,
         FailedRule::cannot_compute},
        {"infinite OD", &base, 0.072, std::numeric_limits<double>::infinity(),
         FailedRule::cannot_compute},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExplorePoint p = explore_point(*c.base, c.wire, c.od);
        EXPECT_EQ(p.rule, c.rule) << failed_rule_text(p.rule);
        EXPECT_EQ(p.feasible, c.rule == FailedRule::none);
    }
}

TEST(Explore, AFaultingRequestCannotBeComputedAnywhere) {
    // One load at the free length: the rate divides by zero. The summary
    // would print the rate it had before; the explorer trusts no point.
    ExploreBase base = default_compression();
    base.request.input.two_loads = false;
    base.request.fields.height_1 = base.request.fields.free_length;
    base.kept.design.rate = 31.9;  // a previous request's
    const std::vector<double> wires = linear_range(0.05, 0.1, 5);
    const std::vector<double> ods = linear_range(0.5, 1.2, 5);
    for (const ExplorePoint& p : explore_grid(base, wires, ods)) {
        EXPECT_EQ(p.rule, FailedRule::cannot_compute);
        EXPECT_EQ(p.rate, 0);
    }
}

TEST(Explore, NoNumberIsEverNotFinite) {
    // Far beyond any sensible spring, each way, for every wire type.
    for (const SpringType type :
         {SpringType::compression, SpringType::extension, SpringType::torsion}) {
        ExploreBase base = default_compression();
        base.kept.design.spring_type = type;
        WireFields& f = base.request.fields;
        if (type == SpringType::torsion) {
            f.free_length = 0;
            f.height_1 = 90;
            f.height_2 = 180;
            f.load_1 = 1;
            f.load_2 = 2;
        }
        if (type == SpringType::extension) {
            f.height_1 = 1.5;
            f.height_2 = 2;
        }
        const std::vector<double> wires = linear_range(1e-6, 3, 41);
        const std::vector<double> ods = linear_range(1e-6, 20, 41);
        const std::vector<ExplorePoint> grid = explore_grid(base, wires, ods);
        ASSERT_EQ(grid.size(), 41u * 41u);
        int feasible = 0;
        for (const ExplorePoint& p : grid) {
            for (const double v : {p.active_coils, p.rate, p.stress, p.allowable, p.stress_fraction,
                                   p.solid_height.value_or(0)}) {
                ASSERT_TRUE(std::isfinite(v)) << p.wire_dia << ' ' << p.outside_dia;
            }
            ASSERT_GE(p.life_class, 0);
            ASSERT_LE(p.life_class, 3);
            feasible += p.feasible ? 1 : 0;
        }
        EXPECT_GT(feasible, 0);
    }
}

TEST(Explore, LinearRangeEndsOnItsBounds) {
    const std::vector<double> r = linear_range(0.036, 0.144, 200);
    ASSERT_EQ(r.size(), 200u);
    EXPECT_EQ(r.front(), 0.036);
    EXPECT_EQ(r.back(), 0.144);
    for (std::size_t i = 1; i < r.size(); ++i) EXPECT_LT(r[i - 1], r[i]);
    EXPECT_EQ(linear_range(1, 2, 1), std::vector<double>{1});
    EXPECT_TRUE(linear_range(1, 2, 0).empty());
}

TEST(StockWire, NearestSize) {
    using core::inch_wire_series;
    using core::metric_wire_series;
    struct Case {
        const core::StockSeries& series;
        double typed;  // inch
        double nearest;
    };
    const Case cases[] = {
        {inch_wire_series(), 0.072, 0.071},
        {inch_wire_series(), 0.0735, 0.075},
        {inch_wire_series(), 0.0001, 0.004},
        {inch_wire_series(), 2.0, 0.625},
        {inch_wire_series(), 0, 0.004},
        {inch_wire_series(), -1, 0.004},
        {inch_wire_series(), std::numeric_limits<double>::quiet_NaN(), 0.004},
        // 1.83 mm lies between 1.80 and 1.90 mm.
        {metric_wire_series(), 1.83 / 25.4, 1.8 / 25.4},
        {metric_wire_series(), 20 / 25.4, 16 / 25.4},
        {metric_wire_series(), 0.072, 1.8 / 25.4},  // 1.8288 mm
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_DOUBLE_EQ(core::nearest_stock_size(c.series, c.typed), c.nearest);
    }
}

TEST(StockWire, SeriesOfAMaterial) {
    // Steels and stainless on an English screen buy inch gauge sizes; the
    // copper and nickel alloys, and every material on a metric screen, the
    // metric sizes.
    EXPECT_EQ(&core::stock_series_for(1, false), &core::inch_wire_series());     // music wire
    EXPECT_EQ(&core::stock_series_for(9, false), &core::inch_wire_series());     // stainless 17-7
    EXPECT_EQ(&core::stock_series_for(10, false), &core::metric_wire_series());  // brass
    EXPECT_EQ(&core::stock_series_for(1, true), &core::metric_wire_series());
    EXPECT_EQ(core::inch_wire_series().sizes.front(), 0.004);
    EXPECT_EQ(core::inch_wire_series().sizes.back(), 0.625);
    EXPECT_EQ(core::metric_wire_series().sizes.front(), 0.1);
    EXPECT_EQ(core::metric_wire_series().sizes.back(), 16);
}

}  // namespace
}  // namespace hx::engine
