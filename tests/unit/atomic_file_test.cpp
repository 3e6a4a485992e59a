// The atomic writer and the reader under the faults a user meets: a missing
// or read-only folder, a full disk, a folder in the file's place, a save
// killed half-way, a file that may not be read.

#include "storage/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "file_faults.h"

namespace hx::storage {
namespace {

namespace fs = std::filesystem;
using test::bytes_of;
using test::names_in;
using test::write_bytes;

const std::vector<uint8_t> old_bytes = {'o', 'l', 'd'};
const std::vector<uint8_t> new_bytes(926, 'n');

mode_t mode_of(const fs::path& file) {
    struct stat info {};
    EXPECT_EQ(::stat(file.c_str(), &info), 0);
    return info.st_mode & 07777;
}

TEST(AtomicFile, ReplacedFileKeepsItsPermissionBits) {
    const test::ScratchFolder dir;
    for (const mode_t mode : {0600, 0640, 0644, 0400, 0750}) {
        SCOPED_TRACE("mode " + std::to_string(mode));
        const fs::path file = dir / "design.hvx";
        write_bytes(file, old_bytes);
        ASSERT_EQ(::chmod(file.c_str(), mode), 0);
        ASSERT_TRUE(write_file_atomically(file, new_bytes).ok());
        EXPECT_EQ(mode_of(file), mode);
        EXPECT_EQ(bytes_of(file), new_bytes);
    }
    // A new file gets what the user's umask leaves of read and write for all.
    const mode_t umask_now = ::umask(022);
    ::umask(umask_now);
    ASSERT_TRUE(write_file_atomically(dir / "new.hvx", new_bytes).ok());
    EXPECT_EQ(mode_of(dir / "new.hvx"), 0666 & ~umask_now);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"design.hvx", "new.hvx"}));
}

TEST(AtomicFile, FailedWriteLeavesTheTargetWholeAndNoTemporary) {
    struct Case {
        std::string name;
        std::string target;  // in the scratch folder
        std::function<void(const fs::path& dir)> arrange;
        std::optional<rlim_t> size_limit;
        std::errc error;
        std::string reason;
    };
    const auto old_file = [](const fs::path& dir) { write_bytes(dir / "design.hvx", old_bytes); };
    const Case cases[] = {
        {"folder missing",
         "no-such-folder/design.hvx",
         [](const fs::path&) {},
         {},
         std::errc::no_such_file_or_directory,
         "No such file or directory"},
        {"a folder in the file's place",
         "design.hvx",
         [](const fs::path& dir) { fs::create_directories(dir / "design.hvx" / "inside"); },
         {},
         std::errc::is_a_directory,
         "Is a directory"},
        {"full disk", "design.hvx", old_file, 100, std::errc::file_too_large, "File too large"},
        {"full disk before the first byte", "design.hvx", old_file, 0, std::errc::file_too_large,
         "File too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const test::ScratchFolder dir;
        c.arrange(dir.path());
        const fs::path target = dir / c.target;
        const std::vector<std::string> before = names_in(dir.path());
        const bool had_file = fs::is_regular_file(target);
        WriteResult written;
        {
            std::optional<test::FileSizeLimit> full;
            if (c.size_limit) full.emplace(*c.size_limit);
            written = write_file_atomically(target, new_bytes);
        }
        EXPECT_FALSE(written.ok());
        EXPECT_EQ(written.error, c.error);
        EXPECT_EQ(written.error.message(), c.reason);
        EXPECT_EQ(written.folder, target.parent_path());
        EXPECT_EQ(names_in(dir.path()), before);  // no temporary left behind
        if (had_file) {
            EXPECT_EQ(bytes_of(target), old_bytes);
        }
    }
}

TEST(AtomicFile, ReadOnlyFolderRefusesTheWrite) {
    const test::ScratchFolder dir;
    write_bytes(dir / "design.hvx", old_bytes);
    ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
    const test::PermissionBitsCount bits;
    if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
    const WriteResult written = write_file_atomically(dir / "design.hvx", new_bytes);
    EXPECT_EQ(written.error, std::errc::permission_denied);
    EXPECT_EQ(written.folder, dir.path());
    EXPECT_EQ(bytes_of(dir / "design.hvx"), old_bytes);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"design.hvx"});
}

