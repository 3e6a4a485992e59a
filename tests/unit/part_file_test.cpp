#include "storage/part_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_faults.h"
#include "storage/part_record.h"

namespace hx::storage {
namespace {

namespace fs = std::filesystem;
using core::Design;
using test::bytes_of;
using test::names_in;
using test::write_bytes;

std::vector<uint8_t> record_bytes(const Design& d, const Settings& s) {
    const PartRecord r = encode_part(d, s);
    return {r.bytes.begin(), r.bytes.end()};
}

std::vector<uint8_t> default_bytes() {
    Design d;
    Settings s;
    set_default_part(d, s);
    return record_bytes(d, s);
}

// The default bytes with one field changed.
std::vector<uint8_t> default_bytes_with(const RecordField& f, float value) {
    std::vector<uint8_t> bytes = default_bytes();
    PartRecord r;
    std::copy(bytes.begin(), bytes.end(), r.bytes.begin());
    r.set_real(f, value);
    return {r.bytes.begin(), r.bytes.end()};
}

class PartFileTest : public ::testing::Test {
  protected:
    test::ScratchFolder dir;
    Design design;
    Settings settings;
};

TEST_F(PartFileTest, UnusableLastPartIsKeptAsBadBeforeTheDefaultsReplaceIt) {
    struct Case {
        std::string name;
        std::function<void(const fs::path& file)> make;  // nothing made: no file at all
        PartReadStatus status;
        std::string reason;  // of the read error
        bool kept_as_bad;
    };
    std::vector<uint8_t> short_file = default_bytes();
    short_file.pop_back();
    std::vector<uint8_t> no_font = default_bytes();
    no_font[342] = no_font[343] = 0;
    const auto file_of = [](std::vector<uint8_t> bytes) {
        return [bytes](const fs::path& file) { write_bytes(file, bytes); };
    };
    const Case cases[] = {
        {"no file", [](const fs::path&) {}, PartReadStatus::missing, "No such file or directory",
         false},
        {"empty file", file_of({}), PartReadStatus::damaged, "", true},
        {"one byte short", file_of(short_file), PartReadStatus::damaged, "", true},
        {"zero bytes", file_of(std::vector<uint8_t>(part_record_size, 0)), PartReadStatus::damaged,
         "", true},
        {"wire below 0.001", file_of(default_bytes_with(field("wire_dia"), 0.0009f)),
         PartReadStatus::damaged, "", true},
        {"empty printer font size", file_of(no_font), PartReadStatus::damaged, "", true},
        {"rate not a number", file_of(default_bytes_with(field("rate"), std::nanf(""))),
         PartReadStatus::damaged, "", true},
        {"a folder in its place",
         [](const fs::path& file) { fs::create_directories(file / "inside"); },
         PartReadStatus::unreadable, "Is a directory", true},
    };
    const fs::path file = last_part_path(dir.path());
    const fs::path bad = dir / "lastpart.hvx.bad";
    const fs::path next_bad = dir / "lastpart.hvx.bad.1";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file);
        fs::remove_all(bad);
        fs::remove_all(next_bad);
        // An older kept file is never replaced: the new one takes the next
        // free name. The folder case starts without one.
        const bool folder = c.status == PartReadStatus::unreadable;
        if (!folder) write_bytes(bad, {'o', 'l', 'd', 'e', 'r'});
        c.make(file);
        const std::vector<uint8_t> before = folder ? std::vector<uint8_t>{} : bytes_of(file);
        design = Design{};
        design.wire_dia = 3;
        settings.decimal_places = "5";

