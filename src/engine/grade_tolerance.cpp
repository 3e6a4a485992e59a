#include "engine/grade_tolerance.h"

#include <array>
#include <cmath>

#include "core/units.h"

namespace hx::engine {

namespace {

// The coil diameter table: a row per range of the mean coil diameter D
// (over `d_from` up to and including `d_to`, mm; the first row includes
// 0.63), a column per grade and per range of the index w (4 to 8, over 8 to
// 14, over 14 to 20); deviations +/- mm.
//
// Compression springs: EN 15800 (formerly DIN 2095), as summarised at
// industrial-springs.com, "What tolerances does a standard compression
// spring have?" (table "Mean diameter (Dm) tolerances DIN 2095").
// Extension springs: DIN 2097, which gives the same table, as summarised
// at blog.federnshop.com, "Tension spring tolerances" (rows up to 31.5 mm
// there, equal to the compression rows).
// Torsion springs: DIN 2194 refers the coil diameter to the same grades
// and table (aabag.de, "Schenkelfedern: Toleranzen", "in Anlehnung an DIN
// 2095 und DIN 2097").
// The rows over 63 mm, up to the standards' 200 mm: grade 2 as published at
// industrial-springs.com, "What tolerances does an extension spring have?"
// (range A, table "Mean diameter (Dm) tolerances", DIN 2097 grade 2, rows
// 0.63 to 200 mm, equal to the rows above up to 63 mm); grades 1 and 3 as
// the GPL program SpringONE tabulates EN 15800 (M. Caruso,
// SpringLIB/src/EN15800.pas, AD_TABLE), whose grade 2 cells are the same
// as that page's and whose rows up to 63 mm are the ones above, cell for
// cell. (The compression page above lists these rows too; its grade 1
// cell of the 63-80 mm row at index 4 to 8 is 0.50, as here.)
struct CoilDiaRow {
    double d_from, d_to;
    std::array<std::array<double, 3>, 3> by_grade;  // [grade - 1][index column]
};

constexpr std::array<CoilDiaRow, 17> coil_dia_rows{{
    {0.63, 1.0, {{{0.05, 0.07, 0.10}, {0.07, 0.10, 0.15}, {0.10, 0.15, 0.20}}}},
    {1.0, 1.6, {{{0.05, 0.07, 0.10}, {0.08, 0.10, 0.15}, {0.15, 0.20, 0.30}}}},
    {1.6, 2.5, {{{0.07, 0.10, 0.15}, {0.10, 0.15, 0.20}, {0.20, 0.30, 0.40}}}},
    {2.5, 4.0, {{{0.10, 0.10, 0.15}, {0.15, 0.20, 0.25}, {0.30, 0.40, 0.50}}}},
    {4.0, 6.3, {{{0.10, 0.15, 0.20}, {0.20, 0.25, 0.30}, {0.40, 0.50, 0.60}}}},
    {6.3, 10.0, {{{0.15, 0.15, 0.20}, {0.25, 0.30, 0.35}, {0.50, 0.60, 0.70}}}},
    {10.0, 16.0, {{{0.15, 0.20, 0.25}, {0.30, 0.35, 0.40}, {0.60, 0.70, 0.80}}}},
    {16.0, 25.0, {{{0.20, 0.25, 0.30}, {0.35, 0.45, 0.50}, {0.70, 0.90, 1.00}}}},
    {25.0, 31.5, {{{0.25, 0.30, 0.35}, {0.40, 0.50, 0.60}, {0.80, 1.00, 1.20}}}},
    {31.5, 40.0, {{{0.25, 0.30, 0.35}, {0.50, 0.60, 0.70}, {1.00, 1.20, 1.50}}}},
    {40.0, 50.0, {{{0.30, 0.40, 0.50}, {0.60, 0.80, 0.90}, {1.20, 1.50, 1.80}}}},
    {50.0, 63.0, {{{0.40, 0.50, 0.60}, {0.80, 1.00, 1.10}, {1.50, 2.00, 2.30}}}},
    {63.0, 80.0, {{{0.50, 0.70, 0.80}, {1.00, 1.20, 1.40}, {1.80, 2.40, 2.80}}}},
    {80.0, 100.0, {{{0.60, 0.80, 0.90}, {1.20, 1.50, 1.70}, {2.30, 3.00, 3.50}}}},
    {100.0, 125.0, {{{0.70, 1.00, 1.10}, {1.40, 1.90, 2.20}, {2.80, 3.70, 4.40}}}},
    {125.0, 160.0, {{{0.90, 1.20, 1.40}, {1.80, 2.30, 2.70}, {3.50, 4.60, 5.40}}}},
    {160.0, 200.0, {{{1.20, 1.50, 1.70}, {2.10, 2.90, 3.30}, {4.20, 5.70, 6.60}}}},
}};

constexpr bool rows_follow_on() {
    for (std::size_t i = 1; i < coil_dia_rows.size(); ++i)
        if (coil_dia_rows[i].d_from != coil_dia_rows[i - 1].d_to) return false;
    return true;
}
static_assert(rows_follow_on(), "each row starts where the one before ends");

// Each type's own page covers the rows up to 63 mm; the rows over it come
// from the two sources named above.
constexpr double rows_from_each_maker_to = 63;
constexpr std::string_view wide_rows_reference =
    "industrial-springs.com: DIN 2097 Dm table (grade 2); SpringONE (M. Caruso, GPL): "
    "EN15800.pas table (grades 1, 3)";

// The index columns' upper ends (the first column starts at 4, included).
constexpr double index_from = 4;
constexpr std::array<double, 3> index_to{8, 14, 20};

// A diameter read in millimetres from inches lands a few ulps off a row
// edge (6.3 mm is 0.248031... in); the edges compare with this slack, in mm.
constexpr double edge_slack = 1e-9;

}  // namespace

std::optional<ToleranceGrade> tolerance_grade(int number) {
    if (number < 1 || number > 3) return std::nullopt;
    return static_cast<ToleranceGrade>(number);
}

DeviationSource coil_dia_source(core::SpringType type, double mean_dia_mm) {
    if (mean_dia_mm > rows_from_each_maker_to + edge_slack) {
        switch (type) {
            case core::SpringType::compression:
                return {"EN 15800 (DIN 2095)", wide_rows_reference};
            case core::SpringType::extension:
                return {"DIN 2097", wide_rows_reference};
            case core::SpringType::torsion:
                return {"DIN 2194", wide_rows_reference};
            default:
                return {"", ""};
        }
    }
    switch (type) {
        case core::SpringType::compression:
            return {"EN 15800 (DIN 2095)", "industrial-springs.com: DIN 2095 mean diameter table"};
        case core::SpringType::extension:
            return {"DIN 2097", "blog.federnshop.com: tension spring tolerances"};
        case core::SpringType::torsion:
            return {"DIN 2194", "aabag.de: Schenkelfedern, Toleranzen (DIN 2095/2097 table)"};
        default:
            return {"", ""};
    }
}

std::optional<double> coil_dia_deviation(core::SpringType type, double mean_dia,
                                         double spring_index, ToleranceGrade grade) {
    const std::optional<double> mm =
        coil_dia_deviation_mm(type, mean_dia * core::mm_per_inch, spring_index, grade);
    if (!mm) return std::nullopt;
    return *mm / core::mm_per_inch;
}

std::optional<double> coil_dia_deviation_mm(core::SpringType type, double mm, double spring_index,
                                            ToleranceGrade grade) {
    if (coil_dia_source(type).standard.empty()) return std::nullopt;
    if (!(std::isfinite(mm) && std::isfinite(spring_index))) return std::nullopt;
    if (spring_index < index_from - edge_slack || spring_index > index_to.back() + edge_slack)
        return std::nullopt;
    std::size_t column = 0;
    while (spring_index > index_to[column] + edge_slack) ++column;
    if (mm < coil_dia_rows.front().d_from - edge_slack) return std::nullopt;
    for (const CoilDiaRow& row : coil_dia_rows) {
        if (mm <= row.d_to + edge_slack) {
            const auto g = static_cast<std::size_t>(static_cast<int>(grade) - 1);
            return row.by_grade[g][column];
        }
    }
    return std::nullopt;
}

}  // namespace hx::engine

