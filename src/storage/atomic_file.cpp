#include "storage/atomic_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <limits>
#include <string>

namespace hx::storage {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view temporary_mark = ".tmp";

std::error_code last_error() {
    return {errno, std::generic_category()};
}

// A name no other writer uses at the same moment: the process, a counter and
// the clock.
fs::path temporary_beside(const fs::path& target) {
    static std::atomic<unsigned> counter{0};
    const auto ticks = std::chrono::steady_clock::now().time_since_epoch().count();
    std::string name = "." + target.filename().string() + std::string(temporary_mark) +
                       std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                       std::to_string(ticks % 1000000);
    return target.parent_path() / name;
}

fs::path folder_of(const fs::path& target) {
    std::error_code error;
    const fs::path absolute = fs::absolute(target, error);
    return error ? target.parent_path() : absolute.parent_path();
}

// After a rename the folder holds the new name only in memory until it is
// flushed. Some file systems cannot flush a folder; the file itself is
// already in place and whole then, so that is not a failed write.
void flush_folder(const fs::path& folder) {
    const int fd =
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    static_cast<void>(::fsync(fd));
    ::close(fd);
}

std::error_code write_all(int fd, std::span<const uint8_t> bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) continue;
        if (written < 0) return last_error();
        if (written == 0) return std::make_error_code(std::errc::io_error);
        bytes = bytes.subspan(static_cast<std::size_t>(written));
    }
    return {};
}

// The replaced file's permission bits, so that a save does not widen or
// narrow who may read the user's design.
std::error_code keep_permissions(int fd, const fs::path& target) {
    struct stat existing {};
    if (::stat(target.c_str(), &existing) != 0 || !S_ISREG(existing.st_mode)) return {};
    if (::fchmod(fd, existing.st_mode & 07777) != 0) return last_error();
    return {};
}

// Puts the finished temporary file in place without replacing anything: a
// hard link fails when the name is taken. Where the file system has no hard
// links, a check before the rename does.
std::error_code place_new(const fs::path& temporary, const fs::path& target) {
    if (::link(temporary.c_str(), target.c_str()) == 0) return {};
    const int link_error = errno;
    if (link_error == EEXIST) return std::make_error_code(std::errc::file_exists);
    if (link_error != EPERM && link_error != ENOTSUP && link_error != EOPNOTSUPP) {
        return {link_error, std::generic_category()};
    }
    struct stat existing {};
    if (::lstat(target.c_str(), &existing) == 0)
        return std::make_error_code(std::errc::file_exists);
    if (::rename(temporary.c_str(), target.c_str()) != 0) return last_error();
    return {};
}

std::optional<pid_t> temporary_writer(std::string_view name) {
    if (name.size() < 2 || name.front() != '.') return std::nullopt;
    const auto mark = name.rfind(temporary_mark);
    if (mark == std::string_view::npos || mark < 2) return std::nullopt;
    std::string_view rest = name.substr(mark + temporary_mark.size());
    // Three runs of digits joined by "-": the process, the counter, the clock.
    long long pid = 0;
    for (int part = 0; part < 3; ++part) {
        std::size_t digits = 0;
        while (digits < rest.size() && rest[digits] >= '0' && rest[digits] <= '9') ++digits;
        if (digits == 0 || digits > 18) return std::nullopt;
        if (part == 0) pid = std::stoll(std::string(rest.substr(0, digits)));
        rest.remove_prefix(digits);
        if (part < 2) {
            if (rest.empty() || rest.front() != '-') return std::nullopt;
            rest.remove_prefix(1);
        }
    }
    if (!rest.empty() || pid <= 0 || pid > std::numeric_limits<pid_t>::max()) return std::nullopt;
    return static_cast<pid_t>(pid);
}

