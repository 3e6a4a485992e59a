/*
 * Converts between entry-field text and doubles. val_of first tries plain_decimal, which reads a
 * sign and up to 15 digits with one point as an integer divided by a power of ten. Anything else
 * goes to val_of_general, which gathers the sign, mantissa and exponent without blanks into one
 * string and converts it with from_chars. field_text goes the other way: whole numbers are written
 * as integers, and other values get rounded digits from decimal_digits, with trailing zeros
 * trimmed, laid out in fixed or exponent form.
 */
#include "core/text.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

#include "core/number_format.h"

namespace hx::core {

namespace {

// Indexed by the count of decimals, which is at most 15 because at most 15 digits are accepted;
// each entry is an exact double.
constexpr std::array<double, 16> powers_of_ten = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                                  1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// A plain decimal of at most 15 digits, the form nearly every field holds: its
// digits are an exact integer and the power of ten an exact double, so the one
// division rounds the way the general reading does. False for anything else.
bool plain_decimal(std::string_view text, double& value) {
    std::uint64_t digits = 0;
    int count = 0;
    int decimals = 0;
    bool point = false;
    bool started = false;
    bool negative = false;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        if (c >= '0' && c <= '9') {
            // Capping at 15 digits keeps `digits` below 10^15 < 2^53, so converting it to double
            // is exact.
            if (++count > 15) return false;
            digits = digits * 10 + static_cast<std::uint64_t>(c - '0');
            decimals += point ? 1 : 0;
        } else if (c == '.' && !point) {
            point = true;
        } else if ((c == '-' || c == '+') && !started) {
            // `started` is set by any non-blank character, so a sign is accepted only first: "+-1"
            // and "1-" fall through to the general reading.
            negative = c == '-';
        } else {
            return false;
        }
        started = true;
    }
    // No digits at all (empty, ".", "-") goes to the general reading, which gives 0.
    if (count == 0) return false;
    const double magnitude =
        static_cast<double>(digits) / powers_of_ten[static_cast<std::size_t>(decimals)];
    value = negative ? -magnitude : magnitude;
    return true;
}

}  // namespace

double val_of(std::string_view text) {
    double quick = 0.0;
    if (plain_decimal(text, quick)) return quick;
    return val_of_general(text);
}

double val_of_general(std::string_view text) {
    // Gather the accepted characters without the ignored white space, then
    // convert them in one step (locale-free).
    std::string number;
    number.reserve(text.size());
    bool negative = false;
    bool seen_point = false;
    bool seen_digit = false;
    long long exponent = 0;       // the written exponent, capped
    // Counts integer digits from the first non-zero one, or minus the zeros between the point and
    // it: "123.4" gives 3, "0.004" gives -2. So the magnitude lies in [10^(lead_position-1),
    // 10^lead_position).
    long long lead_position = 0;  // decimal position of the first non-zero digit
    bool seen_nonzero = false;
    int exponent_sign = 1;
    // The sign stage lasts only for the first non-blank character; an exponent sign is accepted
    // only right after the "e".
    enum class Stage { sign, mantissa, exponent_start, exponent_digits } stage = Stage::sign;
    for (const char c : text) {
        if (c == ' ' || c == '\t' || c == '\n') continue;
        const bool digit = c >= '0' && c <= '9';
        if (stage == Stage::sign) {
            stage = Stage::mantissa;
            if (c == '-' || c == '+') {
                negative = c == '-';
                continue;
            }
        }
        if (stage == Stage::mantissa) {
            if (digit) {
                seen_digit = true;
                number += c;
                if (c != '0' && !seen_nonzero) seen_nonzero = true;
                if (!seen_point && seen_nonzero) ++lead_position;
                if (seen_point && !seen_nonzero) --lead_position;
                continue;
            }
            if (c == '.' && !seen_point) {
                seen_point = true;
                number += c;
                continue;
            }
            // An "e" before any digit ends the number, so ".e5" reads as 0.
            if ((c == 'e' || c == 'E') && seen_digit) {
                stage = Stage::exponent_start;
                continue;
            }
            break;
        }
        if (stage == Stage::exponent_start) {
            stage = Stage::exponent_digits;
            if (c == '-' || c == '+') {
                exponent_sign = c == '-' ? -1 : 1;
                continue;
            }
        }
        if (!digit) break;
        // Digits after the exponent reaches 100000 are dropped, which keeps it far outside double
        // range without overflowing.
        if (exponent < 100000) exponent = exponent * 10 + (c - '0');
    }
    if (!seen_digit) return 0.0;
    exponent *= exponent_sign;
    // A zero exponent adds nothing, so "1e" and "1e0" both read as 1.
    if (exponent != 0) number += 'e' + std::to_string(exponent);

    double value = 0.0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    // Out of range is decided from the decimal magnitude: "1e400" (1 + 400 > 0) becomes infinity,
    // "1e-400" becomes 0.
    if (result.ec == std::errc::result_out_of_range) {
        // Too large is a fault; too small is zero.
        value = seen_nonzero && lead_position + exponent > 0
                    ? std::numeric_limits<double>::infinity()
                    : 0.0;
    }
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -value : value;
}

std::string field_text(double value, int significant) {
    if (!std::isfinite(value)) return {};
    // Zero, negative zero included, gets the leading blank.
    std::string out(1, std::signbit(value) && value != 0.0 ? '-' : ' ');
    if (value == 0.0) return out + '0';

    // A whole number of no more digits than are shown, such as a count or a
    // setting, is its digits.
    const double magnitude = std::fabs(value);
    // Requiring magnitude < 10^significant with significant at most 15 keeps the cast to uint64
    // exact: 42 gives " 42".
    if (significant >= 1 && significant < static_cast<int>(powers_of_ten.size()) &&
        magnitude < powers_of_ten[static_cast<std::size_t>(significant)] &&
        magnitude == std::floor(magnitude)) {
        char whole[16];
        const auto written =
            std::to_chars(whole, whole + sizeof whole, static_cast<std::uint64_t>(magnitude));
        out.append(whole, written.ptr);
        return out;
    }

    const DecimalDigits d = decimal_digits(value, significant);
    int count = d.count;
    while (count > 1 && d.digits[static_cast<std::size_t>(count - 1)] == '0') --count;
    const auto digit = [&](int i) {
        return i < count ? d.digits[static_cast<std::size_t>(i)] : '0';
    };

    // The exponent takes at least two digits: 1e-5 gives " 1E-05" and 1.5e20 gives " 1.5E+20".
    if (d.exponent < -4 || d.exponent >= significant) {
        out += d.digits[0];
        if (count > 1) {
            out += '.';
            out.append(d.digits.data() + 1, static_cast<std::size_t>(count - 1));
        }
        out += d.exponent < 0 ? "E-" : "E+";
        const int e = std::abs(d.exponent);
        if (e < 10) out += '0';
        out += std::to_string(e);
        return out;
    }
    if (d.exponent >= 0) {
        // digit() pads past `count` with zeros, so digits "12" at exponent 3 give "1200".
        for (int i = 0; i <= d.exponent; ++i) out += digit(i);
        if (count > d.exponent + 1) {
            out += '.';
            for (int i = d.exponent + 1; i < count; ++i) out += digit(i);
        }
    } else {
        out += '.';
        // Exponent -3 gives two zeros after the point: 0.005 becomes ".005".
        out.append(static_cast<std::size_t>(-d.exponent - 1), '0');
        out.append(d.digits.data(), static_cast<std::size_t>(count));
    }
    return out;
}

}  // namespace hx::core
