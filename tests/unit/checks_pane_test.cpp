// The checks pane of the wire screen: it follows the last summary, shows the
// figures in the screen's units, says in words what each check compares,
// explains where it disagrees with the summary's life class, takes the
// operating frequency and the impact speed as typed, and
// never shows the checks of an older summary after a refused request or a
// Design Options solve. The summary itself stays as it was.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "control/checks.h"
#include "wire_session.h"

namespace hx::control {
namespace {

using model::CheckLine;
using test::WireSessionTest;

class ChecksPaneTest : public WireSessionTest {
  protected:
    const CheckLine* line(std::string_view name) const {
        for (const CheckLine& l : s.checks.lines) {
            if (l.name == name) return &l;
        }
        return nullptr;
    }
};

TEST_F(ChecksPaneTest, OpensBesideTheSummaryWithTheDefaultDesignsFigures) {
    open_checks(s);
    EXPECT_TRUE(s.checks.visible);
    EXPECT_TRUE(s.entryw.P.visible);  // the summary is asked for as "Calc Summary" does
    const CheckLine* solid = line("Stress at solid");
    ASSERT_NE(solid, nullptr);
    // The summary prints "179883.462 PSI (K) Stress at Solid" and "Limit PSI  138360.".
    EXPECT_EQ(solid->value, "179883");
    EXPECT_EQ(solid->limit, "138360");
    EXPECT_EQ(solid->unit, "psi");
    EXPECT_EQ(solid->verdict, engine::Verdict::fail);
    EXPECT_EQ(solid->hint,
              "Sets at solid (179883 psi, limit 138360 psi): thicker wire, more coils, or a stop "
              "short of solid");
    const CheckLine* buckling = line("Buckling");
    ASSERT_NE(buckling, nullptr);
    EXPECT_EQ(buckling->value, "0.580");  // 1.230 - 0.65
    EXPECT_EQ(buckling->limit, "none");   // stable at any deflection
    EXPECT_EQ(buckling->hint, "");
    EXPECT_EQ(buckling->compares, "critical deflection none, working deflection 0.580 in");
    EXPECT_EQ(buckling->source, "EN 13906-1, buckling of compression springs");
    EXPECT_EQ(solid->compares, "material limit 138360 psi, stress at solid 179883 psi");
    // The natural frequency is shown without an operating frequency, with no limit.
    const CheckLine* natural = line("Natural frequency");
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->limit, "none");
    EXPECT_EQ(natural->compares, "operating frequency none, natural frequency 666.1 Hz");
    EXPECT_EQ(line("Impact stress"), nullptr);
    EXPECT_EQ(s.checks.note, "Type an operating frequency (Hz) for the resonance margin.");

