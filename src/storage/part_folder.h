#pragma once
// Part files in any folder the user chooses: which files a folder lists, the
// names a part may be saved under, which file is the working last-part file,
// and deleting one. Nothing here shows a message.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "storage/atomic_file.h"

namespace hx::storage {

inline constexpr std::string_view part_file_extension = ".hvx";
// The longest name a part is saved under, in bytes: the longest name most
// file systems take (255) less what the writer's temporary name adds.
inline constexpr std::size_t longest_file_name = longest_target_name;

// True when `name` ends in ".hvx", in any case.
bool has_part_extension(std::string_view name);

// Names in a folder, sorted ignoring case (ASCII), or why it could not be read.
struct FolderListing {
    std::vector<std::string> names;
    std::error_code error;
    bool ok() const { return !error; }
};

// The part files of `folder`: names ending in ".hvx" in any case, not
// starting with ".", that are regular files once symlinks are followed.
FolderListing list_part_files(const std::filesystem::path& folder);
// The folders in `folder` (symlinks followed), without those starting with ".".
FolderListing list_subfolders(const std::filesystem::path& folder);

// The name a part is saved under, from the text typed in the name box:
// ".hvx" added unless it ends in ".hvx" in any case. Nothing when the text is
// not a plain file name: blank, "." or "..", a "/" or "\", a control
// character, or longer than `longest_file_name` bytes with its extension.
std::optional<std::string> part_save_name(std::string_view typed);
// The length in bytes of the name `typed` would be saved under.
std::size_t part_save_name_length(std::string_view typed);

// True when `file` is the working directory's last-part file itself (the
// same file, whatever the path says), false when either cannot be reached.
bool is_working_last_part(const std::filesystem::path& file, const std::filesystem::path& workdir);

// Deletes `file` itself: a regular file, or a symlink (not what it points
// to). A folder or any other kind of file is left alone with the error
// `is_a_directory` or `invalid_argument`.
[[nodiscard]] std::error_code delete_part_file(const std::filesystem::path& file);

}  // namespace hx::storage
