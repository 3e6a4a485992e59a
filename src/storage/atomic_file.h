#pragma once
// Whole-file reads and writes. A write goes to a temporary file in the
// target's folder that is then renamed over the target, so a crash, a kill or
// a full disk leaves the previous file whole. Nothing here shows a message:
// every function says what happened and the caller tells the user.

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace hx::storage {

// What a write did. A failed write names the folder it was to go into and
// why; the target is then as it was before.
struct [[nodiscard]] WriteResult {
    std::filesystem::path folder;  // absolute where it could be made so
    std::error_code error;         // empty: written
    bool ok() const { return !error; }
};

// The most bytes a writer's temporary name adds to its target's name:
// "." before it, and ".tmp", the process (7 digits), "-", the counter (10),
// "-" and the clock (6) after it.
inline constexpr std::size_t longest_temporary_overhead = 1 + 4 + 7 + 1 + 10 + 1 + 6;
// The longest name a target may have so that its temporary name still fits
// the 255 bytes most file systems take.
inline constexpr std::size_t longest_target_name = 255 - longest_temporary_overhead;

// Whether a write may replace a file that is already there.
enum class Replace : uint8_t {
    existing,  // rename over it; it keeps its permission bits
    never,     // leave it as it is: the result is the error `file_exists`
};

// Writes `bytes` as `target`: into a temporary file beside it (see
// `is_temporary_name`), flushed to the disk, renamed into place, then the
// folder flushed so that the rename itself survives a power cut.
[[nodiscard]] WriteResult write_file_atomically(const std::filesystem::path& target,
                                                std::span<const uint8_t> bytes,
                                                Replace replace = Replace::existing);

// Renames `from` to `to` (an older `to` is replaced) and flushes the folder.
[[nodiscard]] WriteResult rename_durably(const std::filesystem::path& from,
                                         const std::filesystem::path& to);

// Renames `from` to `to` only while `to` is free: a file already there is
// left as it is and the result is the error `file_exists`. The folder is
// flushed after the rename.
[[nodiscard]] WriteResult rename_without_replacing(const std::filesystem::path& from,
                                                   const std::filesystem::path& to);

enum class ReadStatus : uint8_t {
    read,
    missing,        // no such file
    too_short,      // fewer bytes than asked for
    not_permitted,  // the file or its folder may not be read
    not_a_file,     // a folder, a device, a FIFO or a socket in its place
    too_large,      // more bytes than its format ever holds
    unreadable,     // any other error: an I/O error
};

// The most bytes a user's file of each kind may hold: a case or a browser
// script, and a DXF template.
inline constexpr std::size_t case_file_limit = std::size_t{1} << 20;
inline constexpr std::size_t template_file_limit = std::size_t{16} << 20;

struct FileRead {
    ReadStatus status = ReadStatus::read;
    std::error_code error;  // the system's reason, when it could not be opened or read
    std::vector<uint8_t> bytes;
    bool ok() const { return status == ReadStatus::read; }
};

// Only a regular file is read: a device (/dev/zero), a FIFO or a folder in
// its place is `not_a_file`, found without waiting for a writer or reading a
// byte.

// The first `count` bytes of a file.
FileRead read_file_head(const std::filesystem::path& file, std::size_t count);
// The whole of a file of at most `limit` bytes; a longer one is `too_large`
// and is not read.
FileRead read_whole_file(const std::filesystem::path& file,
                         std::size_t limit = std::numeric_limits<std::size_t>::max());

// Standard input to its end, up to `limit` bytes; beyond that `too_large`.
FileRead read_standard_input(std::size_t limit);

// Why a read failed, as a phrase after the file's name: "is a folder", "is
// not a regular file", "is larger than 1 MiB", or "cannot be read: " and the
// system's reason.
std::string read_failure_reason(const FileRead& read, std::size_t limit);

// The first `count` bytes of a file; nothing when it cannot be read or is
// shorter.
std::optional<std::vector<uint8_t>> read_file_start(const std::filesystem::path& file,
                                                    std::size_t count);

// True for the name of a writer's temporary file: ".NAME.tmpPID-N-T", where
// PID is the writing process.
bool is_temporary_name(std::string_view name);

// Removes the temporary files in `folder` whose writer is no longer running
// (a save that was killed or lost its power); returns their names, sorted.
std::vector<std::string> remove_abandoned_temporaries(const std::filesystem::path& folder);

}  // namespace hx::storage
