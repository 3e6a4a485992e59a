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
    constexpr double cap = std::numeric_limits<int16_t>::max();
    return static_cast<int>(std::floor(std::min(places, cap)));
}

void rebuild_decimal_zeros(Settings& s) {
    s.decimal_zeros.assign(static_cast<std::size_t>(decimal_places_count(s.decimal_places)), '0');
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
