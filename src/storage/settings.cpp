#include "storage/settings.h"

#include <cmath>
#include <limits>

#include "core/finite.h"
#include "core/text.h"

namespace hx::storage {

using core::val_of;

void reset_colors(Settings& s) {
    s.screen_color_index = default_screen_color;
    s.text_color_index = default_text_color;
    s.control_color_index = default_control_color;
}

int decimal_places_count(std::string_view decimal_places) {
    const double places = val_of(decimal_places);
    if (!(places >= 1)) return 0;  // also NaN
    constexpr double cap = max_decimal_places;
    return static_cast<int>(std::floor(std::min(places, cap)));
}

void rebuild_decimal_zeros(Settings& s) {
    s.decimal_zeros.assign(static_cast<std::size_t>(decimal_places_count(s.decimal_places)), '0');
}

namespace {

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Skips a run of digits; true when there was at least one.
bool skip_digits(std::string_view text, std::size_t& at) {
    const std::size_t start = at;
    while (at < text.size() && is_digit(text[at])) ++at;
    return at > start;
}

// A sign, digits with at most one decimal point, an optional exponent: the
// form `val_of` reads, with nothing before or after it but blanks.
bool reads_wholly_as_number(std::string_view text) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
    std::size_t at = 0;
    if (text[at] == '+' || text[at] == '-') ++at;
    bool digits = skip_digits(text, at);
    if (at < text.size() && text[at] == '.') {
        ++at;
        digits = skip_digits(text, at) || digits;
    }
    if (!digits) return false;
    if (at < text.size() && (text[at] == 'e' || text[at] == 'E')) {
        ++at;
        if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
        if (!skip_digits(text, at)) return false;
    }
    return at == text.size();
}

}  // namespace

bool decimal_places_acceptable(std::string_view answer) {
    if (!reads_wholly_as_number(answer)) return false;
    const double places = val_of(answer);
    return places >= 0 && places < max_decimal_places + 1;  // also false for an infinity
}

void answer_decimal_places(Settings& s, std::string_view answer) {
    if (!answer.empty()) s.decimal_places = answer;
    rebuild_decimal_zeros(s);
}

void answer_printer_font_size(Settings& s, std::string_view answer) {
    if (!answer.empty()) s.printer_font_size = answer;
}

float apply_printer_font(Settings& s) {
    if (s.printer_font_size.empty()) s.printer_font_size = "12";
    return core::to_single(val_of(s.printer_font_size));
}

int16_t decimal_places_to_record(std::string_view decimal_places) {
    const double rounded = std::round(val_of(decimal_places));
    if (!(rounded >= std::numeric_limits<int16_t>::min() &&
          rounded <= std::numeric_limits<int16_t>::max())) {
        return 0;
    }
    return static_cast<int16_t>(rounded);
}

std::string decimal_places_from_record(int16_t stored) {
    return core::field_text(static_cast<double>(stored));
}

void repair_printer_font_size(Settings& s) {
    if (s.printer_font_size.empty() || val_of(s.printer_font_size) == 0) s.printer_font_size = "12";
}

}  // namespace hx::storage
