// Undo and redo of whole designs, and the recent parts, headless: the
// history's own rules, then a session on the screens stepping through Calc
// Summary, Clear and Open, and the recent list across a restart.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "control/browser.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/menu.h"
#include "control/open_part.h"
#include "control/recent_parts.h"
#include "control/undo.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "model/history.h"
#include "storage/part_file.h"
#include "storage/settings.h"

namespace hx::control {
namespace {

namespace fs = std::filesystem;

TEST(HistoryTest, UndoAndRedoStepThroughEveryStateAndANewStepForgetsTheUndone) {
    model::History<int> h;
    EXPECT_FALSE(h.undo(1));
    // States 1, 2, 3 on screen in turn; 4 is on screen now.
    for (int before : {1, 2, 3}) h.push(before);
    EXPECT_EQ(h.undo(4), 3);
    EXPECT_EQ(h.undo(3), 2);
    EXPECT_EQ(h.redo(2), 3);
    EXPECT_EQ(h.redo(3), 4);
    EXPECT_FALSE(h.redo(4));
    EXPECT_EQ(h.undo(4), 3);
    // A new step from 3: 4 is gone, 3 is kept.
    h.push(3);
    EXPECT_FALSE(h.can_redo());
    EXPECT_EQ(h.undo(5), 3);
    EXPECT_EQ(h.undo(3), 2);
}

TEST(HistoryTest, KeepsTheNewestStatesUpToItsLimit) {
    model::History<std::size_t> h;
    for (std::size_t i = 0; i < model::History<std::size_t>::limit + 5; ++i) h.push(i);
    EXPECT_EQ(h.undo_steps(), model::History<std::size_t>::limit);
    std::size_t oldest = 0;
    while (h.can_undo()) oldest = *h.undo(0);
    EXPECT_EQ(oldest, 5u);
}

TEST(RecentPartsListTest, NewestFirstOnceAndAtMostTen) {
    std::vector<std::string> recent;
    for (int i = 0; i < 12; ++i) storage::remember_recent_part(recent, "/p/" + std::to_string(i));
    storage::remember_recent_part(recent, "/p/5");
    ASSERT_EQ(recent.size(), storage::recent_parts_limit);
    EXPECT_EQ(recent.front(), "/p/5");
    EXPECT_EQ(recent[1], "/p/11");
    EXPECT_EQ(recent.back(), "/p/2");
    EXPECT_EQ(std::count(recent.begin(), recent.end(), "/p/5"), 1);
}

class DesignStepsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        fs::create_directories(dir.path() / "work");
        s = std::make_unique<Session>(platform, dir.path() / "work");
        start_up(*s, *s, s->platform);
        splash_tick(*s, true);
        choose_picture(*s, model::MenuPicture::compression);
        platform.messages.clear();
    }
    fs::path part(const std::string& name, double wire_dia, core::ScreenCode screen) {
        core::Design d;
        storage::Settings settings;
        storage::set_default_part(d, settings);
        d.wire_dia = wire_dia;
        d.screen_code = screen;
        if (screen == core::ScreenCode::cantilever) {
            d.spring_type = core::SpringType::cantilever;
            d.flat_type_name = "  Cantilever Spring";
            d.flat_thk_text = " .02";
        }
        const fs::path file = dir.path() / name;
        EXPECT_TRUE(storage::write_part_record(d, settings, file).ok());
        return file;
    }
    double saved_wire() const {
        core::Design d;
        storage::Settings settings;
        EXPECT_TRUE(
            storage::read_part_record(d, settings, storage::last_part_path(s->workdir)).ok());
        return d.wire_dia;
    }
    void calc_with_wire(const std::string& text) {
        s->entryw.d_.text = text;
        calc_summary(*s);
    }

    test::ScratchFolder dir;
    test::FakePlatform platform;
    std::unique_ptr<Session> s;
};

TEST_F(DesignStepsTest, UndoAndRedoAcrossCalcClearAndOpen) {
    calc_with_wire(".08");
    const std::vector<std::string> summary_08 = s->entryw.P.doc.text_lines();
    calc_with_wire(".09");
    clear_screen(*s);
    ASSERT_EQ(s->entryw.d_.text, "");
    // Open through the browser, as the user does.
    const fs::path other = part("other.hvx", 0.1, core::ScreenCode::compression);
    open_part_on_screen(*s, wire_calling_screen(), other.string());
    ASSERT_FLOAT_EQ(static_cast<float>(s->design.wire_dia), 0.1f);
    ASSERT_EQ(s->history.undo_steps(), 4u);

    // Back over the Open: the cleared screen, and the file follows it.
    ASSERT_TRUE(undo_design(*s));
    EXPECT_EQ(s->entryw.d_.text, "");
    // Back over the Clear: the .09 design with its typed wire.
    ASSERT_TRUE(undo_design(*s));
    EXPECT_EQ(s->entryw.d_.text, ".09");
    EXPECT_FLOAT_EQ(static_cast<float>(saved_wire()), 0.09f);
    // Back over the .09 summary: the .08 design and its summary.
    ASSERT_TRUE(undo_design(*s));
    EXPECT_EQ(s->entryw.d_.text, ".08");
    EXPECT_EQ(s->entryw.P.doc.text_lines(), summary_08);
    EXPECT_FLOAT_EQ(static_cast<float>(saved_wire()), 0.08f);
    EXPECT_TRUE(s->entryw.visible);

    // Forward again to the part opened: nothing on the way was lost.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(redo_design(*s));
    EXPECT_FALSE(redo_design(*s));
    EXPECT_FLOAT_EQ(static_cast<float>(s->design.wire_dia), 0.1f);
    EXPECT_FLOAT_EQ(static_cast<float>(saved_wire()), 0.1f);
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
}

