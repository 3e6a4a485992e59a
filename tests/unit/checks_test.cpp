// The engineering checks, against figures worked by hand from the sources'
// formulas (the working is in the comments; none of it was taken from the
// code), with a case on each side of every limit. The last tests run the
// summary calculation first, as the controller does, and check what the
// checks make of its figures.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/design.h"
#include "core/modes.h"
#include "engine/checks.h"
#include "engine/compression.h"
#include "engine/constants.h"
#include "engine/summary.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {
namespace {

using core::SpringType;

constexpr int music_wire = 1;
constexpr int hard_drawn = 2;
constexpr int stainless_302 = 7;
constexpr int stainless_316 = 8;
constexpr int spring_brass = 10;

// The default part's spring as the summary leaves it: hard-drawn wire 0.072
// in on a mean diameter of 0.8 in, 2.366 active coils, closed and ground
// ends, 7.5 lb at 0.995 in and 18.5 lb at 0.65 in.
// C = 0.8 / 0.072 = 11.1111; K = (4C - 1)/(4C - 4) + 0.615/C
//   = 43.4444 / 40.4444 + 0.05535 = 1.07418 + 0.05535 = 1.12953.
ChecksInput default_spring() {
    ChecksInput in;
    in.type = SpringType::compression;
    in.material_number = hard_drawn;
    in.shear_modulus = 11500000;
    in.youngs_modulus = 30000000;
    in.weight_factor = 1;
    in.wire_dia = 0.072;
    in.mean_dia = 0.8;
    in.wahl_factor = 1.1295258;
    in.active_coils = 2.366;
    in.end_coils = 2;
    in.ground_ends = true;
    in.seating = Seating::fixed_fixed;
    in.free_length = 1.230;
    in.lowest_load_height = 0.65;
    in.rate = 31.884;
    in.load_1 = 7.5;
    in.load_2 = 18.5;
    in.two_loads = true;
    in.solid_height = 0.314;
    in.load_at_solid = 29.201;
    in.solid_stress = 179883.462;
    in.limit_stress = 138360;
    return in;
}

TEST(Checks, StressAtSolidAgainstTheLimit) {
    struct Case {
        const char* name;
        double solid_stress;
        Verdict verdict;
    };
    const Case cases[] = {
        {"the default design, 179,883 psi", 179883.462, Verdict::fail},
        {"just over the limit", 138361, Verdict::fail},
        {"at the limit: no set", 138360, Verdict::pass},
        {"well below", 100000, Verdict::pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.solid_stress = c.solid_stress;
        const std::optional<Check> check = check_stress_at_solid(in);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->value, c.solid_stress);
        EXPECT_EQ(check->limit, 138360);
        EXPECT_EQ(check->verdict, c.verdict);
        EXPECT_EQ(check->hint().empty(), c.verdict == Verdict::pass);
    }
    ChecksInput extension = default_spring();
    extension.type = SpringType::extension;
    EXPECT_FALSE(check_stress_at_solid(extension));  // an extension spring never goes solid
}

TEST(Checks, CriticalDeflectionByTheStandard) {
    // s_k = L0 (0.5 / (1 - G/E)) [1 - sqrt(1 - ((1 - G/E)/(0.5 + G/E)) (pi D / (nu L0))^2)]
    // Steel: G/E = 11.5 / 30 = 0.383333; (1 - G/E)/(0.5 + G/E) = 0.616667 / 0.883333 = 0.698113;
    // 0.5 / (1 - G/E) = 0.810811.
    struct Case {
        const char* name;
        double free_length, mean_dia, nu;
        std::optional<double> expected;
    };
    const Case cases[] = {
        // pi 0.8 / (0.5 x 5) = 1.005310, squared 1.010648; x 0.698113 = 0.705547;
        // sqrt(0.294453) = 0.542635; 5 x 0.810811 x 0.457365 = 1.85418.
        {"L0 5, D 0.8, fixed ends", 5, 0.8, 0.5, 1.85418},
        // pi 0.8 / 5 = 0.502655, squared 0.252662; x 0.698113 = 0.176387;
        // sqrt(0.823613) = 0.907531; 5 x 0.810811 x 0.092469 = 0.374872.
        {"L0 5, D 0.8, pivoted ends", 5, 0.8, 1, 0.374872},
        // pi 0.8 / (0.707 x 5) = 0.710969, squared 0.505476; x 0.698113 = 0.352880;
        // sqrt(0.647120) = 0.804438; 5 x 0.810811 x 0.195562 = 0.792820.
        {"L0 5, D 0.8, one end pivoted", 5, 0.8, 0.707, 0.792820},
        // The spring with fixed ends is stable at any deflection while
        // L0/D <= (pi / nu) sqrt(0.616667 / 0.883333) = 2 pi x 0.835531 = 5.2498.
        {"L0/D 5.0: stable", 4, 0.8, 0.5, std::nullopt},
        {"L0/D 5.2375: stable", 4.19, 0.8, 0.5, std::nullopt},
        // L0/D 5.26: (pi 0.8 / 2.104)^2 = 1.194522^2 = 1.426883; x 0.698113 = 0.996125;
        // sqrt(0.003875) = 0.062245; 4.208 x 0.810811 x 0.937755 = 3.19952.
        {"L0/D 5.26: buckles past 3.2 in", 4.208, 0.8, 0.5, 3.19952},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<double> s_k =
            critical_deflection(c.free_length, c.mean_dia, 11.5 / 30.0, c.nu);
        ASSERT_EQ(s_k.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_NEAR(*s_k, *c.expected, 2e-5 * *c.expected);
        }
    }
}

TEST(Checks, BucklingVerdictOnEachSideOfTheCriticalDeflection) {
    // L0 5, D 0.8: s_k 1.85418 with ground ends (nu 0.5), 0.792820 with
    // squared ends (nu 0.707), 0.374872 with plain ends (nu 1).
    struct Case {
        const char* name;
        Seating seating;
        double lowest_height;  // working deflection 5 - height
        Verdict verdict;
        bool legacy_note;  // deflection over 4 D = 3.2 in
    };
    const Case cases[] = {
        {"1.80 in of 1.854: stable", Seating::fixed_fixed, 3.2, Verdict::pass, false},
        {"1.90 in of 1.854: buckles", Seating::fixed_fixed, 3.1, Verdict::fail, false},
        {"0.75 in of 0.793, squared ends", Seating::fixed_pivoted, 4.25, Verdict::pass, false},
        {"0.85 in of 0.793, squared ends", Seating::fixed_pivoted, 4.15, Verdict::fail, false},
        {"1.80 in, plain ends", Seating::pivoted_pivoted, 3.2, Verdict::fail, false},
        {"4 in, the 4 x D note too", Seating::fixed_fixed, 1, Verdict::fail, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.free_length = 5;
        in.lowest_load_height = c.lowest_height;
        in.seating = c.seating;
        const std::optional<Check> check = check_buckling(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, 5 - c.lowest_height, 1e-12);
        EXPECT_EQ(check->verdict, c.verdict);
        EXPECT_EQ(check->hint().empty(), c.verdict == Verdict::pass);
        EXPECT_NE(
            check->criterion.find(c.legacy_note ? "4 x D note: may buckle" : "4 x D note: no"),
            std::string::npos)
            << check->criterion;
    }
    // The default spring, L0/D = 1.54: stable at any deflection, no limit.
    const std::optional<Check> short_spring = check_buckling(default_spring());
    ASSERT_TRUE(short_spring);
    EXPECT_FALSE(short_spring->limit);
    EXPECT_EQ(short_spring->verdict, Verdict::pass);
    EXPECT_NE(short_spring->criterion.find("stable at any deflection"), std::string::npos);
}

TEST(Checks, MinimumTensileStrengthFromTheTable) {
    // Sut = A / d^m, A in ksi.
    struct Case {
        const char* name;
        int material;
        double wire_dia;
        std::optional<double> psi;
        bool in_range;
    };
    const Case cases[] = {
        // ln 0.072 = -2.63109; x 0.190 = -0.499907; e^0.499907 = 1.64857; 140 x = 230.80 ksi.
        {"hard drawn 0.072", hard_drawn, 0.072, 230799.5, true},
        // x 0.145 = -0.381508; e^0.381508 = 1.46449; 201 x = 294.36 ksi.
        {"music wire 0.072", music_wire, 0.072, 294362.7, true},
        // 302 from 0.013 to 0.1 in: 169 / 0.05^0.146 = 169 x 1.54864 = 261.72 ksi.
        {"302 stainless 0.05", stainless_302, 0.05, 261720.1, true},
        // from 0.1 to 0.2 in: 128 / 0.15^0.263 = 128 x 1.64698 = 210.81 ksi.
        {"302 stainless 0.15", stainless_302, 0.15, 210813.3, true},
        // past 0.4 in the last row goes on: 90 / 0.5^0.478 = 90 x 1.39281 = 125.35 ksi.
        {"302 stainless 0.5, outside", stainless_302, 0.5, 125353.0, false},
        {"316 stainless: not in the table", stainless_316, 0.072, std::nullopt, false},
        {"spring brass: not in the table", spring_brass, 0.072, std::nullopt, false},
        {"no wire", hard_drawn, 0, std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<TensileStrength> s = minimum_tensile_strength(c.material, c.wire_dia);
        ASSERT_EQ(s.has_value(), c.psi.has_value());
        if (!s) continue;
        EXPECT_NEAR(s->psi, *c.psi, 0.5);
        EXPECT_EQ(s->in_size_range, c.in_range);
    }
}

TEST(Checks, FatigueByThePermissibleStressDiagram) {
    // Worked to six figures, so the factors are compared to 1e-5.
    // K 8 D / (pi d^3) = 1.1295258 x 6.4 / (pi x 0.000373248) = 6164.96 psi/lb.
    // Music wire 0.072: Sut = 201,000 / 0.072^0.145 = 294,363 psi, Ssu = 0.67 Sut
    // = 197,223, static cap 0.45 Sut = 132,463.
    // Not shot-peened, 10^7: Sr = 0.30 Sut = 88,309, Sse = 44,154.5 / (1 -
    // 44,154.5 / 197,223) = 56,891. Shot-peened: Sr = 0.36 Sut = 105,971,
    // Sse = 72,449. Permissible upper at lower l: (2 + l (1/Sse - 1/Ssu)) /
    // (1/Sse + 1/Ssu), at most the cap.
    // Grade A232, Rm 1950 N/mm2 = 282,824 psi: Sr = 0.38 Rm = 107,473,
    // Ssu = 189,492, Sse = 75,007; cap 0.50 Rm = 141,412; peened Sr 0.46 Rm.
    const GradeStrength a232{1950 * 145.037737730209, "", 0, 0, "ASTM A232", true};
    struct Case {
        const char* name;
        std::optional<GradeStrength> grade;
        bool peened;
        double load_1, load_2;
        double factor;
        Verdict verdict;
    };
    const Case cases[] = {
        // l 46,237, u 114,052: permissible 113,843, 0.998168 (just below).
        {"default loads, not peened", std::nullopt, false, 7.5, 18.5, 0.998168, Verdict::fail},
        {"the loads in either order", std::nullopt, false, 18.5, 7.5, 0.998168, Verdict::fail},
        // u 104,804: 113,843 / 104,804 = 1.086241 (above).
        {"7.5 to 17 lb", std::nullopt, false, 7.5, 17, 1.086241, Verdict::pass},
        // Peened: permissible at 46,237 is 127,364; / 114,052 = 1.116720.
        {"default loads, shot-peened", std::nullopt, true, 7.5, 18.5, 1.116720, Verdict::pass},
        // Lower 0: the permissible upper is Sr itself, 88,309; u 86,309 and 92,474.
        {"0 to 14 lb: under Sr", std::nullopt, false, 0, 14, 1.023165, Verdict::pass},
        {"0 to 15 lb: over Sr", std::nullopt, false, 0, 15, 0.954954, Verdict::fail},
        // Lower 92,474: the Goodman line (137,936) is over the cap 132,463;
        // u 129,464 and 133,163.
        {"15 to 21 lb: under the cap", std::nullopt, false, 15, 21, 1.023165, Verdict::pass},
        {"15 to 21.6 lb: over the cap", std::nullopt, false, 15, 21.6, 0.994744, Verdict::fail},
        // A232: permissible 127,486 at 46,237; / 114,052 = 1.117791, / 123,299 = 1.033957.
        {"A232, default loads", a232, false, 7.5, 18.5, 1.117791, Verdict::pass},
        {"A232, 7.5 to 20 lb", a232, false, 7.5, 20, 1.033957, Verdict::pass},
        // Peened: the Goodman line (144,591) is over the cap 141,412; / 114,052 = 1.239891.
        {"A232 shot-peened: the cap", a232, true, 7.5, 18.5, 1.239891, Verdict::pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.material_number = music_wire;
        in.grade = c.grade;
        in.shot_peened = c.peened;
        in.load_1 = c.load_1;
        in.load_2 = c.load_2;
        const std::optional<Check> check = check_fatigue(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, c.factor, 1e-5);
        EXPECT_EQ(check->limit, 1);
        EXPECT_EQ(check->verdict, c.verdict);
        EXPECT_EQ(check->hint().empty(), c.verdict == Verdict::pass);
        EXPECT_EQ(check->criterion.rfind("10^7 cycles, ", 0), 0u) << check->criterion;
    }

    ChecksInput one_load = default_spring();
    one_load.two_loads = false;
    EXPECT_FALSE(check_fatigue(one_load));  // nothing cycles
}

TEST(Checks, FatigueOfSpringSteelsByZimmerlisFigures) {
    // Zimmerli, for spring steel under 10 mm: Ssa 35,000 at Ssm 55,000 psi not
    // shot-peened, 57,500 at 77,500 shot-peened; Sse = Ssa / (1 - Ssm / Ssu),
    // Ssu = 0.67 Sut; the cap 0.45 Sut (cold-drawn) or 0.50 Sut (hardened and
    // tempered). Stresses as above, 6164.96 psi/lb: 7.5 lb 46,237.
    // Hard-drawn 0.072: Sut = 140,000 / 0.072^0.19 = 230,799.5, Ssu 154,635.7,
    //   Sse 35,000 / (1 - 55,000 / 154,635.7) = 54,320.4, cap 103,859.8.
    //   Permissible at 46,237: (2 + l (1/Sse - 1/Ssu)) / (1/Sse + 1/Ssu) = 102,595.8;
    //   at 0: 2 / (1/Sse + 1/Ssu) = 80,398.4.
    //   Shot-peened: Sse 57,500 / (1 - 77,500 / 154,635.7) = 115,271.6; the
    //   Goodman line at 46,237 (138,826.5) is over the cap: 103,859.8.
    // Chrome-silicon (ours, A401) 0.072: Sut = 202,000 / 0.072^0.108 = 268,385.8,
    //   Ssu 179,818.5, Sse 50,422.4: permissible at 46,237 104,745.3.
    // Chrome-vanadium (ours, A231): Sut = 169,000 / 0.072^0.168 = 262,938.9,
    //   Ssu 176,169.1, Sse 50,886.9: 104,476.8.
    // VDSiCr, Rm 1950 N/mm2 = 282,823.6 psi: Ssu 189,491.8, Sse 49,313.1:
    //   105,401.2; shot-peened Sse 97,290.9, Goodman 143,435.2 over the cap
    //   0.50 Rm = 141,411.8.
    constexpr int oil_tempered = 4, chrome_vanadium = 5, chrome_silicon = 6;
    const GradeStrength vdsicr{1950 * 145.037737730209, "", 0, 0, "EN 10270-2 VDSiCr", true};
    struct Case {
        const char* name;
        int material;
        std::optional<GradeStrength> grade;
        bool peened;
        double load_1, load_2;
        double factor;
        Verdict verdict;
    };
    const Case cases[] = {
        // u 114,051.4 and 92,474.1.
        {"hard drawn, default loads", hard_drawn, std::nullopt, false, 7.5, 18.5, 0.899558,
         Verdict::fail},
        {"hard drawn, 7.5 to 15 lb", hard_drawn, std::nullopt, false, 7.5, 15, 1.109455,
         Verdict::pass},
        // Lower 0: u 80,144.2 and 80,760.7 about 80,398.4.
        {"hard drawn, 0 to 13 lb", hard_drawn, std::nullopt, false, 0, 13, 1.003172, Verdict::pass},
        {"hard drawn, 0 to 13.1 lb", hard_drawn, std::nullopt, false, 0, 13.1, 0.995514,
         Verdict::fail},
        // The cap: u 103,571.0 and 104,187.5 about 103,859.8.
        {"hard drawn peened, 7.5 to 16.8 lb", hard_drawn, std::nullopt, true, 7.5, 16.8, 1.002788,
         Verdict::pass},
        {"hard drawn peened, 7.5 to 16.9 lb", hard_drawn, std::nullopt, true, 7.5, 16.9, 0.996855,
         Verdict::fail},
        {"chrome silicon, 7.5 to 16.9 lb", chrome_silicon, std::nullopt, false, 7.5, 16.9, 1.005354,
         Verdict::pass},
        {"chrome silicon, default loads", chrome_silicon, std::nullopt, false, 7.5, 18.5, 0.918405,
         Verdict::fail},
        {"chrome vanadium, 7.5 to 15 lb", chrome_vanadium, std::nullopt, false, 7.5, 15, 1.129795,
         Verdict::pass},
        {"VDSiCr, 7.5 to 16.9 lb", music_wire, vdsicr, false, 7.5, 16.9, 1.011649, Verdict::pass},
        {"VDSiCr, default loads", music_wire, vdsicr, false, 7.5, 18.5, 0.924155, Verdict::fail},
        // u 135,628.7: 141,411.8 / 135,628.7.
        {"VDSiCr peened: the cap", music_wire, vdsicr, true, 7.5, 22, 1.042640, Verdict::pass},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.material_number = c.material;
        in.grade = c.grade;
        in.shot_peened = c.peened;
        in.load_1 = c.load_1;
        in.load_2 = c.load_2;
        const std::optional<Check> check = check_fatigue(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, c.factor, 1e-5);
        EXPECT_EQ(check->limit, 1);
        EXPECT_EQ(check->verdict, c.verdict);
        EXPECT_EQ(check->criterion.rfind("10^7 cycles, Zimmerli, ", 0), 0u) << check->criterion;
        EXPECT_NE(check->source.find("Zimmerli"), std::string::npos) << check->source;
    }

    // Zimmerli's figures end under 10 mm (0.3937 in): oil-tempered wire of
    // 0.39 in is judged, of 0.40 in not.
    for (const double wire : {0.39, 0.40}) {
        SCOPED_TRACE(wire);
        ChecksInput in = default_spring();
        in.material_number = oil_tempered;
        in.wire_dia = wire;
        in.mean_dia = 8 * wire;
        const std::optional<Check> check = check_fatigue(in);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->limit.has_value(), wire < 0.3937);
        if (wire > 0.3937) {
            EXPECT_EQ(check->verdict, Verdict::warn);
            EXPECT_EQ(check->finding,
                      "Fatigue not judged: no public 10^7 figure for compression springs of this "
                      "wire from 10 mm up (Zimmerli's figures hold under 10 mm), not shot-peened");
        }
    }
}

TEST(Checks, FatigueStatesItsBasisAndWhatItCannotJudge) {
    struct Case {
        const char* name;
        SpringType type;
        int material;
        std::optional<GradeStrength> grade;
        bool peened;
        const char* basis;  // the criterion starts with it
        bool judged;
    };
    const GradeStrength vdsicr{1950 * 145.037737730209, "", 0, 0, "EN 10270-2 VDSiCr", true};
    const GradeStrength sm{1950 * 145.037737730209, "", 0, 0, "EN 10270-1 SM", true};
    const GradeStrength ph{1950 * 145.037737730209, "", 0, 0, "EN 10270-3 1.4568", true};
    const GradeStrength a228{300000, "", 0, 0, "ASTM A228", false};
    const Case cases[] = {
        {"VDSiCr: Zimmerli", SpringType::compression, music_wire, vdsicr, false,
         "10^7 cycles, Zimmerli, not shot-peened, EN 10270-2 VDSiCr, Rm 1950 N/mm2; lower", true},
        {"SM: Zimmerli", SpringType::compression, music_wire, sm, true,
         "10^7 cycles, Zimmerli, shot-peened, EN 10270-1 SM, Rm 1950 N/mm2; lower", true},
        {"17-7 PH stainless: no public figure", SpringType::compression, music_wire, ph, false,
         "10^7 cycles, not shot-peened, EN 10270-3 1.4568, Rm 1950 N/mm2; no public 10^7 figure "
         "for compression springs of this wire, not shot-peened",
         false},
        {"A228 grade in psi", SpringType::compression, music_wire, a228, true,
         "10^7 cycles, Associated Spring table, shot-peened, ASTM A228, Rm 300000 psi; lower",
         true},
        {"hard drawn A227: Zimmerli", SpringType::compression, hard_drawn, std::nullopt, false,
         "10^7 cycles, Zimmerli, not shot-peened, material 2, Sut 230799 psi; lower", true},
        {"hard drawn A227 extension: no figure", SpringType::extension, hard_drawn, std::nullopt,
         false,
         "10^7 cycles, not shot-peened, material 2, Sut 230799 psi; no public 10^7 figure for "
         "extension springs",
         false},
        {"music wire extension, not peened", SpringType::extension, music_wire, std::nullopt, false,
         "10^7 cycles, Associated Spring table, not shot-peened, Music Wire A228, Sut 294363 psi; "
         "lower",
         true},
        {"music wire extension, peened: no figure", SpringType::extension, music_wire, std::nullopt,
         true,
         "10^7 cycles, shot-peened, Music Wire A228, Sut 294363 psi; no public 10^7 figure for "
         "extension springs",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.type = c.type;
        in.material_number = c.material;
        in.grade = c.grade;
        in.shot_peened = c.peened;
        const std::optional<Check> check = check_fatigue(in);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->criterion.rfind(c.basis, 0), 0u) << check->criterion;
        EXPECT_EQ(check->limit.has_value(), c.judged);
        if (!c.judged) {
            EXPECT_EQ(check->verdict, Verdict::warn);
            EXPECT_EQ(check->finding.rfind("Fatigue not judged: no public 10^7", 0), 0u);
            EXPECT_NEAR(check->value, 6164.96 * 18.5, 1);  // the upper stress
        }
    }
    ChecksInput brass = default_spring();
    brass.material_number = spring_brass;
    const std::optional<Check> check = check_fatigue(brass);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->verdict, Verdict::warn);
}

TEST(Checks, ConicalLargestCoil) {
    // Small OD 0.5, large OD 1.5, wire 0.072: the large mean diameter is
    // 1.428 in, C = 19.8333, K = 78.3333 / 75.3333 + 0.615 / 19.8333
    // = 1.039823 + 0.031008 = 1.070831;
    // K 8 D / (pi d^3) = 1.070831 x 11.424 / 0.00117259 = 10,432.59 psi/lb.
    struct Case {
        const char* name;
        double load_2, load_at_solid, limit;
        double working, solid;  // psi
        Verdict working_verdict, solid_verdict;
    };
    const Case cases[] = {
        // 18.5 lb: 193,002.8 psi; 10 lb at solid: 104,325.9 psi.
        {"over the limit when working", 18.5, 10, 138360, 193002.8, 104325.9, Verdict::fail,
         Verdict::pass},
        // 13 lb: 135,623.6 psi; 13.3 lb at solid: 138,753.4 psi.
        {"working inside, solid just over", 13, 13.3, 138360, 135623.6, 138753.4, Verdict::pass,
         Verdict::fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.conical = true;
        in.small_outside_dia = 0.5;
        in.large_outside_dia = 1.5;
        in.load_2 = c.load_2;
        in.load_at_solid = c.load_at_solid;
        in.limit_stress = c.limit;
        const std::optional<Check> working = check_conical_largest_coil(in);
        const std::optional<Check> solid = check_stress_at_solid(in);
        ASSERT_TRUE(working && solid);
        EXPECT_NEAR(working->value, c.working, 0.5);
        EXPECT_NEAR(solid->value, c.solid, 0.5);
        EXPECT_EQ(working->verdict, c.working_verdict);
        EXPECT_EQ(solid->verdict, c.solid_verdict);
    }
    EXPECT_FALSE(check_conical_largest_coil(default_spring()));  // a cylindrical spring
}

TEST(Checks, ConicalSolidHeightWhereTheCoilsNest) {
    // Small OD 0.5, large OD 1.5, wire 0.072: radial step u = 1.0 / (2 Na).
    struct Case {
        const char* name;
        double active_coils;
        bool ground;
        double lowest_height;
        double solid;
        Verdict verdict;
    };
    const Case cases[] = {
        // Na 5: u = 0.1 >= d, the coils telescope; two end coils: 2 x 0.072 = 0.144.
        {"telescoping", 5, true, 0.65, 0.144, Verdict::pass},
        // Na 13.8889: u = 0.0360000 = d / 2; sqrt(0.005184 - 0.001296) = 0.0623538;
        // 13.8889 x 0.0623538 + 0.144 = 1.010026.
        {"partly nesting, u = d/2", 13.8889, true, 1.1, 1.010026, Verdict::pass},
        // Na 10: u = 0.05; sqrt(0.005184 - 0.0025) = 0.051807; 0.518073 + 0.144 = 0.662073.
        {"partly nesting, solid past 0.65", 10, true, 0.65, 0.662073, Verdict::fail},
        {"partly nesting, below 0.7", 10, true, 0.7, 0.662073, Verdict::pass},
        // Ends not ground add a wire: 0.734073.
        {"squared ends", 10, false, 0.7, 0.734073, Verdict::fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.conical = true;
        in.small_outside_dia = 0.5;
        in.large_outside_dia = 1.5;
        in.active_coils = c.active_coils;
        in.ground_ends = c.ground;
        in.lowest_load_height = c.lowest_height;
        const std::optional<Check> check = check_conical_solid_height(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, c.solid, 2e-6);
        EXPECT_EQ(check->limit, c.lowest_height);
        EXPECT_EQ(check->verdict, c.verdict);
    }
}

TEST(Checks, NaturalFrequencyAndResonanceMargin) {
    // rho = 225 / (1000 pi / 4) / 386.0886 = 7.42003e-4 lb s2/in4 (steel, weight factor 1);
    // sqrt(G / (2 rho)) = sqrt(11.5e6 / 1.484006e-3) = 88,030.1;
    // d / (2 pi Na D^2) = 0.072 / (2 pi x 2.366 x 0.64) = 0.072 / 9.51425 = 0.00756760;
    // f = 666.176 Hz. The margin asks 15 x the operating frequency.
    struct Case {
        const char* name;
        double operating;
        double limit;
        Verdict verdict;
    };
    const Case cases[] = {
        {"44 Hz: 660 Hz needed", 44, 660, Verdict::pass},
        {"45 Hz: 675 Hz needed", 45, 675, Verdict::warn},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.operating_frequency = c.operating;
        const std::optional<Check> check = check_resonance(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, 666.176, 1e-3);
        EXPECT_NEAR(*check->limit, c.limit, 1e-9);
        EXPECT_EQ(check->verdict, c.verdict);
    }
    // Without an operating frequency the line still gives the frequency, with no limit.
    const std::optional<Check> bare = check_resonance(default_spring());
    ASSERT_TRUE(bare);
    EXPECT_FALSE(bare->limit);
    EXPECT_EQ(bare->verdict, Verdict::pass);

    // Brass, G 6.25e6, weight factor 1.12, Na 2: sqrt(6.25e6 x 386.0886 / (2 x 0.320856))
    // = sqrt(3.76033e9) = 61,321.6; x 0.072 / (2 pi x 2 x 0.64) = x 0.00895247: 548.979 Hz.
    ChecksInput brass = default_spring();
    brass.shear_modulus = 6250000;
    brass.weight_factor = 1.12;
    brass.active_coils = 2;
    EXPECT_NEAR(natural_frequency(brass), 548.979, 1e-3);

    // A grade's own modulus and density replace the material's: G 81,500 N/mm2, 7.85
    // kg/dm3. In the standard's units, fe = 3560 d / (n D^2) sqrt(G / rho) with d 1.8288
    // mm, D 20.32 mm, n 2.366: 3560 x 1.8288 / 976.93 x sqrt(10382.2) = 3560 x 0.00187199
    // x 101.893 = 679.0 Hz (3560 is 3558.8 rounded; with it 678.82 Hz).
    ChecksInput graded = default_spring();
    graded.grade = GradeStrength{1950 * 145.037737730209, "",  81500 * 145.037737730209, 7.85,
                                 "EN 10270-2 VDSiCr",     true};
    EXPECT_NEAR(natural_frequency(graded), 678.82, 0.01);
    EXPECT_FALSE(check_resonance([] {
        ChecksInput torsion = default_spring();
        torsion.type = SpringType::torsion;
        return torsion;
    }()));
}

TEST(Checks, ImpactStressAgainstTheMaterialLimit) {
    // tau = v sqrt(2 G rho): steel sqrt(2 x 11.5e6 x 7.42003e-4) = sqrt(17066.07) = 130.637
    // psi per in/s; the limit is the summary's 138,360 psi, reached at 1059.1 in/s.
    struct Case {
        const char* name;
        double speed;  // in/s
        double stress;
        Verdict verdict;
    };
    const Case cases[] = {
        {"1000 in/s", 1000, 130637.2, Verdict::pass},
        {"1100 in/s", 1100, 143700.9, Verdict::fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.impact_speed = c.speed;
        const std::optional<Check> check = check_impact(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, c.stress, 0.1);
        EXPECT_EQ(check->limit, 138360);
        EXPECT_EQ(check->verdict, c.verdict);
    }
    EXPECT_FALSE(check_impact(default_spring()));  // no impact speed typed
}

TEST(Checks, FatigueExplainsADisagreementWithTheLifeClass) {
    // Music wire at the default loads fails the 10^7 diagram (0.998); "Long
    // Life" from the summary disagrees with it, "Light Service" does not.
    struct Case {
        const char* name;
        std::optional<int> life_class;
        bool explained;
    };
    const Case cases[] = {
        {"Long Life", 0, true},
        {"Average Life", 1, false},
        {"Light Service", 2, false},
        {"no class", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = default_spring();
        in.material_number = music_wire;
        in.life_class = c.life_class;
        const std::optional<Check> check = check_fatigue(in);
        ASSERT_TRUE(check);
        ASSERT_EQ(check->verdict, Verdict::fail);
        EXPECT_EQ(!check->note.empty(), c.explained) << check->note;
    }
    ChecksInput passing = default_spring();
    passing.material_number = music_wire;
    passing.load_2 = 9;  // a small range: passes
    passing.life_class = 2;
    const std::optional<Check> check = check_fatigue(passing);
    ASSERT_TRUE(check);
    EXPECT_EQ(check->verdict, Verdict::pass);
    EXPECT_EQ(check->note,
              "The summary's \"Light Service\" rates the largest load against a share of the "
              "legacy material's allowable stress; this check is the permissible stress diagram "
              "for 10^7 cycles of the stress range between the two loads.");
}

// The worked torsion example: d 0.072 in, D 0.8 in, 2 lb-in at 90 degrees
// from a free angle of 0, Na 12.0; the inside diameter under load is
// (0.8 - 0.072) x 12 / (12 + 90/360) = 0.713143 in.
ChecksInput torsion_spring() {
    ChecksInput in = default_spring();
    in.type = SpringType::torsion;
    in.two_loads = false;
    in.max_torque = 2;
    in.max_defl_angle = 90;
    in.active_coils = 12;
    in.body_coils = 12;
    in.id_under_load = 0.728 * 12 / 12.25;
    return in;
}

TEST(Checks, TorsionBendingStressAtTheInnerFibre) {
    // w = 0.8 / 0.072 = 11.1111; q = 11.1811 / 10.3611 = 1.079142;
    // 32 M / (pi d^3) = 32 M / 0.00117259 = 27,290.1 M psi; x q = 29,449.7 M psi.
    struct Case {
        const char* name;
        double torque;
        bool graded;  // 0.7 Rm of 1950 N/mm2 = 197,976.5 psi; else the summary's 138,360 psi
        double stress, limit;
        Verdict verdict;
    };
    const Case cases[] = {
        {"2 lb-in, material limit", 2, false, 58899.5, 138360, Verdict::pass},
        {"7 lb-in, material limit", 7, false, 206148.1, 138360, Verdict::fail},
        {"2 lb-in, 0.7 Rm", 2, true, 58899.5, 197976.5, Verdict::pass},
        {"7 lb-in, 0.7 Rm", 7, true, 206148.1, 197976.5, Verdict::fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = torsion_spring();
        in.max_torque = c.torque;
        if (c.graded)
            in.grade = GradeStrength{
                1950 * 145.037737730209, "EN 10270-2 VDSiCr", 0, 0, "EN 10270-2 VDSiCr", true};
        const std::optional<Check> check = check_torsion_bending(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, c.stress, 0.1);
        EXPECT_NEAR(*check->limit, c.limit, 0.1);
        EXPECT_EQ(check->verdict, c.verdict);
    }
    EXPECT_NEAR(inner_fibre_factor(0.8 / 0.072), 1.079142, 1e-6);
    EXPECT_FALSE(check_torsion_bending(default_spring()));  // a compression spring
}

TEST(Checks, TorsionArborAndBodyLength) {
    // Inside diameter under load 0.713143 in; the shaft wants 1/0.9 of itself.
    struct Case {
        const char* name;
        double shaft;
        double limit;
        Verdict verdict;
    };
    const Case cases[] = {
        {"0.6 in shaft: 0.6667 in wanted", 0.6, 0.666667, Verdict::pass},
        {"0.65 in shaft: 0.7222 in wanted", 0.65, 0.722222, Verdict::warn},
        {"0.72 in shaft: binds", 0.72, 0.8, Verdict::fail},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ChecksInput in = torsion_spring();
        in.shaft_dia = c.shaft;
        const std::optional<Check> check = check_torsion_arbor(in);
        ASSERT_TRUE(check);
        EXPECT_NEAR(check->value, 0.713143, 1e-6);
        EXPECT_NEAR(*check->limit, c.limit, 1e-6);
        EXPECT_EQ(check->verdict, c.verdict);
    }
    EXPECT_FALSE(check_torsion_arbor(torsion_spring()));  // no shaft typed

    // 0.072 x (12 + 1 + 90/360) = 0.954 in; wound up 450 degrees: 1.026 in.
    ChecksInput in = torsion_spring();
    std::optional<Check> body = check_torsion_body_length(in);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->value, 0.954, 1e-9);
    EXPECT_FALSE(body->limit);
    in.max_defl_angle = 450;
    body = check_torsion_body_length(in);
    ASSERT_TRUE(body);
    EXPECT_NEAR(body->value, 1.026, 1e-9);
}

// The summary's calculation as the controller runs it, on the default part
// with some fields changed.
struct SummaryCase {
    double load_1 = 7.5, height_1 = 0.995, load_2 = 18.5, height_2 = 0.65;
    double small_od = 0, large_od = 0;
};

ChecksInput after_summary(const SummaryCase& c) {
    core::Design d;
    d.load_1 = c.load_1;
    d.height_1 = c.height_1;
    d.load_2 = c.load_2;
    d.height_2 = c.height_2;
    d.conical = c.small_od > 0;
    if (d.conical) d.outside_dia = (c.small_od + c.large_od) / 2;
    WireInput in;
    in.typed_coil_dia = d.outside_dia;
    in.end_type = core::EndType::closed_ground;
    in.two_loads = true;
    in.small_outside_dia = c.small_od;
    in.large_outside_dia = c.large_od;
    Work w;
    w.pi = pi_as_written;
    use_material(w, hard_drawn);
    compute_mean_dia(in, d, w);
    set_end_type(in, d, w);
    w.stress_factor = 1;
    w.stress_load = d.load_2;
    w.stress_height = d.height_2;
    wire_summary(in, d, w);
    return checks_input(d, in, w);
}

TEST(Checks, TheSummarysHighSolidStressesFail) {
    struct Case {
        const char* name;
        SummaryCase design;
        double solid_stress;  // as the summary prints it
    };
    const Case cases[] = {
        {"the default part", {}, 179883.462},
        // Load 2 19.74 lb at 0.721 in: rate 12.24 / 0.274 = 44.6715 lb/in;
        // G d^4 / (8 D^3) = 11.5e6 x 2.68739e-5 / 4.096 = 75.4515 lb/in per coil;
        // Na = 75.4515 / 44.6715 = 1.68903, solid body 3.68903 x 0.072 = 0.265610;
        // load at solid (7.5 / 44.6715 + 0.995 - 0.265610) x 44.6715 = 40.0830 lb;
        // 1.129526 x 40.0830 x 0.8 / (0.393 x 0.000373248) = 246,919.8 psi.
        {"246,919 psi at solid", {.load_2 = 19.74, .height_2 = 0.721}, 246919.829},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ChecksInput in = after_summary(c.design);
        EXPECT_NEAR(in.solid_stress, c.solid_stress, 5e-4);
        EXPECT_NEAR(in.limit_stress, 138360, 0.5);  // "Limit PSI  138360."
        const std::optional<Check> check = check_stress_at_solid(in);
        ASSERT_TRUE(check);
        EXPECT_EQ(check->verdict, Verdict::fail);
        EXPECT_EQ(check->hint().rfind("Sets at solid", 0), 0u) << check->hint();
    }
}

TEST(Checks, ADesignWellInsideEveryLimitPassesThemAll) {
    // 5 lb at 1.2 in, 10 lb at 0.9 in: rate 16.6667 lb/in, Na 75.4515 / 16.6667 = 4.52709,
    // solid 6.52709 x 0.072 = 0.469950 in, free length 1.5 in; load at solid
    // (1.5 - 0.469950) x 16.6667 = 17.1675 lb, 1.129526 x 17.1675 x 0.8 /
    // (0.393 x 0.000373248) = 105,756 psi of 138,360; L0/D 1.875 is stable;
    // fatigue 5 to 10 lb of music wire, not shot-peened: 1.709 (above, see
    // FatigueByThePermissibleStressDiagram); natural frequency 666.176 x 2.366 /
    // 4.52709 = 348.16 Hz of 15 x 10 Hz = 150 Hz.
    ChecksInput in = after_summary({.load_1 = 5, .height_1 = 1.2, .load_2 = 10, .height_2 = 0.9});
    in.material_number = music_wire;  // the 10^7 table holds music wire, not hard drawn
    in.operating_frequency = 10;
    const std::vector<Check> checks = run_checks(in);
    ASSERT_EQ(checks.size(), 4u);  // solid, buckling, fatigue, natural frequency
    for (const Check& c : checks) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.verdict, Verdict::pass);
        EXPECT_TRUE(c.hint().empty());
        EXPECT_TRUE(c.note.empty()) << c.note;  // "Long Life" and an infinite life agree
    }
    EXPECT_NEAR(checks[0].value, 105756, 1);
    EXPECT_NEAR(checks[2].value, 1.709, 1e-3);
    EXPECT_NEAR(checks[3].value, 348.16, 0.01);
}

TEST(Checks, TheConicalPartHasBothItsCoilChecks) {
    // The conical example (0.5 to 1.5 in outside, 0.072 wire): the summary
    // prints 218,924 psi at solid at the average diameter.
    const ChecksInput in = after_summary({.small_od = 0.5, .large_od = 1.5});
    const std::vector<Check> checks = run_checks(in);
    std::vector<std::string> names;
    for (const Check& c : checks) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Stress at solid", "Buckling", "Fatigue",
                                               "Largest coil stress", "Conical solid height",
                                               "Natural frequency"}));
    // At the largest coil the stress at solid is higher than the average figure.
    EXPECT_GT(checks[0].value, 218923.769);
    EXPECT_EQ(checks[0].verdict, Verdict::fail);
}

TEST(Checks, TorsionFatigueStatesTheStressesAndJudgesNothing) {
    // 1 and 2 lb-in: 29,449.7 and 58,899.5 psi at the inner fibre (q 32 M /
    // (pi d^3), see TorsionBendingStressAtTheInnerFibre).
    ChecksInput in = torsion_spring();
    in.material_number = music_wire;
    in.two_loads = true;
    in.load_1 = 2;
    in.load_2 = 1;
    const std::optional<Check> check = check_torsion_fatigue(in);
    ASSERT_TRUE(check);
    EXPECT_NEAR(check->value, 58899.5, 0.5);
    EXPECT_FALSE(check->limit);
    EXPECT_EQ(check->verdict, Verdict::warn);
    EXPECT_EQ(check->criterion,
              "10^7 cycles, not shot-peened, Music Wire A228, Sut 294363 psi; no public 10^7 "
              "diagram for torsion springs; lower 29450 psi, upper 58899 psi");
    const std::optional<OperatingPoint> op = operating_point(in);
    ASSERT_TRUE(op);
    EXPECT_NEAR(op->lower, 29449.7, 0.5);
    in.two_loads = false;
    EXPECT_FALSE(check_torsion_fatigue(in));  // one torque: nothing cycles
    EXPECT_FALSE(check_torsion_fatigue(default_spring()));
}

TEST(Checks, TorsionHasOnlyItsOwn) {
    // No axial check (solid, buckling, fatigue, natural frequency, impact)
    // applies to a torsion spring, whatever is typed.
    ChecksInput in = torsion_spring();
    in.operating_frequency = 10;
    in.impact_speed = 100;
    std::vector<std::string> names;
    for (const Check& c : run_checks(in)) names.push_back(c.name);
    EXPECT_EQ(names, (std::vector<std::string>{"Bending stress", "Body length under load"}));
}

}  // namespace
}  // namespace hx::engine
