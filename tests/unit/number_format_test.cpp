#include "core/number_format.h"

#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace hx::core {
namespace {

TEST(FormatPattern, Examples) {
    struct Case {
        double value;
        std::string pattern;
        std::string expected;
    };
    const Case cases[] = {
        // report values: (digits - 1) "#", "0.", decimals "0"
        {2.5, "####0.000", "2.500"},
        {-2.5, "####0.000", "-2.500"},
        {1.5, "#0.00", "1.50"},
        {2.5, "#######0.0", "2.5"},
        {12345.6, "##0.0", "12345.6"},  // more digits than places: all written
        {1e20, "0.0", "100000000000000000000.0"},
        {0.3175, "####0.0000", "0.3175"},  // report_tol_value: one decimal more
        // the decimal point is always written
        {2, "0.", "2."},
        {1, "########0.", "1."},
        {1, "########0.000", "1.000"},
        {212, "########0.000", "212.000"},
        {0, "########0.000", "0.000"},
        // no leading zero
        {0.0787, "##.###", ".079"},
        {0, "##.###", "."},
        {0.5, "##.###", ".5"},
        {12.5, "##.###", "12.5"},
        // optional decimals
        {1.5, "0.0#", "1.5"},
        {1.25, "0.0#", "1.25"},
        {1, "0.0#", "1.0"},
        {1.256, "0.0#", "1.26"},
        {0.5, ".0###", ".5"},
        {2, ".0###", "2.0"},
        {0.12345, ".0###", ".1235"},
        {0.1234567, "0.0####", "0.12346"},
        {0.1, "0.0####", "0.1"},
        // a literal blank before the point
        {90, "###0 .0", "90 .0"},
        {1.5, "###0 .000", "1 .500"},
        {1234.56, "###0 .0", "1234 .6"},
        {-5, "###0 .0", "-5 .0"},
        // half away from zero on the 15-significant-digit form
        {1.005, "0.00", "1.01"},
        {2.2475, "0.000", "2.248"},
        {-2.2475, "0.000", "-2.248"},
        {0.95, "0.0", "1.0"},
        {9.999, "0.00", "10.00"},
        {99.96, "##.#", "100."},
        {0.5, "0", "1"},
        {-0.5, "0", "-1"},
        {0.4, "0", "0"},
        {123, "0", "123"},
        // sign of a value that rounds to zero
        {-0.001, "0.00", "-0.00"},
        {-0.0, "0.00", "0.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern + " of " + std::to_string(c.value));
        EXPECT_EQ(format_pattern(c.value, c.pattern), c.expected);
    }
}

TEST(FormatPattern, NotFiniteGivesNoText) {
    EXPECT_EQ(format_pattern(std::numeric_limits<double>::quiet_NaN(), "0.000"), "");
    EXPECT_EQ(format_pattern(std::numeric_limits<double>::infinity(), "0.000"), "");
}

// The digits are the exact value rounded to 15 significant digits, whichever
// way they are found.
TEST(DecimalDigits, AgreeWithTheExactConversion) {
    std::mt19937_64 random(20261216);
    std::uniform_real_distribution<double> exponent(-12, 18);
    std::uniform_int_distribution<int> short_digits(0, 999999);
    // Exact ties at the fifteenth digit go to the even digit.
    const double ties[] = {123456789012344.5, 123456789012345.5, 999999999999999.5, 0.5, 2.5e-7};
    for (int i = 0; i < 200000; ++i) {
        // Values of every size, and short decimals such as 2.2475 whose
        // neighbourhood holds the ties that matter.
        const double value = i < 5        ? ties[i]
                             : i % 2 == 0 ? std::pow(10.0, exponent(random))
                                          : short_digits(random) / std::pow(10.0, i % 7);
        if (value == 0) continue;  // zero is the one digit "0"
        std::array<char, 48> buffer{};
        const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                       std::chars_format::scientific, 14)
                             .ptr;
        std::string expected(buffer.data(), end);
        expected.erase(1, 1);                // the point
        expected.erase(expected.find('e'));  // the exponent
        const DecimalDigits d = decimal_digits(value, 15);
        ASSERT_EQ(std::string(d.digits.data(), static_cast<std::size_t>(d.count)), expected)
            << value;
    }
}

// Fewer digits than fifteen come quickly from the fifteen, rounded once more;
// the digits must still be those of rounding the exact value, ties (a five
// and only zeros after the cut) included. Single-precision values are most
// of what is rounded to seven.
TEST(DecimalDigits, FewerDigitsAgreeWithTheExactConversion) {
    std::mt19937_64 random(1216);
    std::uniform_real_distribution<double> exponent(-12, 18);
    std::uniform_int_distribution<int> short_digits(0, 99999999);
    std::uniform_int_distribution<std::uint32_t> float_bits(0, 0x7F7FFFFFu);
    const double edges[] = {12345675.0, 12345665.0, 99999995.0, 9999999.5, 0.5, 2.5e-7, 1e-7,
                            9.9999999999999995e-8, 999999999999999.5, 1e15, 0.0625, 1.25,
                            static_cast<double>(1.0f / 3), static_cast<double>(1e-10f),
                            static_cast<double>(std::numeric_limits<float>::max())};
    // Every power of ten around the quick range, with its neighbours.
    std::vector<double> fixed(std::begin(edges), std::end(edges));
    for (int e = -9; e <= 17; ++e) {
        const double p = std::pow(10.0, e);
        fixed.insert(fixed.end(), {std::nextafter(p, 0.0), p, std::nextafter(p, 1e300)});
    }
    for (const int significant : {1, 2, 6, 7, 8, 14, 15}) {
        for (std::size_t i = 0; i < 60000; ++i) {
            const double value =
                i < fixed.size() ? fixed[i]
                : i % 3 == 0     ? std::pow(10.0, exponent(random))
                : i % 3 == 1     ? short_digits(random) / std::pow(10.0, static_cast<int>(i % 11))
                                 : static_cast<double>(std::bit_cast<float>(float_bits(random)));
            if (value == 0) continue;
            std::array<char, 48> buffer{};
            const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                           std::chars_format::scientific, significant - 1)
                                 .ptr;
            std::string expected(buffer.data(), end);
            const int written_exponent = std::stoi(expected.substr(expected.find('e') + 1));
            expected.erase(expected.find('e'));
            if (significant > 1) expected.erase(1, 1);  // the point
            const DecimalDigits d = decimal_digits(value, significant);
            ASSERT_EQ(std::string(d.digits.data(), static_cast<std::size_t>(d.count)), expected)
                << value << " to " << significant;
            ASSERT_EQ(d.exponent, written_exponent) << value << " to " << significant;
        }
    }
}

