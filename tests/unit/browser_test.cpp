// The part file browser, headless: the folder listing and the names a part
// is saved under, the preview lines, and whole sessions that open the
// browser from the wire screen against a scratch working directory.

#include "control/browser.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "control/entryw.h"
#include "control/menu.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "model/part_browser.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"
#include "storage/part_record.h"

namespace hx::control {
namespace {

namespace fs = std::filesystem;
using model::BrowserCaller;
using test::bytes_of;
using test::names_in;
using test::ScratchFolder;
using test::write_bytes;
using Lines = std::vector<std::string>;

// A part file holding `d` with the default settings.
void write_part(const fs::path& file, const core::Design& d,
                const storage::Settings& settings = {}) {
    const storage::PartRecord r = storage::encode_part(d, settings);
    write_bytes(file, {r.bytes.begin(), r.bytes.end()});
}

core::Design flat_part() {
    core::Design d;
    d.screen_code = core::ScreenCode::cantilever;
    d.flat_type_name = "  Cantilever Spring";
    d.company_f = " FLATCO";
    d.part_no_f = " F-1";
    d.rev_f = "A";
    return d;
}

// --- The folder -----------------------------------------------------------

TEST(PartFolder, ListsRegularPartFilesSortedIgnoringCase) {
    ScratchFolder dir;
    for (const char* name : {"b.hvx", "A.HVX", "c.Hvx", ".hidden.hvx", "notes.txt", "hvx",
                             "oldlastpart.hvx", "target.bin", "Spring #1 (\xC3\xA4).hvx"})
        write_bytes(dir / name, {1, 2, 3});
    fs::create_directory(dir / "folder.hvx");
    fs::create_directory(dir / "Sub");
    fs::create_directory(dir / ".git");
    fs::create_symlink("target.bin", dir / "link.hvx");
    fs::create_symlink("nothing-there", dir / "dangling.hvx");
    fs::create_directory_symlink("Sub", dir / "sublink");
    ASSERT_EQ(::mkfifo((dir / "fifo.hvx").c_str(), 0600), 0);

    const storage::FolderListing files = storage::list_part_files(dir.path());
    ASSERT_TRUE(files.ok());
    EXPECT_EQ(files.names, (Lines{"A.HVX", "b.hvx", "c.Hvx", "link.hvx", "oldlastpart.hvx",
                                  "Spring #1 (\xC3\xA4).hvx"}));
    const storage::FolderListing folders = storage::list_subfolders(dir.path());
    ASSERT_TRUE(folders.ok());
    EXPECT_EQ(folders.names, (Lines{"folder.hvx", "Sub", "sublink"}));
}

TEST(PartFolder, AFolderThatCannotBeReadListsNothingWithItsReason) {
    ScratchFolder dir;
    fs::create_directory(dir / "closed");
    write_bytes(dir / "closed" / "a.hvx", {1});
    fs::permissions(dir / "closed", fs::perms::none);
    test::PermissionBitsCount bits;
    if (!bits.counts()) GTEST_SKIP() << "permission bits cannot be made to count";
    const storage::FolderListing files = storage::list_part_files(dir / "closed");
    EXPECT_EQ(files.error, std::errc::permission_denied);
    EXPECT_TRUE(files.names.empty());
    EXPECT_FALSE(storage::list_part_files(dir / "missing").ok());
}

TEST(PartFolder, SaveNamesArePlainFileNames) {
    struct Case {
        std::string typed;
        std::optional<std::string> name;
    };
    // With ".hvx", 225 bytes: the writer's temporary name beside it still
    // fits the 255 bytes a name may have.
    const std::string longest(221, 'x');
    const Case cases[] = {
        {"a", "a.hvx"},
        {"a.HVX", "a.HVX"},
        {"a.hvx", "a.hvx"},
        {"a.hvx.bak", "a.hvx.bak.hvx"},
        {" spaced name ", " spaced name .hvx"},
        {"Spring #1 (\xC3\xA4)", "Spring #1 (\xC3\xA4).hvx"},
        {"lastpart", "lastpart.hvx"},
        {longest, longest + ".hvx"},
        {longest + "x", std::nullopt},
        {"../x", std::nullopt},
        {"..", std::nullopt},
        {".", std::nullopt},
        {"a/b", std::nullopt},
        {"/etc/passwd", std::nullopt},
        {"a\\b", std::nullopt},
        {"a\tb", std::nullopt},
        {"a\nb", std::nullopt},
        {std::string("a\0b", 3), std::nullopt},
        {"a\x7f", std::nullopt},
        {"   ", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(storage::part_save_name(c.typed), c.name);
    }
}

TEST(PartFolder, TheWorkingLastPartFileIsKnownByIdentity) {
    ScratchFolder dir;
    fs::create_directory(dir / "work");
    fs::create_directory(dir / "other");
    const fs::path work = dir / "work";
    for (const fs::path& file :
         {work / "lastpart.hvx", work / "oldlastpart.hvx", dir / "other" / "lastpart.hvx"})
        write_bytes(file, {1});
    fs::create_symlink(work / "lastpart.hvx", dir / "other" / "alias.hvx");
    EXPECT_TRUE(storage::is_working_last_part(work / "lastpart.hvx", work));
    EXPECT_TRUE(
        storage::is_working_last_part(dir / "other" / ".." / "work" / "lastpart.hvx", work));
    EXPECT_TRUE(storage::is_working_last_part(dir / "other" / "alias.hvx", work));
    EXPECT_FALSE(storage::is_working_last_part(work / "oldlastpart.hvx", work));
    EXPECT_FALSE(storage::is_working_last_part(dir / "other" / "lastpart.hvx", work));
    EXPECT_FALSE(storage::is_working_last_part(work / "missing.hvx", work));
    EXPECT_FALSE(storage::is_working_last_part(work / "lastpart.hvx", {}));
}

TEST(PartFolder, DeleteRemovesTheFileOrSymlinkItselfNeverAFolder) {
    ScratchFolder dir;
    write_bytes(dir / "a.hvx", {1});
    write_bytes(dir / "target.bin", {2});
    fs::create_symlink("target.bin", dir / "link.hvx");
    fs::create_directory(dir / "folder.hvx");
    ASSERT_EQ(::mkfifo((dir / "fifo.hvx").c_str(), 0600), 0);

    EXPECT_FALSE(storage::delete_part_file(dir / "a.hvx"));
    EXPECT_FALSE(storage::delete_part_file(dir / "link.hvx"));
    EXPECT_EQ(storage::delete_part_file(dir / "folder.hvx"), std::errc::is_a_directory);
    EXPECT_EQ(storage::delete_part_file(dir / "fifo.hvx"), std::errc::invalid_argument);
    EXPECT_EQ(storage::delete_part_file(dir / "gone.hvx"), std::errc::no_such_file_or_directory);
    EXPECT_EQ(names_in(dir.path()), (Lines{"fifo.hvx", "folder.hvx", "target.bin"}));
}

TEST(PartFolder, AFifoNamedLikeAPartIsRefusedWithoutWaitingForAWriter) {
    ScratchFolder dir;
    ASSERT_EQ(::mkfifo((dir / "x.hvx").c_str(), 0600), 0);
    core::Design d;
    storage::Settings settings;
    const storage::PartRead read = storage::read_part_record(d, settings, dir / "x.hvx");
    EXPECT_EQ(read.status, storage::PartReadStatus::unreadable);
    EXPECT_EQ(d, core::Design{});
}

// --- The preview ----------------------------------------------------------

struct PreviewCase {
    std::string name;
    core::Design design;
    storage::Settings settings;
    BrowserCaller caller;
    Lines lines;
};

std::vector<PreviewCase> preview_cases() {
    std::vector<PreviewCase> cases;
    core::Design two_loads;  // the default design with its texts
    two_loads.flat_type_name = "-Compression Spring-";
    two_loads.part_name = "VALVE SPRING";
    two_loads.company_w = "  ACME";
    two_loads.part_no_w = " 4711";
    two_loads.rev_w = " C";
    two_loads.end_form_text = " Closed & Ground";
    two_loads.dwg_notes = " Notes: shot peen";
    cases.push_back(
        {"two-load compression",
         two_loads,
         {},
         BrowserCaller::wire,
         {"           -Compression Spring-", " Drawing Name  VALVE SPRING",
          " Company           ACME", " Part  No          4711   Rev.  C", " ",
          " Material          Hard Drawn MB A227_02", " Wire Dia           0.072",
          " Outside Dia.      0.872", " Free Lenght       1.250", " Active Coils       2.250",
          " Type Ends         Closed & Ground", " ", " Load 1              7.500    AT    0.995",
          " Load 2              18.500    AT    0.650"}});

    core::Design torsion;
    torsion.spring_type = core::SpringType::torsion;
    torsion.screen_code = core::ScreenCode::torsion;
    torsion.units = core::units_metric;
    torsion.load_count = 1;
    torsion.flat_type_name = "-Torsion Spring-";
    torsion.material_text = "Music Wire A228 with a name longer than 25";
    torsion.free_length_calc = 120;  // degrees
    torsion.load_1 = 10;             // lb-in: 1129.8 N-mm
    torsion.height_1 = 90;           // degrees
    storage::Settings two_places;
    two_places.decimal_places = "2";
    cases.push_back(
        {"one-load Metric torsion",
         torsion,
         two_places,
         BrowserCaller::wire,
         {"           -Torsion Spring-", " Drawing Name  ", " Company           ",
          " Part  No             Rev.  ", " ", " Material          Music Wire A228 with a na",
          " Wire Dia           1.83", " Outside Dia.      22.15", " Free Lenght       120.00",
          " Active Coils       2.25", " Type Ends         ", " ",
          " Load 1              1129.80    AT    90.00"}});

    core::Design inside = two_loads;
    inside.units = core::units_metric;
    inside.id_text = " 15.5";  // typed in millimetres
    inside.load_count = 1;
    PreviewCase inside_case{"Metric inside diameter as typed", inside, {}, BrowserCaller::wire, {}};
    inside_case.lines = {"           -Compression Spring-",
                         " Drawing Name  VALVE SPRING",
                         " Company           ACME",
                         " Part  No          4711   Rev.  C",
                         " ",
                         " Material          Hard Drawn MB A227_02",
                         " Wire Dia           1.829",
                         " Inside Dia.       15.500",
                         " Free Lenght       31.750",
                         " Active Coils       2.250",
                         " Type Ends         Closed & Ground",
                         " ",
                         " Load 1              33.362    AT    25.273"};
    cases.push_back(inside_case);

    core::Design flat = flat_part();
    flat.flat_units = core::units_metric;
    flat.flat_material_text = "Spring Steel 1095 -01";
    flat.flat_thk_text = " .5";  // millimetres, as typed
    flat.flat_width_rec = 0.5;   // inch
    flat.flat_length_text = " 50";
    flat.flat_free_text = " 20";
    flat.flat_load = 2;          // lb
    flat.initial_tension = 0.1;  // the deflection, inch
    const Lines flat_lines = {"             Cantilever Spring",
                              " Drawing Name  ",
                              " Company           FLATCO",
                              " Part  No          F-1   Rev.  A",
                              " ",
                              " Material     Spring Steel 1095 -01",
                              " Stock Thickness  0.500",
                              " Stock Width          12.700",
                              " Active Lenght       50.000",
                              " Free Height          20.000",
                              " Load                  8.896    AT    2.540"};
    cases.push_back(
        {"Metric flat part from the flat screen", flat, {}, BrowserCaller::flat, flat_lines});
    Lines hinted = flat_lines;
    hinted.insert(hinted.end(), {" ", " *** Open file in Flat Entry Screen ***"});
    cases.push_back({"flat part from the wire screen", flat, {}, BrowserCaller::wire, hinted});

    Lines wire_hinted = cases.front().lines;
    wire_hinted.insert(wire_hinted.end(), {" ", " *** Open file in Wire Entry Screen ***"});
    cases.push_back(
        {"wire part from the flat screen", two_loads, {}, BrowserCaller::flat, wire_hinted});

    core::Design options = two_loads;
    options.find_mode = true;
    cases.push_back({"Design Options", options, {}, BrowserCaller::wire, {" Design Options"}});
    options.screen_code = core::ScreenCode::beam;
    cases.push_back(
        {"Design Options hides the hint", options, {}, BrowserCaller::wire, {" Design Options"}});
    return cases;
}

TEST(PartPreview, LinesInThePartsOwnUnitsAndDecimals) {
    for (const PreviewCase& c : preview_cases()) {
        SCOPED_TRACE(c.name);
        // As the part file holds it.
        core::Design d = c.design;
        storage::Settings settings = c.settings;
        storage::pass_through_record(d, settings);
        const model::PartPreview preview = model::preview_part(d, settings, c.caller);
        EXPECT_EQ(preview.lines, c.lines);
        EXPECT_EQ(preview.notes, d.dwg_notes);
    }
}

// --- Sessions -------------------------------------------------------------

// A flat entry screen as the browser sees it: the design it is given.
class RecordingFlatScreen : public CallingScreen {
  public:
    mutable int taken = 0;
    mutable std::vector<core::Design> put;
    BrowserCaller kind() const override { return BrowserCaller::flat; }
    void take_screen(Session&) const override { ++taken; }
    void put_part(Session& s) const override { put.push_back(s.design); }
};

class BrowserTest : public ::testing::Test {
  protected:
    void SetUp() override {
        s = std::make_unique<Session>(desktop, work.path());
        start_up(*s, *s, s->platform);
        splash_tick(*s, true);
        choose_picture(*s, model::MenuPicture::compression);
        s->entryw.d_.text = " .08";
        calc_summary(*s);
        leave_summary_view(s->entryw);
        desktop.messages.clear();
    }
    fs::path last_part() const { return storage::last_part_path(work.path()); }
    void open() { open_browser(*s, wire_calling_screen()); }
    void save_as(const std::string& typed) {
        s->ls.save_tb = typed;
        save_part_as(*s);
    }
    // A part on disk unlike the design on screen.
    core::Design other_design() const {
        core::Design d;
        d.wire_dia = 0.1;
        d.flat_type_name = "-Compression Spring-";
        d.dwg_notes = " Notes: other";
        return d;
    }

    ScratchFolder work;
    test::FakePlatform desktop;
    std::unique_ptr<Session> s;
};

TEST_F(BrowserTest, OpensInTheWorkingDirectoryWithTheCurrentDesignPreviewed) {
    write_part(work / "b.hvx", other_design());
    open();
    const model::PartBrowser& b = s->ls;
    EXPECT_TRUE(b.visible);
    EXPECT_EQ(b.dir, work.path().string());
    ASSERT_EQ(b.Drive1.items.size(), 3u);
    EXPECT_EQ(b.Drive1.items[0], work.path().string());
    EXPECT_EQ(b.Drive1.items[2], "/");
    EXPECT_EQ(b.Dir1.items, Lines{".."});
    EXPECT_EQ(b.File1.items, (Lines{"b.hvx", "lastpart.hvx"}));
    EXPECT_TRUE(b.PATH1.empty());
    EXPECT_EQ(b.List1.at(0), "           -Compression Spring-");
    EXPECT_EQ(b.List1.at(6), " Wire Dia           0.080");
    // The design on screen went to the last-part file first.
    core::Design saved;
    storage::Settings settings;
    ASSERT_TRUE(storage::read_part_record(saved, settings, last_part()).ok());
    EXPECT_FLOAT_EQ(static_cast<float>(saved.wire_dia), 0.08f);
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(BrowserTest, AClickPreviewsOnlyAndExitChangesNothing) {
    write_part(work / "b.hvx", other_design());
    open();
    const std::vector<uint8_t> before = bytes_of(last_part());
    const core::Design design = s->design;
    const model::WireScreen screen_fields = s->entryw;
    ASSERT_TRUE(choose_file_named(s->ls, "b.hvx"));
    EXPECT_EQ(s->ls.PATH1, (work / "b.hvx").string());
    EXPECT_EQ(s->ls.load_tb, s->ls.PATH1);
    EXPECT_EQ(s->ls.List1.at(6), " Wire Dia           0.100");
    EXPECT_EQ(s->ls.notes_txt, " Notes: other");
    EXPECT_EQ(s->design, design);
    EXPECT_EQ(bytes_of(last_part()), before);
    close_browser(*s, s->ls, s->platform);
    EXPECT_FALSE(s->ls.visible);
    EXPECT_EQ(s->design, design);
    EXPECT_EQ(s->entryw.d_.text, screen_fields.d_.text);
    EXPECT_EQ(bytes_of(last_part()), before);
}

TEST_F(BrowserTest, DamagedAndUnreadableFilesPreviewAsDamagedAndDoNotOpen) {
    const std::vector<uint8_t> zeros(storage::part_record_size, 0);
    storage::PartRecord nan_record = storage::encode_part(other_design(), {});
    nan_record.set_real(storage::field("wire_dia"), std::numeric_limits<float>::quiet_NaN());
    write_bytes(work / "short.hvx", {1, 2, 3});
    write_bytes(work / "empty.hvx", {});
    write_bytes(work / "nan.hvx", {nan_record.bytes.begin(), nan_record.bytes.end()});
    write_bytes(work / "closed.hvx", zeros);
    fs::permissions(work / "closed.hvx", fs::perms::none);
    test::PermissionBitsCount bits;
    open();
    const std::vector<uint8_t> before = bytes_of(last_part());
    const core::Design design = s->design;
    for (const char* name : {"short.hvx", "empty.hvx", "nan.hvx", "closed.hvx"}) {
        SCOPED_TRACE(name);
        if (std::string(name) == "closed.hvx" && !bits.counts()) continue;
        desktop.messages.clear();
        ASSERT_TRUE(choose_file_named(s->ls, name));
        EXPECT_EQ(s->ls.List1, Lines{" Damaged part file"});
        EXPECT_EQ(s->ls.notes_txt, "");
        open_chosen_part(*s);
        ASSERT_EQ(desktop.messages.size(), 1u);
        EXPECT_EQ(desktop.messages[0].rfind(
                      "The part file " + (work / name).string() + " cannot be opened: ", 0),
                  0u);
        EXPECT_TRUE(s->ls.visible);
        EXPECT_EQ(s->design, design);
        EXPECT_EQ(bytes_of(last_part()), before);
    }
}

TEST_F(BrowserTest, AFileLongerThanARecordPreviewsFromItsFirstRecord) {
    storage::PartRecord r = storage::encode_part(other_design(), {});
    // One record, then filler: copied into a file-sized buffer (GCC 12 at
    // -O3 takes a vector grown from the record's array for an overrun).
    std::vector<uint8_t> long_file(1u << 20, 0xAB);
    std::memcpy(long_file.data(), r.bytes.data(), r.bytes.size());
    write_bytes(work / "long.hvx", long_file);
    open();
    ASSERT_TRUE(choose_file_named(s->ls, "long.hvx"));
    EXPECT_EQ(s->ls.List1.at(6), " Wire Dia           0.100");
}

TEST_F(BrowserTest, SaveAsWritesTheDesignUnderAPlainNameOnly) {
    struct Case {
        std::string typed;
        std::string written;  // "" when nothing may be written
        std::string message;
        std::string focus;
    };
    const Case cases[] = {
        {"a", "a.hvx", "", "File1"},
        {"a.HVX", "a.HVX", "", "File1"},
        {"Spring #1 (\xC3\xA4)", "Spring #1 (\xC3\xA4).hvx", "", "File1"},
        {"../x", "", "Not a file name: ../x", "save_tb"},
        {"sub/x", "", "Not a file name: sub/x", "save_tb"},
        {"x\ny", "", "Not a file name: x?y", "save_tb"},
        {"   ", "", "Not a file name:    ", "save_tb"},
        {"", "", "", "save_tb"},
        // The longest name whose writer's temporary name still fits 255
        // bytes is taken; one byte more is refused up front with the limit.
        {std::string(221, 'k'), std::string(221, 'k') + ".hvx", "", "File1"},
        {std::string(222, 'k'), "", "Not a file name: longer than 225 bytes with its extension",
         "save_tb"},
        {std::string(251, 'k') + ".hvx", "",
         "Not a file name: longer than 225 bytes with its extension", "save_tb"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ScratchFolder fresh;
        fs::create_directory(fresh / "work");
        desktop.messages.clear();
        s->workdir = fresh / "work";
        s->ls = {};
        open();
        save_as(c.typed);
        const Lines expected_files =
            c.written.empty() ? Lines{"lastpart.hvx"} : Lines{c.written, "lastpart.hvx"};
        // A part saved also goes to the recent parts' list beside it.
        const Lines in_folder = c.written.empty()
                                    ? expected_files
                                    : Lines{c.written, "lastpart.hvx", "recent-parts.txt"};
        EXPECT_EQ(names_in(fresh / "work"), in_folder);
        EXPECT_EQ(names_in(fresh.path()), Lines{"work"});
        EXPECT_EQ(desktop.messages, c.message.empty() ? Lines{} : Lines{c.message});
        EXPECT_EQ(s->ls.focus, c.focus);
        if (c.written.empty()) {
            EXPECT_EQ(s->ls.save_tb, c.typed);
            continue;
        }
        // Byte for byte the last-part file the screen wrote; the browser
        // starts afresh with the new file listed.
        EXPECT_EQ(bytes_of(fresh / "work" / c.written), bytes_of(fresh / "work" / "lastpart.hvx"));
        Lines listed = s->ls.File1.items;  // in the browser's order, ignoring case
        std::sort(listed.begin(), listed.end());
        EXPECT_EQ(listed, expected_files);
        EXPECT_EQ(s->ls.save_tb, "");
        EXPECT_EQ(s->ls.PATH1, "");
    }
}

TEST_F(BrowserTest, SaveAsTakesTheScreenAndEnterSavesToo) {
    open();
    // Typed while the browser is open underneath: the information box and
    // the load option go into the saved part.
    s->entryw.part_no.text = "PN-9";
    s->entryw.loads.selected = 0;
    s->entryw.wiretype.selected = 2;
    s->ls.save_tb = "keyed";
    browser_key(*s, 'k');
    EXPECT_FALSE(fs::exists(work / "keyed.hvx"));
    browser_key(*s, enter_key);
    core::Design saved;
    storage::Settings settings;
    ASSERT_TRUE(storage::read_part_record(saved, settings, work / "keyed.hvx").ok());
    EXPECT_EQ(saved.part_no_w, "PN-9");
    EXPECT_EQ(saved.load_count, 1);
    EXPECT_EQ(saved.material_no, 2);
}

TEST_F(BrowserTest, SaveAsOverAnotherFileReplacesItButNotWhatASymlinkNames) {
    write_bytes(work / "victim.bin", {7, 7, 7});
    fs::create_symlink("victim.bin", work / "s.hvx");
    write_bytes(work / "old.hvx", {1, 2, 3});
    open();
    save_as("s");
    save_as("old.hvx");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(fs::is_symlink(work / "s.hvx"));
    EXPECT_EQ(bytes_of(work / "victim.bin"), (std::vector<uint8_t>{7, 7, 7}));
    EXPECT_EQ(bytes_of(work / "s.hvx"), bytes_of(last_part()));
    EXPECT_EQ(bytes_of(work / "old.hvx"), bytes_of(last_part()));
    // Onto the working last-part file: it holds the design already.
    save_as("lastpart");
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(bytes_of(work / "old.hvx"), bytes_of(last_part()));
}

TEST_F(BrowserTest, SaveAsIntoAFolderThatCannotBeWrittenKeepsTheOldFileWhole) {
    fs::create_directory(work / "ro");
    write_bytes(work / "ro" / "a.hvx", {1, 2, 3});
    fs::permissions(work / "ro", fs::perms::owner_read | fs::perms::owner_exec);
    test::PermissionBitsCount bits;
    if (!bits.counts()) GTEST_SKIP() << "permission bits cannot be made to count";
    open();
    choose_directory(*s, s->ls, s->platform, "ro");
    EXPECT_EQ(s->ls.File1.items, Lines{"a.hvx"});
    save_as("a");
    ASSERT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(desktop.messages[0], "The design could not be saved in " + (work / "ro").string() +
                                       ": Permission denied.");
    EXPECT_EQ(bytes_of(work / "ro" / "a.hvx"), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_EQ(names_in(work / "ro"), Lines{"a.hvx"});
    EXPECT_EQ(s->ls.save_tb, "a");
}

// A folder name with a NUL names no folder (the system would read the path
// only up to the NUL): it is refused with a message, and Save As then saves
// in the folder shown.
TEST_F(BrowserTest, AFolderNameWithANulIsRefused) {
    fs::create_directory(work / "zz");
    open();
    const std::string before = s->ls.dir;
    choose_directory(*s, s->ls, s->platform, std::string("zz\0b", 4));
    EXPECT_EQ(desktop.messages, Lines{"Not a folder name: zz?b"});
    EXPECT_EQ(s->ls.dir, before);
    save_as("x");
    EXPECT_EQ(desktop.messages.size(), 1u);
    EXPECT_EQ(bytes_of(work / "x.hvx"), bytes_of(last_part()));
    EXPECT_TRUE(names_in(work / "zz").empty());
}

TEST_F(BrowserTest, DirectoriesAreChosenAndKeptThroughTheRun) {
    fs::create_directories(work / "parts" / "old");
    write_part(work / "parts" / "p.hvx", other_design());
    open();
    EXPECT_EQ(s->ls.Dir1.items, (Lines{"..", "parts"}));
    choose_directory(*s, s->ls, s->platform, "parts");
    EXPECT_EQ(s->ls.dir, (work / "parts").string());
    EXPECT_EQ(s->ls.Dir1.items, (Lines{"..", "old"}));
    EXPECT_EQ(s->ls.File1.items, Lines{"p.hvx"});
    close_browser(*s, s->ls, s->platform);
    open();
    EXPECT_EQ(s->ls.dir, (work / "parts").string());
    choose_directory(*s, s->ls, s->platform, "..");
    EXPECT_EQ(s->ls.dir, work.path().string());
    choose_place(*s, s->ls, s->platform, 2);
    EXPECT_EQ(s->ls.dir, "/");
    EXPECT_TRUE(s->ls.Dir1.items.empty() || s->ls.Dir1.items.front() != "..");
    choose_place(*s, s->ls, s->platform, 0);
    EXPECT_EQ(s->ls.dir, work.path().string());
}

TEST_F(BrowserTest, AFolderThatCannotBeReadIsSaidAndListsNothing) {
    fs::create_directory(work / "closed");
    write_bytes(work / "closed" / "a.hvx", {1});
    fs::permissions(work / "closed", fs::perms::none);
    test::PermissionBitsCount bits;
    if (!bits.counts()) GTEST_SKIP() << "permission bits cannot be made to count";
    open();
    choose_directory(*s, s->ls, s->platform, "closed");
    EXPECT_EQ(desktop.messages, Lines{"The folder " + (work / "closed").string() +
                                      " cannot be read: Permission denied."});
    EXPECT_EQ(s->ls.File1.items, Lines{});
    EXPECT_EQ(s->ls.Dir1.items, Lines{".."});
    EXPECT_EQ(s->ls.List1.at(6), " Wire Dia           0.080");
}

TEST_F(BrowserTest, OpenPutsTheWholeWirePartOnTheScreen) {
    core::Design part = other_design();
    part.end_type = core::EndType::closed_squared;
    part.units = core::units_metric;
    part.id_text = " 20";  // millimetres, "Inside"
    part.load_count = 1;
    part.material_no = 6;
    part.company_w = "ACME";
    part.part_no_w = "4711";
    part.rev_w = "C";
    part.part_name = "VALVE";
    storage::Settings settings;
    settings.decimal_places = "2";
    write_part(work / "metric.hvx", part, settings);
    open();
    ASSERT_TRUE(choose_file_named(s->ls, "metric.hvx"));
    open_chosen_part(*s);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_FALSE(s->ls.visible);
    const model::WireScreen& e = s->entryw;
    EXPECT_EQ(e.eo.selected, 1);  // Closed/Square
    EXPECT_TRUE(e.Op_id);
    EXPECT_EQ(e.od_.text, " 20");
    EXPECT_EQ(e.Inches.selected, 1);
    EXPECT_EQ(e.loads.selected, 0);
    EXPECT_EQ(e.wiretype.selected, 6);
    EXPECT_EQ(e.dwg_name.text, "ACME");
    EXPECT_EQ(e.part_no.text, "4711");
    EXPECT_EQ(e.rev2.text, "C");
    EXPECT_EQ(e.d_.text, "2.54");  // 0.1 in, in millimetres
    EXPECT_EQ(e.sprtyp.caption, "-Compression Spring-");
    EXPECT_EQ(s->settings.decimal_places, " 2");
    EXPECT_EQ(s->design.part_name, "VALVE");
    // The last-part file holds the part; the list position of the material
    // survives the trip.
    core::Design saved;
    storage::Settings saved_settings;
    ASSERT_TRUE(storage::read_part_record(saved, saved_settings, last_part()).ok());
    EXPECT_EQ(saved.material_no, 6);
    EXPECT_EQ(saved.id_text, " 20");
    EXPECT_EQ(saved.units, core::units_metric);
    EXPECT_EQ(saved.part_name, "VALVE");
}

TEST_F(BrowserTest, OpenPressesTheTypeButtonOfThePart) {
    struct Case {
        core::ScreenCode code;
        core::SpringType type;
        bool find_mode;
        std::string caption;
    };
    const Case cases[] = {
        {core::ScreenCode::conical, core::SpringType::compression, 0, "-Conical Spring-"},
        {core::ScreenCode::extension, core::SpringType::extension, 0, "-Extension Spring-"},
        {core::ScreenCode::torsion, core::SpringType::torsion, 0, "-Torsion Spring-"},
        {core::ScreenCode::compression, core::SpringType::compression, 0, "-Compression Spring-"},
        {core::ScreenCode::compression, core::SpringType::compression, 1, " Design Options "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        core::Design part = other_design();
        part.screen_code = c.code;
        part.spring_type = c.type;
        part.find_mode = c.find_mode;
        part.arm_1_length = 0.5;
        part.arm_2_length = 0.75;
        write_part(work / "typed.hvx", part);
        open();
        ASSERT_TRUE(choose_file_named(s->ls, "typed.hvx"));
        open_chosen_part(*s);
        EXPECT_EQ(s->entryw.sprtyp.caption, c.caption);
        EXPECT_EQ(s->design.find_mode, c.find_mode);
        EXPECT_EQ(s->design.conical, c.code == core::ScreenCode::conical ? 1 : 0);
        if (c.type == core::SpringType::torsion) {
            EXPECT_EQ(s->entryw.LL1_.text, " .5");
            EXPECT_EQ(s->entryw.LL2_.text, " .75");
        }
    }
}

TEST_F(BrowserTest, AFlatPartDoesNotOpenOnTheWireScreen) {
    write_part(work / "flat.hvx", flat_part());
    open();
    const std::vector<uint8_t> before = bytes_of(last_part());
    const core::Design design = s->design;
    ASSERT_TRUE(choose_file_named(s->ls, "flat.hvx"));
    EXPECT_EQ(s->ls.List1.back(), " *** Open file in Flat Entry Screen ***");
    open_chosen_part(*s);
    EXPECT_EQ(desktop.messages, Lines{"Open file in Flat Entry Screen"});
    EXPECT_TRUE(s->ls.visible);
    EXPECT_EQ(s->design, design);
    EXPECT_EQ(bytes_of(last_part()), before);
}

TEST_F(BrowserTest, TheFlatScreenOpensFlatPartsOnly) {
    const RecordingFlatScreen flat_screen;
    write_part(work / "flat.hvx", flat_part());
    write_part(work / "wire.hvx", other_design());
    open_browser(*s, flat_screen);
    EXPECT_EQ(flat_screen.taken, 1);
    ASSERT_TRUE(choose_file_named(s->ls, "wire.hvx"));
    EXPECT_EQ(s->ls.List1.back(), " *** Open file in Wire Entry Screen ***");
    open_chosen_part(*s);
    EXPECT_EQ(desktop.messages, Lines{"Open file in Wire Entry Screen"});
    EXPECT_TRUE(flat_screen.put.empty());
    ASSERT_TRUE(choose_file_named(s->ls, "flat.hvx"));
    EXPECT_EQ(s->ls.List1.back(), " Load                  0.000    AT    0.500");
    open_chosen_part(*s);
    ASSERT_EQ(flat_screen.put.size(), 1u);
    EXPECT_EQ(flat_screen.put[0].company_f, " FLATCO");
    EXPECT_EQ(flat_screen.put[0].screen_code, core::ScreenCode::cantilever);
    EXPECT_FALSE(s->ls.visible);
    core::Design saved;
    storage::Settings settings;
    ASSERT_TRUE(storage::read_part_record(saved, settings, last_part()).ok());
    EXPECT_EQ(saved.screen_code, core::ScreenCode::cantilever);
}

TEST_F(BrowserTest, TheWorkingLastPartFileCanNeitherBeOpenedNorDeleted) {
    fs::create_directory(work / "other");
    write_part(work / "other" / "lastpart.hvx", other_design());
    write_part(work / "oldlastpart.hvx", other_design());
    open();
    const std::vector<uint8_t> before = bytes_of(last_part());
    ASSERT_TRUE(choose_file_named(s->ls, "lastpart.hvx"));
    EXPECT_EQ(s->ls.List1.at(6), " Wire Dia           0.080");
    open_chosen_part(*s);
    EXPECT_TRUE(s->ls.visible);
    delete_chosen_part(*s, s->ls, s->platform);
    EXPECT_EQ(bytes_of(last_part()), before);
    // Each says why it did nothing.
    EXPECT_EQ(desktop.messages,
              Lines({"The working file lastpart.hvx is the design on the screen already: choose "
                     "another part to open.",
                     "The working file lastpart.hvx holds the design on the screen: it cannot be "
                     "deleted. Choose another part to delete."}));
    desktop.messages.clear();

    ASSERT_TRUE(choose_file_named(s->ls, "oldlastpart.hvx"));
    delete_chosen_part(*s, s->ls, s->platform);
    EXPECT_FALSE(fs::exists(work / "oldlastpart.hvx"));
    EXPECT_EQ(s->ls.File1.items, Lines{"lastpart.hvx"});
    EXPECT_EQ(s->ls.PATH1, "");

    // Another folder's "lastpart.hvx" is an ordinary part.
    choose_directory(*s, s->ls, s->platform, "other");
    ASSERT_TRUE(choose_file_named(s->ls, "lastpart.hvx"));
    open_chosen_part(*s);
    EXPECT_FALSE(s->ls.visible);
    EXPECT_EQ(s->entryw.d_.text, ".1");
    EXPECT_TRUE(desktop.messages.empty());
}

TEST_F(BrowserTest, DeleteFailuresAreSaid) {
    write_part(work / "gone.hvx", other_design());
    open();
    ASSERT_TRUE(choose_file_named(s->ls, "gone.hvx"));
    fs::remove(work / "gone.hvx");
    fs::create_directory(work / "gone.hvx");
    delete_chosen_part(*s, s->ls, s->platform);
    EXPECT_EQ(desktop.messages, Lines{"The part file " + (work / "gone.hvx").string() +
                                      " could not be deleted: Is a directory."});
    EXPECT_TRUE(fs::is_directory(work / "gone.hvx"));
    desktop.messages.clear();
    s->ls.PATH1.clear();
    delete_chosen_part(*s, s->ls, s->platform);
    open_chosen_part(*s);
    EXPECT_TRUE(desktop.messages.empty());
    EXPECT_EQ(s->ls.focus, "File1");
}

// The flat entry screen as the caller: its texts go into the record when the
// browser opens, a wire part is refused, and a flat part lands on its fields.
TEST_F(BrowserTest, TheFlatScreenOpensFlatPartsOnItsFieldsAndRefusesWireParts) {
    core::Design flat = flat_part();
    flat.screen_code = core::ScreenCode::beam;
    flat.flat_type_name = "  Beam Spring";
    flat.flat_thk_text = " .02";
    flat.flat_length_text = " 1.5";
    write_part(work / "flat.hvx", flat);
    write_part(work / "wire.hvx", other_design());
    choose_flat_picture(*s, FlatPicture::cantilever);
    s->entryf.dwg_name.text = "Typed Co";
    s->entryf.thk_.text = " .03";
    open_browser(*s, flat_calling_screen());
    EXPECT_EQ(s->ls.caller, BrowserCaller::flat);
    EXPECT_EQ(s->design.company_f, "Typed Co");
    EXPECT_EQ(s->design.flat_thk_text, " .03");

    ASSERT_TRUE(choose_file_named(s->ls, "wire.hvx"));
    open_chosen_part(*s);
    ASSERT_FALSE(desktop.messages.empty());
    EXPECT_EQ(desktop.messages.back(), "Open file in Wire Entry Screen");
    EXPECT_TRUE(s->ls.visible);
    EXPECT_EQ(s->entryf.dwg_name.text, "Typed Co");

    ASSERT_TRUE(choose_file_named(s->ls, "flat.hvx"));
    open_chosen_part(*s);
    EXPECT_FALSE(s->ls.visible);
    EXPECT_EQ(s->entryf.thk_.text, " .02");
    EXPECT_EQ(s->entryf.fl.text, " 1.5");
    EXPECT_EQ(s->entryf.dwg_name.text, " FLATCO");
    EXPECT_EQ(s->entryf.part_no.text, " F-1");
    EXPECT_EQ(s->entryf.rev2.text, "A");
    EXPECT_EQ(s->entryf.fn_.caption, "  Beam Spring");
}

}  // namespace
}  // namespace hx::control
