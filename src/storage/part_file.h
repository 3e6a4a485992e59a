#pragma once
// Part files: the record on disk, the default design and the start-up read of
// the last-part file "lastpart.hvx" in the working directory.

#include <filesystem>
#include <string>
#include <string_view>

#include "core/design.h"
#include "model/platform.h"
#include "storage/settings.h"

namespace hx::storage {

inline constexpr std::string_view last_part_file_name = "lastpart.hvx";
inline constexpr std::string_view damaged_part_message =
    "User Data file missing or damaged!  Loading Default Data";

// The file a part file name opens: leading blanks dropped, then the text up
// to the first "." and the three characters after it (which removes the
// padding a name read from a record carries); a name without "." is cut to
// its first three characters.
std::string cut_part_file_name(std::string_view name);

// True for a name that stays in its folder: not empty or blank, no folder
// part, not "." or ".." (trailing blanks aside).
bool is_plain_file_name(std::string_view name);

// Writes the design to `part_file_name` (cut) in `dir`. False when it could
// not; the previous file is then whole.
bool write_part_record(const core::Design& d, const Settings& s, const std::filesystem::path& dir);

// Reads `part_file_name` (cut) in `dir` into the design and the settings. The
// colour indices return to their defaults first. False, with the design
// unchanged, when the file is missing, shorter than a record, unreadable or
// holds values that cannot be taken.
bool read_part_record(core::Design& d, Settings& s, const std::filesystem::path& dir);

// The default design and settings, values only.
void set_default_part(core::Design& d, Settings& s);

// Says so, takes the defaults with the last-part file name and writes them.
void load_default_part(core::Design& d, Settings& s, model::Platform& platform,
                       const std::filesystem::path& dir);

// The start-up read: the last-part file, or the defaults (with their message
// and a fresh last-part file) when it is missing or damaged, that is when it
// cannot be read, its printer font size is empty or its wire diameter is
// below 0.001. Returns true when the file was used.
bool load_last_part(core::Design& d, Settings& s, model::Platform& platform,
                    const std::filesystem::path& dir);

}  // namespace hx::storage
