#pragma once
// The user's presentation settings. They have no file of their own: they
// travel in the part record, so every saved part carries the settings that
// were in force when it was saved.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "storage/atomic_file.h"

namespace hx::storage {

// Indices into the 16-colour palette (0 black ... 7 light grey ... 15 white).
inline constexpr int16_t default_screen_color = 7;
inline constexpr int16_t default_text_color = 0;
inline constexpr int16_t default_control_color = 7;

struct Settings {
    std::string decimal_places = "3";
    std::string decimal_zeros = "000";  // one "0" per decimal place; rebuilt, never stored
    std::string printer_font_size = "12";
    int16_t screen_color_index = default_screen_color;
    int16_t text_color_index = default_text_color;
    int16_t control_color_index = default_control_color;  // never stored
    bool operator==(const Settings&) const = default;
};

void reset_colors(Settings& s);

// The whole number of decimal places a text asks for: its whole part, 0 for
// a text that is not a number or is negative. Capped at the most a user may
// choose, so a setting read from an older part file (40, 1e400) cannot write
// forty decimals or build an endless pattern; the record keeps its text.
int decimal_places_count(std::string_view decimal_places);

// Rebuilds `decimal_zeros` from `decimal_places`.
void rebuild_decimal_zeros(Settings& s);

// The most decimal places the decimal-places box takes.
inline constexpr int max_decimal_places = 10;

// Whether the decimal-places box can take an answer: it reads wholly as a
// number (blanks around it allowed) from 0 up to, by its whole part,
// `max_decimal_places`. An empty answer is not one; it keeps the old text.
bool decimal_places_acceptable(std::string_view answer);

// The answer of the decimal-places box: empty (also Cancel) keeps the old text.
// The screens take only acceptable answers.
void answer_decimal_places(Settings& s, std::string_view answer);

// The answer of the printer-font-size box: empty keeps the old text; any
// other text is taken as it is.
void answer_printer_font_size(Settings& s, std::string_view answer);

// The printer's font size: an empty setting becomes "12" first.
float apply_printer_font(Settings& s);

// Decimal places in the part record: the text's number rounded half away from
// zero, 0 when it does not fit in 16 bits; read back as `field_text` (" 3").
int16_t decimal_places_to_record(std::string_view decimal_places);
std::string decimal_places_from_record(int16_t stored);

// After the start-up read: an empty font size, or one reading as 0, is "12".
void repair_printer_font_size(Settings& s);

// The recent parts: the last part files opened or saved, newest first, as
// absolute paths, one a line in a side file of the working directory (they
// are not the design's, so the part record does not carry them).
inline constexpr std::string_view recent_parts_file = "recent-parts.txt";
inline constexpr std::size_t recent_parts_limit = 10;

// `path` to the front of the list, once; the list kept to its limit.
void remember_recent_part(std::vector<std::string>& recent, const std::string& path);

// The list as the side file holds it, without the files that are no longer
// there (or are no regular file), repeats or lines past the limit. No file
// or one that cannot be read: an empty list.
std::vector<std::string> read_recent_parts(const std::filesystem::path& workdir);

[[nodiscard]] WriteResult write_recent_parts(const std::filesystem::path& workdir,
                                             const std::vector<std::string>& recent);

}  // namespace hx::storage
