#pragma once
// Part files: the record on disk, the default design and the start-up read of
// the last-part file "lastpart.hvx" in the working directory.
//
// The working copy of the design is always "lastpart.hvx": reading a record
// never changes which file is written. The name stored inside a record
// (`part_file_name`) is data only; it is read and written back as it is.
// Nothing here shows a message: every operation returns what happened and the
// control layer tells the user.

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

#include "core/design.h"
#include "storage/atomic_file.h"
#include "storage/settings.h"

namespace hx::storage {

inline constexpr std::string_view last_part_file_name = "lastpart.hvx";
// A last-part file that could not be used is kept under this name before the
// defaults take its place; when the name is taken, under the first free one
// of "lastpart.hvx.bad.1", ".bad.2", ...: a backup never replaces a backup.
inline constexpr std::string_view kept_last_part_file_name = "lastpart.hvx.bad";
inline constexpr int most_kept_last_part_files = 1000;
inline constexpr std::string_view damaged_part_message =
    "User Data file missing or damaged!  Loading Default Data";

std::filesystem::path last_part_path(const std::filesystem::path& dir);

// Writes the design with its settings as the part file `file`.
[[nodiscard]] WriteResult write_part_record(const core::Design& d, const Settings& s,
                                            const std::filesystem::path& file);

enum class PartReadStatus : uint8_t {
    read,
    missing,
    damaged,        // shorter than a record, or values that cannot be taken
    not_permitted,  // no permission to read it
    unreadable,     // another read error: a folder in its place, an I/O error
};

struct [[nodiscard]] PartRead {
    PartReadStatus status = PartReadStatus::read;
    std::error_code error;  // the system's reason, when it could not be opened or read
    bool ok() const { return status == PartReadStatus::read; }
};

// Reads the part file `file` into the design and the settings. The colour
// indices return to their defaults first, also when the read fails; anything
// else is unchanged then.
[[nodiscard]] PartRead read_part_record(core::Design& d, Settings& s,
                                        const std::filesystem::path& file);

// The default design and settings, values only.
void set_default_part(core::Design& d, Settings& s);

// The design through the part record in memory: what a write of the record
// and a read of it give, for when the file cannot hold it.
void pass_through_record(core::Design& d, Settings& s);

// What became of the last-part file at start-up (or when it was read back).
struct [[nodiscard]] LastPartLoad {
    // `read` when the file was used; otherwise why the defaults were loaded
    // (`damaged` also for a file whose printer font size is empty or whose
    // wire diameter is below 0.001).
    PartReadStatus status = PartReadStatus::read;
    std::error_code read_error;  // the system's reason, when it could not be opened or read
    bool kept_as_bad = false;    // the old file is now a backup:
    std::string kept_name;       // "lastpart.hvx.bad" or "lastpart.hvx.bad.N"
    // Keeping the old file and writing the defaults; when keeping it failed,
    // the defaults were not written either, so the old file is whole.
    WriteResult saved;
    bool used() const { return status == PartReadStatus::read; }
};

// After a failed read of the last-part file in `dir`: keeps the old file (if
// there is one) under the first free backup name, takes the default design and settings
// and writes them as the last-part file.
LastPartLoad load_default_part(core::Design& d, Settings& s, const std::filesystem::path& dir,
                               const PartRead& failed);

// The start-up read: the last-part file in `dir`, or the defaults (see
// `load_default_part`) when it is missing, damaged or cannot be read. A blank
// printer font size is repaired to "12" either way.
LastPartLoad load_last_part(core::Design& d, Settings& s, const std::filesystem::path& dir);

}  // namespace hx::storage
