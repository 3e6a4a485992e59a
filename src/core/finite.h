#pragma once
// Arithmetic faults never stop a calculation: a statement whose result is not
// finite (division by zero, overflow, the log or root of a negative number) is
// skipped, and its target keeps its previous value.

#include <cmath>
#include <limits>
#include <optional>

namespace hx::core {

inline void keep_finite(double& target, double value) {
    if (std::isfinite(value)) target = value;
}

// A value a summary writes only when its expression does not fault.
inline std::optional<double> if_finite(double value) {
    return std::isfinite(value) ? std::optional<double>(value) : std::nullopt;
}

// A double in single precision, or 0 when it is not finite or beyond the
// range of a float (a value that cannot be converted becomes zero).
inline float to_single(double value) {
    constexpr auto largest = static_cast<double>(std::numeric_limits<float>::max());
    return std::isfinite(value) && std::fabs(value) <= largest ? static_cast<float>(value) : 0.0f;
}

}  // namespace hx::core
