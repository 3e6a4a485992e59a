// The working directory: where it is, and what start-up puts in it.

#include "storage/workdir.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <string>
#include <vector>

#include "file_faults.h"

namespace hx::storage {
namespace {

namespace fs = std::filesystem;
using test::bytes_of;
using test::names_in;
using test::write_bytes;

std::vector<uint8_t> text_bytes(const std::string& text) {
    return {text.begin(), text.end()};
}

TEST(Workdir, OptionThenEnvironmentThenDataFolder) {
    EXPECT_EQ(resolve_workdir(std::string("/w"), std::string("/e"), "/home/u"), fs::path("/w"));
    EXPECT_EQ(resolve_workdir(std::nullopt, std::string("/e"), "/home/u"), fs::path("/e"));
    EXPECT_EQ(resolve_workdir(std::nullopt, std::nullopt, "/home/u"),
              fs::path("/home/u/.local/share/helivex"));
    EXPECT_EQ(resolve_workdir(std::string(""), std::string(""), "/h"),
              fs::path("/h/.local/share/helivex"));
}

TEST(Workdir, SeedingCopiesWhatIsMissingAndKeepsTheUsersFiles) {
    const test::ScratchFolder root;
    fs::create_directories(root / "shipped");
    write_bytes(root / "shipped" / "read.wri", text_bytes("shipped help"));
    write_bytes(root / "shipped" / "webas.html", text_bytes("shipped links"));
    fs::create_directories(root / "shipped" / "a-folder");
    const fs::path work = root / "work/deeper";

    const PreparedWorkdir first = prepare_workdir(work, root / "shipped");
    EXPECT_FALSE(first.create_error);
    EXPECT_EQ(first.copied, (std::vector<std::string>{"read.wri", "webas.html"}));
    EXPECT_TRUE(first.failed.empty());
    EXPECT_EQ(bytes_of(work / "webas.html"), text_bytes("shipped links"));

    write_bytes(work / "read.wri", text_bytes("the user's own"));
    fs::remove(work / "webas.html");
    const PreparedWorkdir second = prepare_workdir(work, root / "shipped");
    EXPECT_EQ(second.copied, std::vector<std::string>{"webas.html"});
    EXPECT_EQ(bytes_of(work / "read.wri"), text_bytes("the user's own"));
    EXPECT_EQ(names_in(work), (std::vector<std::string>{"read.wri", "webas.html"}));
}

// A disk that fills up during the copies: the document that did not fit
// leaves nothing behind, not a truncated file, and the next start copies it.
TEST(Workdir, CopyThatFailsLeavesNoFileAndTheNextStartCopiesIt) {
    const test::ScratchFolder root;
    fs::create_directories(root / "shipped");
    const std::vector<uint8_t> manual(5000, 'm');
    write_bytes(root / "shipped" / "manual50.pdf", manual);
    write_bytes(root / "shipped" / "read.wri", text_bytes("help"));
    const fs::path work = root / "work";
    {
        const test::FileSizeLimit full(1000);
        const PreparedWorkdir prepared = prepare_workdir(work, root / "shipped");
        EXPECT_EQ(prepared.copied, std::vector<std::string>{"read.wri"});
        ASSERT_EQ(prepared.failed.size(), 1u);
        EXPECT_EQ(prepared.failed[0].name, "manual50.pdf");
        EXPECT_EQ(prepared.failed[0].error, std::errc::file_too_large);
        EXPECT_EQ(prepared.failed[0].folder, work);
    }
    EXPECT_EQ(names_in(work), std::vector<std::string>{"read.wri"});

    const PreparedWorkdir next = prepare_workdir(work, root / "shipped");
    EXPECT_EQ(next.copied, std::vector<std::string>{"manual50.pdf"});
    EXPECT_TRUE(next.failed.empty());
    EXPECT_EQ(bytes_of(work / "manual50.pdf"), manual);
}

TEST(Workdir, StartRemovesTheTemporariesOfKilledSaves) {
    const test::ScratchFolder root;
    const pid_t gone = ::fork();
    ASSERT_GE(gone, 0);
    if (gone == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const std::string left = ".lastpart.hvx.tmp" + std::to_string(gone) + "-0-42";
    write_bytes(root / left, text_bytes("half a design"));
    write_bytes(root / "lastpart.hvx", text_bytes("whole"));

    const PreparedWorkdir prepared = prepare_workdir(root.path(), root / "no-shipped-folder");
    EXPECT_EQ(prepared.removed, std::vector<std::string>{left});
    EXPECT_EQ(names_in(root.path()), std::vector<std::string>{"lastpart.hvx"});
}

TEST(Workdir, FolderThatCannotBeMadeIsReported) {
    const test::ScratchFolder root;
    write_bytes(root / "a-file", text_bytes("x"));
    const PreparedWorkdir prepared = prepare_workdir(root / "a-file" / "work", root.path());
    EXPECT_EQ(prepared.create_error, std::errc::not_a_directory);
    EXPECT_TRUE(prepared.copied.empty());
}

}  // namespace
}  // namespace hx::storage
