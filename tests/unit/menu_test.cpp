// Start-up, the main menu and the metric conversion tool, headless.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "control/controller.h"
#include "control/entryw.h"
#include "control/menu.h"
#include "control/metric_tool.h"
#include "control/session.h"
#include "fake_platform.h"
#include "storage/part_file.h"
#include "storage/part_record.h"

namespace hx::control {

using namespace hx::model;
namespace {

namespace fs = std::filesystem;

std::string trailing_blanks_cut(std::string text) {
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

constexpr std::string_view missing_message =
    "User Data file missing or damaged!  Loading Default Data";

class MenuTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("helivex-menu-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // A program start: the last part read, the splash handing over to the menu.
    std::unique_ptr<Session> start(test::FakePlatform& desktop) {
        auto s = std::make_unique<Session>(desktop, dir);
        start_up(*s, *s, s->platform);
        splash_tick(*s, false);
        splash_tick(*s, true);
        return s;
    }
    void write_part(const core::Design& d, const storage::Settings& settings) {
        ASSERT_TRUE(storage::write_part_record(d, settings, storage::last_part_path(dir)).ok());
    }

    fs::path dir;
    test::FakePlatform platform;
};

TEST_F(MenuTest, StartWithoutOrWithAnEmptyLastPart) {
    for (const bool empty_file : {false, true}) {
        SCOPED_TRACE(empty_file ? "empty file" : "no file");
        fs::remove(dir / "lastpart.hvx");
        if (empty_file) std::ofstream(dir / "lastpart.hvx");
        test::FakePlatform fresh;
        auto s = start(fresh);
        // An empty file is kept too: it may be what a crash left of a design.
        const std::string kept = empty_file ? "\nThe old file was kept as lastpart.hvx.bad." : "";
        EXPECT_EQ(fresh.messages, std::vector<std::string>{std::string(missing_message) + kept});
        EXPECT_TRUE(s->menu_visible);
        EXPECT_FALSE(s->menu.splash_visible);
        EXPECT_EQ(s->design.wire_dia, 0.072);
        EXPECT_EQ(fs::file_size(dir / "lastpart.hvx"), storage::part_record_size);
    }
}

TEST_F(MenuTest, StoredColoursColourTheScreenThenTheSplashResetsThem) {
    core::Design d;
    storage::Settings settings;
    settings.screen_color_index = 1;
    settings.text_color_index = 15;
    write_part(d, settings);
    auto s = std::make_unique<Session>(platform, dir);
    start_up(*s, *s, s->platform);
    EXPECT_EQ(s->settings.screen_color_index, 1);  // what the entry screen is coloured with
    EXPECT_EQ(s->settings.text_color_index, 15);
    splash_tick(*s, false);
    EXPECT_EQ(s->settings.screen_color_index, 7);
    EXPECT_EQ(s->settings.text_color_index, 0);
    EXPECT_FALSE(s->menu_visible);  // not yet two seconds
    splash_tick(*s, true);
    EXPECT_TRUE(s->menu_visible);
    choose_picture(*s, MenuPicture::compression);  // the next save
    core::Design saved;
    storage::Settings saved_settings;
    ASSERT_TRUE(
        storage::read_part_record(saved, saved_settings, storage::last_part_path(dir)).ok());
    EXPECT_EQ(saved_settings.screen_color_index, 7);
    EXPECT_EQ(saved_settings.text_color_index, 0);
}

TEST_F(MenuTest, InsideDiameterNoteIsShownOnce) {
    core::Design d;
    d.id_text = " .728";
    write_part(d, storage::Settings{});
    const std::string note = " Note: Inside Dia. Option Button Set ON!!";

    auto s = start(platform);
    choose_picture(*s, MenuPicture::compression);
    EXPECT_EQ(platform.messages, std::vector<std::string>{note});
    EXPECT_TRUE(s->entryw.Op_id);
    EXPECT_TRUE(s->entryw.visible);
    leave_screen(*s);
    choose_picture(*s, MenuPicture::extension);
    EXPECT_EQ(platform.messages.size(), 1u);

    // Choosing the conical picture first uses the note up without showing it.
    test::FakePlatform other;
    auto conical = start(other);
    choose_picture(*conical, MenuPicture::conical);
    leave_screen(*conical);
    choose_picture(*conical, MenuPicture::compression);
    EXPECT_TRUE(other.messages.empty());
}

TEST_F(MenuTest, ExitSavesAndARestartShowsTheSameDesign) {
    write_part(core::Design{}, storage::Settings{});
    {
        auto s = start(platform);
        choose_picture(*s, MenuPicture::torsion);
        s->entryw.d_.text = ".081";
        s->entryw.fl_.text = "30";
        s->entryw.lh1_.text = "60";
        s->entryw.lh2_.text = "120";
        calc_summary(*s);
        EXPECT_TRUE(platform.messages.empty()) << platform.messages.front();
        leave_screen(*s);
        menu_exit(*s);
        EXPECT_TRUE(s->program_ended);
    }
    test::FakePlatform again;
    auto s = start(again);
    EXPECT_TRUE(again.messages.empty());
    choose_picture(*s, MenuPicture::torsion);
    EXPECT_EQ(s->entryw.d_.text, ".081");
    EXPECT_EQ(s->entryw.fl_.text, " 30");
    EXPECT_EQ(s->entryw.sprtyp.caption, "-Torsion Spring-");
}

TEST_F(MenuTest, DesignOptionsFromTheMenuStartAsCompression) {
    write_part(core::Design{}, storage::Settings{});
    auto s = start(platform);
    choose_picture(*s, MenuPicture::torsion);
    leave_screen(*s);
    menu_design_options(*s);
    EXPECT_EQ(s->design.find_mode, 1);
    EXPECT_EQ(s->design.spring_type, core::SpringType::compression);
    EXPECT_EQ(s->entryw.sprtyp.caption, " Design Options ");
    EXPECT_EQ(s->entryw.f1_.text, " 0");  // emptied, then refilled from the zeroed record
    EXPECT_TRUE(s->drawing_without_loads);
    EXPECT_TRUE(s->entryw.find_saved);
}

TEST_F(MenuTest, ClosingAWindowWritesTheDesignAsExitDoesThenEnds) {
    // Each row leaves a design on screen that only the way out writes: a
    // typed part number (taken from the field when the screen is saved) or
    // the free length and load that Design Options set aside.
    struct Case {
        std::string name;
        Window window;
        std::function<void(Session&)> work;
        std::string fl, f1;  // on the compression screen after the restart
    };
    const auto design_options = [](Session& s) {
        menu_design_options(s);
        click_find_o(s.design, s.entryw, 2);  // active coils from a rate
        s.entryw.f1_.text = "20";
        calc_summary(s);
        s.entryw.part_no.text = "SP-1234";
    };
    const Case cases[] = {
        {"entry screen", Window::entryw,
         [](Session& s) {
             choose_picture(s, MenuPicture::compression);
             s.entryw.fl_.text = "1.5";
             calc_summary(s);
             s.entryw.part_no.text = "SP-1234";
         },
         " 1.5", " 7.5"},
        {"entry screen in Design Options", Window::entryw, design_options, " 1.25", " 7.5"},
        {"menu after Design Options", Window::menu,
         [&](Session& s) {
             design_options(s);
             leave_screen(s);
         },
         " 1.25", " 7.5"},
        {"metric tool after Design Options", Window::metric_tool,
         [&](Session& s) {
             design_options(s);
             leave_screen(s);
             menu_metric_conversion(s);
         },
         " 1.25", " 7.5"},
        {"about box after Design Options", Window::about_box,
         [&](Session& s) {
             design_options(s);
             leave_screen(s);
             show_about(s.menu);
         },
         " 1.25", " 7.5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        write_part(core::Design{}, storage::Settings{});
        {
            test::FakePlatform desktop;
            auto s = start(desktop);
            c.work(*s);
            close_window(*s, c.window);
            EXPECT_TRUE(s->program_ended);
            EXPECT_FALSE(s->menu_visible || s->entryw.visible || s->met.visible ||
                         s->menu.about_visible);
            EXPECT_TRUE(desktop.messages.empty()) << desktop.messages.front();
        }
        test::FakePlatform again;
        auto s = start(again);
        EXPECT_TRUE(again.messages.empty());
        choose_picture(*s, MenuPicture::compression);
        EXPECT_EQ(s->entryw.fl_.text, c.fl);
        EXPECT_EQ(s->entryw.f1_.text, c.f1);
        // The record pads its texts with blanks; only what was typed counts here.
        EXPECT_EQ(trailing_blanks_cut(s->entryw.part_no.text), "SP-1234");
    }
}

TEST_F(MenuTest, ClosingAfterTheProgramEndedWritesNothing) {
    write_part(core::Design{}, storage::Settings{});
    auto s = start(platform);
    menu_exit(*s);
    ASSERT_TRUE(s->program_ended);
    fs::remove(dir / "lastpart.hvx");
    // The toolkit may close the windows still open as the program quits.
    close_window(*s, Window::menu);
    close_window(*s, Window::entryw);
    EXPECT_FALSE(fs::exists(dir / "lastpart.hvx"));
}

TEST_F(MenuTest, DocumentsOpenFromTheWorkingDirectoryOrSayWhy) {
    write_part(core::Design{}, storage::Settings{});
    auto s = start(platform);
    const std::string folder = dir.string();
    struct Case {
        std::string_view document;
        bool present, desktop_opens;
        std::string message;  // empty: none
    };
    const Case cases[] = {
        {help_document, true, true, ""},
        {guide_document, true, true, ""},
        {links_document, true, true, ""},
        {guide_document, false, true,
         "The document \"manual50.pdf\" is not in the folder " + folder + "."},
        {help_document, true, false,
         "The document \"read.wri\" in the folder " + folder +
             " could not be opened: the desktop has no program for it."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.document) + (c.present ? " present" : " missing") +
                     (c.desktop_opens ? "" : ", the desktop fails"));
        const fs::path file = dir / std::string(c.document);
        fs::remove(file);
        if (c.present) std::ofstream(file) << "document";
        platform.messages.clear();
        platform.opened.clear();
        platform.documents_open = c.desktop_opens;
        open_menu_document(s->workdir, s->platform, c.document);
        EXPECT_EQ(platform.messages,
                  c.message.empty() ? std::vector<std::string>{} : std::vector{c.message});
        EXPECT_EQ(platform.opened,
                  c.present ? std::vector{file.string()} : std::vector<std::string>{});
        EXPECT_TRUE(s->menu_visible);
    }
}

TEST(MetricTool, Conversions) {
    struct Case {
        int conversion;  // -1: none chosen
        std::string input, places, output;
    };
    const Case cases[] = {
        {13, "100", "3", "212.000"}, {14, "32", "3", "0.000"},
        {0, "25.4", "3", "1.000"},   {0, "25.4", "0", "1."},
        {0, "12abc", "3", "0.472"},  {-1, "25.4", "3", "1.000"},
        {0, "25.4", "5", "1.00000"}, {4, "1.5", "2", "24.00"},
        {2, "1", "7", "3.5971222"},  // the factor in single precision
        {1, "", "3", "0.000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.conversion) + " of " + c.input);
        test::FakePlatform platform;
        Session s(platform);
        s.settings.decimal_places = c.places;
        storage::rebuild_decimal_zeros(s.settings);
        if (c.conversion >= 0) choose_conversion(s.met, c.conversion);
        s.met.metin.text = c.input;
        convert_input(s.settings, s.met);
        EXPECT_EQ(s.met.metout.text, c.output);
    }
}

TEST(MetricTool, DecimalPlacesRewriteTheResult) {
    test::FakePlatform platform;
    Session s(platform);
    choose_conversion(s.met, 0);
    EXPECT_EQ(s.met.focus, "metin");
    s.met.metin.text = "25.4";
    convert_input(s.settings, s.met);
    EXPECT_EQ(s.met.metout.text, "1.000");
    platform.input_answers = {"5"};
    metric_decimal_places(s.settings, s.platform);
    convert_input(s.settings, s.met);
    EXPECT_EQ(s.met.metout.text, "1.00000");
    platform.input_answers = {"40"};  // refused: the five places stay
    metric_decimal_places(s.settings, s.platform);
    convert_input(s.settings, s.met);
    EXPECT_EQ(s.met.metout.text, "1.00000");
    EXPECT_EQ(platform.messages,
              std::vector<std::string>{"Decimal Places: \"40\" is not a number from 0 to 10."});
    menu_metric_conversion(s);
    EXPECT_TRUE(s.met.visible);
    EXPECT_EQ(s.design.spring_type, core::SpringType::conversion_tool);
    leave_metric_tool(s);
    EXPECT_FALSE(s.met.visible);
    EXPECT_TRUE(s.menu_visible);
}

}  // namespace
}  // namespace hx::control