TEST_F(DesignStepsTest, AStepThatChangesNothingLeavesNoEntry) {
    calc_with_wire(".08");
    const std::size_t steps = s->history.undo_steps();
    calc_summary(*s);
    EXPECT_EQ(s->history.undo_steps(), steps);
    // A refused request with the field typed is a step: the typing is kept.
    calc_with_wire("x");
    EXPECT_EQ(s->history.undo_steps(), steps + 1);
}

TEST_F(DesignStepsTest, UndoWithNothingToUndoKeepsTheDesign) {
    s->history.clear();
    calc_with_wire(".08");
    s->history.clear();
    EXPECT_FALSE(undo_design(*s));
    EXPECT_FALSE(redo_design(*s));
    EXPECT_EQ(s->entryw.d_.text, ".08");
}

TEST_F(DesignStepsTest, ARecentPartOfTheOtherKindLeavesTheScreenForItsOwn) {
    const fs::path flat = part("flat.hvx", 0.072, core::ScreenCode::cantilever);
    note_recent_part(*s, s->recent_parts, flat.string());
    open_recent_part(*s, 0);
    EXPECT_FALSE(s->entryw.visible);
    EXPECT_TRUE(s->entryf.visible);
    EXPECT_EQ(s->entryf.thk_.text, " .02");
    EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
    // Undo brings the wire design back, on the screen now shown.
    ASSERT_TRUE(undo_design(*s));
    EXPECT_EQ(s->design.screen_code, core::ScreenCode::compression);
}

TEST_F(DesignStepsTest, RecentPartsSurviveARestartWithoutTheFilesThatWentAway) {
    const fs::path a = part("a.hvx", 0.08, core::ScreenCode::compression);
    const fs::path b = part("b.hvx", 0.09, core::ScreenCode::compression);
    // Opened through the browser, then saved under a new name there.
    open_part_on_screen(*s, wire_calling_screen(), a.string());
    open_part_on_screen(*s, wire_calling_screen(), b.string());
    open_browser(*s, wire_calling_screen());
    choose_directory(*s, s->ls, s->platform, dir.path().string());
    s->ls.save_tb = "c";
    save_part_as(*s);
    close_browser(*s, s->ls, s->platform);
    const std::string c = (dir.path() / "c.hvx").string();
    EXPECT_EQ(s->recent_parts, (std::vector<std::string>{c, b.string(), a.string()}));
    fs::remove(b);

    test::FakePlatform again;
    Session restarted(again, s->workdir);
    start_up(restarted, restarted, restarted.platform);
    restore_recent_parts(restarted, restarted.recent_parts);
    EXPECT_EQ(restarted.recent_parts, (std::vector<std::string>{c, a.string()}));
    // Chosen after it went away: named, dropped, the design kept.
    fs::remove(a);
    splash_tick(restarted, true);
    const core::Design before = restarted.design;
    open_recent_part(restarted, 1);
    ASSERT_EQ(again.messages.size(), 1u);
    EXPECT_EQ(again.messages[0],
              "The part file " + a.string() + " cannot be opened: it is no longer there.");
    EXPECT_EQ(restarted.recent_parts, std::vector<std::string>{c});
    EXPECT_EQ(restarted.design.wire_dia, before.wire_dia);
    EXPECT_EQ(storage::read_recent_parts(restarted.workdir), std::vector<std::string>{c});
}

TEST_F(DesignStepsTest, TheRecentListReadsOnlyItsOwnLines) {
    const fs::path a = part("a.hvx", 0.08, core::ScreenCode::compression);
    std::ofstream(s->workdir / storage::recent_parts_file) << "relative.hvx\n"
                                                           << a.string() << "\r\n"
                                                           << a.string() << "\n"
                                                           << dir.path().string() << "\n\n";
    EXPECT_EQ(storage::read_recent_parts(s->workdir), std::vector<std::string>{a.string()});
}

}  // namespace
}  // namespace hx::control
