// One wire request, one call: `calculate_wire` with no session, screen or
// report (this test links the engine alone), for every spring type, every
// outcome of the searches, and the Design Options and "From Rate" passes.
// The expected figures are the worked examples the step-by-step engine tests
// assert (engine_test.cpp), written as the summaries print them.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/design.h"
#include "core/modes.h"
#include "core/number_format.h"
#include "default_wire_request.h"
#include "engine/compression.h"
#include "engine/extension.h"
#include "engine/wire.h"

namespace hx::engine {
namespace {

using core::Design;
using core::DesignOptionsType;
using core::SoughtValue;
using core::SpringType;

std::string printed(double value, int decimals = 3) {
    return core::format_fixed(value, decimals);
}

WireRequest default_request() {
    return test::default_wire_request();
}

WireKept of_type(SpringType type) {
    WireKept kept;
    kept.design.spring_type = type;
    return kept;
}

TEST(WireCalculation, CompressionInClosedForm) {
    const WireOutcome out = calculate_wire(default_request(), of_type(SpringType::compression));
    const Design& d = out.kept.design;
    const Work& w = out.kept.work;
    EXPECT_EQ(out.status, WireStatus::summary);
    const double wire = 0.072, mean = 0.8, index = mean / wire;
    const double rate = (18.5 - 7.5) / (0.995 - 0.65);
    const double coils = 11500000 * std::pow(wire, 4) / (8 * std::pow(mean, 3)) / rate;
    EXPECT_NEAR(w.spring_index, index, 1e-12 * index);
    EXPECT_NEAR(d.rate, rate, 1e-12 * rate);
    EXPECT_NEAR(d.active_coils, coils, 1e-12 * coils);
    EXPECT_NEAR(d.solid_height, (coils + 2) * wire, 1e-12);
    EXPECT_EQ(out.values.tables[1].mean, 18.5);
    // The wire field is written back; no hooks, no message.
    EXPECT_EQ(out.wire_text, ".072");
    EXPECT_TRUE(out.hook_1_text.empty());
    EXPECT_TRUE(out.messages.empty());
    EXPECT_EQ(w.dwg_material_text, "MATERIAL:  Hard Drawn MB A227");
    EXPECT_FALSE(out.rate_summary);
    // Every figure a caller reads was computed by this request.
    for (const Figure f :
         {Figure::spring_index, Figure::wahl_factor, Figure::rate_per_coil, Figure::active_coils,
          Figure::rate, Figure::working_stress, Figure::allowable_stress, Figure::max_safe_load,
          Figure::limit_stress, Figure::solid_height}) {
        EXPECT_TRUE(w.has(f)) << static_cast<int>(f);
    }
}

// A statement that faults keeps what the previous request left, and the
// outcome says which figures this request did not compute.
TEST(WireCalculation, AFaultingStatementKeepsThePreviousValue) {
    WireRequest r = default_request();
    r.input.two_loads = false;
    r.fields.height_1 = r.fields.free_length;  // one load at the free length: no rate
    WireKept previous = of_type(SpringType::compression);
    previous.design.rate = 31.9;
    previous.work.computed = 0xffff;  // an earlier request's bookkeeping does not carry over
    const WireOutcome out = calculate_wire(r, previous);
    EXPECT_EQ(out.kept.design.rate, 31.9);
    EXPECT_FALSE(out.kept.work.has(Figure::rate));
    EXPECT_TRUE(out.kept.work.has(Figure::spring_index));
    // Requests in a row: the second finds what the first kept.
    const WireOutcome again = calculate_wire(r, out.kept);
    EXPECT_EQ(again.kept.design.rate, 31.9);
    EXPECT_EQ(again.kept.design, out.kept.design);
}

// "From Rate": the compression summary, then a Design Options solve for the
// coils at the typed rate, then back to a compression spring.
TEST(WireCalculation, FromRateIsTwoPassesInOneCall) {
    WireRequest r = default_request();
    r.fields.free_length = r.fields.coils = 1.5;
    r.input.from_rate = true;
    r.input.typed_rate = 20;
    r.input.typed_free_length = 1.5;
    r.coils_from_rate = true;
    const WireOutcome out = calculate_wire(r, of_type(SpringType::compression));
    ASSERT_TRUE(out.rate_summary);
    EXPECT_EQ(out.rate_summary->design.spring_type, SpringType::compression);
    EXPECT_EQ(out.rate_summary->design.rate, 20);
    EXPECT_EQ(printed(out.rate_summary->design.active_coils), "3.773");
    EXPECT_EQ(out.status, WireStatus::design_options);
    ASSERT_TRUE(out.solve_design);
    EXPECT_EQ(out.solve_design->spring_type, SpringType::design_options_pass);
    EXPECT_TRUE(out.solve_design->from_rate);
    const Design& d = out.kept.design;
    const Work& w = out.kept.work;
    EXPECT_EQ(printed(d.active_coils), "3.773");
    EXPECT_EQ(printed(w.max_load_shown), "22.460");
    ASSERT_TRUE(out.values.slenderness);
    EXPECT_EQ(printed(*out.values.slenderness, 1), "1.8");
    EXPECT_EQ(printed(d.solid_height), "0.416");
    EXPECT_EQ(printed(w.wire_length), "14.508");
    // The request leaves a normal compression spring.
    EXPECT_EQ(d.spring_type, SpringType::compression);
    EXPECT_EQ(d.find_mode, 0);
    EXPECT_FALSE(d.from_rate);
    EXPECT_EQ(d.find_type, DesignOptionsType::none);
    EXPECT_EQ(d.find_what, SoughtValue::none);
}

TEST(WireCalculation, DesignOptionsSolvesTheWire) {
    WireRequest r = default_request();
    r.fields.free_length = r.fields.coils = 5;
    r.fields.load_1 = r.fields.sought_rate = 10;
    WireKept previous = of_type(SpringType::compression);
    Design& p = previous.design;
    p.find_mode = true;
    p.find_type = DesignOptionsType::compression;
    p.find_what = SoughtValue::wire_dia;
    const WireOutcome out = calculate_wire(r, previous);
    EXPECT_EQ(out.status, WireStatus::design_options);
    EXPECT_FALSE(out.solve_design);
    EXPECT_EQ(printed(out.kept.design.wire_dia), "0.065");
    EXPECT_EQ(printed(out.kept.design.active_coils), "5.000");
    EXPECT_EQ(printed(out.kept.work.max_load_shown), "17.119");
    EXPECT_EQ(out.wire_text, core::format_pattern(out.kept.design.wire_dia, ".0###"));
    // The wire solved goes back through the wire field alone.
    EXPECT_TRUE(out.kept.work.solved_wire_dia);
    EXPECT_TRUE(out.values.shown.empty());
    EXPECT_TRUE(out.messages.empty());
}

TEST(WireCalculation, MaxSolidHeightSearchEachOutcome) {
    WireRequest r = default_request();
    r.max_solid_search = true;

    r.input.max_solid = 0.5;
    const WireOutcome found = calculate_wire(r, of_type(SpringType::compression));
    EXPECT_EQ(found.status, WireStatus::summary);
    EXPECT_TRUE(found.max_solid_searched);
    EXPECT_EQ(found.wire_text, ".0818");
    EXPECT_EQ(printed(found.kept.design.active_coils), "4.091");
    EXPECT_EQ(printed(found.kept.design.solid_height), "0.498");
    EXPECT_TRUE(found.messages.empty());

    r.input.max_solid = 1e300;
    const WireOutcome far = calculate_wire(r, of_type(SpringType::compression));
    EXPECT_EQ(far.status, WireStatus::max_solid_not_reached);
    EXPECT_TRUE(far.max_solid_searched);
    ASSERT_EQ(far.messages.size(), 1u);
    EXPECT_EQ(far.messages[0], max_solid_not_reached_text);
    EXPECT_FALSE(far.wire_text.empty());  // the last wire the search showed

    r.input.max_solid = 0;
    const WireOutcome missing = calculate_wire(r, of_type(SpringType::compression));
    EXPECT_EQ(missing.status, WireStatus::max_solid_missing);
    EXPECT_FALSE(missing.max_solid_searched);
    EXPECT_TRUE(missing.messages.empty());
    EXPECT_TRUE(missing.wire_text.empty());
}

// d = 0.072 in, OD = 0.872 in, 5 lb at 2.0 in and 10 lb at 2.5 in.
WireRequest extension_request(LoopType loops, double height_1, double height_2) {
    WireRequest r = default_request();
    r.input.loops = loops;
    r.fields.load_1 = 5;
    r.fields.load_1_tol = 0.5;
    r.fields.height_1 = height_1;
    r.fields.load_2 = 10;
    r.fields.load_2_tol = 1;
    r.fields.height_2 = height_2;
    return r;
}

TEST(WireCalculation, ExtensionLoopsAndWireSearch) {
    const WireOutcome full =
        calculate_wire(extension_request(LoopType::full, 2, 2.5), of_type(SpringType::extension));
    EXPECT_EQ(full.status, WireStatus::summary);
    EXPECT_EQ(full.hook_1_text, "0.728");
    EXPECT_EQ(full.hook_2_text, "0.728");
    EXPECT_EQ(printed(full.kept.design.active_coils), "7.545");
    EXPECT_EQ(printed(full.kept.work.actual_free_length), "2.071");
    ASSERT_TRUE(full.values.body_stress);
    EXPECT_EQ(printed(*full.values.body_stress, 0), "61602.");

    WireRequest search = extension_request(LoopType::half, 2, 2.5);
    search.extension_wire_search = true;
    const WireOutcome found = calculate_wire(search, of_type(SpringType::extension));
    EXPECT_EQ(found.status, WireStatus::summary);
    EXPECT_EQ(printed(found.kept.design.wire_dia), "0.082");
    EXPECT_EQ(printed(found.kept.design.active_coils), "12.907");
    EXPECT_EQ(found.wire_text, core::format_pattern(found.kept.design.wire_dia, ".0###"));
    EXPECT_TRUE(found.messages.empty());

    // Load lengths shorter than the loops of the first wire: the design
    // error, and the summary of what the search left.
    WireRequest short_loads = extension_request(LoopType::full, 0.1, 0.2);
    short_loads.extension_wire_search = true;
    const WireOutcome error = calculate_wire(short_loads, of_type(SpringType::extension));
    EXPECT_EQ(error.status, WireStatus::summary);
    ASSERT_FALSE(error.messages.empty());
    EXPECT_EQ(error.messages[0], design_error_text);
    EXPECT_EQ(error.kept.design.wire_dia, 0.003);
}

// One load of 2 lb-in at 90 degrees from a free position of 0, arms of 1 in.
WireRequest torsion_request() {
    WireRequest r = default_request();
    r.input.two_loads = false;
    r.input.arm_1_length = r.input.arm_2_length = 1;
    r.fields.free_length = 0;
    r.fields.load_1 = 2;
    r.fields.height_1 = 90;
    r.fields.load_1_tol = 0.2;
    return r;
}

TEST(WireCalculation, TorsionWithArms) {
    const WireRequest r = torsion_request();
    const WireOutcome out = calculate_wire(r, of_type(SpringType::torsion));
    const Work& w = out.kept.work;
    EXPECT_EQ(out.status, WireStatus::summary);
    EXPECT_EQ(printed(out.kept.design.active_coils, 2), "11.73");
    EXPECT_EQ(printed(w.bending_stress, 0), "58364.");
    EXPECT_EQ(printed(w.max_safe_load), "5.128");
    EXPECT_EQ(printed(w.wire_length), "29.484");
    EXPECT_TRUE(w.has(Figure::bending_stress));
    EXPECT_TRUE(w.has(Figure::id_under_load));
    EXPECT_TRUE(out.hook_1_text.empty());
}

// A caller that calculates many designs from one kept state restores only
// its numbers between requests. Over a walk of points of every wire type,
// faulting ones among them (a coil as small as the wire, a wire that does
// not read), each outcome is the one a whole copy of the kept state gives:
// the record, the working values and the summary. (The texts agree too, as
// the scratch outcome starts from the same default texts as the base.)
TEST(WireCalculation, RestoringTheNumbersAloneGivesTheWholeCopysOutcome) {
    WireRequest conical = default_request();
    conical.input.small_outside_dia = 0.5;
    conical.input.large_outside_dia = 0.9;
    WireRequest special = default_request();
    special.input.end_type = core::EndType::special;
    special.input.typed_end_coils = 1.5;
    struct Case {
        SpringType type;
        bool conical;
        WireRequest request;
    };
    const Case cases[] = {
        {SpringType::compression, false, default_request()},
        {SpringType::compression, false, special},
        {SpringType::compression, true, conical},
        {SpringType::extension, false, extension_request(LoopType::full, 2, 2.5)},
        {SpringType::torsion, false, torsion_request()},
    };
    const double nan = std::nan("");
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        WireKept base = of_type(c.type);
        base.design.conical = c.conical;
        base.design.rate = 31.9;  // what a faulting rate statement keeps
        WireOutcome scratch;
        int points = 0, faulted = 0;
        for (const double wire : {0.072, nan, 0.02, 0.3, 0.05}) {
            for (const double od : {0.872, wire, 0.4, 1.5, nan}) {
                WireRequest r = c.request;
                r.field_texts = false;
                r.fields.wire_dia = wire;
                r.fields.outside_dia = r.input.typed_coil_dia = od;
                const WireOutcome copied = calculate_wire(r, base);
                calculate_wire_figures(r, base, scratch);
                SCOPED_TRACE(testing::Message() << wire << " " << od);
                EXPECT_EQ(scratch.status, copied.status);
                EXPECT_EQ(scratch.kept.design, copied.kept.design);
                EXPECT_EQ(scratch.kept.work, copied.kept.work);
                EXPECT_EQ(scratch.messages, copied.messages);
                EXPECT_EQ(scratch.values.body_stress, copied.values.body_stress);
                EXPECT_EQ(scratch.values.over_max_load, copied.values.over_max_load);
                EXPECT_EQ(scratch.values.solid_conflict, copied.values.solid_conflict);
                ++points;
                if (!copied.kept.work.has(Figure::wahl_factor)) ++faulted;
            }
        }
        // The walk holds faulting points as well as computed ones.
        EXPECT_GT(faulted, 0);
        EXPECT_LT(faulted, points);
    }
}

}  // namespace
}  // namespace hx::engine