        const LastPartLoad load = load_last_part(design, settings, dir.path());
        EXPECT_FALSE(load.used());
        EXPECT_EQ(load.status, c.status);
        EXPECT_EQ(load.read_error ? load.read_error.message() : "", c.reason);
        EXPECT_EQ(load.kept_as_bad, c.kept_as_bad);
        EXPECT_TRUE(load.saved.ok()) << load.saved.error.message();
        EXPECT_EQ(design.wire_dia, 0.072);
        EXPECT_EQ(settings.decimal_places, "3");
        EXPECT_EQ(design.part_file_name, "lastpart.hvx");
        EXPECT_EQ(bytes_of(file), default_bytes());  // a fresh, valid last-part file
        if (folder) {
            EXPECT_TRUE(fs::is_directory(bad / "inside"));
            EXPECT_EQ(load.kept_name, "lastpart.hvx.bad");
        } else {
            EXPECT_EQ(bytes_of(bad), (std::vector<uint8_t>{'o', 'l', 'd', 'e', 'r'}));
            EXPECT_EQ(load.kept_name, c.kept_as_bad ? "lastpart.hvx.bad.1" : "");
            EXPECT_EQ(fs::exists(next_bad), c.kept_as_bad);
            if (c.kept_as_bad) {
                EXPECT_EQ(bytes_of(next_bad), before);
            }
        }
    }
}

// As root the file's bits would not stop the read: the capabilities that
// let root read anything are dropped for this test (see file_faults.h).
TEST_F(PartFileTest, FileThatMayNotBeReadIsReportedAsSuchAndKept) {
    design.wire_dia = 0.25;
    const std::vector<uint8_t> good = record_bytes(design, settings);
    const fs::path file = last_part_path(dir.path());
    write_bytes(file, good);
    ASSERT_EQ(::chmod(file.c_str(), 0), 0);
    LastPartLoad load;
    {
        const test::PermissionBitsCount bits;
        if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
        load = load_last_part(design, settings, dir.path());
    }
    EXPECT_EQ(load.status, PartReadStatus::not_permitted);
    EXPECT_EQ(load.read_error, std::errc::permission_denied);
    EXPECT_TRUE(load.kept_as_bad);
    EXPECT_TRUE(load.saved.ok());
    EXPECT_EQ(design.wire_dia, 0.072);
    EXPECT_EQ(bytes_of(dir / "lastpart.hvx.bad"), good);
    EXPECT_EQ(bytes_of(file), default_bytes());
}

TEST_F(PartFileTest, ReadOnlyFolderLeavesTheOldFileAsItIs) {
    for (const bool with_file : {false, true}) {
        SCOPED_TRACE(with_file ? "damaged file" : "no file");
        const test::ScratchFolder folder;
        const fs::path file = last_part_path(folder.path());
        std::vector<uint8_t> damaged = default_bytes();
        damaged.pop_back();
        if (with_file) write_bytes(file, damaged);
        ASSERT_EQ(::chmod(folder.path().c_str(), 0555), 0);
        LastPartLoad load;
        {
            const test::PermissionBitsCount bits;
            if (!bits.counts()) GTEST_SKIP() << "root could not drop its file capabilities";
            load = load_last_part(design, settings, folder.path());
        }
        EXPECT_EQ(load.status, with_file ? PartReadStatus::damaged : PartReadStatus::missing);
        EXPECT_FALSE(load.kept_as_bad);
        EXPECT_EQ(load.saved.error, std::errc::permission_denied);
        EXPECT_EQ(load.saved.folder, folder.path());
        EXPECT_EQ(design.wire_dia, 0.072);  // the defaults are in use all the same
        EXPECT_EQ(names_in(folder.path()), with_file ? std::vector<std::string>{"lastpart.hvx"}
                                                     : std::vector<std::string>{});
        if (with_file) {
            EXPECT_EQ(bytes_of(file), damaged);
        }
    }
}

TEST_F(PartFileTest, LastPartSurvivesARestart) {
    design.wire_dia = 0.0625;
    design.units = 1;
    settings.decimal_places = "4";
    settings.printer_font_size = "  ";
    settings.screen_color_index = 1;
    settings.text_color_index = 15;
    ASSERT_TRUE(write_part_record(design, settings, last_part_path(dir.path())).ok());

    Design restarted;
    Settings restarted_settings;
    const LastPartLoad load = load_last_part(restarted, restarted_settings, dir.path());
    EXPECT_TRUE(load.used());
    EXPECT_EQ(restarted.wire_dia, 0.0625);
    EXPECT_EQ(restarted.units, 1);
    EXPECT_EQ(restarted_settings.decimal_places, " 4");
    EXPECT_EQ(restarted_settings.printer_font_size, "12");  // blank font size repaired, not damage
    EXPECT_EQ(restarted_settings.screen_color_index, 1);
    EXPECT_EQ(restarted_settings.text_color_index, 15);
    EXPECT_EQ(restarted_settings.control_color_index, 7);
    EXPECT_EQ(names_in(dir.path()), std::vector<std::string>{"lastpart.hvx"});
}

