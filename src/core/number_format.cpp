#include "core/number_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace hx::core {

namespace {

// Parses "d.ddde+XX" as to_chars writes it.
void parse_scientific(const char* first, const char* last, DecimalDigits& out) {
    const char* p = first;
    for (; p != last && *p != 'e'; ++p) {
        if (*p != '.') out.digits[static_cast<std::size_t>(out.count++)] = *p;
    }
    if (p != last) std::from_chars(p + (p[1] == '+' ? 2 : 1), last, out.exponent);
}

// Two decimal digits of each number below 100, for writing digits in pairs.
constexpr auto digit_pairs = [] {
    std::array<char, 200> table{};
    for (int i = 0; i < 100; ++i) {
        table[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
        table[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
    }
    return table;
}();

constexpr auto powers_of_10 = integer_powers<20>(10);

// Fifteen significant digits of a magnitude in [1e-7, 1e15), exactly, with
// integer arithmetic, as one number: magnitude ~ digits x 10^(exponent - 14),
// 10^14 <= digits < 10^15. magnitude = mantissa x 2^q, so magnitude x 10^p =
// mantissa x 5^p x 2^(q + p), an integer shifted by a power of two. Ties go
// to the even digit, as the general conversion does. False outside the range.
bool fifteen_digit_number(double magnitude, std::uint64_t& digits, int& exponent) {
    __extension__ using u128 = unsigned __int128;
    static constexpr auto powers_of_5 = integer_powers<22>(5);
    constexpr std::uint64_t lowest = 100000000000000ULL;  // 10^14
    constexpr std::uint64_t limit = 10 * lowest;          // 10^15
    if (!(magnitude >= 1e-7 && magnitude < 1e15)) return false;
    // A normal double in this range: mantissa with its hidden bit, and the
    // power of two of its last bit.
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const std::uint64_t mantissa =
        (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    const int q = static_cast<int>(bits >> 52) - 1075;  // magnitude = mantissa x 2^q
    const int exp2 = q + 53;
    // floor(log10 2^(exp2 - 1)), at most one below the decimal exponent: in
    // integers, 315653 / 2^20 being log10 2 closely enough for |exp2| < 2620.
    int e = ((exp2 - 1) * 315653) >> 20;
    for (int attempt = 0; attempt < 3; ++attempt) {
        e = std::clamp(e, -7, 14);
        const int p = 14 - e;
        const u128 product = static_cast<u128>(mantissa) * powers_of_5[static_cast<std::size_t>(p)];
        const int shift = q + p;
        std::uint64_t n = 0;
        bool round_up = false;
        if (shift >= 0) {
            n = static_cast<std::uint64_t>(product << shift);
        } else {
            const u128 kept = product >> -shift;
            const u128 rest = product - (kept << -shift);
            const u128 half = static_cast<u128>(1) << (-shift - 1);
            n = static_cast<std::uint64_t>(kept);
            round_up = rest > half || (rest == half && (n & 1) != 0);
        }
        if (n < lowest && e > -7) {
            --e;
            continue;
        }
        if (n >= limit) {
            ++e;
            continue;
        }
        if (round_up) ++n;
        if (n == limit) {
            n = lowest;
            ++e;
        }
        digits = n;
        exponent = e;
        return true;
    }
    return false;
}

// The same as the fifteen characters of DecimalDigits.
bool fifteen_digits_quickly(double magnitude, DecimalDigits& out) {
    std::uint64_t n = 0;
    if (!fifteen_digit_number(magnitude, n, out.exponent)) return false;
    out.count = 15;
    // Two digits at a time, from the right, in 32-bit halves: the last eight
    // digits, then the first seven.
    const auto put_pairs = [&](std::uint32_t part, std::size_t end, std::size_t begin) {
        for (std::size_t i = end; i > begin; i -= 2) {
            const std::size_t pair = (part % 100) * 2;
            part /= 100;
            out.digits[i - 2] = digit_pairs[pair];
            out.digits[i - 1] = digit_pairs[pair + 1];
        }
        return part;
    };
    put_pairs(static_cast<std::uint32_t>(n % 100000000), 15, 7);
    const std::uint32_t first = put_pairs(static_cast<std::uint32_t>(n / 100000000), 7, 1);
    out.digits[0] = static_cast<char>('0' + first);
    return true;
}

// Fifteen digits rounded to fewer, half up: the same digits as rounding the
// exact value, since the fifteen are the exact value rounded and rounding
// keeps order, unless they lie exactly on the rounding boundary (a five and
// then only zeros after the cut). False for that case, changing nothing.
bool round_fifteen_digits(DecimalDigits& d, int significant) {
    const auto cut = static_cast<std::size_t>(significant);
    const char next = d.digits[cut];
    if (next == '5' && std::all_of(d.digits.begin() + static_cast<std::ptrdiff_t>(cut) + 1,
                                   d.digits.begin() + 15, [](char c) { return c == '0'; })) {
        return false;
    }
    d.count = significant;
    if (next >= '5') {
        int i = significant - 1;
        for (; i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9'; --i) {
            d.digits[static_cast<std::size_t>(i)] = '0';
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits[0] = '1';  // 9.99... rounds to 10.0...
            ++d.exponent;
        }
    }
    std::fill(d.digits.begin() + static_cast<std::ptrdiff_t>(cut), d.digits.end(), '\0');
    return true;
}

}  // namespace

DecimalDigits decimal_digits(double value, int significant) {
    DecimalDigits out;
    out.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    if (magnitude == 0.0) {
        out.digits[0] = '0';
        out.count = 1;
        return out;
    }
    if (significant == 15 && fifteen_digits_quickly(magnitude, out)) return out;
    if (significant < 15 && fifteen_digits_quickly(magnitude, out) &&
        round_fifteen_digits(out, significant)) {
        return out;
    }
    out = DecimalDigits{};
    out.negative = std::signbit(value);
    std::array<char, 48> buffer{};
    char* const first = buffer.data();
    char* const last = first + buffer.size();
    // The shortest form that reads back as the value is quick to make. When it
    // has no more digits than asked it is the rounded form itself (padded with
    // zeros); when it has more and is not a tie at the cut, rounding it gives
    // the same digits as rounding the exact value, since no rounding boundary
    // can lie between the value and its shortest form.
    DecimalDigits shortest;
    parse_scientific(
        first, std::to_chars(first, last, magnitude, std::chars_format::scientific).ptr, shortest);
    const auto cut = static_cast<std::size_t>(significant);
    const bool tie = shortest.count == significant + 1 && shortest.digits[cut] == '5';
    if (shortest.count <= significant) {
        out.exponent = shortest.exponent;
        out.count = significant;
        for (std::size_t i = 0; i < cut; ++i) {
            out.digits[i] = static_cast<int>(i) < shortest.count ? shortest.digits[i] : '0';
        }
        return out;
    }
    if (!tie) {
        out.exponent = shortest.exponent;
        out.count = significant;
        std::copy_n(shortest.digits.begin(), cut, out.digits.begin());
        if (shortest.digits[cut] >= '5') {
            int i = significant - 1;
            for (; i >= 0 && out.digits[static_cast<std::size_t>(i)] == '9'; --i) {
                out.digits[static_cast<std::size_t>(i)] = '0';
            }
            if (i >= 0) {
                ++out.digits[static_cast<std::size_t>(i)];
            } else {
                out.digits[0] = '1';  // 9.99... rounds to 10.0...
                ++out.exponent;
            }
        }
        return out;
    }
    // A tie in the shortest form: round the exact value.
    parse_scientific(
        first,
        std::to_chars(first, last, magnitude, std::chars_format::scientific, significant - 1).ptr,
        out);
    return out;
}

namespace {

bool is_placeholder(char c) {
    return c == '#' || c == '0';
}

// Scratch space for a number in fixed notation: on the stack for the sizes
// reports use, on the heap for anything larger.
class DigitBuffer {
  public:
    explicit DigitBuffer(std::size_t size) {
        if (size > small_.size()) large_.resize(size);
        data_ = size > small_.size() ? large_.data() : small_.data();
    }
    char* data() { return data_; }

  private:
    std::array<char, 128> small_;
    std::string large_;
    char* data_;
};

}  // namespace

namespace {

// |value| rounded half away from zero to `decimals` decimals, in fixed
// notation, written into a buffer: the integer digits without leading zeros
// (none for a value below 1) and exactly `decimals` fraction digits.
struct FixedDigits {
    explicit FixedDigits(double value, int decimals)
        : d(decimal_digits(value, 15)), buffer(static_cast<std::size_t>(length_for(d, decimals))) {
        const int int_digits = d.exponent >= 0 ? d.exponent + 1 : 0;
        const int length = 1 + int_digits + decimals;
        char* digits = buffer.data();
        // digits[0] is a spare place for a carry; place p holds the digit of
        // power (int_digits - p), which is significant digit
        // (exponent - int_digits + p).
        // The places that hold significant digits are one run; the others are 0.
        std::memset(digits, '0', static_cast<std::size_t>(length));
        const int offset = d.exponent - int_digits;
        const int first = std::max(1, -offset), last = std::min(length - 1, d.count - 1 - offset);
        if (first <= last) {
            std::memcpy(digits + first, d.digits.data() + (first + offset),
                        static_cast<std::size_t>(last - first + 1));
        }
        const int next = d.exponent + decimals + 1;  // the first significant digit cut off
        if (next >= 0 && next < d.count && d.digits[static_cast<std::size_t>(next)] >= '5') {
            int i = length - 1;
            for (; digits[i] == '9'; --i) digits[i] = '0';
            ++digits[i];
        }
        integer = digits;
        integer_length = 1 + int_digits;
        while (integer_length > 0 && *integer == '0') {
            ++integer;
            --integer_length;
        }
        fraction = digits + 1 + int_digits;
    }
    static int length_for(const DecimalDigits& d, int decimals) {
        return 1 + (d.exponent >= 0 ? d.exponent + 1 : 0) + decimals;
    }

    DecimalDigits d;
    DigitBuffer buffer;
    const char* integer = nullptr;
    int integer_length = 0;
    const char* fraction = nullptr;
};

}  // namespace

namespace {

// The text append_fixed writes, from the fifteen digits as one number: the
// units of the last decimal, rounded half away from zero at the first digit
// cut off, as FixedDigits rounds. Writes at most 32 characters at `text` and
// returns the end; null when the units would not fit 64 bits or the magnitude
// is outside the quick range, leaving it to FixedDigits.
char* fixed_quickly(double value, int decimals, char* text) {
    std::uint64_t n = 0;
    int e = 0;
    if (decimals >= static_cast<int>(powers_of_10.size()) ||
        !fifteen_digit_number(std::fabs(value), n, e)) {
        return nullptr;
    }
    const int cut = 14 - e - decimals;  // the digits of n below the last decimal
    std::uint64_t units = 0;
    if (cut <= 0) {
        if (cut < -4) return nullptr;  // n x 10^4 < 10^19 < 2^64
        units = n * powers_of_10[static_cast<std::size_t>(-cut)];
    } else if (cut < static_cast<int>(powers_of_10.size())) {
        const std::uint64_t p = powers_of_10[static_cast<std::size_t>(cut)];
        units = n / p + (n % p >= p / 2 ? 1 : 0);
    }  // else n is below half a unit: 0
    // The digits from the right, two at a time, at least one before the point.
    char digits[24];
    char* const end = digits + sizeof digits;
    char* first = end;
    const int least = decimals + 1;
    while (units >= 100) {
        const std::size_t pair = (units % 100) * 2;
        units /= 100;
        first -= 2;
        first[0] = digit_pairs[pair];
        first[1] = digit_pairs[pair + 1];
    }
    if (units >= 10) {
        first -= 2;
        first[0] = digit_pairs[units * 2];
        first[1] = digit_pairs[units * 2 + 1];
    } else {
        *--first = static_cast<char>('0' + units);
    }
    while (end - first < least) *--first = '0';
    const auto integer_digits = static_cast<std::size_t>(end - first - decimals);
    char* out = text;
    if (value < 0.0) *out++ = '-';
    out = std::copy_n(first, integer_digits, out);
    *out++ = '.';
    return std::copy_n(first + integer_digits, decimals, out);
}

}  // namespace

void append_fixed(std::string& out, double value, int decimals) {
    if (!std::isfinite(value)) return;
    decimals = std::max(decimals, 0);
    char text[32];
    if (const char* const end = fixed_quickly(value, decimals, text)) {
        out.append(text, static_cast<std::size_t>(end - text));
        return;
    }
    const FixedDigits fixed(value, decimals);
    out.reserve(out.size() + static_cast<std::size_t>(fixed.integer_length + decimals) + 3);
    if (value < 0.0) out += '-';
    if (fixed.integer_length == 0) {
        out += '0';
    } else {
        out.append(fixed.integer, static_cast<std::size_t>(fixed.integer_length));
    }
    out += '.';
    out.append(fixed.fraction, static_cast<std::size_t>(decimals));
}

std::string format_fixed(double value, int decimals) {
    std::string out;
    append_fixed(out, value, decimals);
    return out;
}

std::string format_pattern(double value, std::string_view pattern) {
    if (!std::isfinite(value)) return {};
    const auto point = pattern.find('.');
    const std::string_view int_part = pattern.substr(0, point);
    const std::string_view frac_part =
        point == std::string_view::npos ? std::string_view{} : pattern.substr(point + 1);
    const int decimals =
        static_cast<int>(std::count_if(frac_part.begin(), frac_part.end(), is_placeholder));
    const FixedDigits fixed(value, decimals);
    const char* integer = fixed.integer;
    const int integer_length = fixed.integer_length;
    const char* fraction = fixed.fraction;

    // The text is laid out in a buffer from both ends: the integer section
    // from the point leftwards, the fraction from the point rightwards.
    const std::size_t capacity = pattern.size() + static_cast<std::size_t>(integer_length) + 2;
    DigitBuffer text_buffer(2 * capacity);
    char* const middle = text_buffer.data() + capacity;
    char* left = middle;
    char* right = middle;

    // Integer section; the leftmost placeholder takes every digit left over.
    const auto leftmost = std::find_if(int_part.begin(), int_part.end(), is_placeholder);
    int remaining = integer_length;  // digits not yet placed, taken from the right
    if (leftmost == int_part.end()) {
        while (remaining > 0) *--left = integer[--remaining];
    }
    for (auto c = int_part.rbegin(); c != int_part.rend(); ++c) {
        if (!is_placeholder(*c)) {
            *--left = *c;
        } else if (c.base() - 1 == leftmost) {
            if (remaining == 0 && *c == '0') *--left = '0';
            while (remaining > 0) *--left = integer[--remaining];
        } else if (remaining > 0) {
            *--left = integer[--remaining];
        } else if (*c == '0') {
            *--left = '0';
        }
    }
    if (value < 0.0) *--left = '-';

    if (point != std::string_view::npos) {
        *right++ = '.';
        // A `#` place is dropped when it and every place after it hold only
        // zeros.
        int last_shown = 0;  // number of placeholders up to the last one shown
        int place = 0;
        for (const char c : frac_part) {
            if (!is_placeholder(c)) continue;
            ++place;
            if (c == '0' || fraction[place - 1] != '0') last_shown = place;
        }
        place = 0;
        for (const char c : frac_part) {
            if (!is_placeholder(c)) {
                *right++ = c;
            } else if (place < last_shown) {
                *right++ = fraction[place++];
            } else {
                ++place;
            }
        }
    }
    return std::string(left, right);
}

std::string value_pattern(int digits, int decimals) {
    std::string pattern(static_cast<std::size_t>(std::max(digits - 1, 0)), '#');
    pattern += "0.";
    pattern.append(static_cast<std::size_t>(std::max(decimals, 0)), '0');
    return pattern;
}

double seven_digits(double value) {
    if (!std::isfinite(value)) return value;
    char text[32];
    const auto written =
        std::to_chars(text, text + sizeof text, value, std::chars_format::general, 7);
    double rounded = value;
    std::from_chars(text, written.ptr, rounded);
    return rounded;
}

}  // namespace hx::core
