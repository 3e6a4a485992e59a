#include "core/materials.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace hx::core {
namespace {

TEST(WireMaterialList, SortedLinesWithTheirNumbers) {
    const MaterialList list = fill_wire_material_list();
    struct Line {
        std::string name;
        int number;
    };
    const Line expected[] = {
        {"Beryllium Copper B197", 12},   {"Chrome Silicon A401", 6},
        {"Chrome Vanadium A231", 5},     {"Hard Drawn HD A679", 3},
        {"Hard Drawn MB A227", 2},       {"Inconel 600 AMS 5687", 13},
        {"Inconel x 750 AMS 5699A", 14}, {"Monel 400 AMS4730c", 15},
        {"Music  Wire   A228", 1},       {"Oil Tempered MB A229", 4},
        {"Phosphor Bronze B159", 11},    {"Spring Brass 70-30 B134", 10},
        {"Stainless 17-7 A313", 9},      {"Stainless 302 A313", 7},
        {"Stainless 316 A316", 8},
    };
    ASSERT_EQ(list.lines.size(), std::size(expected));
    for (std::size_t i = 0; i < list.lines.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        const std::string digits =
            (expected[i].number < 10 ? "0" : "") + std::to_string(expected[i].number);
        EXPECT_EQ(list.lines[i].text, expected[i].name + "            " + digits);
        EXPECT_EQ(list.lines[i].item_data, expected[i].number);
        EXPECT_EQ(material_number_of_line(list.lines[i].text), expected[i].number);
        EXPECT_EQ(list.material_names[static_cast<std::size_t>(expected[i].number)],
                  expected[i].name);
    }
    // The default design's position 4 is Hard Drawn MB.
    EXPECT_EQ(list.lines[4].item_data, 2);
    EXPECT_EQ(list.material_names[0], "");
    EXPECT_EQ(list.material_names[16], "");
}

TEST(MaterialProperties, ByNumberWithFallBackToMusicWire) {
    struct Case {
        int material_no;
        double shear_modulus, youngs_modulus, weight_factor, curve_a, curve_b;
        std::string shear_limit, bend_limit;
    };
    const Case cases[] = {
        {1, 11500000, 30000000, 1, 72.9816, 20.96133, "45-50", "65-75"},
        {0, 11500000, 30000000, 1, 72.9816, 20.96133, "45-50", "65-75"},
        {16, 11500000, 30000000, 1, 72.9816, 20.96133, "45-50", "65-75"},
        {-3, 11500000, 30000000, 1, 72.9816, 20.96133, "45-50", "65-75"},
        {2, 11500000, 30000000, 1, 72.55846, 21.20846, "45-55", "60-70"},
        {7, 10000000, 28000000, 1.02, 49.09486, 21.67, "45-55", "65-75"},
        {9, 11000000, 29500000, 1.02, 89.94584, 14.7391, "45-55", "55-60"},
        {10, 5000000, 15000000, 1.14, 37.34, 2, "45-50", "75-80"},
        {11, 6250000, 15000000, 1.12, 46.3, 3.2, "45-50", "75-80"},
        {12, 7000000, 18500000, 1.14, 61.83787, 5.315596, "50-55", "70-75"},
        {13, 9900000, 28700000, 1.14, 52.648, 2.5155, "40-45", "65-70"},
        {14, 9800000, 27700000, 1.12, 66.39, 2.41486, "40-45", "65-70"},
        {15, 9500000, 26000000, 1.14, 41.6158, 3.18917, "38-42", "65-70"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.material_no);
        MaterialProperties m;
        set_material_properties(m, c.material_no);
        EXPECT_EQ(m.shear_modulus, c.shear_modulus);
        EXPECT_EQ(m.youngs_modulus, c.youngs_modulus);
        EXPECT_EQ(m.weight_factor, c.weight_factor);
        EXPECT_EQ(m.curve_a, c.curve_a);
        EXPECT_EQ(m.curve_b, c.curve_b);
        EXPECT_EQ(m.shear_limit_text, c.shear_limit);
        EXPECT_EQ(m.bend_limit_text, c.bend_limit);
    }
}

TEST(MaterialProperties, BendingCurveIsRestoredBySetting) {
    MaterialProperties m;
    set_material_properties(m, 4);
    use_bending_curve(m);
    EXPECT_EQ(m.curve_a, 102.253);
    EXPECT_EQ(m.curve_b, 29.683);
    EXPECT_EQ(m.life_allowance_long, 15);
    EXPECT_EQ(m.life_allowance_high, 25);
    set_material_properties(m, 4);
    EXPECT_EQ(m.curve_a, 70.35236);
    EXPECT_EQ(m.curve_b, 18.56563);
    EXPECT_EQ(m.life_allowance_long, 15);
    EXPECT_EQ(m.life_allowance_high, 11);
}

TEST(AllowableStress, LogarithmicAndExponentialCurves) {
    MaterialProperties m;
    set_material_properties(m, 1);
    // music wire, d = 0.05, n = 14: 1000 x (14 + 72.9816 + 20.96133 x ln 20)
    EXPECT_NEAR(allowable_stress_at(m, 0.05, 14), 149776.13277761548, 1e-8);
    EXPECT_NEAR(allowable_stress_at(m, 0.05, 14), 1000 * (14 + 72.9816 + 20.96133 * std::log(20.0)),
                1e-8);
    use_bending_curve(m);
    EXPECT_NEAR(allowable_stress_at(m, 0.05, 20), 204063.10747788928, 1e-8);

    // Stainless 316 on its bending curve has B = -1.876: the exponential form.
    set_material_properties(m, 8);
    use_bending_curve(m);
    EXPECT_EQ(m.curve_b, -1.876);
    EXPECT_NEAR(allowable_stress_at(m, 0.05, 15), 146980.98277153217, 1e-8);

    // A wire diameter of 0 has no logarithm: the caller keeps its value.
    set_material_properties(m, 1);
    EXPECT_FALSE(std::isfinite(allowable_stress_at(m, 0, 14)));
}

}  // namespace
}  // namespace hx::core