FileRead read_file(const fs::path& file, std::optional<std::size_t> count, std::size_t limit) {
    FileRead result;
    const auto fail = [&](ReadStatus status, std::error_code error) {
        result.status = status;
        result.error = error;
        result.bytes.clear();
        return result;
    };
    // Without O_NONBLOCK a FIFO in the file's place would wait for a writer;
    // it is refused below as any file that is not a regular one.
    const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        const std::error_code error = last_error();
        if (error == std::errc::no_such_file_or_directory) return fail(ReadStatus::missing, error);
        if (error == std::errc::permission_denied || error == std::errc::operation_not_permitted)
            return fail(ReadStatus::not_permitted, error);
        return fail(ReadStatus::unreadable, error);
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        const std::error_code error = last_error();
        ::close(fd);
        return fail(ReadStatus::unreadable, error);
    }
    if (!S_ISREG(info.st_mode)) {
        const std::error_code error = S_ISDIR(info.st_mode)
                                          ? std::make_error_code(std::errc::is_a_directory)
                                          : std::make_error_code(std::errc::invalid_argument);
        ::close(fd);
        return fail(ReadStatus::not_a_file, error);
    }
    const auto size = static_cast<std::uintmax_t>(info.st_size);
    if (!count && size > limit) {
        ::close(fd);
        return fail(ReadStatus::too_large, std::make_error_code(std::errc::file_too_large));
    }
    const std::size_t wanted = count ? *count : static_cast<std::size_t>(size);
    result.bytes.resize(wanted);
    std::size_t got = 0;
    while (got < wanted) {
        const ssize_t n = ::read(fd, result.bytes.data() + got, wanted - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::error_code error = last_error();
            ::close(fd);
            return fail(ReadStatus::unreadable, error);
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    if (got < wanted) {
        if (!count) {
            result.bytes.resize(got);  // shrank while being read
            return result;
        }
        return fail(ReadStatus::too_short, {});
    }
    return result;
}

std::string size_text(std::size_t bytes) {
    if (bytes >= (std::size_t{1} << 20) && bytes % (std::size_t{1} << 20) == 0)
        return std::to_string(bytes >> 20) + " MiB";
    if (bytes >= (std::size_t{1} << 10) && bytes % (std::size_t{1} << 10) == 0)
        return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

WriteResult write_file_atomically(const fs::path& target, std::span<const uint8_t> bytes,
                                  Replace replace) {
    WriteResult result{folder_of(target), {}};
    // A path with a NUL in it would be cut short at the NUL by the system
    // and name another file.
    if (target.filename().empty() || target.native().find('\0') != std::string::npos) {
        result.error = std::make_error_code(std::errc::invalid_argument);
        return result;
    }
    fs::path temporary;
    int fd = -1;
    for (int attempt = 0; attempt < 8 && fd < 0; ++attempt) {
        temporary = temporary_beside(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        result.error = last_error();
        return result;
    }
    std::error_code error =
        replace == Replace::existing ? keep_permissions(fd, target) : std::error_code{};
    if (!error) error = write_all(fd, bytes);
    if (!error && ::fsync(fd) != 0) error = last_error();
    if (::close(fd) != 0 && !error) error = last_error();
    if (!error) {
        if (replace == Replace::existing) {
            if (::rename(temporary.c_str(), target.c_str()) != 0) error = last_error();
        } else {
            error = place_new(temporary, target);
        }
    }
    // After a hard link or a failure the temporary name is still there.
    ::unlink(temporary.c_str());
    if (!error) flush_folder(target.parent_path());
    result.error = error;
    return result;
}

WriteResult rename_durably(const fs::path& from, const fs::path& to) {
    WriteResult result{folder_of(to), {}};
    if (::rename(from.c_str(), to.c_str()) != 0) {
        result.error = last_error();
        return result;
    }
    flush_folder(to.parent_path());
    return result;
}

WriteResult rename_without_replacing(const fs::path& from, const fs::path& to) {
    WriteResult result{folder_of(to), {}};
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0) {
        const int rename_error = errno;
        if (rename_error == EEXIST) {
            result.error = std::make_error_code(std::errc::file_exists);
            return result;
        }
        if (rename_error != EINVAL && rename_error != ENOSYS && rename_error != ENOTSUP) {
            result.error = {rename_error, std::generic_category()};
            return result;
        }
        // A file system that cannot rename without replacing: a hard link,
        // which never replaces, or a check just before a plain rename.
        result.error = place_new(from, to);
        if (result.error) return result;
        // After a hard link both names are the file; the old one goes.
        std::error_code not_same;
        if (fs::equivalent(from, to, not_same)) ::unlink(from.c_str());
    }
    flush_folder(to.parent_path());
    return result;
}

FileRead read_file_head(const fs::path& file, std::size_t count) {
    return read_file(file, count, count);
}

FileRead read_whole_file(const fs::path& file, std::size_t limit) {
    return read_file(file, std::nullopt, limit);
}

FileRead read_standard_input(std::size_t limit) {
    FileRead result;
    uint8_t buffer[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(STDIN_FILENO, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            result = {ReadStatus::unreadable, last_error(), {}};
            return result;
        }
        if (n == 0) return result;
        // Read in pieces and stopped one piece past the limit, so that an
        // endless input (/dev/zero) is refused with little memory.
        result.bytes.insert(result.bytes.end(), buffer, buffer + n);
        if (result.bytes.size() > limit) {
            result = {ReadStatus::too_large, std::make_error_code(std::errc::file_too_large), {}};
            return result;
        }
    }
}

std::string read_failure_reason(const FileRead& read, std::size_t limit) {
    switch (read.status) {
        case ReadStatus::read:
            return {};
        case ReadStatus::too_short:
            return "is shorter than " + size_text(limit);
        case ReadStatus::not_a_file:
            return read.error == std::errc::is_a_directory ? "is a folder"
                                                           : "is not a regular file";
        case ReadStatus::too_large:
            return "is larger than " + size_text(limit);
        case ReadStatus::missing:
        case ReadStatus::not_permitted:
        case ReadStatus::unreadable:
            break;
    }
    return "cannot be read: " + read.error.message();
}

std::optional<std::vector<uint8_t>> read_file_start(const fs::path& file, std::size_t count) {
    FileRead head = read_file_head(file, count);
    if (!head.ok()) return std::nullopt;
    return std::move(head.bytes);
}

bool is_temporary_name(std::string_view name) {
    return temporary_writer(name).has_value();
}

std::vector<std::string> remove_abandoned_temporaries(const fs::path& folder) {
    std::vector<std::string> removed;
    std::error_code error;
    fs::directory_iterator it(folder, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        const std::optional<pid_t> writer = temporary_writer(name);
        std::error_code kind_error;
        if (!writer || entry.is_directory(kind_error)) continue;
        // A writer that is still running (another Helivex in the same folder,
        // or this one) is left alone; only a process that is gone is sure
        // never to finish its rename.
        if (::kill(*writer, 0) == 0 || errno != ESRCH) continue;
        std::error_code remove_error;
        if (fs::remove(entry.path(), remove_error)) removed.push_back(name);
    }
    std::sort(removed.begin(), removed.end());
    return removed;
}

}  // namespace hx::storage