// The name inside a record is data: it never decides which file is read or
// written, whatever it names and whether that file exists.
TEST_F(PartFileTest, StoredNameIsDataOnly) {
    struct Case {
        std::string stored;
        bool file_exists;
    };
    // Each case's folder lies inside a folder of this test alone, and the
    // absolute name points there too, so "../x.hvx" and the absolute name
    // both land in it, where another run's files cannot change the result.
    // (The name field holds 50 characters: the folder's name is short.)
    std::string made = (fs::temp_directory_path() / "hxXXXXXX").string();
    ASSERT_NE(::mkdtemp(made.data()), nullptr);
    const fs::path outside = made;
    const std::string absolute = (outside / "x.hvx").string();
    const Case cases[] = {
        {"mine.hvx", false}, {"mine.hvx", true}, {"abcdef", false},
        {"../x.hvx", false}, {absolute, false},  {"", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE("stored \"" + c.stored + "\"" + (c.file_exists ? ", file exists" : ""));
        const fs::path case_dir = outside / ("case" + std::to_string(n++));
        fs::create_directories(case_dir);
        const std::vector<uint8_t> mine = {'m', 'i', 'n', 'e'};
        if (c.file_exists) write_bytes(case_dir / c.stored, mine);
        Design stored;
        stored.wire_dia = 0.05;
        stored.part_file_name = c.stored;
        write_bytes(last_part_path(case_dir), record_bytes(stored, settings));

        Design d;
        Settings s;
        const LastPartLoad load = load_last_part(d, s, case_dir);
        EXPECT_TRUE(load.used());
        EXPECT_EQ(d.part_file_name, c.stored);
        d.wire_dia = 0.08;
        ASSERT_TRUE(write_part_record(d, s, last_part_path(case_dir)).ok());

        Design saved;
        ASSERT_TRUE(read_part_record(saved, s, last_part_path(case_dir)).ok());
        EXPECT_EQ(saved.wire_dia, static_cast<double>(0.08f));
        EXPECT_EQ(saved.part_file_name, c.stored);  // written back as it was read
        const std::vector<std::string> expected =
            c.file_exists ? std::vector<std::string>{"lastpart.hvx", c.stored}
                          : std::vector<std::string>{"lastpart.hvx"};
        EXPECT_EQ(names_in(case_dir), expected);
        if (c.file_exists) {
            EXPECT_EQ(bytes_of(case_dir / c.stored), mine);
        }
    }
    EXPECT_FALSE(fs::exists(outside / "x.hvx"));
    fs::remove_all(outside);
}

TEST_F(PartFileTest, ReadResetsTheColoursEvenWhenItFails) {
    settings.screen_color_index = 2;
    settings.control_color_index = 9;
    design.wire_dia = 0.3;
    const PartRead read = read_part_record(design, settings, dir / "missing.hvx");
    EXPECT_EQ(read.status, PartReadStatus::missing);
    EXPECT_EQ(settings.screen_color_index, 7);
    EXPECT_EQ(settings.control_color_index, 7);
    EXPECT_EQ(design.wire_dia, 0.3);
}

TEST(PartRecordInMemory, PassingThroughTheRecordIsAWriteAndARead) {
    const test::ScratchFolder dir;
    Design d;
    Settings s;
    d.wire_dia = 0.0871;
    d.part_no_w = "SP-1234";
    s.decimal_places = "4";
    ASSERT_TRUE(write_part_record(d, s, dir / "p.hvx").ok());
    Design from_file = d;
    Settings from_file_settings = s;
    ASSERT_TRUE(read_part_record(from_file, from_file_settings, dir / "p.hvx").ok());
    pass_through_record(d, s);
    EXPECT_EQ(d, from_file);
    EXPECT_EQ(d.wire_dia, static_cast<double>(0.0871f));
    EXPECT_EQ(s.decimal_places, from_file_settings.decimal_places);
}

}  // namespace
}  // namespace hx::storage
