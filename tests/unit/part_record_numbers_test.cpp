// The codec reads and writes the entry-field texts kept as numbers with its
// own quick conversions; they must give exactly what core::val_of and
// core::field_text give, which the rest of the program uses.
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "core/finite.h"
#include "core/text.h"
#include "storage/part_record.h"

namespace hx::storage {
namespace {

using core::Design;

constexpr std::array number_fields = {
    &field("id_text"),        &field("od_s_text"),        &field("od_l_text"),
    &field("flat_thk_text"),  &field("flat_width_text"),  &field("flat_length_text"),
    &field("flat_free_text"), &field("flat_defl_text"),   &field("flat_load_text"),
};

std::string* text_of(Design& d, std::size_t i) {
    const std::array<std::string*, 9> texts = {
        &d.id_text,         &d.od_s_text,      &d.od_l_text,      &d.flat_thk_text, &d.flat_width_text,
        &d.flat_length_text, &d.flat_free_text, &d.flat_defl_text, &d.flat_load_text};
    return texts[i];
}

// Reads the values nine at a time and compares each text with field_text.
void expect_read_as_field_text(const std::vector<float>& values) {
    Design d;
    Settings s;
    PartRecord r = encode_part(d, s);
    for (std::size_t at = 0; at < values.size(); at += number_fields.size()) {
        const std::size_t n = std::min(number_fields.size(), values.size() - at);
        for (std::size_t i = 0; i < n; ++i) r.set_real(*number_fields[i], values[at + i]);
        ASSERT_TRUE(decode_part(r, d, s));
        for (std::size_t i = 0; i < n; ++i) {
            const float v = values[at + i];
            ASSERT_EQ(*text_of(d, i), core::field_text(v))
                << "value " << v << " bits 0x" << std::hex << std::bit_cast<uint32_t>(v);
        }
    }
}

TEST(PartRecordNumbers, StoredNumbersReadAsTheirEntryFieldText) {
    std::vector<float> values = {
        0.0f, -0.0f, 0.5f, -1.0f, 1.5f, 0.008f, 1.0f / 3, 2.0f / 3, 1e-4f, 9.9999e-5f, 1e-5f,
        1e-10f, 9.99999e-11f, 1e7f, 9999999.0f, 999999.94f, 9999998.0f, 1e6f, 123456.7f,
        1234567.5f,  // an exact tie at the seventh digit
        0.1f, 0.3f, 3.14159274f, 16777215.0f, 1e20f, -2.5e-8f, 1e-38f, 1e-45f,
        std::numeric_limits<float>::max(), std::numeric_limits<float>::min(),
        std::numeric_limits<float>::denorm_min()};
    // Around every power of ten in and beyond the quick range, both sides.
    for (int e = -12; e <= 9; ++e) {
        const double p = std::pow(10.0, e);
        float v = static_cast<float>(p);
        for (int k = 0; k < 40; ++k) values.push_back(v = std::nextafter(v, 0.0f));
        v = static_cast<float>(p);
        for (int k = 0; k < 40; ++k) values.push_back(v), v = std::nextafter(v, 1e30f);
        // Values whose seventh digit is a 5 followed by little: ties and near ties.
        values.push_back(static_cast<float>(1.0000005 * p));
        values.push_back(static_cast<float>(-9.9999995 * p));
    }
    // Every whole number and every half up to some thousands, and a spread
    // of bit patterns over the whole range.
    for (int i = 0; i < 5000; ++i) values.push_back(static_cast<float>(i) / 2);
    for (uint32_t bits = 0; bits < 0x7F800000u; bits += 2011) {
        values.push_back(std::bit_cast<float>(bits));
        values.push_back(-std::bit_cast<float>(bits ^ 0x1555u));
    }
    expect_read_as_field_text(values);
}

TEST(PartRecordNumbers, NumberTextsAreWrittenAsTheValueTheyReadAs) {
    std::vector<std::string> texts = {
        " .5", "-1", " 1.5", " .008", "0", "-0", "+7", "12 3", "\t4\n2", " - 3.5", ".",
        "", "-", "+", "--1", "1-", "1.5.2", "abc", "1e3", " 2E-3", "5.", "0.1", "-.25",
        "123456789012345", "1234567890123456", "0.00000000000001", "0.000000000000001",
        "9.99999999999999", "99999999999999.9", "340282356779733661637539395458142568448",
        "1e39", "-1e39", " 3.4028235e38"};
    // Random plain decimals of up to 17 digits with the point anywhere.
    std::mt19937 random(1252);
    for (int i = 0; i < 20000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        std::string t = random() % 4 == 0 ? "-" : " ";
        for (int k = 0; k < digits; ++k) {
            if (k == point) t += '.';
            t += static_cast<char>('0' + random() % 10);
        }
        texts.push_back(t);
    }
    Design d;
    const Settings s;
    for (const std::string& t : texts) {
        d.id_text = t;
        const PartRecord r = encode_part(d, s);
        const float expected = core::to_single(core::val_of(t));
        ASSERT_EQ(std::bit_cast<uint32_t>(r.real(field("id_text"))),
                  std::bit_cast<uint32_t>(expected))
            << "text \"" << t << "\"";
    }
}

}  // namespace
}  // namespace hx::storage