    close_checks(s.checks);
    EXPECT_FALSE(s.checks.visible);
}

TEST_F(ChecksPaneTest, TheDefaultDesignsFatigueExplainsItsDisagreementWithTheLifeClass) {
    // The summary calls the default design "Long Life". Its hard drawn wire
    // is judged by Zimmerli's figures (checks_test.cpp works them: lower
    // 46,237 psi, upper 114,051 psi, permissible 102,596 psi, 0.8996) and
    // fails, so one line under the table says why the two differ.
    open_checks(s);
    EXPECT_NE(line_starting("Long Life"), "");
    const CheckLine* fatigue = line("Fatigue");
    ASSERT_NE(fatigue, nullptr);
    EXPECT_EQ(fatigue->verdict, engine::Verdict::fail);
    EXPECT_EQ(fatigue->value, "0.90");
    EXPECT_EQ(fatigue->limit, "1.00");
    EXPECT_EQ(fatigue->compares, "required 1.00, safety factor 0.90");
    EXPECT_EQ(fatigue->hint,
              "Finite life (0.90, limit 1.00): thicker wire, a larger index, less travel between "
              "the loads or shot-peened wire");
    EXPECT_EQ(fatigue->criterion,
              "10^7 cycles, Zimmerli, not shot-peened, Hard Drawn MB A227, Sut 230799 psi; lower "
              "46237 psi, upper 114051 psi, permissible upper 102596 psi");
    EXPECT_EQ(s.checks.explanations,
              std::vector<std::string>{
                  "The summary's \"Long Life\" rates the largest load against a share of the "
                  "legacy material's allowable stress; this check is the permissible stress "
                  "diagram for 10^7 cycles of the stress range between the two loads."});
    // Shot-peening is the pane's own choice; the basis follows it. Peened,
    // the cap 0.45 Sut = 103,860 psi limits the upper stress: 0.91, still a
    // fail.
    set_shot_peened(s, s.material_library, s.entryw, s.checks, true);
    EXPECT_EQ(line("Fatigue")->criterion.rfind("10^7 cycles, Zimmerli, shot-peened, ", 0), 0u);
    EXPECT_EQ(line("Fatigue")->value, "0.91");
}

TEST_F(ChecksPaneTest, TheOperatingFrequencyGivesTheResonanceMargin) {
    open_checks(s);
    struct Case {
        const char* typed;
        const char* limit;  // 15 x the frequency
        const char* note;
    };
    const Case cases[] = {
        {"44", "660.0", ""},
        {" 10.5 ", "157.5", ""},
        {"", "none", "Type an operating frequency (Hz) for the resonance margin."},
        {"0", "none", "The operating frequency must be a number above 0 (Hz)."},
        {"-3", "none", "The operating frequency must be a number above 0 (Hz)."},
        {"12abc", "none", "The operating frequency must be a number above 0 (Hz)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        type_operating_frequency(s, s.material_library, s.entryw, s.checks, c.typed);
        const CheckLine* natural = line("Natural frequency");
        ASSERT_NE(natural, nullptr);
        // 666.176 Hz at Na 2.366 (checks_test.cpp); the summary's Na is
        // 75.4515 / (11 / 0.345) = 2.36643: 666.176 x 2.366 / 2.36643 = 666.055 Hz.
        EXPECT_EQ(natural->value, "666.1");
        EXPECT_EQ(natural->limit, c.limit);
        EXPECT_EQ(natural->unit, "Hz");
        EXPECT_EQ(s.checks.note, c.note);
    }
    // The typed frequency stays for the next summary.
    type_operating_frequency(s, s.material_library, s.entryw, s.checks, "45");
    calc_summary(s);
    const CheckLine* natural = line("Natural frequency");
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->verdict, engine::Verdict::warn);  // 675 Hz needed
    EXPECT_EQ(natural->hint,
              "Near resonance (666.1 Hz, limit 675.0 Hz): fewer coils, thicker wire or a smaller "
              "coil diameter");
    EXPECT_EQ(natural->compares,
              "15 x the operating frequency 675.0 Hz, natural frequency 666.1 Hz");
}

TEST_F(ChecksPaneTest, ABrassSpringsNaturalFrequencyIsBrasss) {
    // Spring brass, G 5.0e6 psi, weight factor 1.14 (0.326586 lb/in3): the
    // same loads need Na 2.36643 x 5.0 / 11.5 = 1.028884; sqrt(5.0e6 x
    // 386.0886 / 0.653172) = 54,364.4; 0.072 / (2 pi x 1.028884 x 0.64) =
    // 0.0174023; f = 946.1 Hz. Steel's modulus and density would give 1531.9 Hz.
    int brass = -1;
    for (std::size_t i = 0; i < s.entryw.wiretype.lines.size(); ++i)
        if (s.entryw.wiretype.lines[i].text.rfind("Spring Brass", 0) == 0)
            brass = static_cast<int>(i);
    ASSERT_GE(brass, 0);
    s.entryw.wiretype.selected = brass;
    open_checks(s);
    const CheckLine* natural = line("Natural frequency");
    ASSERT_NE(natural, nullptr);
    EXPECT_EQ(natural->value, "946.1");
    EXPECT_EQ(natural->criterion, "G 5000000 psi, density 9.04 kg/dm3 (material)");
}

TEST_F(ChecksPaneTest, TheImpactSpeedInTheScreensUnits) {
    // 130.637 psi per in/s for steel (checks_test.cpp); the summary's limit 138,360 psi.
    open_checks(s);
    type_impact_speed(s, s.material_library, s.entryw, s.checks, "1000");
    const CheckLine* impact = line("Impact stress");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->value, "130637");
    EXPECT_EQ(impact->verdict, engine::Verdict::pass);
    type_impact_speed(s, s.material_library, s.entryw, s.checks, "fast");
    EXPECT_EQ(line("Impact stress"), nullptr);
    EXPECT_EQ(s.checks.note, "The impact speed must be a number above 0 (in/s).");
}

