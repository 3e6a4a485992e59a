/*
 * Drives the extension-spring screen through the wire-session fixture. Each test types field texts
 * or changes a selection, then calls summary() and checks the work values, the design record,
 * summary lines, notes and desktop messages. SetUp types one spring (typed wire, two loads), and
 * each fixture test starts from it and changes only what it studies. Selections and texts must be
 * set before summary() runs, as the summary reads them.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/number_format.h"
#include "engine/extension.h"
#include "wire_session.h"

namespace hx::engine {
namespace {

// The extension spring of the worked example: d = 0.072 in, OD = 0.872 in,
// 5 lb at 2.0 in and 10 lb at 2.5 in, the typed wire kept.
class ExtensionTest : public test::WireSessionTest {
  protected:
    void SetUp() override {
        start(control::ActionCode::extension_screen, false);
        // Selection 0 of d_c keeps the typed wire; selection 1, used in the search tests below,
        // lets the summary choose the wire.
        s.entryw.d_c.selected = 0;
        // Selection 1 uses both loads; with 0 only load 1 and the typed free length count, as the
        // one-load test shows.
        s.entryw.loads.selected = 1;
        type("d_", ".072");
        type("od_", ".872");
        type("f1_", "5");
        type("lh1_", "2");
        type("f2_", "10");
        type("lh2_", "2.5");
        type("lt1_", ".5");
        type("lt2_", "1");
    }
};

TEST_F(ExtensionTest, WorkedExample) {
    summary();
    const Work& w = s.work;
    // Mean diameter 0.872 − 0.072 = 0.8, so the index is 0.8 / 0.072 ≈ 11.1.
    EXPECT_NEAR(w.spring_index, 11.1, 0.05);
    // Matches (4C − 1)/(4C − 4) + 0.615/C at C ≈ 11.1: 1.074 + 0.055 ≈ 1.13.
    EXPECT_NEAR(w.wahl_factor, 1.13, 0.005);
    EXPECT_NEAR(w.auto_initial_tension, 2.03, 0.005);
    EXPECT_NEAR(w.rate_per_coil, 75.5, 0.05);
    // Rate (10 − 5) lb over (2.5 − 2) in = 10 lb/in, and 75.5 / 10 gives the 7.55 active coils.
    EXPECT_DOUBLE_EQ(s.design.rate, 10);
    EXPECT_NEAR(s.design.active_coils, 7.55, 0.005);
    // Body 0.072 × (7.55 + 1) ≈ 0.615 in.
    EXPECT_NEAR(w.solid_body, 0.615, 0.0005);
    // Load-1 length less the stretch beyond the initial tension: 2 − (5 − 2.03) / 10 ≈ 1.703.
    EXPECT_NEAR(w.required_free_length, 1.70, 0.005);
    // Body plus two full loops, each the inside diameter 0.872 − 2 × 0.072 = 0.728: 0.615 + 1.456
    // ≈ 2.071.
    EXPECT_NEAR(w.actual_free_length, 2.07, 0.005);
    EXPECT_NEAR(w.loop_stress, 118000, 500);
    EXPECT_EQ(s.design.free_length_calc, w.required_free_length);
    EXPECT_EQ(line_starting("Required"), "   Required  1.703  Free Length with 2.026  Lbs Initial");
    EXPECT_EQ(line_starting("Actual Free"), "   Actual Free Length = 2.071         Full Loops ");
    EXPECT_EQ(line_starting("Loop Stress"),
              "   Loop Stress at 10.00 Lbs  = 117766. PSI   Max = 157097. ");
    // The built length 2.071 misses the required 1.703 by 0.368, and both notes must report it.
    EXPECT_TRUE(has_note("Actual Free Length Not in"));
    EXPECT_TRUE(has_note("Tol. to Required F.L."));
}

TEST_F(ExtensionTest, LoopTypesSetTheHooks) {
    struct Case {
        int loop;
        std::string hook1, hook2, hook1_after, end_text;
        double hook_length;
    };
    // Half loops give (0.8 − 0.072) / 2 = 0.364 and full loops 0.728; special hooks take hook1 as
    // typed and accept a typed zero for hook2.
    const Case cases[] = {
        {0, "", "", "0.364", " Half Loops ", 0.364},   // (D - d) / 2
        {1, "", "", "0.728", " Full Loops ", 0.728},   // the inside diameter
        {2, ".3", "0", ".3", " Special Hooks ", 0.3},  // typed lengths, 0 too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.end_text);
        s.entryw.looptyp.selected = c.loop;
        type("hook1", c.hook1);
        type("hook2", c.hook2);
        summary();
        EXPECT_NEAR(s.work.hook_len_1, c.hook_length, 1e-12);
        // Loop types overwrite hook1 with the computed length; special hooks leave the typed ".3".
        EXPECT_EQ(s.entryw.hook1.text, c.hook1_after);
        EXPECT_EQ(s.design.end_form_text, c.end_text);
        // Loops add the same length at both ends; special hooks add hook1 and the zero typed in
        // hook2.
        const double other = c.loop == 2 ? 0 : c.hook_length;
        EXPECT_NEAR(s.work.actual_free_length, s.work.solid_body + c.hook_length + other, 1e-12);
    }
}

TEST_F(ExtensionTest, LoopClicksShowTheHookLengthsAtOnce) {
    control::click_looptyp(s, 0);
    EXPECT_EQ(s.entryw.hook1.text, "0.364");
    // A click fills the hook texts without running the summary, so the pane stays empty.
    EXPECT_TRUE(pane().empty());
    control::click_looptyp(s, 1);
    EXPECT_EQ(s.entryw.hook2.text, "0.728");
    control::click_looptyp(s, 2);
    // Special hooks put focus on hook1 for typing and keep the text that the previous click wrote
    // there.
    EXPECT_EQ(s.entryw.focus, "hook1");
    EXPECT_EQ(s.entryw.hook1.text, "0.728");

    s.design.units = core::units_metric;
    type("d_", "1.8288");
    type("od_", "22.1488");
    control::click_looptyp(s, 1);
    // 1.8288 and 22.1488 mm are 0.072 and 0.872 in × 25.4; the inside diameter is 22.1488 − 2 ×
    // 1.8288 = 18.4912 mm.
    EXPECT_EQ(s.entryw.hook1.text, "18.491");  // 18.4912 mm as "##0.0##"
}

TEST_F(ExtensionTest, InitialTensionTypedOrAutomatic) {
    // With option 0, a typed 0 falls back to the automatic tension and a nonzero value is used as
    // typed.
    control::click_init_o(s.entryw, 0);
    type("init_", "0");
    summary();
    EXPECT_NEAR(s.design.initial_tension, s.work.auto_initial_tension, 1e-15);
    type("init_", "3");
    summary();
    EXPECT_EQ(s.design.initial_tension, 3);
    // 2 − (5 − 3) / 10 = 1.8, written here as 2 − 0.5 + 0.3.
    EXPECT_NEAR(s.work.required_free_length, 2 - 0.5 + 0.3, 1e-12);
}

TEST_F(ExtensionTest, OneLoadRequiresTheTypedFreeLength) {
    s.entryw.loads.selected = 0;
    type("fl_", "1.5");
    summary();
    // With one load, the typed free length becomes the required one directly.
    EXPECT_NEAR(s.work.required_free_length, 1.5, 1e-12);
    EXPECT_TRUE(platform.messages.empty());
    type("lh1_", "1.2");  // shorter than the free length: no extension under load
    summary();
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"Load # 1 At Length of must be longer than Free Length."});
    EXPECT_TRUE(pane().empty());
}

TEST_F(ExtensionTest, WireSearchMeetsTheRequiredFreeLength) {
    // Full loops as long as the inside diameter would already be too long
    // at the first wire; half loops leave room.
    s.entryw.looptyp.selected = 0;
    s.entryw.d_c.selected = 1;
    summary();
    EXPECT_TRUE(platform.messages.empty());
    // The largest wire on the grid whose coils and hooks are still shorter
    // than required; one step more is long enough.
    const double found = s.design.wire_dia;
    EXPECT_GT(s.work.required_free_length - s.work.actual_free_length, 0);
    // The found diameter is written back into d_ with the pattern ".0###", at most four decimals.
    EXPECT_EQ(s.entryw.d_.text, core::format_pattern(found, ".0###"));
    s.entryw.d_c.selected = 0;
    // One 0.0001 step up, typed with the search off, reaches or passes the required length.
    type("d_", core::format_pattern(found + 0.0001, ".0###"));
    summary();
    EXPECT_LE(s.work.required_free_length - s.work.actual_free_length, 0);
}

TEST_F(ExtensionTest, WireSearchThatCannotStartReportsTheDesignError) {
    s.entryw.d_c.selected = 1;
    type("lh1_", ".1");  // load lengths far below any body
    type("lh2_", ".2");
    summary();
    EXPECT_EQ(platform.messages, std::vector<std::string>{std::string(design_error_text)});
    // When the search cannot start, the test expects the wire left at 0.003.
    EXPECT_EQ(s.design.wire_dia, 0.003);
    EXPECT_FALSE(line_starting("Required").empty());  // the summary follows the message
}

TEST(ExtensionTolerance, NormalFreeLengthCurve) {
    // At a 2.0 in free length the tolerance is about 0.0419 in.
    EXPECT_NEAR(extension_free_length_tolerance(2.0), 0.0419, 0.00005);
}

}  // namespace
}  // namespace hx::engine