namespace hx::engine {

// Compression springs: EN 15800 (formerly DIN 2095), clause "Permissible
// deviations", as its formulas are published in the GPL program SpringONE
// (M. Caruso, SpringLIB/src/EN15800.pas, 2022): the grade factor
// Q = 0.63 / 1.0 / 1.6; alpha_F = 65.92 d^3.3 / D^1.6 * (-0.84 (w/10)^3 +
// 3.781 (w/10)^2 - 4.244 (w/10) + 2.274) N; k_F = 1 / (3 n^2) + 8 / (5 n) +
// 0.803; A_F = +/-(alpha_F k_F + 1.5 F / 100) Q; A_L0 = +/- alpha_F k_F Q / R;
// e1 = 0.030 / 0.050 / 0.080 L0 (grade 1 for w <= 12 and L0 / D <= 5);
// e2 = 0.015 / 0.030 / 0.060 De; the scope of d 0.07-16 mm, D 0.63-200 mm,
// L0 <= 630 mm, n >= 2, w 4-20 (the scope also as DIN's own summary of the
// standard gives it: din.de, "DIN EN 15800", Einführungsbeitrag). No spring
// maker's page or standards summary found prints the formulas themselves;
// a maker's catalogue prints their results per spring (ferroflex.fr,
// compression spring D-122, grade 2), which the test suite checks.

namespace {

constexpr std::array<double, 3> q_factor{0.63, 1.0, 1.6};
constexpr std::array<double, 3> squareness_factor{0.030, 0.050, 0.080};
constexpr std::array<double, 3> parallelism_factor{0.015, 0.030, 0.060};

std::size_t grade_index(ToleranceGrade grade) {
    return static_cast<std::size_t>(static_cast<int>(grade) - 1);
}

}  // namespace

DeviationSource compression_source() {
    return {"EN 15800 (DIN 2095)", "SpringONE (M. Caruso, GPL): EN15800.pas formulas"};
}

bool in_en15800_scope(const CompressionToleranceInput& in) {
    const auto finite = [](double v) { return std::isfinite(v); };
    if (!(finite(in.wire_mm) && finite(in.mean_mm) && finite(in.spring_index) &&
          finite(in.active_coils) && finite(in.free_length_mm)))
        return false;
    return in.wire_mm >= 0.07 - edge_slack && in.wire_mm <= 16 + edge_slack &&
           in.mean_mm >= 0.63 - edge_slack && in.mean_mm <= 200 + edge_slack &&
           in.free_length_mm > 0 && in.free_length_mm <= 630 + edge_slack &&
           in.active_coils >= 2 - edge_slack && in.spring_index >= index_from - edge_slack &&
           in.spring_index <= index_to.back() + edge_slack;
}

double en15800_grade_factor(ToleranceGrade grade) {
    return q_factor[grade_index(grade)];
}

double en15800_alpha_f(double wire_mm, double mean_mm, double spring_index) {
    const double x = spring_index / 10;
    return 65.92 * std::pow(wire_mm, 3.3) / std::pow(mean_mm, 1.6) *
           (((-0.84 * x + 3.781) * x - 4.244) * x + 2.274);
}

double en15800_k_f(double active_coils) {
    return 1 / (3 * active_coils * active_coils) + 8 / (5 * active_coils) + 0.803;
}

std::optional<double> compression_load_deviation_n(const CompressionToleranceInput& in,
                                                   double load_n, ToleranceGrade grade) {
    if (!in_en15800_scope(in) || !std::isfinite(load_n) || load_n < 0) return std::nullopt;
    return (en15800_alpha_f(in.wire_mm, in.mean_mm, in.spring_index) *
                en15800_k_f(in.active_coils) +
            1.5 * load_n / 100) *
           en15800_grade_factor(grade);
}

std::optional<double> compression_free_length_deviation_mm(const CompressionToleranceInput& in,
                                                           double rate_n_per_mm,
                                                           ToleranceGrade grade) {
    if (!in_en15800_scope(in) || !std::isfinite(rate_n_per_mm) || rate_n_per_mm <= 0)
        return std::nullopt;
    return en15800_alpha_f(in.wire_mm, in.mean_mm, in.spring_index) * en15800_k_f(in.active_coils) *
           en15800_grade_factor(grade) / rate_n_per_mm;
}

std::optional<double> compression_squareness_mm(const CompressionToleranceInput& in,
                                                ToleranceGrade grade) {
    if (!in_en15800_scope(in)) return std::nullopt;
    if (grade == ToleranceGrade::fine &&
        (in.spring_index > 12 + edge_slack || in.free_length_mm > 5 * in.mean_mm + edge_slack))
        return std::nullopt;
    return squareness_factor[grade_index(grade)] * in.free_length_mm;
}

std::optional<double> compression_parallelism_mm(const CompressionToleranceInput& in,
                                                 ToleranceGrade grade) {
    if (!in_en15800_scope(in)) return std::nullopt;
    return parallelism_factor[grade_index(grade)] * (in.mean_mm + in.wire_mm);
}

CompressionToleranceInput in_millimetres(const CompressionSpring& s) {
    return {s.wire_dia * core::mm_per_inch, s.mean_dia * core::mm_per_inch, s.spring_index,
            s.active_coils, s.free_length * core::mm_per_inch};
}

std::optional<LoadBand> compression_load_band(const CompressionSpring& s, double length,
                                              HeldFigure held, ToleranceGrade grade) {
    if (!std::isfinite(length) || !std::isfinite(s.rate) || s.rate <= 0 || length > s.free_length)
        return std::nullopt;
    const CompressionToleranceInput in = in_millimetres(s);
    const double load = s.rate * (s.free_length - length);
    std::optional<double> dev;  // lb
    if (held == HeldFigure::load) {
        const std::optional<double> n =
            compression_load_deviation_n(in, load * core::newton_per_pound, grade);
        if (n) dev = *n / core::newton_per_pound;
    } else {
        const double rate_n_per_mm = s.rate * core::newton_per_pound / core::mm_per_inch;
        const std::optional<double> mm =
            compression_free_length_deviation_mm(in, rate_n_per_mm, grade);
        if (mm) dev = *mm / core::mm_per_inch * s.rate;
    }
    if (!dev) return std::nullopt;
    return LoadBand{length, load, load - *dev, load + *dev};
}

// Extension springs: the free length inside the loops, DIN 2097, grade 2,
// as published at industrial-springs.com, "What tolerances does an
// extension spring have?" (table "Total length (L0) tolerances": a row per
// free length range, a column for an index of 4 to 8 and over 8 to 20; over
// 400 mm, 1.5 % of the free length). A row includes its upper end, as the
// coil diameter rows do. The page gives grade 2 only.

namespace {

struct LengthRow {
    double to_mm;
    std::array<double, 2> by_index;  // index 4-8, over 8-20
};

constexpr std::array<LengthRow, 9> extension_length_rows{{
    {10, {0.40, 0.50}},
    {16, {0.50, 0.60}},
    {25, {0.60, 0.70}},
    {40, {0.80, 0.90}},
    {63, {1.10, 1.30}},
    {100, {1.50, 1.80}},
    {160, {2.00, 2.40}},
    {250, {2.50, 3.00}},
    {400, {3.00, 4.00}},
}};
constexpr double extension_long_share = 0.015;  // over 400 mm

}  // namespace

DeviationSource extension_length_source() {
    return {"DIN 2097", "industrial-springs.com: extension spring L0 table (grade 2)"};
}

std::optional<double> extension_free_length_deviation_mm(double free_length_mm, double spring_index,
                                                         ToleranceGrade grade) {
    if (grade != ToleranceGrade::medium) return std::nullopt;
    if (!(std::isfinite(free_length_mm) && std::isfinite(spring_index))) return std::nullopt;
    if (free_length_mm <= 0) return std::nullopt;
    if (spring_index < index_from - edge_slack || spring_index > index_to.back() + edge_slack)
        return std::nullopt;
    const std::size_t column = spring_index > index_to.front() + edge_slack ? 1 : 0;
    for (const LengthRow& row : extension_length_rows)
        if (free_length_mm <= row.to_mm + edge_slack) return row.by_index[column];
    return extension_long_share * free_length_mm;
}

}  // namespace hx::engine