// Report values skip building their pattern: the text must be the same.
TEST(FormatFixed, MatchesEveryReportPattern) {
    std::mt19937_64 random(7);
    std::uniform_real_distribution<double> exponent(-8, 12);
    for (int i = 0; i < 20000; ++i) {
        const double value = (i % 3 == 0 ? -1 : 1) * std::pow(10.0, exponent(random));
        const int decimals = i % 7, digits = 1 + i % 8;
        ASSERT_EQ(format_fixed(value, decimals),
                  format_pattern(value, value_pattern(digits, decimals)))
            << value << " " << digits << " " << decimals;
    }
    // Halves at the last decimal, from short decimals and their neighbours;
    // ties at the fifteenth digit; every size around the quick range; more
    // decimals than fit a 64-bit count of units.
    std::uniform_int_distribution<int> short_digits(0, 9999999);
    for (int i = 0; i < 60000; ++i) {
        const int decimals = i % 11;
        double value = short_digits(random) / std::pow(10.0, decimals + 1 + i % 3);
        if (i % 4 == 1) value = std::nextafter(value, 0.0);
        if (i % 4 == 2) value = std::nextafter(value, 1e300);
        if (i % 5 == 0) value = -value;
        ASSERT_EQ(format_fixed(value, decimals), format_pattern(value, value_pattern(1, decimals)))
            << value << " " << decimals;
    }
    for (const double value :
         {999999999999999.5, 123456789012344.5, 0.5, 2.5e-7, 9.9999999999999995e-8, 1e-7,
          0.0049999999999999, 0.0005, 99.9995, 9.5, 1e15, 2.5e15, 123456.7890125, 1.0 / 3, 0.0}) {
        for (int decimals = 0; decimals <= 24; ++decimals) {
            ASSERT_EQ(format_fixed(value, decimals),
                      format_pattern(value, value_pattern(1, decimals)))
                << value << " " << decimals;
        }
    }
    EXPECT_EQ(format_fixed(99.9995, 3), "100.000");
    EXPECT_EQ(format_fixed(0.0005, 3), "0.001");
    EXPECT_EQ(format_fixed(-0.001, 2), "-0.00");
    EXPECT_EQ(format_fixed(138359.9, 0), "138360.");
    EXPECT_EQ(format_fixed(std::numeric_limits<double>::quiet_NaN(), 2), "");
}

TEST(ValuePattern, BuildsReportPatterns) {
    EXPECT_EQ(value_pattern(5, 3), "####0.000");
    EXPECT_EQ(value_pattern(1, 0), "0.");
    EXPECT_EQ(value_pattern(2, 2), "#0.00");
}

}  // namespace
}  // namespace hx::core
