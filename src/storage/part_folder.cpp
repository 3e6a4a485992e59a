#include "storage/part_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "storage/part_file.h"

namespace hx::storage {

namespace fs = std::filesystem;

namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Sorted ignoring case; names that differ only in case keep one order.
bool less_ignoring_case(const std::string& a, const std::string& b) {
    const auto by_lower = [](char x, char y) { return lower(x) < lower(y); };
    if (std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), by_lower)) return true;
    if (std::lexicographical_compare(b.begin(), b.end(), a.begin(), a.end(), by_lower))
        return false;
    return a < b;
}

// The names of `folder` whose entries pass `wanted`, sorted.
template <typename Wanted>
FolderListing list_folder(const fs::path& folder, Wanted wanted) {
    FolderListing listing;
    fs::directory_iterator it(folder, listing.error);
    for (; !listing.error && it != fs::directory_iterator(); it.increment(listing.error)) {
        const std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.') continue;
        std::error_code kind_error;
        if (wanted(name, *it, kind_error)) listing.names.push_back(name);
    }
    if (listing.error) listing.names.clear();
    std::sort(listing.names.begin(), listing.names.end(), less_ignoring_case);
    return listing;
}

}  // namespace

bool has_part_extension(std::string_view name) {
    if (name.size() < part_file_extension.size()) return false;
    const std::string_view end = name.substr(name.size() - part_file_extension.size());
    return std::equal(end.begin(), end.end(), part_file_extension.begin(),
                      [](char a, char b) { return lower(a) == b; });
}

FolderListing list_part_files(const fs::path& folder) {
    return list_folder(folder, [](const std::string& name, const fs::directory_entry& entry,
                                  std::error_code& error) {
        // The name first: the kind of a file costs a system call.
        return has_part_extension(name) && entry.is_regular_file(error);
    });
}

FolderListing list_subfolders(const fs::path& folder) {
    return list_folder(folder, [](const std::string&, const fs::directory_entry& entry,
                                  std::error_code& error) { return entry.is_directory(error); });
}

std::optional<std::string> part_save_name(std::string_view typed) {
    if (typed.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
    if (typed == "." || typed == "..") return std::nullopt;
    for (const char c : typed) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '/' || c == '\\' || byte < 0x20 || byte == 0x7f) return std::nullopt;
    }
    std::string name(typed);
    if (!has_part_extension(name)) name += part_file_extension;
    if (name.size() > longest_file_name) return std::nullopt;
    return name;
}

std::size_t part_save_name_length(std::string_view typed) {
    return typed.size() + (has_part_extension(typed) ? 0 : part_file_extension.size());
}

bool is_working_last_part(const fs::path& file, const fs::path& workdir) {
    if (workdir.empty()) return false;
    std::error_code error;
    const bool same = fs::equivalent(file, last_part_path(workdir), error);
    return same && !error;
}

std::error_code delete_part_file(const fs::path& file) {
    struct stat info {};
    if (::lstat(file.c_str(), &info) != 0) return {errno, std::generic_category()};
    if (S_ISDIR(info.st_mode)) return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode))
        return std::make_error_code(std::errc::invalid_argument);
    if (::unlink(file.c_str()) != 0) return {errno, std::generic_category()};
    return {};
}

}  // namespace hx::storage
