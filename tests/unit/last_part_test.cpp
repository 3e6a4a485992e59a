// The last-part file through whole runs of the program, headless: what the
// user is told when it cannot be read or written, and that the design on
// screen survives that.

#include "control/last_part.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "control/entryw.h"
#include "control/menu.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "storage/part_record.h"

namespace hx::control {
namespace {

namespace fs = std::filesystem;
using model::MenuPicture;
using test::bytes_of;
using test::write_bytes;

const std::string missing_message = "User Data file missing or damaged!  Loading Default Data";
const std::string kept_sentence = "\nThe old file was kept as lastpart.hvx.bad.";

class LastPartTest : public ::testing::Test {
  protected:
    std::unique_ptr<Session> start(test::FakePlatform& desktop) {
        auto s = std::make_unique<Session>(desktop, dir.path());
        start_up(*s, *s, s->platform);
        splash_tick(*s, true);
        return s;
    }
    void write_design(double wire_dia, const std::string& stored_name = "lastpart.hvx") {
        core::Design d;
        storage::Settings settings;
        d.wire_dia = wire_dia;
        d.part_file_name = stored_name;
        const storage::PartRecord r = storage::encode_part(d, settings);
        write_bytes(file(), {r.bytes.begin(), r.bytes.end()});
    }
    fs::path file() const { return storage::last_part_path(dir.path()); }
    core::Design saved_design() const {
        core::Design d;
        storage::Settings settings;
        EXPECT_TRUE(storage::read_part_record(d, settings, file()).ok());
        return d;
    }
    // A design typed, summarised, the screen left and chosen again: what the
    // wire diameter field then shows.
    std::string type_summarise_and_return(Session& s, const std::string& wire) {
        choose_picture(s, MenuPicture::compression);
        s.entryw.d_.text = wire;
        calc_summary(s);
        leave_screen(s);
        choose_picture(s, MenuPicture::compression);
        return s.entryw.d_.text;
    }

    test::ScratchFolder dir;
    test::FakePlatform platform;
};

// Three writes fail in a run (start-up, the summary, Exit) and more besides:
// the user is told once, and the design typed stays on screen.
TEST_F(LastPartTest, ReadOnlyFolderGivesOneMessagePerRun) {
    for (const bool with_file : {false, true}) {
        SCOPED_TRACE(with_file ? "a last-part file" : "no last-part file");
        fs::remove(file());
        if (with_file) write_design(0.05);
        const std::vector<uint8_t> before = with_file ? bytes_of(file()) : std::vector<uint8_t>{};
        ASSERT_EQ(::chmod(dir.path().c_str(), 0555), 0);
        test::FakePlatform desktop;
        {
            const test::PermissionBitsCount bits;
            if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
            auto s = start(desktop);
            EXPECT_EQ(s->design.wire_dia, with_file ? static_cast<double>(0.05f) : 0.072);
            EXPECT_EQ(type_summarise_and_return(*s, ".085"), ".085");
            EXPECT_NE(s->entryw.P.doc.text().find("Wire Diameter 0.085"), std::string::npos);
            menu_exit(*s);
            EXPECT_TRUE(s->program_ended);
        }
        ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
        const std::string failed =
            "The design could not be saved in " + dir.path().string() + ": Permission denied.";
        EXPECT_EQ(desktop.messages,
                  std::vector<std::string>{with_file ? failed : missing_message + "\n" + failed});
        EXPECT_EQ(test::names_in(dir.path()), with_file ? std::vector<std::string>{"lastpart.hvx"}
                                                        : std::vector<std::string>{});
        if (with_file) {
            EXPECT_EQ(bytes_of(file()), before);
        }
    }
}

// The disk fills up during a run and is freed again: one message, the
// design on screen is not replaced by the older file, and the next save that
// fits writes it.
TEST_F(LastPartTest, FullDiskDuringARunKeepsTheDesignOnScreen) {
    write_design(0.05);
    const std::vector<uint8_t> before = bytes_of(file());
    auto s = start(platform);
    {
        const test::FileSizeLimit full(100);
        EXPECT_EQ(type_summarise_and_return(*s, ".085"), ".085");
        s->entryw.d_.text = ".09";
        calc_summary(*s);
    }
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"The design could not be saved in " + dir.path().string() +
                                       ": File too large."});
    EXPECT_EQ(bytes_of(file()), before);
    EXPECT_EQ(test::names_in(dir.path()), std::vector<std::string>{"lastpart.hvx"});

    calc_summary(*s);
    EXPECT_EQ(saved_design().wire_dia, static_cast<double>(0.09f));
    menu_exit(*s);
    EXPECT_EQ(platform.messages.size(), 1u);

    test::FakePlatform again;
    auto restarted = start(again);
    choose_picture(*restarted, MenuPicture::compression);
    EXPECT_TRUE(again.messages.empty());
    EXPECT_EQ(restarted->entryw.d_.text, ".09");
}

