#pragma once
// Single precision where the record or the flat summary holds a value so.
// A value a float cannot hold is a fault like any other: the statement that
// would store it is skipped, the piece that would print it is not written.
// It never becomes 0.

#include <cmath>
#include <limits>
#include <optional>

namespace hx::core {

inline std::optional<float> single_or_fault(double value) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    if (!std::isfinite(value) || std::fabs(value) > largest) return std::nullopt;
    return static_cast<float>(value);
}

}  // namespace hx::core
