#include "storage/settings.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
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

void remember_recent_part(std::vector<std::string>& recent, const std::string& path) {
    std::erase(recent, path);
    // Appended and turned to the front: GCC 12 at -O3 takes an insertion
    // at the front of a vector of strings for a null dereference.
    recent.push_back(path);
    std::rotate(recent.begin(), recent.end() - 1, recent.end());
    if (recent.size() > recent_parts_limit) recent.resize(recent_parts_limit);
}

namespace {
// Ten paths of at most a few thousand bytes each, with room to spare.
constexpr std::size_t recent_parts_size_limit = 64 * 1024;
}  // namespace

std::vector<std::string> read_recent_parts(const std::filesystem::path& workdir) {
    std::vector<std::string> recent;
    const FileRead read = read_whole_file(workdir / recent_parts_file, recent_parts_size_limit);
    if (!read.ok()) return recent;
    const std::string text(read.bytes.begin(), read.bytes.end());
    std::size_t start = 0;
    while (start < text.size() && recent.size() < recent_parts_limit) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::error_code error;
        if (line.empty() || line.front() != '/' ||
            std::find(recent.begin(), recent.end(), line) != recent.end() ||
            !std::filesystem::is_regular_file(line, error))
            continue;
        recent.push_back(std::move(line));
    }
    return recent;
}

WriteResult write_recent_parts(const std::filesystem::path& workdir,
                               const std::vector<std::string>& recent) {
    std::vector<uint8_t> bytes;
    for (const std::string& path : recent) {
        bytes.insert(bytes.end(), path.begin(), path.end());
        bytes.push_back('\n');
    }
    return write_file_atomically(workdir / recent_parts_file, bytes);
}

}  // namespace hx::storage