// A last-part file that names another file inside it: every save still goes
// to lastpart.hvx, the other file is never touched or created, and its
// absence is no reason for "missing or damaged".
TEST_F(LastPartTest, StoredNameNeverRedirectsASave) {
    for (const bool mine_exists : {false, true}) {
        SCOPED_TRACE(mine_exists ? "mine.hvx exists" : "no mine.hvx");
        fs::remove(dir / "mine.hvx");
        const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
        if (mine_exists) write_bytes(dir / "mine.hvx", mine);
        write_design(0.05, "mine.hvx");
        test::FakePlatform desktop;
        auto s = start(desktop);
        choose_picture(*s, MenuPicture::compression);
        EXPECT_EQ(s->entryw.d_.text, ".05");
        EXPECT_EQ(type_summarise_and_return(*s, ".09"), ".09");
        menu_exit(*s);

        EXPECT_TRUE(desktop.messages.empty());
        const core::Design saved = saved_design();
        EXPECT_EQ(saved.wire_dia, static_cast<double>(0.09f));
        EXPECT_EQ(saved.part_file_name, "mine.hvx");
        EXPECT_EQ(fs::exists(dir / "mine.hvx"), mine_exists);
        if (mine_exists) {
            EXPECT_EQ(bytes_of(dir / "mine.hvx"), mine);
        }
        EXPECT_FALSE(fs::exists(dir / "lastpart.hvx.bad"));
    }
}

TEST_F(LastPartTest, UnusableFileIsKeptAndTheMessageSaysWhy) {
    struct Case {
        std::string name;
        std::function<void()> make;
        std::string message;
    };
    const Case cases[] = {
        {"one byte short",
         [&] {
             write_design(0.05);
             fs::resize_file(file(), storage::part_record_size - 1);
         },
         missing_message + kept_sentence},
        {"may not be read",
         [&] {
             write_design(0.05);
             ::chmod(file().c_str(), 0);
         },
         "User Data file cannot be read (Permission denied)!  Loading Default Data" +
             kept_sentence},
        {"a folder in its place", [&] { fs::create_directories(file() / "inside"); },
         "User Data file cannot be read (Is a directory)!  Loading Default Data" + kept_sentence},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file());
        fs::remove_all(dir / "lastpart.hvx.bad");
        c.make();
        test::FakePlatform desktop;
        const test::PermissionBitsCount bits;
        if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
        auto s = start(desktop);
        EXPECT_EQ(desktop.messages, std::vector<std::string>{c.message});
        EXPECT_EQ(s->design.wire_dia, 0.072);
        EXPECT_EQ(type_summarise_and_return(*s, ".085"), ".085");
        EXPECT_EQ(desktop.messages.size(), 1u);
        EXPECT_TRUE(fs::exists(dir / "lastpart.hvx.bad"));
        EXPECT_EQ(saved_design().wire_dia, static_cast<double>(0.085f));
    }
}

// Three starts in a row that each find a damaged last-part file keep three
// backups: a backup is never replaced, and the message names the one made.
TEST_F(LastPartTest, DamagedStartsKeepEveryBackup) {
    const std::vector<std::string> kept = {"lastpart.hvx.bad", "lastpart.hvx.bad.1",
                                           "lastpart.hvx.bad.2"};
    std::vector<std::vector<uint8_t>> damaged;
    for (std::size_t run = 0; run < kept.size(); ++run) {
        SCOPED_TRACE(kept[run]);
        damaged.push_back(std::vector<uint8_t>(100 + run, static_cast<uint8_t>('a' + run)));
        write_bytes(file(), damaged.back());
        test::FakePlatform desktop;
        auto s = start(desktop);
        EXPECT_EQ(desktop.messages,
                  std::vector<std::string>{missing_message + "\nThe old file was kept as " +
                                           kept[run] + "."});
        EXPECT_EQ(s->design.wire_dia, 0.072);
    }
    for (std::size_t run = 0; run < kept.size(); ++run)
        EXPECT_EQ(bytes_of(dir / kept[run]), damaged[run]) << kept[run];
    // A gap in the names is filled first; the later backups stay as they are.
    fs::remove(dir / "lastpart.hvx.bad.1");
    write_bytes(file(), {'x'});
    test::FakePlatform desktop;
    start(desktop);
    EXPECT_EQ(desktop.messages, std::vector<std::string>{missing_message + "\nThe old file was "
                                                                           "kept as "
                                                                           "lastpart.hvx.bad.1."});
    EXPECT_EQ(bytes_of(dir / "lastpart.hvx.bad.1"), std::vector<uint8_t>{'x'});
    EXPECT_EQ(bytes_of(dir / "lastpart.hvx.bad.2"), damaged[2]);
}

// The Drawing Information boxes show what was typed, so typing on lands
// right after it, not after the record's padding.
TEST_F(LastPartTest, DrawingTextsComeBackAsTyped) {
    core::Design d;
    storage::Settings settings;
    d.part_no_w = "SP-1234";
    d.rev_w = "B";
    d.company_w = "  Acme Springs";
    ASSERT_TRUE(storage::write_part_record(d, settings, file()).ok());
    auto s = start(platform);
    choose_picture(*s, MenuPicture::compression);
    EXPECT_EQ(s->entryw.part_no.text, "SP-1234");
    EXPECT_EQ(s->entryw.rev2.text, "B");
    EXPECT_EQ(s->entryw.dwg_name.text, "  Acme Springs");
    s->entryw.part_no.text += "-A";
    leave_screen(*s);
    EXPECT_EQ(saved_design().part_no_w, "SP-1234-A");
}

TEST(LastPartMessages, SaveFailureNamesTheFolderAndTheReason) {
    const storage::WriteResult failed{"/home/u/.local/share/helivex",
                                      std::make_error_code(std::errc::no_space_on_device)};
    EXPECT_EQ(save_failure_message(failed),
              "The design could not be saved in /home/u/.local/share/helivex: No space left on "
              "device.");
}

}  // namespace
}  // namespace hx::control