TEST_F(ChecksPaneTest, MetricFiguresInMegapascalAndMillimetre) {
    start(ActionCode::compression_screen, false, core::units_metric);
    type("d_", "1.8");
    type("od_", "22");
    type("fl_", "32");
    type("f1_", "30");
    type("lh1_", "25");
    type("f2_", "60");
    type("lh2_", "18");
    open_checks(s);
    const CheckLine* solid = line("Stress at solid");
    const CheckLine* buckling = line("Buckling");
    ASSERT_TRUE(solid && buckling);
    EXPECT_EQ(solid->unit, "MPa");
    EXPECT_EQ(buckling->unit, "mm");
    EXPECT_EQ(buckling->value, "14.00");  // free length 32 mm less the lowest height 18 mm
    // The figures of the summary's lines "984.284 MPa (K) Stress at Solid" and
    // "Limit MPa  956." (138,697 psi x 0.006894757 = 956.28 MPa).
    EXPECT_NE(line_starting("984.284 MPa (K) Stress at Solid"), "");
    EXPECT_EQ(solid->value, "984.3");
    EXPECT_EQ(solid->hint.substr(0, 37), "Sets at solid (984.3 MPa, limit 956.3");
    EXPECT_NE(buckling->compares.find(", working deflection 14.00 mm"), std::string::npos)
        << buckling->compares;
    // 25.4 m/s is 1000 in/s: 130,637 psi x 0.006894757 = 900.7 MPa.
    type_impact_speed(s, s.material_library, s.entryw, s.checks, "25.4");
    const CheckLine* impact = line("Impact stress");
    ASSERT_NE(impact, nullptr);
    EXPECT_EQ(impact->value, "900.7");
    EXPECT_EQ(impact->unit, "MPa");
}

TEST_F(ChecksPaneTest, NoStaleChecks) {
    open_checks(s);
    ASSERT_FALSE(s.checks.lines.empty());

    // A refused request: no summary, no checks, and the pane does not open.
    close_checks(s.checks);
    type("d_", "0");
    open_checks(s);
    EXPECT_FALSE(s.checks.visible);
    EXPECT_TRUE(s.checks.lines.empty());
    EXPECT_FALSE(s.checks_input.has_value());
    EXPECT_TRUE(current_checks(s, s.material_library, s.entryw, s.checks).empty());

    // A torsion spring has its own checks, and no prompt for a frequency.
    start(ActionCode::torsion_screen, false);
    type("lh1_", "90");
    type("lh2_", "180");
    open_checks(s);
    EXPECT_TRUE(s.checks.visible);
    ASSERT_NE(line("Bending stress"), nullptr);
    ASSERT_NE(line("Body length under load"), nullptr);
    EXPECT_EQ(line("Natural frequency"), nullptr);
    EXPECT_EQ(s.checks.note, "");
}

TEST_F(ChecksPaneTest, TheSummaryIsTheSameWithTheChecks) {
    calc_summary(s);
    const std::vector<std::string> without = pane();
    const std::vector<std::string> notes_without = notes();
    const core::Design design_without = s.design;
    open_checks(s);
    type_operating_frequency(s, s.material_library, s.entryw, s.checks, "52");
    EXPECT_EQ(pane(), without);
    EXPECT_EQ(notes(), notes_without);
    EXPECT_EQ(s.design, design_without);
}

}  // namespace
}  // namespace hx::control
