#include "core/stock_wire.h"

#include <array>
#include <cmath>

#include "core/units.h"

namespace hx::core {

namespace {

// The music-wire / spring-steel gauge series in inch: the decimal sizes of
// the music wire gauge (0.004 to 0.180 in, the wire sizes of ASTM A228 as
// mills stock them) and beyond it the fractional sizes to 5/8 in.
constexpr std::array<double, 73> inch_sizes = {
    0.004, 0.005, 0.006, 0.007, 0.008, 0.009, 0.010, 0.011, 0.012, 0.013, 0.014, 0.016, 0.018,
    0.020, 0.022, 0.024, 0.026, 0.029, 0.031, 0.033, 0.035, 0.037, 0.039, 0.041, 0.043, 0.045,
    0.047, 0.049, 0.051, 0.055, 0.059, 0.063, 0.067, 0.071, 0.075, 0.080, 0.085, 0.090, 0.095,
    0.100, 0.106, 0.112, 0.118, 0.125, 0.132, 0.138, 0.146, 0.153, 0.161, 0.170, 0.180, 0.188,
    0.192, 0.200, 0.207, 0.218, 0.225, 0.234, 0.243, 0.250, 0.262, 0.281, 0.312, 0.343, 0.362,
    0.375, 0.406, 0.437, 0.469, 0.500, 0.531, 0.562, 0.625};

// The ISO metric series of spring wire in mm (the nominal diameters of the
// EN 10270 / ISO 8458 wire standards), 0.1 to 16 mm.
constexpr std::array<double, 79> metric_sizes = {
    0.10, 0.12, 0.14, 0.16, 0.18, 0.20, 0.22, 0.25, 0.28, 0.30, 0.32, 0.35, 0.36, 0.38, 0.40, 0.43,
    0.45, 0.48, 0.50, 0.53, 0.56, 0.60, 0.63, 0.65, 0.70, 0.75, 0.80, 0.85, 0.90, 0.95, 1.00, 1.05,
    1.10, 1.20, 1.25, 1.30, 1.40, 1.50, 1.60, 1.70, 1.80, 1.90, 2.00, 2.10, 2.25, 2.40, 2.50, 2.60,
    2.80, 3.00, 3.20, 3.40, 3.60, 3.80, 4.00, 4.25, 4.50, 4.75, 5.00, 5.30, 5.60, 6.00, 6.30, 6.50,
    7.00, 7.50, 8.00, 8.50, 9.00, 9.50, 10.0, 10.5, 11.0, 12.0, 12.5, 13.0, 14.0, 15.0, 16.0};

constexpr bool ascending(const auto& sizes) {
    for (std::size_t i = 1; i < sizes.size(); ++i)
        if (!(sizes[i - 1] < sizes[i])) return false;
    return true;
}
static_assert(ascending(inch_sizes) && inch_sizes.front() == 0.004 && inch_sizes.back() == 0.625);
static_assert(ascending(metric_sizes) && metric_sizes.front() == 0.1 && metric_sizes.back() == 16);

// Carbon and alloy spring steels (music wire, hard drawn MB and HD, oil
// tempered, chrome vanadium, chrome silicon) and the stainless wires
// (302, 316, 17-7) are drawn to the inch gauge sizes.
constexpr std::array<int, 9> inch_materials = {1, 2, 3, 4, 5, 6, 7, 8, 9};
// Every material, the copper and nickel alloys (brass, phosphor bronze,
// beryllium copper, Inconel, Monel) included, is offered in the metric sizes.
constexpr std::array<int, 15> metric_materials = {1, 2,  3,  4,  5,  6,  7, 8,
                                                  9, 10, 11, 12, 13, 14, 15};

const StockSeries inch_series{"Music wire / spring steel gauge (inch)", StockUnit::inch, inch_sizes,
                              inch_materials};
const StockSeries metric_series{"ISO metric spring wire (mm)", StockUnit::mm, metric_sizes,
                                metric_materials};

}  // namespace

const StockSeries& inch_wire_series() {
    return inch_series;
}

const StockSeries& metric_wire_series() {
    return metric_series;
}

const StockSeries& stock_series_for(int material_number, bool metric) {
    if (metric) return metric_series;
    for (const int m : inch_materials)
        if (m == material_number) return inch_series;
    return metric_series;
}

double stock_size_inch(const StockSeries& series, std::size_t index) {
    const double size = series.sizes[index];
    return series.unit == StockUnit::mm ? size / mm_per_inch : size;
}

double nearest_stock_size(const StockSeries& series, double wire_dia) {
    const std::size_t count = series.sizes.size();
    if (!std::isfinite(wire_dia) || wire_dia <= 0) return stock_size_inch(series, 0);
    // Compared in the series' own unit, so a tie is a tie in the sizes as
    // printed.
    const double typed = series.unit == StockUnit::mm ? wire_dia * mm_per_inch : wire_dia;
    std::size_t best = 0;
    for (std::size_t i = 1; i < count; ++i) {
        if (std::fabs(series.sizes[i] - typed) <= std::fabs(series.sizes[best] - typed)) best = i;
    }
    return stock_size_inch(series, best);
}

}  // namespace hx::core
