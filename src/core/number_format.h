#pragma once
// Number patterns of screens, reports, sheets and tools.
//
// In a pattern `#` is a digit shown only when significant, `0` a digit always
// shown, the first `.` the decimal point (always written), and any other
// character a literal written where it stands ("###0 .0" puts a blank before
// the point). Digits beyond the integer placeholders are all written at the
// leftmost one. Trailing zeros fall away at `#` decimal places.
//
// Rounding is half away from zero on the value's 15-significant-digit decimal
// form, so 1.005 with two decimals is "1.01". A negative value that rounds to
// zero keeps its sign ("-0.00").

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace hx::core {

std::string format_pattern(double value, std::string_view pattern);

// base^0, base^1, ... base^(count - 1), for the integer arithmetic of exact
// decimal conversion; the caller keeps them below 2^64.
template <std::size_t count>
constexpr std::array<std::uint64_t, count> integer_powers(std::uint64_t base) {
    std::array<std::uint64_t, count> p{};
    std::uint64_t v = 1;
    for (std::uint64_t& x : p) {
        x = v;
        v *= base;
    }
    return p;
}

// The significant digits and decimal exponent of |value| rounded to
// `significant` digits (1..17): value = d0.d1d2... x 10^exponent. Trailing
// zeros are kept; zero gives one digit "0" and exponent 0.
struct DecimalDigits {
    std::array<char, 17> digits{};
    int count = 0;
    int exponent = 0;
    bool negative = false;
};
DecimalDigits decimal_digits(double value, int significant);

// The pattern of a report value: (digits - 1) "#", "0.", then `decimals` "0".
std::string value_pattern(int digits, int decimals);

// The same text as any report value pattern with `decimals` decimals gives
// ("#" places never pad): at least one integer digit, the point, exactly
// `decimals` decimals. The summaries format their values this way.
std::string format_fixed(double value, int decimals);

// The same text appended to `out`, which a report line is built in (nothing
// for a value that is not finite).
void append_fixed(std::string& out, double value, int decimals);

// The value rounded to 7 significant digits, the precision a single-precision
// record value carries: 0.871999979019165 becomes 0.872. Values that are not
// finite come back as they are.
double seven_digits(double value);

}  // namespace hx::core
