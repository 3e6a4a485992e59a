#include "model/metric_tool.h"

#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"

namespace hx::model {

float convert(int number, double x) {
    constexpr int c_to_f = 13, f_to_c = 14;
    if (number == c_to_f) return core::to_single(x * 1.8 + 32);
    if (number == f_to_c) return core::to_single((x - 32) / 1.8);
    if (number < 0 || number >= c_to_f) number = 0;
    return core::to_single(
        x * static_cast<double>(conversions[static_cast<std::size_t>(number)].factor));
}

}  // namespace hx::model
