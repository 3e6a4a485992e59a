/*
 * Tests the text reading and writing in core/text.h. val_of reads the number at the start of a
 * text and stops at the first character that cannot continue it, and its quick path must agree bit
 * for bit with val_of_general. field_text writes a value in its shortest field form, with a
 * leading blank or minus sign. The last test feeds field_text's output back through val_of, so
 * each function checks the other.
 */
#include "core/text.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace hx::core {
namespace {

TEST(ValOf, ReadsTheNumberAtTheStart) {
    struct Case {
        std::string text;
        double expected;
    };
    // A text with no digit before the stop reads as zero. Leading blanks, tabs and newlines are
    // skipped, and blanks are skipped after the sign and between digits.
    const Case cases[] = {
        {"", 0},
        {"????", 0},
        {"abc12", 0},
        {".", 0},
        {"-", 0},
        {" .072", 0.072},
        {"1 2", 12},  // a blank inside the digits does not end the number
        {"\t-1.5\n", -1.5},
        {"- 5", -5},
        {"+7", 7},
        {"-.5", -0.5},
        {"5.", 5},
        {"12abc", 12},
        {"2m", 2},
        {"1.2.3", 1.2},
        {"1e3", 1000},
        {"2.5E-2", 0.025},
        {"1e", 1},  // an exponent without digits is no exponent
        {"1e+", 1},
        {"1ex5", 1},
        {"1d3", 1},     // only "e" and "E" start an exponent
        {"\r5", 0},     // a carriage return is not white space here
        {"1e-400", 0},  // too small is zero
        {std::string("0.") + std::string(400, '0') + "1", 0},
        {std::string(20, '0') + "42", 42},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("text \"" + c.text + "\"");
        EXPECT_EQ(val_of(c.text), c.expected);
    }
}

// Overflow gives an infinity that keeps its sign, and an exponent too long to hold still overflows
// or underflows instead of wrapping.
TEST(ValOf, TooLargeForADoubleIsAFault) {
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(val_of("1e400"), inf);
    EXPECT_EQ(val_of("-1e400"), -inf);
    EXPECT_EQ(val_of("1" + std::string(400, '0')), inf);
    EXPECT_EQ(val_of("1e99999999999"), inf);
    EXPECT_EQ(val_of("1e-99999999999"), 0);
}

// Plain decimals are read by a quick path; every text must read exactly as
// the general reading gives it, bit for bit (the sign of zero included).
TEST(ValOf, QuickPathAgreesWithTheGeneralReading) {
    // The hand-picked texts sit around the 15 and 16 digit marks and include integers far longer
    // than any quick path could hold, so both readings are reached.
    std::vector<std::string> texts = {
        " .5", "-1", " 1.5", " .008", "0", "-0", "+7", "12 3", "\t4\n2", " - 3.5", ".", "",
        "-", "+", "--1", "1-", "1.5.2", "abc", "1e3", " 2E-3", "5.", "0.1", "-.25", "+-1",
        "123456789012345", "1234567890123456", "0.00000000000001", "0.000000000000001",
        "9.99999999999999", "99999999999999.9", ".999999999999999", "000000000000000000001",
        "340282356779733661637539395458142568448", "1e400", "-1e400", "1e-400", "12abc"};
    // Random decimals of up to 17 digits with the point anywhere, some with
    // blanks inside.
    std::mt19937 random(1252);
    // The fixed seed makes every run test the same texts.
    for (int i = 0; i < 50000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        // The point falls in 0..digits; when it equals digits the loop never reaches it, so the
        // text has no point.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        // About a quarter of the texts get a minus, a quarter a plus and half a leading blank.
        std::string t = random() % 4 == 0 ? "-" : random() % 3 == 0 ? "+" : " ";
        for (int k = 0; k < digits; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + random() % 10);
            if (random() % 16 == 0) t += ' ';
        }
        texts.push_back(t);
    }
    for (const std::string& t : texts) {
        const double quick = val_of(t);
        const double general = val_of_general(t);
        // ASSERT stops at the first mismatch, so a fault does not flood the output with thousands
        // of failures.
        ASSERT_EQ(std::bit_cast<std::uint64_t>(quick), std::bit_cast<std::uint64_t>(general))
            << "text \"" << t << "\"";
    }
}

// The leading zero before the point is dropped, and minus zero writes as plain zero. Doubles show
// 15 significant digits. Exponent form, with at least two exponent digits, starts below 0.0001 and
// at 1e15.
TEST(FieldText, WritesTheShortestFormWithLeadingBlank) {
    struct Case {
        double value;
        std::string expected;
    };
    const Case cases[] = {
        {0.5, " .5"},
        {1.25, " 1.25"},
        {0.072, " .072"},
        {-0.5, "-.5"},
        {-12.75, "-12.75"},
        {0, " 0"},
        {3, " 3"},
        {-7, "-7"},
        {100, " 100"},
        {-0.0, " 0"},
        {25.4, " 25.4"},
        {0.1 + 0.2, " .3"},  // 15 significant digits
        {1.0 / 3, " .333333333333333"},
        {0.0001, " .0001"},
        {0.00001, " 1E-05"},
        {-0.00001234, "-1.234E-05"},
        {999999999999999, " 999999999999999"},
        {1e15, " 1E+15"},
        {1.5e20, " 1.5E+20"},
        {1e100, " 1E+100"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(field_text(c.value), c.expected);
    }
}

// The float overload rounds to 7 significant digits. 12345678 needs eight, so it becomes
// 1.234568E+07, and 0.1f shows no binary trailing digits.
TEST(FieldText, SinglePrecisionShowsSevenDigits) {
    struct Case {
        float value;
        std::string expected;
    };
    const Case cases[] = {
        {0.5f, " .5"},           {1.5f, " 1.5"},
        {-1.0f, "-1"},           {0.008f, " .008"},
        {0.1f, " .1"},           {0.2f, " .2"},
        {0.072f, " .072"},       {1.0f / 3, " .3333333"},
        {1234567.f, " 1234567"}, {12345678.f, " 1.234568E+07"},
        {9999999.f, " 9999999"}, {10000000.f, " 1E+07"},
        {-40.f, "-40"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(field_text(c.value), c.expected);
    }
}

TEST(FieldText, ReadsBackAsTheSameText) {
    for (const double v : {0.072, 0.872, -0.65, 11.2, 1.0 / 7, 123456.789, 2.5e-7, -1e300}) {
        SCOPED_TRACE(v);
        // This covers both the plain and the E forms, so val_of must read every form field_text
        // writes.
        EXPECT_EQ(field_text(val_of(field_text(v))), field_text(v));
    }
}

}  // namespace
}  // namespace hx::core
