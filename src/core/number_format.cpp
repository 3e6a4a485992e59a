#include "core/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace hx::core {

DecimalDigits decimal_digits(double value, int significant) {
    DecimalDigits out;
    out.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        out.digits[0] = '0';
        out.count = 1;
        return out;
    }
    // "d.ddddde+XX": scientific form with exactly `significant` digits.
    std::array<char, 48> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                      std::chars_format::scientific, significant - 1);
    const char* p = buffer.data();
    for (; p != result.ptr && *p != 'e'; ++p) {
        if (*p != '.') out.digits[static_cast<std::size_t>(out.count++)] = *p;
    }
    if (p != result.ptr) std::from_chars(p + (p[1] == '+' ? 2 : 1), result.ptr, out.exponent);
    return out;
}

namespace {

bool is_placeholder(char c) {
    return c == '#' || c == '0';
}

// |value| in fixed notation, rounded half away from zero to `decimals`
// decimals: the integer digits without leading zeros (empty for 0) and exactly
// `decimals` fraction digits.
void fixed_digits(const DecimalDigits& d, int decimals, std::string& integer,
                  std::string& fraction) {
    integer.clear();
    fraction.clear();
    if (d.exponent >= 0) {
        for (int i = 0; i <= d.exponent; ++i) integer += i < d.count ? d.digits[i] : '0';
        for (int i = d.exponent + 1; i < d.count; ++i) fraction += d.digits[i];
    } else {
        fraction.assign(static_cast<std::size_t>(-d.exponent - 1), '0');
        fraction.append(d.digits.data(), static_cast<std::size_t>(d.count));
    }
    const auto kept = static_cast<std::size_t>(decimals);
    if (fraction.size() <= kept) {
        fraction.resize(kept, '0');
    } else {
        const bool round_up = fraction[kept] >= '5';
        fraction.resize(kept);
        if (round_up) {
            std::string all = integer + fraction;
            int i = static_cast<int>(all.size()) - 1;
            for (; i >= 0 && all[static_cast<std::size_t>(i)] == '9'; --i) {
                all[static_cast<std::size_t>(i)] = '0';
            }
            if (i < 0) {
                all.insert(all.begin(), '1');
            } else {
                ++all[static_cast<std::size_t>(i)];
            }
            integer = all.substr(0, all.size() - kept);
            fraction = all.substr(all.size() - kept);
        }
    }
    const auto first = integer.find_first_not_of('0');
    integer.erase(0, first == std::string::npos ? integer.size() : first);
}

}  // namespace

std::string format_pattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return {};
    const auto point = pattern.find('.');
    const std::string_view int_part = pattern.substr(0, point);
    const std::string_view frac_part =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const int decimals =
        static_cast<int>(std::count_if(frac_part.begin(), frac_part.end(), is_placeholder));

    std::string integer, fraction;
    fixed_digits(decimal_digits(value, 15), decimals, integer, fraction);

    std::string out;
    out.reserve(pattern.size() + integer.size() + 1);
    if (value < 0.0) out += '-';

    // Integer section, laid out from the right; the leftmost placeholder takes
    // every digit that is left over.
    const auto leftmost = std::find_if(int_part.begin(), int_part.end(), is_placeholder);
    std::string reversed;
    auto next = integer.rbegin();
    if (leftmost == int_part.end()) reversed.assign(integer.rbegin(), integer.rend());
    for (auto c = int_part.rbegin(); c != int_part.rend(); ++c) {
        if (!is_placeholder(*c)) {
            reversed += *c;
        } else if (c.base() - 1 == leftmost) {
            if (next != integer.rend()) {
                reversed.append(next, integer.rend());
                next = integer.rend();
            } else if (*c == '0') {
                reversed += '0';
            }
        } else if (next != integer.rend()) {
            reversed += *next++;
        } else if (*c == '0') {
            reversed += '0';
        }
    }
    out.append(reversed.rbegin(), reversed.rend());
    if (point == std::string_view::npos) return out;
    out += '.';

    // Fraction section: a `#` place is dropped when it and every place after
    // it hold only zeros.
    std::size_t last_shown = 0;  // number of placeholders up to the last one shown
    std::size_t place = 0;
    for (const char c : frac_part) {
        if (!is_placeholder(c)) continue;
        ++place;
        if (c == '0' || fraction[place - 1] != '0') last_shown = place;
    }
    place = 0;
    for (const char c : frac_part) {
        if (!is_placeholder(c)) {
            out += c;
        } else if (place < last_shown) {
            out += fraction[place++];
        } else {
            ++place;
        }
    }
    return out;
}

std::string value_pattern(int digits, int decimals) {
    std::string pattern(static_cast<std::size_t>(std::max(digits - 1, 0)), '#');
    pattern += "0.";
    pattern.append(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    return pattern;
}

}  // namespace hx::core
