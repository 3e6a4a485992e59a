/*
 * Tests how typed decimal places and printer font sizes become the values the report and printer
 * use, and the file that keeps the chosen printer between runs. Decimal places give a zeros string
 * from their whole part, capped at ten, and a rounded 16-bit record value. Font sizes that are
 * empty or unusable become 12 at the points shown. The printer choice is read back only when its
 * file holds one plain line within the size limit.
 */
#include "storage/settings.h"

#include <gtest/gtest.h>

#include <string>

#include "file_faults.h"
#include "storage/printer_choice.h"

namespace hx::storage {
namespace {

TEST(DecimalPlaces, ZerosFollowTheWholePart) {
    struct Case {
        std::string places, zeros;
    };
    // Only the whole part counts, and a leading space is accepted. Zero, negative, non-numeric and
    // empty input give no zeros, and anything above ten, even "1e400", is cut to ten zeros.
    const Case cases[] = {
        {"3", "000"},
        {" 3", "000"},
        {"0", ""},
        {"-2", ""},
        {"2.5", "00"},
        {"abc", ""},
        {"", ""},
        {"5", "00000"},
        {"1e400", std::string(10, '0')},
        {"40", std::string(10, '0')},
        {"10", std::string(10, '0')},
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
    // An empty answer is ignored, while a non-number is stored as typed and yields no zeros.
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
    // Halves round up ("2.5" becomes 3). Values outside the 16-bit range, and non-numbers, are
    // stored as 0. Reading back pads a non-negative value with a leading space.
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
    // An empty size is written back as "12" and returned as 12; a non-number returns 0 and is not
    // rewritten.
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
    // Repair at start-up turns empty, blank, zero and non-numeric sizes into "12" and keeps usable
    // ones exactly as typed, trailing space included.
    const Case cases[] = {{"", "12"},  {"  ", "12"}, {"0", "12"},
                          {"x", "12"}, {"8 ", "8 "}, {"10", "10"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("font size \"" + c.stored + "\"");
        s.printer_font_size = c.stored;
        repair_printer_font_size(s);
        EXPECT_EQ(s.printer_font_size, c.after);
    }
}

// The printer chosen in Printer Setup comes back in the next run; a file
// that is not a plain short name is not taken for one.
TEST(PrinterChoice, KeptBetweenRunsAndOnlyAPlainName) {
    const test::ScratchFolder dir;
    // No file yet gives no choice.
    EXPECT_EQ(read_printer_choice(dir.path()), std::nullopt);
    ASSERT_TRUE(write_printer_choice(dir.path(), "Office Laser 2").ok());
    EXPECT_EQ(read_printer_choice(dir.path()), std::optional<std::string>("Office Laser 2"));
    // A name that would break the one line is refused, and the old one stays.
    EXPECT_FALSE(write_printer_choice(dir.path(), "two\nlines").ok());
    EXPECT_FALSE(write_printer_choice(dir.path(), "").ok());
    EXPECT_EQ(read_printer_choice(dir.path()), std::optional<std::string>("Office Laser 2"));

    const std::filesystem::path file = dir.path() / printer_choice_name;
    struct Case {
        const char* name;
        std::string bytes;
        std::optional<std::string> read;
    };
    // A Windows line end is trimmed; an empty file, a control character or one byte over the limit
    // gives no choice.
    const Case cases[] = {
        {"windows line end", "Laser\r\n", "Laser"},
        {"empty", "", std::nullopt},
        {"control character", std::string("La\0ser\n", 7), std::nullopt},
        {"too long", std::string(printer_choice_max_bytes + 1, 'x'), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        test::write_bytes(file, {c.bytes.begin(), c.bytes.end()});
        EXPECT_EQ(read_printer_choice(dir.path()), c.read);
    }
    std::filesystem::remove(file);
    // A folder where the file should be also reads as no choice.
    std::filesystem::create_directory(file);
    EXPECT_EQ(read_printer_choice(dir.path()), std::nullopt);
}

}  // namespace
}  // namespace hx::storage
