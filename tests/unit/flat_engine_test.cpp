// The strip materials and the flat spring calculation, called as the
// engine library: plain inputs in inch, pound and psi, plain results out.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "core/flat_materials.h"
#include "engine/flat.h"

namespace hx::engine {
namespace {

// Each row is a material name, 50 blanks and a two-digit number. The loop needs rows to strictly
// ascend when compared in lower case, so a repeated name would fail too.
TEST(FlatMaterials, RowsSortedIgnoringCaseWithTheirNumbers) {
    const auto rows = core::flat_material_rows();
    ASSERT_EQ(rows.size(), 14u);
    const std::string gap(50, ' ');
    EXPECT_EQ(rows.front().text, "Beryllium Copper ASTM B197 " + gap + "12");
    EXPECT_EQ(rows.back().text, "User Type (E) " + gap + "14");
    for (std::size_t i = 0; i + 1 < rows.size(); ++i) {
        std::string a = rows[i].text, b = rows[i + 1].text;
        for (char& c : a) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        for (char& c : b) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        EXPECT_LT(a, b);
    }
    // A row's number is its last two characters, wherever it stands.
    for (const core::FlatMaterialRow& row : rows) {
        SCOPED_TRACE(row.text);
        // The number parsed from the row's last two characters must equal the stored one, and the
        // row must open with that number's name part.
        EXPECT_EQ(core::flat_material_number_of_row(row.text), row.number);
        EXPECT_EQ(row.text.substr(0, core::flat_name_part(row.number).size()),
                  core::flat_name_part(row.number));
    }
    // "07" parses to 7; a text with no trailing digits yields 0.
    EXPECT_EQ(core::flat_material_number_of_row("Anything 07"), 7);
    EXPECT_EQ(core::flat_material_number_of_row("typed"), 0);
}

TEST(FlatMaterials, PropertiesAndPermissibleStress) {
    struct Case {
        int number;
        double modulus;
        int strength_ksi;
        double permissible;
    };
    // The cases fit a permissible stress of 75% of the strength in psi: 180 ksi gives 0.75 ×
    // 180000 = 135000, and 95 ksi gives 71250.
    const Case cases[] = {
        {1, 30000000, 180, 135000}, {2, 30000000, 165, 123750}, {9, 29000000, 240, 180000},
        {10, 15000000, 95, 71250},  {11, 15000000, 97, 72750},  {13, 16000000, 91, 68250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        core::FlatMaterialProperties p;
        core::set_flat_material_properties(p, c.number);
        EXPECT_EQ(p.modulus, c.modulus);
        EXPECT_EQ(p.strength_ksi, c.strength_ksi);
        EXPECT_EQ(core::flat_permissible_stress(p.strength_ksi), c.permissible);
    }
    // The user type and numbers outside the table leave the properties as they were.
    for (const int number : {14, 0, 15, -1}) {
        core::FlatMaterialProperties p{123, 45};
        core::set_flat_material_properties(p, number);
        EXPECT_EQ(p.modulus, 123);
        EXPECT_EQ(p.strength_ksi, 45);
    }
    // A stored number outside 1..14 is material 1.
    for (const double stored : {0.0, 15.0, -3.0, 2.5, std::nan("")})
        EXPECT_EQ(core::valid_flat_material(stored), 1) << stored;
    EXPECT_EQ(core::valid_flat_material(14), 14);
}

TEST(FlatMaterials, SummaryMaterialLine) {
    const std::string gap(50, ' ');
    // The row is cut to its first 30 characters before "Full Hard": "Spring Steel 1095" plus 13
    // blanks fills them.
    EXPECT_EQ(core::flat_summary_material_text("Spring Steel 1095 " + gap + "01", 1),
              "Spring Steel 1095             Full Hard");
    // A row shorter than 30 characters is not padded.
    EXPECT_EQ(core::flat_summary_material_text("Spring Steel 1095 ", 1),
              "Spring Steel 1095 Full Hard");
    // This name is exactly 30 characters long, so "Full Hard" follows with no blank.
    EXPECT_EQ(core::flat_summary_material_text("Stainless Steel 17-7 ASTM A313 " + gap + "09", 9),
              "Stainless Steel 17-7 ASTM A313Full Hard");
    // The user type gets its 30 characters but no temper text.
    EXPECT_EQ(core::flat_summary_material_text("User Type (E) " + gap + "14", 14),
              "User Type (E)                 ");
}

// The strip of the worked example: t 0.008, b 0.5, L 2, f 0.2, Spring Steel 1095.
FlatInput example(FlatType type, FlatCompute compute = FlatCompute::load) {
    // Load 0.048 is what the cantilever formula gives for these values, so solving for the
    // thickness from it lands near 0.008.
    FlatInput in;
    in.type = type;
    in.compute = compute;
    in.thickness = 0.008;
    in.width = 0.5;
    in.active_length = 2;
    in.deflection = 0.2;
    in.load = 0.048;
    in.modulus = 30000000;
    in.strength_ksi = 180;
    return in;
}

TEST(FlatCalculation, CantileverAndBeamForLoad) {
    const FlatResult cantilever = calculate_flat(example(FlatType::cantilever), {});
    EXPECT_EQ(cantilever.spring_type, core::SpringType::cantilever);
    // 30e6 × 0.5 × 0.008³ × 0.2 / (4 × 2³) = 1.536 / 32 = 0.048. The load is single precision,
    // hence the float literals.
    EXPECT_EQ(cantilever.load, 0.048f);  // E b t^3 f / (4 L^3)
    EXPECT_EQ(cantilever.deflection, 0.2f);
    // Rate P / f = 0.048 / 0.2 = 0.24.
    EXPECT_EQ(static_cast<float>(cantilever.rate), 0.24f);
    // 6 × 0.048 × 2 / (0.5 × 0.008²) = 18000, below the 135000 allowed, so there is no warning.
    EXPECT_EQ(cantilever.stress, 18000);  // 6 P L / (b t^2)
    EXPECT_EQ(cantilever.permissible_stress, 135000);
    EXPECT_FALSE(cantilever.high_stress);
    EXPECT_TRUE(cantilever.warnings.empty());

    const FlatResult beam = calculate_flat(example(FlatType::beam), {});
    EXPECT_EQ(beam.spring_type, core::SpringType::beam);
    // 16 × 0.048 = 0.768 lb, and 6 × 30e6 × 0.008 × 0.2 / 2² = 72000 psi.
    EXPECT_EQ(beam.load, 16 * 0.048f);  // 4 E b t^3 f / L^3
    EXPECT_EQ(beam.stress, 72000);      // 6 E t f / L^2
}

TEST(FlatCalculation, ThicknessForALoadUsesTheExponentAsWritten) {
    const FlatResult r = calculate_flat(example(FlatType::cantilever, FlatCompute::thickness), {});
    EXPECT_TRUE(r.thickness_computed);
    // The base 4 × 0.048 × 8 / (30e6 × 0.5 × 0.2) = 5.12e-7 is below 1, so the exponent 0.3333, a
    // little under 1/3, yields a little more than 0.008.
    EXPECT_GT(r.thickness, 0.008);
    EXPECT_DOUBLE_EQ(r.thickness, std::pow(4 * static_cast<double>(0.048f) * 8 /
                                               (30000000 * 0.5 * static_cast<double>(0.2f)),
                                           0.3333));
    EXPECT_EQ(r.load, 0.048f);
    // The stress with that slightly thicker strip, truncated to whole psi, is 17982 instead of
    // 18000.
    EXPECT_EQ(r.stress, 17982);

    FlatInput beam = example(FlatType::beam, FlatCompute::thickness);
    beam.load = 0.768;
    // 0.768 is the beam load for t = 0.008, so solving it gives 0.008 back within 1e-5.
    EXPECT_NEAR(calculate_flat(beam, {}).thickness, 0.008, 0.00001);
}

// A statement that faults is skipped: its value keeps what it held.
TEST(FlatCalculation, FaultingStatementsKeepTheirValues) {
    // Fallback thickness 0.01, width 0.6, length 3 and rate 7.5, which the cases expect where a
    // statement faults.
    const FlatKept kept{0.01, 0.6, 3, 7.5};
    constexpr double overflow = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        FlatInput in;
        double thickness, width, length;
        float load, deflection;
        double rate, stress;
    };
    const auto with = [](FlatInput in, auto change) {
        change(in);
        return in;
    };
    // Overflow case: with the kept t = 0.01, b = 0.6 and L = 3, P = 30e6 × 0.6 × 1e-6 × 0.2 / (4 ×
    // 27) ≈ 0.0333, rate 0.0333 / 0.2 ≈ 0.1667, and stress 6 × 0.0333 × 3 / (0.6 × 1e-4) = 10000.
    // A deflection of 1e39 exceeds the float range, so f stays 0.
    const Case cases[] = {
        {"L = 0 leaves P at 0",
         with(example(FlatType::cantilever), [](FlatInput& in) { in.active_length = 0; }), 0.008,
         0.5, 0, 0, 0.2f, 0, 0},
        {"f = 0 keeps the rate",
         with(example(FlatType::cantilever), [](FlatInput& in) { in.deflection = 0; }), 0.008, 0.5,
         2, 0, 0, 7.5, 0},
        {"t = 0 leaves a cantilever's S at 0",
         with(example(FlatType::cantilever), [](FlatInput& in) { in.thickness = 0; }), 0, 0.5, 2, 0,
         0.2f, 0, 0},
        {"overflowing fields keep t, b and L",
         with(example(FlatType::cantilever),
              [&](FlatInput& in) { in.thickness = in.width = in.active_length = overflow; }),
         0.01, 0.6, 3, 0.033333335f, 0.2f, 0.16666667, 10000},
        {"a deflection beyond single precision stays 0",
         with(example(FlatType::cantilever), [](FlatInput& in) { in.deflection = 1e39; }), 0.008,
         0.5, 2, 0, 0, 7.5, 0},
        {"no thickness from a negative cube: t is the hidden field's",
         with(example(FlatType::cantilever, FlatCompute::thickness),
              [](FlatInput& in) {
                  // A negative deflection makes the base negative, and std::pow with a non-integer
                  // exponent has no real result. The input's 0.008 therefore stays as t, and the
                  // load, the rate −0.24 and the stress 18000 follow from it.
                  in.deflection = -0.2;
                  in.load = 0.048;
              }),
         0.008, 0.5, 2, 0.048f, -0.2f, -0.24, 18000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FlatResult r = calculate_flat(c.in, kept);
        EXPECT_DOUBLE_EQ(r.thickness, c.thickness);
        EXPECT_DOUBLE_EQ(r.width, c.width);
        EXPECT_DOUBLE_EQ(r.active_length, c.length);
        EXPECT_FLOAT_EQ(r.load, c.load);
        EXPECT_FLOAT_EQ(r.deflection, c.deflection);
        EXPECT_NEAR(r.rate, c.rate, 1e-6);
        // The expected stress is truncated toward zero before the comparison.
        EXPECT_EQ(r.stress, std::trunc(c.stress));
        // No fault may leave an infinite or NaN rate or stress.
        EXPECT_TRUE(std::isfinite(r.rate) && std::isfinite(r.stress));
    }
}

TEST(FlatCalculation, HighStressWarningAndTheUserType) {
    FlatInput thick = example(FlatType::beam);
    thick.thickness = 0.02;  // S = 6 E t f / L^2 = 180000 psi
    const FlatResult high = calculate_flat(thick, {});
    // 180000 is above the 135000 allowed for a strength of 180 ksi, so the flag and one warning
    // appear.
    EXPECT_EQ(high.stress, 180000);
    EXPECT_TRUE(high.high_stress);
    ASSERT_EQ(high.warnings.size(), 1u);
    EXPECT_EQ(high.warnings[0], "* Spring High Stressed *");

    // A negative deflection gives a negative stress, which is never high.
    thick.deflection = -0.2;
    const FlatResult negative = calculate_flat(thick, {});
    EXPECT_EQ(negative.stress, -180000);
    EXPECT_FALSE(negative.high_stress);

    FlatInput user = example(FlatType::beam);
    user.thickness = 0.02;
    // Without a strength there is no permissible stress, so neither the flag nor a warning can
    // appear.
    user.strength_ksi.reset();
    const FlatResult typed = calculate_flat(user, {});
    EXPECT_FALSE(typed.permissible_stress);
    EXPECT_FALSE(typed.high_stress);
    EXPECT_TRUE(typed.warnings.empty());
}

}  // namespace
}  // namespace hx::engine