TEST(AtomicFile, NeverReplaceLeavesAnExistingFile) {
    const test::ScratchFolder dir;
    write_bytes(dir / "read.wri", old_bytes);
    const WriteResult kept = write_file_atomically(dir / "read.wri", new_bytes, Replace::never);
    EXPECT_EQ(kept.error, std::errc::file_exists);
    EXPECT_EQ(bytes_of(dir / "read.wri"), old_bytes);
    ASSERT_TRUE(write_file_atomically(dir / "webas.html", new_bytes, Replace::never).ok());
    EXPECT_EQ(bytes_of(dir / "webas.html"), new_bytes);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"read.wri", "webas.html"}));
}

// A save killed in the middle of its write: the child process is stopped by
// the kernel (SIGXFSZ) after 100 of its bytes, before it can clean up.
TEST(AtomicFile, KilledSaveLeavesTheTargetAndItsTemporaryGoesAtTheNextStart) {
    const test::ScratchFolder dir;
    write_bytes(dir / "lastpart.hvx", old_bytes);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        const rlimit no_core{0, 0};
        ::setrlimit(RLIMIT_CORE, &no_core);
        const rlimit small{100, 100};
        ::setrlimit(RLIMIT_FSIZE, &small);
        static_cast<void>(write_file_atomically(dir / "lastpart.hvx", new_bytes));
        ::_exit(0);  // not reached
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);

    EXPECT_EQ(bytes_of(dir / "lastpart.hvx"), old_bytes);
    const std::vector<std::string> left = names_in(dir.path());
    ASSERT_EQ(left.size(), 2u);
    const std::string temporary = left[0];
    EXPECT_EQ(temporary.rfind(".lastpart.hvx.tmp" + std::to_string(child) + "-", 0), 0u)
        << temporary;
    EXPECT_EQ(fs::file_size(dir / temporary), 100u);

    EXPECT_EQ(remove_abandoned_temporaries(dir.path()), std::vector<std::string>{temporary});
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"lastpart.hvx"});
}

TEST(AtomicFile, OnlyTemporariesOfWritersThatAreGoneAreRemoved) {
    // A process that has ended: its number is free until the system reuses it.
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string dead = std::to_string(gone);
    const std::string own = std::to_string(::getpid());

    struct Case {
        std::string name;
        bool temporary, removed;
    };
    const Case cases[] = {
        {".lastpart.hvx.tmp" + dead + "-0-123456", true, true},
        {".manual50.pdf.tmp" + dead + "-7-1", true, true},
        {".a.tmp.tmp" + dead + "-1-2", true, true},
        {".lastpart.hvx.tmp1-0-5", true, false},  // process 1 always runs
        {".lastpart.hvx.tmp" + own + "-0-5", true, false},
        {"lastpart.hvx", false, false},
        {"lastpart.hvx.bad", false, false},
        {".lastpart.hvx.tmp", false, false},
        {".lastpart.hvx.tmp" + dead + "-0", false, false},
        {".lastpart.hvx.tmp" + dead + "-0-5x", false, false},
        {"lastpart.hvx.tmp" + dead + "-0-5", false, false},  // no leading point
        {".tmp" + dead + "-0-5", false, false},
    };
    const test::ScratchFolder dir;
    std::vector<std::string> expected_removed;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(is_temporary_name(c.name), c.temporary);
        write_bytes(dir / c.name, old_bytes);
        if (c.removed) expected_removed.push_back(c.name);
    }
    fs::create_directory(dir / (".x.hvx.tmp" + dead + "-0-9"));  // a folder is never removed
    std::sort(expected_removed.begin(), expected_removed.end());
    EXPECT_EQ(remove_abandoned_temporaries(dir.path()), expected_removed);
    for (const Case& c : cases) EXPECT_EQ(fs::exists(dir / c.name), !c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / (".x.hvx.tmp" + dead + "-0-9")));
}

