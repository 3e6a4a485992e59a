// The coil diameter deviations by grade against the published table cells,
// at the edges of its rows (mean diameter) and columns (index).

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "core/units.h"
#include "engine/grade_tolerance.h"

namespace hx::engine {
namespace {

using core::SpringType;

// A row's three grades at one mean diameter (mm) and index, in mm; none
// where the table has no cell.
struct Case {
    double mean_mm, index;
    std::optional<std::array<double, 3>> grades;
};

TEST(GradeTolerance, CoilDiameterCellsAndEdges) {
    using G = std::array<double, 3>;
    const Case cases[] = {
        // The cells of the issue: D 4-6.3 and 10-16 at each index column.
        {5.0, 6, G{0.10, 0.20, 0.40}},
        {12.0, 10, G{0.20, 0.35, 0.70}},
        {5.0, 16, G{0.20, 0.30, 0.60}},
        {12.0, 16, G{0.25, 0.40, 0.80}},
        // A row includes its upper end: 6.3 mm is still 4-6.3, just over
        // is 6.3-10; 4 mm is still 2.5-4.
        {6.3, 6, G{0.10, 0.20, 0.40}},
        {6.31, 6, G{0.15, 0.25, 0.50}},
        {4.0, 6, G{0.10, 0.15, 0.30}},
        // So does a column: index 8 is 4-8, just over is 8-14; 14 is 8-14.
        {12.0, 8, G{0.15, 0.30, 0.60}},
        {12.0, 8.01, G{0.20, 0.35, 0.70}},
        {12.0, 14, G{0.20, 0.35, 0.70}},
        {12.0, 4, G{0.15, 0.30, 0.60}},
        {12.0, 20, G{0.25, 0.40, 0.80}},
        // The first and last rows, both ends included.
        {0.63, 5, G{0.05, 0.07, 0.10}},
        {1.2, 5, G{0.05, 0.08, 0.15}},
        {63.0, 18, G{0.60, 1.10, 2.30}},
        {45.0, 10, G{0.40, 0.80, 1.50}},
        // The rows over 63 mm, each at both ends and in each column.
        {63.01, 4, G{0.50, 1.00, 1.80}},
        {80.0, 8.01, G{0.70, 1.20, 2.40}},
        {80.01, 8, G{0.60, 1.20, 2.30}},
        {100.0, 14, G{0.80, 1.50, 3.00}},
        {100.01, 14.01, G{1.10, 2.20, 4.40}},
        {125.0, 20, G{1.10, 2.20, 4.40}},
        {125.01, 6, G{0.90, 1.80, 3.50}},
        {160.0, 10, G{1.20, 2.30, 4.60}},
        {160.01, 4, G{1.20, 2.10, 4.20}},
        {200.0, 12, G{1.50, 2.90, 5.70}},
        {200.0, 20, G{1.70, 3.30, 6.60}},
        // Off the table.
        {0.62, 5, std::nullopt},
        {200.01, 5, std::nullopt},
        {12.0, 3.99, std::nullopt},
        {12.0, 20.01, std::nullopt},
    };
    for (const SpringType type :
         {SpringType::compression, SpringType::extension, SpringType::torsion}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("type " + std::to_string(static_cast<int>(type)) + ", D " +
                         std::to_string(c.mean_mm) + " mm, index " + std::to_string(c.index));
            for (int grade = 1; grade <= 3; ++grade) {
                const ToleranceGrade g = *tolerance_grade(grade);
                // In millimetres the cell itself; in inches the same
                // diameter converted, landing in the same row.
                const std::optional<double> mm = coil_dia_deviation_mm(type, c.mean_mm, c.index, g);
                const std::optional<double> inch =
                    coil_dia_deviation(type, c.mean_mm / core::mm_per_inch, c.index, g);
                ASSERT_EQ(mm.has_value(), c.grades.has_value()) << "grade " << grade;
                ASSERT_EQ(inch.has_value(), c.grades.has_value()) << "grade " << grade;
                if (mm) {
                    const double cell = (*c.grades)[static_cast<std::size_t>(grade - 1)];
                    EXPECT_EQ(*mm, cell) << "grade " << grade;
                    EXPECT_NEAR(*inch * core::mm_per_inch, cell, 1e-12) << "grade " << grade;
                }
            }
        }
    }
}

TEST(GradeTolerance, GradesSourcesAndTypesOutsideTheTables) {
    EXPECT_FALSE(tolerance_grade(0));
    EXPECT_FALSE(tolerance_grade(4));
    EXPECT_EQ(tolerance_grade(3), ToleranceGrade::coarse);
    EXPECT_EQ(coil_dia_source(SpringType::compression).standard, "EN 15800 (DIN 2095)");
    EXPECT_EQ(coil_dia_source(SpringType::extension).standard, "DIN 2097");
    EXPECT_EQ(coil_dia_source(SpringType::torsion).standard, "DIN 2194");
    // The rows over 63 mm name their own pages.
    EXPECT_EQ(coil_dia_source(SpringType::extension, 63).reference,
              coil_dia_source(SpringType::extension).reference);
    EXPECT_NE(coil_dia_source(SpringType::extension, 63.01).reference,
              coil_dia_source(SpringType::extension).reference);
    EXPECT_EQ(coil_dia_source(SpringType::torsion, 150).standard, "DIN 2194");
    EXPECT_EQ(coil_dia_source(SpringType::compression, 150).reference,
              coil_dia_source(SpringType::torsion, 150).reference);
    EXPECT_FALSE(coil_dia_deviation(SpringType::cantilever, 0.5, 8, ToleranceGrade::medium));
    EXPECT_FALSE(
        coil_dia_deviation(SpringType::design_options_pass, 0.5, 8, ToleranceGrade::medium));
    EXPECT_FALSE(
        coil_dia_deviation(SpringType::compression, std::nan(""), 8, ToleranceGrade::medium));
}

// EN 15800's compression deviations by their published formulas, worked by
// hand for two springs: d 1 mm, D 8 mm (index 8), 5 active coils, a 10 N
// load and a rate of 2.5 N/mm; d 2.5 mm, D 30 mm (index 12), 8.5 coils, a
// 150 N load.
TEST(GradeTolerance, CompressionLoadAndFreeLengthByTheFormulas) {
    EXPECT_EQ(en15800_grade_factor(ToleranceGrade::fine), 0.63);
    EXPECT_EQ(en15800_grade_factor(ToleranceGrade::medium), 1.0);
    EXPECT_EQ(en15800_grade_factor(ToleranceGrade::coarse), 1.6);
    EXPECT_NEAR(en15800_alpha_f(1, 8, 8), 2.0552896930254243, 1e-12);
    EXPECT_NEAR(en15800_k_f(5), 1.1363333333333334, 1e-12);

    const CompressionToleranceInput small{1, 8, 8, 5, 30};
    const std::array<double, 3> load_dev{1.565861338339971, 2.485494187841224, 3.9767907005459584};
    const std::array<double, 3> length_dev{0.5885445353359885, 0.9341976751364897,
                                           1.4947162802183835};
    const CompressionToleranceInput large{2.5, 30, 12, 8.5, 100};
    const std::array<double, 3> large_load_dev{5.744089346106812, 9.11760213667748,
                                               14.588163418683969};
    for (int grade = 1; grade <= 3; ++grade) {
        SCOPED_TRACE("grade " + std::to_string(grade));
        const ToleranceGrade g = *tolerance_grade(grade);
        const auto i = static_cast<std::size_t>(grade - 1);
        EXPECT_NEAR(*compression_load_deviation_n(small, 10, g), load_dev[i], 1e-12);
        EXPECT_NEAR(*compression_free_length_deviation_mm(small, 2.5, g), length_dev[i], 1e-12);
        EXPECT_NEAR(*compression_load_deviation_n(large, 150, g), large_load_dev[i], 1e-11);
        EXPECT_FALSE(compression_free_length_deviation_mm(small, 0, g));
        EXPECT_FALSE(compression_load_deviation_n(small, -1, g));
    }
}

// A spring maker's catalogue prints the grade 2 deviations it works to for
// each stock spring; for D-122 (ferroflex.fr: d 0.8 mm, D 10 mm, 18.5
// active coils, L0 96.5 mm, R 0.226 N/mm) they are +/-1.13 N at Fn 16.951
// N, +/-1.12 N at Fndyn 16.391 N, +/-3.86 mm on L0 and +/-0.3 mm on De:
// the formulas and the coil diameter cell give the same to the printed
// digit. (The maker says it works from DIN 2095's families of curves; its
// springs with 3.5 coils come out up to 5 % below the formulas, so only
// this one is held to the digit.)
TEST(GradeTolerance, CompressionMatchesAMakersCatalogueSpring) {
    const CompressionToleranceInput d122{0.8, 10, 12.5, 18.5, 96.5};
    const ToleranceGrade g = ToleranceGrade::medium;
    EXPECT_NEAR(*compression_load_deviation_n(d122, 16.951, g), 1.13, 0.005);
    EXPECT_NEAR(*compression_load_deviation_n(d122, 16.391, g), 1.12, 0.005);
    EXPECT_NEAR(*compression_free_length_deviation_mm(d122, 0.226, g), 3.86, 0.005);
    EXPECT_EQ(*coil_dia_deviation_mm(SpringType::compression, 10, 12.5, g), 0.30);
}

TEST(GradeTolerance, CompressionSquarenessParallelismAndScope) {
    using G = ToleranceGrade;
    // e1 over the free length, e2 across the outside diameter D + d.
    const CompressionToleranceInput s{1, 8, 8, 5, 30};
    EXPECT_NEAR(*compression_squareness_mm(s, G::fine), 0.9, 1e-12);
    EXPECT_NEAR(*compression_squareness_mm(s, G::medium), 1.5, 1e-12);
    EXPECT_NEAR(*compression_squareness_mm(s, G::coarse), 2.4, 1e-12);
    EXPECT_NEAR(*compression_parallelism_mm(s, G::fine), 0.135, 1e-12);
    EXPECT_NEAR(*compression_parallelism_mm(s, G::medium), 0.27, 1e-12);
    EXPECT_NEAR(*compression_parallelism_mm(s, G::coarse), 0.54, 1e-12);
    // Grade 1 squareness only up to index 12 and 5 diameters long, both
    // ends included; grades 2 and 3 beyond.
    EXPECT_TRUE(compression_squareness_mm({1, 12, 12, 5, 40}, G::fine));
    EXPECT_FALSE(compression_squareness_mm({1, 12.1, 12.1, 5, 40}, G::fine));
    EXPECT_TRUE(compression_squareness_mm({1, 8, 8, 5, 40}, G::fine));
    EXPECT_FALSE(compression_squareness_mm({1, 8, 8, 5, 40.1}, G::fine));
    EXPECT_TRUE(compression_squareness_mm({1, 8, 8, 5, 40.1}, G::medium));

    // The scope's edges: each end included, just past it none.
    const struct {
        CompressionToleranceInput in;
        bool inside;
    } edges[] = {
        {{0.07, 0.63, 9, 2, 10}, true},       {{0.069, 0.63, 9, 2, 10}, false},
        {{16, 200, 12.5, 5, 630}, true},      {{16.1, 200, 12.4, 5, 630}, false},
        {{1, 200.1, 20, 5, 100}, false},      {{1, 8, 8, 1.99, 30}, false},
        {{1, 8, 8, 5, 630.1}, false},         {{1, 3.99, 3.99, 5, 30}, false},
        {{1, 20, 20, 5, 30}, true},           {{1, 20.1, 20.1, 5, 30}, false},
        {{std::nan(""), 8, 8, 5, 30}, false},
    };
    for (const auto& e : edges) {
        SCOPED_TRACE("d " + std::to_string(e.in.wire_mm) + ", D " + std::to_string(e.in.mean_mm));
        EXPECT_EQ(in_en15800_scope(e.in), e.inside);
        EXPECT_EQ(compression_load_deviation_n(e.in, 10, G::medium).has_value(), e.inside);
        EXPECT_EQ(compression_parallelism_mm(e.in, G::medium).has_value(), e.inside);
    }
}

// The force line's band: with the load held it is the load deviation at
// each load; with the free length held, the free length's deviation times
// the rate, the same width at every length.
TEST(GradeTolerance, CompressionLoadBand) {
    CompressionSpring s;
    s.wire_dia = 1 / core::mm_per_inch;
    s.mean_dia = 8 / core::mm_per_inch;
    s.spring_index = 8;
    s.active_coils = 5;
    s.free_length = 30 / core::mm_per_inch;
    s.rate = 2.5 / core::newton_per_pound * core::mm_per_inch;  // 2.5 N/mm
    const CompressionToleranceInput in = in_millimetres(s);
    for (const double length_mm : {30.0, 26.0, 15.0}) {
        SCOPED_TRACE("length " + std::to_string(length_mm));
        const double length = length_mm / core::mm_per_inch;
        const std::optional<LoadBand> held_load =
            compression_load_band(s, length, HeldFigure::load, ToleranceGrade::medium);
        const std::optional<LoadBand> held_length =
            compression_load_band(s, length, HeldFigure::free_length, ToleranceGrade::medium);
        ASSERT_TRUE(held_load && held_length);
        const double load_n = 2.5 * (30 - length_mm);
        EXPECT_NEAR(held_load->load * core::newton_per_pound, load_n, 1e-9);
        const double dev_n = *compression_load_deviation_n(in, load_n, ToleranceGrade::medium);
        EXPECT_NEAR((held_load->high - held_load->load) * core::newton_per_pound, dev_n, 1e-9);
        EXPECT_NEAR((held_load->load - held_load->low) * core::newton_per_pound, dev_n, 1e-9);
        // 0.934... mm of free length at 2.5 N/mm.
        EXPECT_NEAR((held_length->high - held_length->load) * core::newton_per_pound,
                    0.9341976751364897 * 2.5, 1e-9);
        EXPECT_NEAR(held_length->load, held_load->load, 1e-12);
    }
    EXPECT_FALSE(
        compression_load_band(s, s.free_length * 1.01, HeldFigure::load, ToleranceGrade::medium));
    s.rate = 0;
    EXPECT_FALSE(compression_load_band(s, s.free_length / 2, HeldFigure::free_length,
                                       ToleranceGrade::medium));
}

// DIN 2097's free length inside the loops, grade 2 as published: each row
// at both ends, each index column at both ends, the share over 400 mm.
TEST(GradeTolerance, ExtensionFreeLengthCells) {
    const struct {
        double length_mm, index;
        std::optional<double> dev;
    } cases[] = {
        {5, 6, 0.40},    {10, 4, 0.40},     {10, 8, 0.40},   {10, 8.01, 0.50}, {10.01, 6, 0.50},
        {16, 20, 0.60},  {16.01, 20, 0.70}, {25, 6, 0.60},   {40, 6, 0.80},    {40, 10, 0.90},
        {63, 6, 1.10},   {63, 10, 1.30},    {100, 6, 1.50},  {100, 10, 1.80},  {160, 6, 2.00},
        {160, 10, 2.40}, {250, 6, 2.50},    {250, 10, 3.00}, {400, 6, 3.00},   {400, 10, 4.00},
        {500, 6, 7.5},   {500, 10, 7.5},    {5, 3.99, {}},   {5, 20.01, {}},   {0, 6, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("L0 " + std::to_string(c.length_mm) + " mm, index " + std::to_string(c.index));
        const std::optional<double> dev =
            extension_free_length_deviation_mm(c.length_mm, c.index, ToleranceGrade::medium);
        ASSERT_EQ(dev.has_value(), c.dev.has_value());
        if (dev) {
            EXPECT_NEAR(*dev, *c.dev, 1e-12);
        }
        // The page gives no grade 1 or 3.
        EXPECT_FALSE(
            extension_free_length_deviation_mm(c.length_mm, c.index, ToleranceGrade::fine));
        EXPECT_FALSE(
            extension_free_length_deviation_mm(c.length_mm, c.index, ToleranceGrade::coarse));
    }
}

}  // namespace
}  // namespace hx::engine
