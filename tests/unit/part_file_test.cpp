#include "storage/part_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fake_platform.h"
#include "storage/atomic_file.h"
#include "storage/part_record.h"

namespace hx::storage {
namespace {

namespace fs = std::filesystem;
using core::Design;

class PartFileTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("helivex-part-file-" +
               std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    std::vector<uint8_t> bytes_of(const fs::path& file) {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void write_bytes(const fs::path& file, const std::vector<uint8_t>& bytes) {
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<uint8_t> default_bytes() {
        Design d;
        Settings s;
        set_default_part(d, s);
        const PartRecord r = encode_part(d, s);
        return {r.bytes.begin(), r.bytes.end()};
    }
    std::vector<std::string> files_in_dir() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path dir;
    test::FakePlatform platform;
    Design design;
    Settings settings;
};

TEST_F(PartFileTest, MissingOrDamagedLastPartLoadsTheDefaults) {
    struct Case {
        std::string name;
        std::vector<uint8_t> content;  // empty name: no file at all
    };
    std::vector<uint8_t> tiny_wire = default_bytes();
    {
        PartRecord r;
        std::copy(tiny_wire.begin(), tiny_wire.end(), r.bytes.begin());
        r.set_real(field("wire_dia"), 0.0009f);
        tiny_wire.assign(r.bytes.begin(), r.bytes.end());
    }
    std::vector<uint8_t> short_file = default_bytes();
    short_file.pop_back();
    std::vector<uint8_t> no_font = default_bytes();
    no_font[342] = 0;
    no_font[343] = 0;
    std::vector<uint8_t> nan_rate = default_bytes();
    nan_rate[148 + 2] = 0xC0;
    nan_rate[148 + 3] = 0x7F;
    const Case cases[] = {
        {"no file", {}},
        {"empty file", {}},
        {"one byte short", short_file},
        {"zero bytes", std::vector<uint8_t>(part_record_size, 0)},
        {"wire below 0.001", tiny_wire},
        {"empty printer font size", no_font},
        {"rate not a number", nan_rate},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(dir / "lastpart.hvx");
        if (c.name != "no file") write_bytes(dir / "lastpart.hvx", c.content);
        platform.messages.clear();
        design = Design{};
        design.wire_dia = 3;
        settings.decimal_places = "5";
        EXPECT_FALSE(load_last_part(design, settings, platform, dir));
        EXPECT_EQ(
            platform.messages,
            std::vector<std::string>{"User Data file missing or damaged!  Loading Default Data"});
        EXPECT_EQ(design.wire_dia, 0.072);
        EXPECT_EQ(settings.decimal_places, "3");
        EXPECT_EQ(design.part_file_name, "lastpart.hvx");
        EXPECT_EQ(bytes_of(dir / "lastpart.hvx"),
                  default_bytes());  // a fresh, valid last-part file
    }
}

TEST_F(PartFileTest, LastPartSurvivesARestart) {
    design.wire_dia = 0.0625;
    design.units = 1;
    settings.decimal_places = "4";
    settings.printer_font_size = "  ";
    settings.screen_color_index = 1;
    settings.text_color_index = 15;
    ASSERT_TRUE(write_part_record(design, settings, dir));

    Design restarted;
    Settings restarted_settings;
    EXPECT_TRUE(load_last_part(restarted, restarted_settings, platform, dir));
    EXPECT_TRUE(platform.messages.empty());
    EXPECT_EQ(restarted.wire_dia, 0.0625);
    EXPECT_EQ(restarted.units, 1);
    EXPECT_EQ(restarted_settings.decimal_places, " 4");
    EXPECT_EQ(restarted_settings.printer_font_size, "12");  // blank font size repaired, not damage
    EXPECT_EQ(restarted_settings.screen_color_index, 1);
    EXPECT_EQ(restarted_settings.text_color_index, 15);
    EXPECT_EQ(restarted_settings.control_color_index, 7);
}

TEST_F(PartFileTest, UnwritableFolderKeepsTheDefaultsWithoutLooping) {
    const fs::path missing = dir / "no-such-folder";
    EXPECT_FALSE(load_last_part(design, settings, platform, missing));
    EXPECT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(design.wire_dia, 0.072);
    EXPECT_FALSE(fs::exists(missing));
}

TEST_F(PartFileTest, FailedWriteLeavesThePreviousFileWhole) {
    design.wire_dia = 0.1;
    ASSERT_TRUE(write_part_record(design, settings, dir));
    const std::vector<uint8_t> before = bytes_of(dir / "lastpart.hvx");

    // A target that cannot be replaced: a folder with something in it.
    fs::create_directories(dir / "blocked.hvx" / "inside");
    design.part_file_name = "blocked.hvx";
    EXPECT_FALSE(write_part_record(design, settings, dir));
    EXPECT_EQ(bytes_of(dir / "lastpart.hvx"), before);
    EXPECT_EQ(files_in_dir(),
              (std::vector<std::string>{"blocked.hvx", "lastpart.hvx"}));  // no leftovers

    design.part_file_name = "lastpart.hvx";
    design.wire_dia = 0.2;
    ASSERT_TRUE(write_part_record(design, settings, dir));
    EXPECT_NE(bytes_of(dir / "lastpart.hvx"), before);
    EXPECT_EQ(files_in_dir(), (std::vector<std::string>{"blocked.hvx", "lastpart.hvx"}));
}

TEST_F(PartFileTest, NameWithoutPointOpensItsFirstThreeCharacters) {
    design.part_file_name = "abcdef";
    design.wire_dia = 0.3;
    ASSERT_TRUE(write_part_record(design, settings, dir));
    EXPECT_TRUE(fs::exists(dir / "abc"));
    Design back;
    back.part_file_name = "abcxyz";
    ASSERT_TRUE(read_part_record(back, settings, dir));
    EXPECT_EQ(back.wire_dia, static_cast<double>(0.3f));
}

TEST_F(PartFileTest, ReadResetsTheColoursEvenWhenItFails) {
    settings.screen_color_index = 2;
    settings.control_color_index = 9;
    design.part_file_name = "missing.hvx";
    EXPECT_FALSE(read_part_record(design, settings, dir));
    EXPECT_EQ(settings.screen_color_index, 7);
    EXPECT_EQ(settings.control_color_index, 7);
}

TEST_F(PartFileTest, StoredPathIsNotFollowedOnTheNextSave) {
    Design elsewhere;
    elsewhere.part_file_name = "../x.hvx";
    PartRecord r = encode_part(elsewhere, settings);
    write_bytes(dir / "lastpart.hvx", {r.bytes.begin(), r.bytes.end()});
    ASSERT_TRUE(load_last_part(design, settings, platform, dir));
    EXPECT_EQ(design.part_file_name, "lastpart.hvx");
    ASSERT_TRUE(write_part_record(design, settings, dir));
    EXPECT_FALSE(fs::exists(dir.parent_path() / "x.hvx"));
}

TEST(PartFileName, CutAndPlain) {
    struct Case {
        std::string name, cut;
        bool plain;
    };
    const Case cases[] = {
        {"lastpart.hvx", "lastpart.hvx", true},
        {"  lastpart.hvx                ", "lastpart.hvx", true},
        {"abc.defgh", "abc.def", true},
        {"a.b", "a.b", true},
        {"abcdef", "abc", true},
        {"ab", "ab", true},
        {"", "", false},
        {"   ", "", false},
        {"../x.hvx", "../x", false},  // cut at the first point
        {"/tmp/x.hvx", "/tmp/x.hvx", false},
        {"..", "..", false},
        {"..                ", "..  ", false},
        {".", ".", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("name \"" + c.name + "\"");
        EXPECT_EQ(cut_part_file_name(c.name), c.cut);
        EXPECT_EQ(is_plain_file_name(cut_part_file_name(c.name)), c.plain);
    }
}

}  // namespace
}  // namespace hx::storage
