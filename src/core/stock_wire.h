#pragma once
// Stock sizes of round spring wire: the series a spring maker can buy wire
// in, and the stock size nearest to a diameter. The sizes are data, in
// core/stock_wire.cpp, with the series they come from.

#include <span>
#include <string_view>

namespace hx::core {

enum class StockUnit { inch, mm };

struct StockSeries {
    std::string_view name;
    StockUnit unit;
    std::span<const double> sizes;  // ascending, in `unit`
    // The material numbers (1..15) the series applies to.
    std::span<const int> materials;
};

const StockSeries& inch_wire_series();
const StockSeries& metric_wire_series();

// The series of a material on a screen: a metric screen buys metric wire;
// an English screen the inch gauge series where the material is drawn to
// it, else the metric series.
const StockSeries& stock_series_for(int material_number, bool metric);

// The series' sizes in inch, ascending.
double stock_size_inch(const StockSeries& series, std::size_t index);

// The stock size (inch) nearest to `wire_dia` (inch); on a tie the larger,
// the stronger wire. A diameter that is not finite or not positive gets the
// smallest size.
double nearest_stock_size(const StockSeries& series, double wire_dia);

}  // namespace hx::core
