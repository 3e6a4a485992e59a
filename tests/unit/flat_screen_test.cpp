// The flat spring screen `entryf` through its operations: the set-up from
// the menu, the material list, the unit switch, Enter, the input check and
// the requests with what they leave in the record and the last-part file.

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <string>
#include <string_view>

#include "control/entryf.h"
#include "control/entryw.h"
#include "control/menu.h"
#include "control/session.h"
#include "control/sheets.h"
#include "fake_platform.h"
#include "report/flat_summary.h"
#include "storage/part_file.h"

namespace hx::control {
namespace {

namespace fs = std::filesystem;

// Each test starts on the cantilever screen, built from the default part in inch units.
class FlatScreenTest : public ::testing::Test {
  protected:
    void SetUp() override { open(FlatPicture::cantilever); }

    // Resetting the record to the default part lets a test call open again partway through, as the
    // input-check loop does, and begin from the same texts.
    void open(FlatPicture picture, int16_t flat_units = core::units_english) {
        storage::set_default_part(s.design, s.settings);
        s.design.flat_units = flat_units;
        // A screen met before keeps its texts: the default part's go on it.
        put_part_on_flat_screen(s, s.entryf);
        choose_flat_picture(s, picture);
    }
    // Looks up a screen field by its control name, so tests can type into it as a user would.
    model::Field& field(std::string_view name) {
        return *model::flat_field_by_name(s.entryf, name);
    }
    // The row of the list that holds material `number`.
    int row_of(int number) const {
        // Searches the material list rows in order; returns −1 when no row holds the number.
        const auto& rows = s.entryf.wiretype2.rows;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            if (rows[i].number == number) return static_cast<int>(i);
        }
        return -1;
    }
    // Returns the first pane line that contains `start` anywhere, not only at its start; returns
    // empty if no line does.
    std::string pane_line(std::string_view start) const {
        for (const std::string& line : s.entryf.PF.doc.text_lines()) {
            if (line.find(start) != std::string::npos) return line;
        }
        return {};
    }