TEST(AtomicFile, ReadSaysWhyItFailed) {
    const test::ScratchFolder dir;
    write_bytes(dir / "whole", new_bytes);
    write_bytes(dir / "short", std::vector<uint8_t>(925, 'n'));
    write_bytes(dir / "forbidden", new_bytes);
    ASSERT_EQ(::chmod((dir / "forbidden").c_str(), 0), 0);
    fs::create_directory(dir / "folder");

    struct Case {
        std::string name;
        ReadStatus status;
        std::string reason;
    };
    const Case cases[] = {
        {"whole", ReadStatus::read, ""},
        {"short", ReadStatus::too_short, ""},
        {"missing", ReadStatus::missing, "No such file or directory"},
        {"folder", ReadStatus::not_a_file, "Is a directory"},
        {"forbidden", ReadStatus::not_permitted, "Permission denied"},
    };
    const test::PermissionBitsCount bits;
    if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const FileRead head = read_file_head(dir / c.name, 926);
        EXPECT_EQ(head.status, c.status);
        EXPECT_EQ(head.error ? head.error.message() : "", c.reason);
        EXPECT_EQ(head.bytes.size(), c.status == ReadStatus::read ? 926u : 0u);
        EXPECT_EQ(read_file_start(dir / c.name, 926).has_value(), c.status == ReadStatus::read);
    }
    EXPECT_EQ(read_whole_file(dir / "short").bytes.size(), 925u);
}

// A whole-file read takes a regular file up to its limit and refuses
// anything else at once: a device that never ends, a FIFO without a writer
// (which would wait), a folder, a file one byte over.
TEST(AtomicFile, WholeReadTakesOnlyRegularFilesUpToTheLimit) {
    const test::ScratchFolder dir;
    constexpr std::size_t limit = 1000;
    write_bytes(dir / "at_limit", std::vector<uint8_t>(limit, 'a'));
    write_bytes(dir / "over_limit", std::vector<uint8_t>(limit + 1, 'a'));
    write_bytes(dir / "empty", {});
    ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
    fs::create_directory(dir / "folder");
    fs::create_symlink(dir / "at_limit", dir / "link");

    struct Case {
        fs::path file;
        ReadStatus status;
        std::size_t size;
        std::string reason;
    };
    const Case cases[] = {
        {dir / "at_limit", ReadStatus::read, limit, ""},
        {dir / "link", ReadStatus::read, limit, ""},
        {dir / "empty", ReadStatus::read, 0, ""},
        {dir / "over_limit", ReadStatus::too_large, 0, "is larger than 1000 bytes"},
        {dir / "fifo", ReadStatus::not_a_file, 0, "is not a regular file"},
        {dir / "folder", ReadStatus::not_a_file, 0, "is a folder"},
        {"/dev/zero", ReadStatus::not_a_file, 0, "is not a regular file"},
        {"/dev/urandom", ReadStatus::not_a_file, 0, "is not a regular file"},
        {dir / "missing", ReadStatus::missing, 0, "cannot be read: No such file or directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        const FileRead read = read_whole_file(c.file, limit);
        EXPECT_EQ(read.status, c.status);
        EXPECT_EQ(read.bytes.size(), c.size);
        EXPECT_EQ(read_failure_reason(read, limit), c.reason);
    }
    EXPECT_EQ(read_failure_reason(read_whole_file(dir / "over_limit", 1), case_file_limit),
              "is larger than 1 MiB");
    EXPECT_EQ(read_failure_reason(read_whole_file(dir / "over_limit", 1), template_file_limit),
              "is larger than 16 MiB");
}

TEST(AtomicFile, RenameWithoutReplacingLeavesATakenNameAlone) {
    const test::ScratchFolder dir;
    write_bytes(dir / "from", new_bytes);
    write_bytes(dir / "taken", old_bytes);
    const WriteResult refused = rename_without_replacing(dir / "from", dir / "taken");
    EXPECT_EQ(refused.error, std::errc::file_exists);
    EXPECT_EQ(bytes_of(dir / "taken"), old_bytes);
    EXPECT_EQ(bytes_of(dir / "from"), new_bytes);

    ASSERT_TRUE(rename_without_replacing(dir / "from", dir / "free").ok());
    EXPECT_EQ(bytes_of(dir / "free"), new_bytes);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"free", "taken"}));
}

// A NUL in a path ends it for the system: "dir\0x/a.hvx" would be written as
// "dir". Such a write is refused and writes nothing.
TEST(AtomicFile, APathWithANulIsRefused) {
    const test::ScratchFolder dir;
    fs::create_directory(dir / "zz");
    const fs::path target = dir.path().string() + "/zz" + std::string(1, '\0') + "b/a.hvx";
    const WriteResult written = write_file_atomically(target, new_bytes);
    EXPECT_EQ(written.error, std::errc::invalid_argument);
    EXPECT_EQ(names_in(dir.path()), (std::vector<std::string>{"zz"}));
    EXPECT_TRUE(names_in(dir / "zz").empty());
}

}  // namespace
}  // namespace hx::storage
