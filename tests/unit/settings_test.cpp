#include "storage/settings.h"

#include <gtest/gtest.h>

#include <string>

namespace hx::storage {
namespace {

TEST(DecimalPlaces, ZerosFollowTheWholePart) {
    struct Case {
        std::string places, zeros;
    };
    const Case cases[] = {
        {"3", "000"}, {" 3", "000"},  {"0", ""},
        {"-2", ""},   {"2.5", "00"},  {"abc", ""},
        {"", ""},     {"5", "00000"}, {"1e400", std::string(10, '0')},
        {"40", std::string(10, '0')}, {"10", std::string(10, '0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("decimal places \"" + c.places + "\"");
        Settings s;
        s.decimal_places = c.places;
        rebuild_decimal_zeros(s);
        EXPECT_EQ(s.decimal_zeros, c.zeros);
    }
}

TEST(DecimalPlaces, EmptyAnswerKeepsThePreviousValue) {
    Settings s;
    answer_decimal_places(s, "5");
    EXPECT_EQ(s.decimal_places, "5");
    EXPECT_EQ(s.decimal_zeros, "00000");
    answer_decimal_places(s, "");
    EXPECT_EQ(s.decimal_places, "5");
    EXPECT_EQ(s.decimal_zeros, "00000");
    answer_decimal_places(s, "x");  // accepted, acts as 0
    EXPECT_EQ(s.decimal_places, "x");
    EXPECT_EQ(s.decimal_zeros, "");
}

TEST(DecimalPlaces, StoredAsARoundedInteger) {
    struct Case {
        std::string places;
        int16_t stored;
    };
    const Case cases[] = {
        {"3", 3}, {" 3", 3},        {"2.5", 3},   {"2.4", 2},    {"-3", -3},   {"abc", 0},
        {"", 0},  {"32767", 32767}, {"32768", 0}, {"-32769", 0}, {"1e400", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("decimal places \"" + c.places + "\"");
        EXPECT_EQ(decimal_places_to_record(c.places), c.stored);
    }
    EXPECT_EQ(decimal_places_from_record(3), " 3");
    EXPECT_EQ(decimal_places_from_record(0), " 0");
    EXPECT_EQ(decimal_places_from_record(-3), "-3");
}

TEST(PrinterFont, EmptyBecomesTwelve) {
    Settings s;
    s.printer_font_size = "";
    EXPECT_EQ(apply_printer_font(s), 12.0f);
    EXPECT_EQ(s.printer_font_size, "12");
    s.printer_font_size = "abc";
    EXPECT_EQ(apply_printer_font(s), 0.0f);  // passed on unchanged
    s.printer_font_size = "8 ";
    EXPECT_EQ(apply_printer_font(s), 8.0f);
}

TEST(PrinterFont, AnswersAndStartUpRepair) {
    Settings s;
    answer_printer_font_size(s, "");
    EXPECT_EQ(s.printer_font_size, "12");
    answer_printer_font_size(s, "100");
    EXPECT_EQ(s.printer_font_size, "100");  // cut only when stored

    struct Case {
        std::string stored, after;
    };
    const Case cases[] = {{"", "12"},  {"  ", "12"}, {"0", "12"},
                          {"x", "12"}, {"8 ", "8 "}, {"10", "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("font size \"" + c.stored + "\"");
        s.printer_font_size = c.stored;
        repair_printer_font_size(s);
        EXPECT_EQ(s.printer_font_size, c.after);
    }
}

}  // namespace
}  // namespace hx::storage