    // The session sends its desktop requests to this fake, so the tests can read back messages,
    // the clipboard and printing.
    test::FakePlatform platform;
    Session s{platform};
};

TEST_F(FlatScreenTest, MenuPicturesSetUpTheScreen) {
    EXPECT_TRUE(s.entryf.visible);
    EXPECT_FALSE(s.menu_visible);
    EXPECT_EQ(s.entryf.fn_.caption, "  Cantilever Spring");
    EXPECT_EQ(s.entryf.flat_op.selected, 0);
    EXPECT_EQ(s.design.screen_code, core::ScreenCode::cantilever);
    EXPECT_EQ(s.entryf.thk_.text, " .008");
    // Option 0 computes the load, so the load field is hidden and keeps the default text.
    EXPECT_EQ(s.entryf.loadp.text, " .1");
    EXPECT_FALSE(s.entryf.loadp.visible);
    // The load-time call of the material handler: E is there from the start.
    EXPECT_EQ(s.entryf.mod_.text, " 30000000");
    EXPECT_EQ(s.entryf.wiretype2.edit_text, "Spring Steel 1095 ");
    EXPECT_EQ(s.flat_properties.modulus, 30000000);

    // Leaving returns to the menu; choosing another picture then reuses the same screen object.
    leave_flat_screen(s, s, s.platform);
    EXPECT_TRUE(s.menu_visible);
    EXPECT_FALSE(s.entryf.visible);
    choose_flat_picture(s, FlatPicture::beam);
    EXPECT_EQ(s.entryf.fn_.caption, "  Beam Spring");
    EXPECT_EQ(s.entryf.flat_op.selected, 1);
    EXPECT_EQ(s.design.flat_type_name, "  Beam Spring");
    EXPECT_EQ(s.design.screen_code, core::ScreenCode::beam);
    // The list is filled once.
    EXPECT_EQ(s.entryf.wiretype2.rows.size(), 14u);
}

TEST_F(FlatScreenTest, StoredMaterialOutsideTheTableIsMaterialOne) {
    // 0, 15 and −2 lie outside 1..14, so each must become material 1 with its E and its summary
    // line.
    for (const int16_t stored : {int16_t{0}, int16_t{15}, int16_t{-2}}) {
        SCOPED_TRACE(stored);
        test::FakePlatform desktop;
        Session fresh{desktop};
        storage::set_default_part(fresh.design, fresh.settings);
        fresh.design.flat_material = stored;
        choose_flat_picture(fresh, FlatPicture::cantilever);
        EXPECT_EQ(fresh.design.flat_material, 1);
        EXPECT_EQ(fresh.entryf.mod_.text, " 30000000");
        flat_calc_summary(fresh);
        // The material line is at index 6 of the pane.
        EXPECT_EQ(fresh.entryf.PF.doc.text_lines().at(6), "   Spring Steel 1095 Full Hard");
    }
}

TEST_F(FlatScreenTest, ChoosingMaterials) {
    // Focus starts elsewhere so that the move to mod_ can be seen.
    s.entryf.focus = "thk_";
    choose_flat_material(s, s.entryf, row_of(9));
    EXPECT_EQ(s.design.flat_material, 9);
    EXPECT_EQ(s.flat_properties.modulus, 29000000);
    // Choosing a material writes its E into mod_ with a leading blank and moves focus there.
    EXPECT_EQ(s.entryf.mod_.text, " 29000000");
    EXPECT_EQ(s.entryf.focus, "mod_");
    EXPECT_EQ(s.entryf.wiretype2.edit_text,
              "Stainless Steel 17-7 ASTM A313 " + std::string(50, ' ') + "09");

    choose_flat_material(s, s.entryf, row_of(core::flat_user_type));
    // The user type has no preset E: the field empties and the stored modulus becomes 0.
    EXPECT_EQ(s.entryf.mod_.text, "");
    EXPECT_EQ(s.flat_properties.modulus, 0);

    // Metric shows E in MPa, in the general number form.
    select_flat_units(s, s.entryf, 1);
    choose_flat_material(s, s.entryf, row_of(1));
    // 30e6 psi × 0.00689476 ≈ 206842.71 MPa, and 29e6 psi gives 199947.953.
    EXPECT_EQ(s.entryf.mod_.text, " 206842.71");
    choose_flat_material(s, s.entryf, row_of(9));
    EXPECT_EQ(s.entryf.mod_.text, " 199947.953");
}

TEST_F(FlatScreenTest, UnitSwitchConvertsTheFieldsInPlace) {
    model::FlatScreen& e = s.entryf;
    // Inches become mm (×25.4): 0.008 → 0.2032, 0.5 → 12.7, 2 → 50.8, 0.2 → 5.08. Pounds become
    // newtons (×4.44822): 0.1 → 0.444822.
    select_flat_units(s, s.entryf, 1);
    EXPECT_EQ(e.thk_.text, " .2032");
    EXPECT_EQ(e.B_.text, " 12.7");
    EXPECT_EQ(e.fl.text, " 50.8");
    EXPECT_EQ(e.free.text, " 50.8");
    EXPECT_EQ(e.def.text, " 5.08");
    EXPECT_EQ(e.loadp.text, " .444822");
    EXPECT_EQ(e.mod_.text, " 206842.71");
    EXPECT_EQ(e.Label1.caption, "Load  (N)");
    EXPECT_EQ(s.design.flat_units, core::units_metric);
    // The option already chosen changes nothing.
    select_flat_units(s, s.entryf, 1);
    EXPECT_EQ(e.thk_.text, " .2032");
    select_flat_units(s, s.entryf, 0);
    EXPECT_EQ(e.thk_.text, " .008");
    EXPECT_EQ(e.B_.text, " .5");
    EXPECT_EQ(e.fl.text, " 2");
    EXPECT_EQ(e.loadp.text, " .1");
    EXPECT_EQ(e.mod_.text, " 30000000");
    EXPECT_EQ(e.Label1.caption, "Load  (Lbs.)");

    // The hidden thickness is converted too.
    click_l_t(s.entryf, 1);
    // With l_t at 1, thk_ is hidden but still converted, so its text survives a round trip.
    select_flat_units(s, s.entryf, 1);
    EXPECT_EQ(e.thk_.text, " .2032");
    select_flat_units(s, s.entryf, 0);

    // While the summary shows, the unit options are disabled.
    flat_calc_summary(s);
    // The summary disables the unit options, and a switch while they are disabled changes neither
    // the option nor any text.
    EXPECT_FALSE(e.M_I_enabled);
    select_flat_units(s, s.entryf, 1);
    EXPECT_EQ(e.Inchesf.selected, 0);
    EXPECT_EQ(e.B_.text, " .5");
    // Leaving the summary enables the options again and shows the menu.
    flat_leave_summary(s.entryf);
    EXPECT_TRUE(e.M_I_enabled);
    EXPECT_TRUE(e.menu_visible);
}

TEST_F(FlatScreenTest, TypedUserModulusIsAStressOnTheUnitSwitch) {
    choose_flat_material(s, s.entryf, row_of(core::flat_user_type));
    select_flat_units(s, s.entryf, 1);
    EXPECT_EQ(s.entryf.mod_.text, "");  // nothing typed, nothing written
    // A typed modulus converts like a stress: 206842.71 MPa back to 30000000 psi.
    s.entryf.mod_.text = "206842.71";
    select_flat_units(s, s.entryf, 0);
    EXPECT_EQ(s.entryf.mod_.text, " 30000000");
    // Typed in MPa, the summary's modulus and stress rows are true MPa.
    select_flat_units(s, s.entryf, 1);
    flat_calc_summary(s);
    EXPECT_EQ(pane_line("Modulus (E)"), "   Modulus (E) 206842.7   MPa  ");
    // With t 0.2032, b 12.7, L 50.8 and f 5.08 mm, P = E b t³ f / (4 L³) ≈ 0.214 N and 6 P L / (b
    // t²) ≈ 124.1 MPa.
    EXPECT_EQ(pane_line("Stress at"), "   Stress at  0.214   N  =  124.1   MPa");
}

TEST_F(FlatScreenTest, TypeAndComputeOptions) {
    click_flat_op(s.design, s.entryf, 1);
    EXPECT_EQ(s.entryf.fn_.caption, "  Beam Spring");
    EXPECT_EQ(s.design.flat_type_name, "  Beam Spring");
    s.entryf.focus = "thk_";
    // Option 1 of l_t computes the thickness: thk_ hides, loadp and its label show, and focus
    // moves off the hidden field to loadp.
    click_l_t(s.entryf, 1);
    EXPECT_FALSE(s.entryf.thk_.visible);
    EXPECT_TRUE(s.entryf.loadp.visible);
    EXPECT_TRUE(s.entryf.d_label.visible);
    EXPECT_EQ(s.entryf.focus, "loadp");
    click_l_t(s.entryf, 0);
    EXPECT_TRUE(s.entryf.thk_.visible);
    EXPECT_FALSE(s.entryf.loadp.visible);
}

TEST_F(FlatScreenTest, EnterMovesLikeTabOverVisibleFields) {
    struct Case {
        int l_t;
        std::string from, to;
    };
    // With l_t at 1 the hidden thk_ is skipped, so Enter on def goes to loadp and Enter on loadp
    // goes to mod_.
    const Case cases[] = {
        {0, "thk_", "B_"},  {0, "B_", "fl"},          {0, "fl", "free"},   {0, "free", "def"},
        {0, "def", "mod_"}, {0, "mod_", "wiretype2"}, {1, "def", "loadp"}, {1, "loadp", "mod_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        click_l_t(s.entryf, c.l_t);
        s.entryf.focus = c.from;
        flat_enter(s.entryf, c.from);
        EXPECT_EQ(s.entryf.focus, c.to);
    }
}

TEST_F(FlatScreenTest, InputCheckRefusesWithOneMessage) {
    struct Case {
        int l_t;
        std::string control, text, message;
    };
    // 0 and −1 fall outside the range above zero and up to 1000 in. An empty text asks for a
    // number. "1e400" overflows a double, so it counts as not a number. Each message opens with
    // the field's label text.
    const Case cases[] = {
        {0, "thk_", "0", "Mat.  Thickness must be above zero and at most 1000 in."},
        {0, "thk_", "", "Mat.  Thickness: enter a number."},
        {0, "B_", "-1", "Mat. Width must be above zero and at most 1000 in."},
        {0, "fl", "1e400", "Active Length: \"1e400\" is not a number."},
        {0, "free", "abc", "Free Height: \"abc\" is not a number."},
        {0, "def", "2m", "Deflection: \"2m\" is not a number."},
        {1, "loadp", "x", "Load  (Lbs.): \"x\" is not a number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control + " " + c.text);
        // Each case reopens the screen so bad texts do not carry over, and draws the summary first
        // so the refusal's effect on the pane can be seen.
        open(FlatPicture::cantilever);
        click_l_t(s.entryf, c.l_t);
        flat_calc_summary(s);
        ASSERT_TRUE(s.entryf.PF.visible)
            << (platform.messages.empty() ? "" : platform.messages.back());
        platform.messages.clear();
        field(c.control).text = c.text;
        // Copy checks the input again. A refusal shows one message, focuses the bad control, hides
        // and empties the pane, leaves the clipboard empty and enables the unit options again.
        flat_copy(s);
        ASSERT_EQ(platform.messages.size(), 1u);
        EXPECT_EQ(platform.messages[0], c.message);
        EXPECT_EQ(s.entryf.focus, c.control);
        EXPECT_FALSE(s.entryf.PF.visible);
        EXPECT_TRUE(s.entryf.PF.doc.empty());
        EXPECT_EQ(platform.clipboard, "");
        EXPECT_TRUE(s.entryf.M_I_enabled);
    }
    // Allowed: a negative deflection, a hidden thickness that holds nothing,
    // and the user type's E only for the user type.
    open(FlatPicture::cantilever);
    platform.messages.clear();
    field("def").text = "-.1";
    field("mod_").text = "";
    flat_calc_summary(s);
    click_l_t(s.entryf, 1);
    // While l_t at 1 hides thk_, an empty thickness text is not refused.
    field("thk_").text = "";
    flat_calc_summary(s);
    EXPECT_TRUE(platform.messages.empty());
    choose_flat_material(s, s.entryf, row_of(core::flat_user_type));
    // Once the user type is chosen, the empty mod_ is refused.
    flat_calc_summary(s);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "Modulus (E): enter a number.");
    platform.messages.clear();
    // The decimal-places setting is checked alongside the fields and must be a number from 0 to
    // 10.
    s.settings.decimal_places = "12";
    field("mod_").text = "30e6";
    flat_calc_summary(s);
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "Decimal Places: \"12\" is not a number from 0 to 10.");
}

TEST_F(FlatScreenTest, ThicknessComputedGoesBackIntoTheHiddenField) {
    click_l_t(s.entryf, 1);
    // Load .048 solves to t = (4 P L³ / (E b f))^0.3333 ≈ 0.0080038636, which goes into the hidden
    // thk_ and into the record's text with a leading blank.
    field("loadp").text = ".048";
    flat_calc_summary(s);
    EXPECT_EQ(s.entryf.thk_.text, " .0080038635670813");
    EXPECT_EQ(s.design.flat_thk_text, " .0080038635670813");
    // The kept thickness used after a faulting statement takes the computed value.
    EXPECT_EQ(s.flat_result->thickness, s.flat_kept.thickness);
}

TEST_F(FlatScreenTest, PrintSendsThePaneAndCalcSummaryPrintsNothing) {
    flat_calc_summary(s);
    // Calculating only draws the pane; nothing reaches the printer.
    EXPECT_TRUE(platform.printed.empty());
    const std::string pane = s.entryf.PF.doc.text();
    flat_print(s);
    ASSERT_EQ(platform.printed.size(), 1u);
    EXPECT_EQ(platform.printed[0], pane);
    // The pane prints at 12 points, the busy calls balance back to depth 0, and the session's
    // printer text stays empty.
    EXPECT_EQ(platform.printed_font_sizes[0], 12.0f);
    EXPECT_TRUE(s.printer.empty());
    EXPECT_EQ(platform.busy_depth, 0);
}

TEST_F(FlatScreenTest, CopyPutsThePaneTextOnTheClipboard) {
    flat_copy(s);
    std::string expected;
    for (std::string line : s.entryf.PF.doc.text_lines()) {
        // A value that ends a line has no blank before the carriage return.
        if (line.size() > 1 && line.back() == ' ' && line[line.size() - 2] >= '0' &&
            line[line.size() - 2] <= '9')
            line.pop_back();
        // Each line ends in a carriage return alone, the last one included.
        expected += line + '\r';
    }
    EXPECT_EQ(platform.clipboard, expected);
    // The clipboard is filled without going through the session's copy_text, and the pane stays
    // visible.
    EXPECT_TRUE(s.copy_text.empty());
    EXPECT_TRUE(s.entryf.PF.visible);
}

TEST_F(FlatScreenTest, NegativeValuesShowLightYellow) {
    field("def").text = "-.2";
    flat_calc_summary(s);
    const report::ReportDoc& doc = s.entryf.PF.doc;
    bool yellow = false;
    for (std::size_t i = 0; i < doc.line_count(); ++i) {
        for (const report::StyledRun& run : doc.runs(i)) {
            // Runs that begin with " -" are negative values and must be colour 14; all other runs
            // must be colour 0.
            const bool negative = run.text.starts_with(" -");
            EXPECT_EQ(run.color, negative ? 14 : 0) << run.text;
            yellow = yellow || run.color == 14;
        }
    }
    EXPECT_TRUE(yellow);
}

// The drawing-information box keeps its texts as the flat part's only, and
// the wire screen's Clear empties them.
TEST_F(FlatScreenTest, DrawingInfoIsTheFlatPartsTitleBlock) {
    // The wire part's company is set here to show that the flat box neither shows nor overwrites
    // it.
    s.design.company_w = "Wire Co";
    flat_show_drawing_info(s.entryf);
    EXPECT_TRUE(s.entryf.infobox.visible);
    EXPECT_EQ(s.entryf.focus, "part_no");
    field("dwg_name").text = "Flat Co";
    field("part_no").text = "F-7";
    field("rev2").text = "C";
    // Hiding the box stores the three texts in the record's flat-part fields.
    flat_hide_drawing_info(s.design, s.entryf);
    EXPECT_FALSE(s.entryf.infobox.visible);
    EXPECT_EQ(s.design.company_f, "Flat Co");
    EXPECT_EQ(s.design.part_no_f, "F-7");
    EXPECT_EQ(s.design.rev_f, "C");
    flat_calc_summary(s);
    EXPECT_EQ(s.entryf.PF.doc.text_lines().at(3), "   Company:    Flat Co");
    EXPECT_EQ(s.entryf.PF.doc.text_lines().at(4), "   Part Number:  F-7  Rev: C   ");
    EXPECT_EQ(s.design.company_w, "Wire Co");
    // Clear on the wire screen also empties the flat box's texts.
    clear_screen(s);
    EXPECT_EQ(s.entryf.dwg_name.text, "");
    EXPECT_EQ(s.entryf.part_no.text, "");
    EXPECT_EQ(s.entryf.rev2.text, "");
}

// "View Drawing" asks for the sheet of the type just calculated.
TEST_F(FlatScreenTest, RequestForTheSheetNamesTheType) {
    // A default request names no sheet.
    EXPECT_FALSE(run_flat_summary(s, {}).sheet);
    click_flat_op(s.design, s.entryf, 1);
    // With the third flag set, the outcome names the sheet for the type chosen with flat_op.
    EXPECT_EQ(run_flat_summary(s, {ActionCode::calculate, false, true}).sheet,
              core::SpringType::beam);
    click_flat_op(s.design, s.entryf, 0);
    EXPECT_EQ(run_flat_summary(s, {ActionCode::calculate, false, true}).sheet,
              core::SpringType::cantilever);
    field("fl").text = "";
    // An empty active length is refused, and no sheet is named.
    const FlatOutcome refused = run_flat_summary(s, {ActionCode::calculate, false, true});
    EXPECT_TRUE(refused.refused);
    EXPECT_FALSE(refused.sheet);
}

TEST(FlatValueText, PlacesAndFaults) {
    struct Case {
        double value;
        int places, decimal_places;
        std::string text;
    };
    // 0.25 rounds up to "0.3" even at 0 decimal places. 1.005, whose double lies just below 1.005,
    // still gives "1.01". 0.871999979 (0.872 in single precision) gives "0.87" at 2 places. Whole
    // values keep one decimal.
    const Case cases[] = {
        {0.048000000417, 4, 3, "0.048"},
        {2, 4, 3, "2.0"},
        {0.0080038635, 4, 6, "0.008004"},
        {30000000, 1, 3, "30000000.0"},
        {199947.953, 1, 3, "199948.0"},
        {0.25, 4, 0, "0.3"},
        {0.25, 4, 1, "0.3"},
        {-0.0456, 4, 3, "-0.046"},
        {0.871999979019165, 2, 3, "0.87"},
        {1.005, 3, 2, "1.01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(report::flat_value_text(c.value, c.places, c.decimal_places), c.text);
    }
    // A value beyond the single-precision range, and infinity, give no text.
    EXPECT_FALSE(report::flat_value_text(1e39, 1, 3));
    EXPECT_FALSE(report::flat_value_text(std::numeric_limits<double>::infinity(), 1, 3));
}

class FlatLastPartTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // One folder per test name under the temp directory, cleared before the test and removed
        // after it.
        dir = fs::temp_directory_path() /
              ("helivex-flat-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // Reads the record back from the last-part file and expects the read to succeed.
    core::Design stored() {
        core::Design d;
        storage::Settings settings;
        EXPECT_TRUE(storage::read_part_record(d, settings, storage::last_part_path(dir)).ok());
        return d;
    }
    fs::path dir;
    test::FakePlatform platform;
};

// Every flat request that writes the last-part file writes the texts on
// screen, and only the flat part's title block.
TEST_F(FlatLastPartTest, RequestsWriteTheTypedTexts) {
    Session s{platform, dir};
    start_up(s, s, s.platform);
    splash_tick(s, true);
    s.entryw.dwg_name.text = "Wire Co";
    choose_flat_picture(s, FlatPicture::beam);
    s.entryf.thk_.text = ".01";
    s.entryf.def.text = ".15";
    s.entryf.dwg_name.text = "Flat Co";
    s.entryf.part_no.text = "F-1";
    // The summary writes the last-part file with the screen's texts as typed, leading blank
    // included.
    flat_calc_summary(s);
    core::Design d = stored();
    EXPECT_EQ(d.flat_thk_text, " .01");
    EXPECT_EQ(d.flat_defl_text, " .15");
    EXPECT_EQ(d.company_f, "Flat Co");
    EXPECT_EQ(d.part_no_f, "F-1");
    EXPECT_EQ(d.company_w, "");  // the wire part's, as the default part read back has it
    EXPECT_EQ(d.spring_type, core::SpringType::beam);
    EXPECT_EQ(d.flat_type_name, "  Beam Spring");
    // The deflection .15 is kept in the record's initial_tension, at single precision.
    EXPECT_FLOAT_EQ(static_cast<float>(d.initial_tension), 0.15f);

    flat_leave_summary(s.entryf);
    s.entryf.B_.text = ".75";
    // On the switch, width .75 in becomes 19.05 mm, and leaving the screen writes the file again.
    select_flat_units(s, s.entryf, 1);
    leave_flat_screen(s, s, s.platform);
    d = stored();
    EXPECT_EQ(d.flat_width_text, " 19.05");
    EXPECT_EQ(d.flat_units, core::units_metric);

    // A restart shows the same texts, in the stored units, unconverted.
    test::FakePlatform desktop;
    Session again{desktop, dir};
    start_up(again, again, again.platform);
    splash_tick(again, true);
    choose_flat_picture(again, FlatPicture::cantilever);
    EXPECT_EQ(again.entryf.B_.text, " 19.05");
    // Selection 1 of Inchesf is metric, restored from the stored units.
    EXPECT_EQ(again.entryf.Inchesf.selected, 1);
    EXPECT_EQ(again.entryf.dwg_name.text, "Flat Co");
    EXPECT_EQ(again.entryf.mod_.text, " 206842.71");

    // Closing the flat screen's window ends the program.
    close_window(again, Window::entryf);
    EXPECT_TRUE(again.program_ended);
}

TEST_F(FlatLastPartTest, RefusedRequestLeavesTheFileAlone) {
    Session s{platform, dir};
    start_up(s, s, s.platform);
    splash_tick(s, true);
    choose_flat_picture(s, FlatPicture::cantilever);
    // The write time and the content are taken before the refused request, to show that it writes
    // nothing.
    const auto before = fs::last_write_time(storage::last_part_path(dir));
    const core::Design kept = stored();
    s.entryf.B_.text = "0";
    flat_calc_summary(s);
    EXPECT_EQ(platform.messages.back(), "Mat. Width must be above zero and at most 1000 in.");
    EXPECT_EQ(stored(), kept);
    EXPECT_EQ(fs::last_write_time(storage::last_part_path(dir)), before);
}

// "View Drawing": the summary, then the sheet of the type with the computed
// values where they belong and the screen's title texts; the sheet's Exit
// puts the title texts back on the screen.
TEST_F(FlatLastPartTest, ViewDrawingOpensTheTypesSheetAndExitBringsTheTitleBack) {
    const struct {
        FlatPicture picture;
        model::SheetKind kind;
    } cases[] = {{FlatPicture::cantilever, model::SheetKind::cant},
                 {FlatPicture::beam, model::SheetKind::beam}};
    for (const auto& c : cases) {
        Session s{platform, dir};
        start_up(s, s, s.platform);
        splash_tick(s, true);
        choose_flat_picture(s, c.picture);
        s.entryf.thk_.text = ".01";
        s.entryf.def.text = ".15";
        s.entryf.dwg_name.text = "Flat Co";
        s.entryf.part_no.text = "F-9";
        s.entryf.rev2.text = "B";
        // Returns true once the input passes and the sheet for the chosen type is open.
        ASSERT_TRUE(flat_view_drawing(s));
        ASSERT_TRUE(s.sheet.has_value());
        EXPECT_EQ(s.sheet->kind, c.kind);
        EXPECT_EQ(s.sheet->text("co_name"), "Flat Co");
        EXPECT_EQ(s.sheet->text("part_no"), "F-9");
        EXPECT_EQ(s.sheet->text("rrev"), "B");
        EXPECT_EQ(s.design.company_f, "Flat Co");

        // The same sheet opened by hand from the record's values: the
        // deflection is what the record keeps in `initial_tension`.
        const core::Design d = s.design;
        ASSERT_TRUE(s.flat_result.has_value());
        const model::DrawingSheet shown = *s.sheet;
        Session reference{platform, dir};
        reference.design = d;
        reference.settings = s.settings;
        open_flat_sheet(reference, reference, reference.platform, c.kind,
                        {s.flat_result->thickness, d.initial_tension, d.rate, d.flat_load},
                        "Flat Co", "F-9", "B");
        // The four value boxes of the shown sheet must equal the reference's and hold text.
        for (const char* box : {"d_", "fl_", "rate_", "f1"}) {
            EXPECT_EQ(shown.text(box), reference.sheet->text(box)) << box;
            EXPECT_FALSE(shown.text(box).empty()) << box;
        }
        // Different texts show that each value landed in its own box.
        EXPECT_NE(shown.text("fl_"), shown.text("rate_"));
        EXPECT_NE(shown.text("f1"), shown.text("rate_"));

        s.sheet->box("co_name")->text = "Flat Works";
        s.sheet->box("part_no")->text = "F-10";
        s.sheet->box("rrev")->text = "C";
        // Exit copies the edited title boxes back to the flat screen and writes the last-part
        // file.
        exit_sheet(s);
        EXPECT_FALSE(s.sheet.has_value());
        EXPECT_EQ(s.entryf.dwg_name.text, "Flat Works");
        EXPECT_EQ(s.entryf.part_no.text, "F-10");
        EXPECT_EQ(s.entryf.rev2.text, "C");
        // The wire screen's title block is left alone.
        EXPECT_NE(s.entryw.dwg_name.text, "Flat Works");
        core::Design saved;
        storage::Settings settings;
        ASSERT_TRUE(storage::read_part_record(saved, settings, storage::last_part_path(dir)).ok());
        EXPECT_EQ(saved.company_f, "Flat Works");
    }
}

TEST_F(FlatLastPartTest, ViewDrawingOfARefusedInputOpensNoSheet) {
    Session s{platform, dir};
    start_up(s, s, s.platform);
    splash_tick(s, true);
    choose_flat_picture(s, FlatPicture::cantilever);
    s.entryf.thk_.text = "abc";
    platform.messages.clear();
    // A refused thickness yields false, one message and no sheet.
    EXPECT_FALSE(flat_view_drawing(s));
    EXPECT_FALSE(s.sheet.has_value());
    EXPECT_EQ(platform.messages.size(), 1u);
}

}  // namespace
}  // namespace hx::control
