// The drawing sheets: what each box shows for a design, and the sheet's
// requests through the session (View Drawing, Exit, the input boxes, Print
// and Copy).

#include "model/drawing_sheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/entryw.h"
#include "control/sheets.h"
#include "core/number_format.h"
#include "core/units.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "storage/part_file.h"
#include "storage/part_record.h"
#include "wire_session.h"

namespace hx::model {
namespace {

using core::Design;
using core::SpringType;

// A design as the record gives it back, with the units applied.
struct SheetInput {
    Design d;
    core::Units u;
    std::string zeros = "000";
    bool one_load = false;
    bool without_loads = false;
};

DrawingSheet wire_sheet(SheetInput& in) {
    core::apply_units(in.u, in.d.units, in.d.spring_type);
    const WireSheetSource src{
        in.d,  in.u, in.zeros, 4.25, 2, "MATERIAL:  Music Wire", in.one_load, in.without_loads,
        " .5", " .6"};
    return make_wire_sheet(src);
}

TEST(DrawingSheetTest, FormatsOfTheValueBoxes) {
    struct Case {
        const char* name;
        SpringType type;
        bool conical;
        int16_t units;
        std::string zeros;
        void (*set)(Design&);
        const char* box;
        const char* expected;
    };
    const Case cases[] = {
        {"wire_english", SpringType::compression, 0, core::units_english, "000",
         [](Design& d) { d.wire_dia = 0.072; }, "d_", "0.072"},
        {"wire_metric", SpringType::compression, 0, core::units_metric, "000",
         [](Design& d) { d.wire_dia = 0.072; }, "d_", "1.829"},
        // A value from the record shows from its 7-significant-digit form.
        {"wire_ten_decimals", SpringType::compression, 0, core::units_english, "0000000000",
         [](Design& d) { d.wire_dia = static_cast<double>(0.072f); }, "d_", "0.0720000000"},
        {"inside_dia", SpringType::compression, 0, core::units_english, "000",
         [](Design& d) {
             d.wire_dia = 0.072;
             d.outside_dia = 0.872;
         },
         "idval", "0.728"},
        {"coils", SpringType::compression, 0, core::units_english, "000",
         [](Design& d) { d.active_coils = 6; }, "ac_", "6.0"},
        {"total_coils_of_the_summary", SpringType::compression, 0, core::units_english, "000",
         [](Design&) {}, "tc_", "4.25"},
        {"rate", SpringType::compression, 0, core::units_english, "000",
         [](Design& d) { d.rate = 31.5; }, "rate_", "31.500000"},
        {"conical_small_end_as_typed", SpringType::compression, 1, core::units_metric, "000",
         [](Design& d) { d.od_s_text = " 12.7"; }, "ods_", "12.700"},
        {"conical_free_length_three_decimals", SpringType::compression, 1, core::units_english, "0",
         [](Design& d) { d.free_length_calc = 1.25; }, "fl_", "1.250"},
        {"torsion_free_position", SpringType::torsion, 0, core::units_english, "000",
         [](Design& d) { d.free_length_calc = 90; }, "fl_", "90 .0"},
        {"torsion_arm_1", SpringType::torsion, 0, core::units_english, "000",
         [](Design& d) { d.arm_1_length = 1.5; }, "LL1_", "^ Moment 1= 1 .500"},
        {"torsion_arm_2", SpringType::torsion, 0, core::units_english, "000",
         [](Design& d) { d.arm_2_length = 1.5; }, "LL2_", "^ Moment 2= 1.500"},
        {"torsion_angle", SpringType::torsion, 0, core::units_english, "000",
         [](Design& d) { d.height_1 = 45; }, "lh1", "45."},
        {"extension_initial_tension", SpringType::extension, 0, core::units_english, "00",
         [](Design& d) { d.initial_tension = 0.5; }, "init_", "0.50"},
        {"extension_ends", SpringType::extension, 0, core::units_english, "000",
         [](Design& d) { d.end_form_text = " Full Loops"; }, "Type_ends",
         "Type Ends: ...................... Full Loops"},
        {"extension_short_ends", SpringType::extension, 0, core::units_english, "000",
         [](Design& d) { d.end_form_text = " Side Hooks"; }, "Type_ends",
         "Type Ends: ........... Side Hooks"},
        {"metric_rate_caption", SpringType::compression, 0, core::units_metric, "000",
         [](Design&) {}, "Text1", "Spring Rate  (N/mm) ..."},
        {"torsion_metric_torque_caption", SpringType::torsion, 0, core::units_metric, "000",
         [](Design&) {}, "Lbs_pm1", "(N-mm) +/-"},
        {"torsion_metric_rate_caption", SpringType::torsion, 0, core::units_metric, "000",
         [](Design&) {}, "Text1", "Spring Rate  (N-mm/Degree) ..."},
        // English torques are inch-pounds, as the Metric ones are N-mm.
        {"torsion_english_torque_tolerance", SpringType::torsion, 0, core::units_english, "000",
         [](Design&) {}, "lbs_pm2", "(In-Lbs) +/-"},
        {"torsion_english_torque_at", SpringType::torsion, 0, core::units_english, "000",
         [](Design&) {}, "Lbs_at1", "(In-Lbs) @"},
        {"compression_english_load_unchanged", SpringType::compression, 0, core::units_english,
         "000", [](Design&) {}, "Lbs_pm1", " Lbs   +/-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetInput in;
        in.d.spring_type = c.type;
        in.d.conical = c.conical;
        in.d.units = c.units;
        in.zeros = c.zeros;
        c.set(in.d);
        const DrawingSheet sheet = wire_sheet(in);
        ASSERT_NE(sheet.box(c.box), nullptr);
        EXPECT_EQ(sheet.text(c.box), c.expected);
    }
}

TEST(DrawingSheetTest, OneLoadAndDesignsWithoutLoads) {
    SheetInput in;
    in.one_load = true;
    DrawingSheet sheet = wire_sheet(in);
    EXPECT_EQ(sheet.text("f1"), "7.500");
    for (const char* name : {"f2", "lt2", "lh2"}) EXPECT_EQ(sheet.text(name), "") << name;

    SheetInput conical;
    conical.d.conical = true;
    conical.one_load = true;
    sheet = wire_sheet(conical);
    for (const char* name : {"f2", "lt2", "lh2"}) EXPECT_EQ(sheet.text(name), "0.000") << name;

    SheetInput rate;
    rate.without_loads = true;
    rate.d.active_coils = 6;
    sheet = wire_sheet(rate);
    for (const char* name : {"fl_", "f1", "lt1", "lh1", "f2", "lt2", "lh2"})
        EXPECT_EQ(sheet.text(name), "") << name;
    EXPECT_EQ(sheet.text("tc_"), "8.0");  // active coils and the inactive coils

    SheetInput torsion;
    torsion.d.spring_type = SpringType::torsion;
    torsion.without_loads = true;
    sheet = wire_sheet(torsion);
    EXPECT_EQ(sheet.text("LL1_"), "Moment 1");
    EXPECT_EQ(sheet.text("LL2_"), "Moment 2");
    EXPECT_EQ(sheet.text("leg1"), "");
    EXPECT_EQ(sheet.text("fl_"), "");

    SheetInput extension;
    extension.d.spring_type = SpringType::extension;
    extension.without_loads = true;
    sheet = wire_sheet(extension);
    EXPECT_EQ(sheet.text("Type_ends"), "Type Ends:");
    EXPECT_EQ(sheet.text("open1"), "");
    EXPECT_EQ(sheet.text("init_"), "");
}

TEST(DrawingSheetTest, EverySheetHasItsBoxesAndButtons) {
    struct Case {
        SpringType type;
        bool conical;
        SheetKind kind;
        std::vector<std::string> boxes;
        std::vector<std::string> buttons;
    };
    const std::vector<Case> cases = {
        {SpringType::compression,
         0,
         SheetKind::dwg,
         {"d_", "od_", "idval", "tc_", "sh", "Type_ends"},
         {"dxf", "prt", "clip_c", "ex"}},
        {SpringType::compression,
         1,
         SheetKind::dwgc,
         {"ods_", "od_", "tc_", "sh"},
         {"dxf", "prt", "clip_c", "ex"}},
        {SpringType::extension,
         0,
         SheetKind::dwg2,
         {"init_", "D2_", "open1", "open2", "GAP1", "GAP2"},
         {"dxf", "prt", "clip_c", "ex", "setgaps"}},
        {SpringType::torsion,
         0,
         SheetKind::dwg3,
         {"leg1", "leg2", "LL1_", "LL2_", "Type_ends"},
         {"dxf", "Command1", "prt", "clip_c", "ex", "setlegs"}},
    };
    for (const Case& c : cases) {
        SheetInput in;
        in.d.spring_type = c.type;
        in.d.conical = c.conical;
        DrawingSheet sheet = wire_sheet(in);
        SCOPED_TRACE(std::string(sheet_name(c.kind)));
        EXPECT_EQ(sheet.kind, c.kind);
        for (const std::string& name : c.boxes) EXPECT_NE(sheet.box(name), nullptr) << name;
        // The buttons lie on the page and none covers another.
        for (const SheetButton& b : sheet.buttons) {
            EXPECT_LE(b.at.x + b.at.width, sheet_page.x + sheet_page.width) << b.name;
            for (const SheetButton& other : sheet.buttons) {
                if (&other == &b) continue;
                const bool apart =
                    b.at.x + b.at.width <= other.at.x || other.at.x + other.at.width <= b.at.x ||
                    b.at.y + b.at.height <= other.at.y || other.at.y + other.at.height <= b.at.y;
                EXPECT_TRUE(apart) << b.name << " on " << other.name;
            }
        }
        std::vector<std::string> buttons;
        for (const SheetButton& b : sheet.buttons) buttons.push_back(b.name);
        std::sort(buttons.begin(), buttons.end());
        std::vector<std::string> expected = c.buttons;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(buttons, expected);
        // Every box lies on the page, and names are unique.
        for (const SheetBox& b : sheet.boxes) {
            EXPECT_GE(b.at.x, sheet_page.x) << b.name;
            EXPECT_LE(b.at.x + b.at.width, sheet_page.x + sheet_page.width) << b.name;
            EXPECT_LE(b.at.y + b.at.height, sheet_page.y + sheet_page.height) << b.name;
            int same = 0;
            for (const SheetBox& other : sheet.boxes) same += other.name == b.name ? 1 : 0;
            EXPECT_EQ(same, 1) << b.name;
        }
        EXPECT_FALSE(sheet.box("ref")->visible);
        sheet.hide_buttons();
        EXPECT_TRUE(sheet.box("ref")->visible);
        for (const SheetButton& b : sheet.buttons) EXPECT_FALSE(b.visible) << b.name;
    }
    SheetInput torsion;
    torsion.d.spring_type = SpringType::torsion;
    EXPECT_EQ(wire_sheet(torsion).text("Type_ends"), "Leg 2 Dimension ...............");
}

TEST(DrawingSheetTest, FlatSheets) {
    Design d;
    d.flat_units = core::units_metric;
    d.flat_width_text = " 12.7";
    d.flat_length_text = " 50.8";
    d.flat_free_text = " 20";
    core::Units u;
    core::apply_units(u, d.flat_units, SpringType::compression);
    d.flat_material_text = "Stainless 302  Full Hard";
    const FlatSheetValues values{0.02, 0.1, 5, 2};  // inch, inch, lb/in, lb
    const FlatSheetSource src{d, u, "000", values, "2", "Acme", "P-1", "B"};
    for (SheetKind kind : {SheetKind::cant, SheetKind::beam}) {
        SCOPED_TRACE(std::string(sheet_name(kind)));
        const DrawingSheet sheet = make_flat_sheet(kind, src);
        EXPECT_EQ(sheet.text("od_"), "12.700");  // as typed, not converted again
        EXPECT_EQ(sheet.text("d_"), "0.508");
        EXPECT_EQ(sheet.text("ac_"), "50.8");
        EXPECT_EQ(sheet.text("fh"), "2");  // the free height as typed
        EXPECT_EQ(sheet.text("mat"), "Stainless 302  Full Hard");
        EXPECT_EQ(sheet.text("fl_"), "2.540");
        EXPECT_EQ(sheet.text("lh1"), "2.540");
        EXPECT_EQ(sheet.text("f1"), "8.896");
        EXPECT_EQ(sheet.text("Text1"), "Spring Rate  (N-mm) ...");
        EXPECT_EQ(sheet.text("Lbs_pm1"), " (N)  at");
        EXPECT_EQ(sheet.text("lh1_l"), "Millimeters Deflection");
        EXPECT_EQ(sheet.text("co_name"), "Acme");
        EXPECT_EQ(sheet.text("rrev"), "B");
        EXPECT_EQ(sheet.box("Type_ends"), nullptr);
        EXPECT_EQ(sheet.box("hand"), nullptr);
        for (const SheetButton& b : sheet.buttons) EXPECT_NE(b.name, "dxf");
    }
}

// The flat values are single precision: with ten decimals they show their
// seven significant digits, not the float's noise.
TEST(DrawingSheetTest, FlatValuesAtTenDecimals) {
    Design d;
    d.flat_units = core::units_english;
    core::Units u;
    core::apply_units(u, d.flat_units, SpringType::compression);
    const FlatSheetValues values{static_cast<double>(0.2f), static_cast<double>(3.84f),
                                 static_cast<double>(0.768f), static_cast<double>(0.2f)};
    const FlatSheetSource src{d, u, "0000000000", values, " 2", "", "", ""};
    const DrawingSheet sheet = make_flat_sheet(SheetKind::cant, src);
    EXPECT_EQ(sheet.text("d_"), "0.2000000000");
    EXPECT_EQ(sheet.text("fl_"), "3.8400000000");
    EXPECT_EQ(sheet.text("lh1"), "3.8400000000");
    EXPECT_EQ(sheet.text("rate_"), "0.7680000000");
    EXPECT_EQ(sheet.text("f1"), "0.2000000000");
}

// The picture carries the values of its dimensions: the texts of their
// boxes, in the sheet's units and decimals, following the user's edits.
TEST(DrawingSheetTest, PictureDimensionsCarryTheBoxValues) {
    struct Case {
        const char* name;
        SpringType type;
        bool conical;
        int16_t units;
        std::vector<std::pair<Dimension, std::string>> expected;
    };
    const auto set = [](Design& d) {
        d.wire_dia = 0.072;
        d.outside_dia = 0.72;
        d.free_length_calc = 1.5;
        d.od_s_text = " 12.7";
        d.od_l_text = " 25.4";
    };
    const std::vector<Case> cases = {
        {"compression",
         SpringType::compression,
         0,
         core::units_english,
         {{Dimension::wire_dia, "0.072"},
          {Dimension::outside_dia, "0.720"},
          {Dimension::free_length, "1.500"}}},
        {"compression_metric",
         SpringType::compression,
         0,
         core::units_metric,
         {{Dimension::wire_dia, "1.829"},
          {Dimension::outside_dia, "18.288"},
          {Dimension::free_length, "38.100"}}},
        {"conical",
         SpringType::compression,
         1,
         core::units_metric,
         {{Dimension::wire_dia, "1.829"},
          {Dimension::small_dia, "12.700"},
          {Dimension::outside_dia, "25.400"},
          {Dimension::free_length, "38.100"}}},
        {"extension",
         SpringType::extension,
         0,
         core::units_english,
         // Its wire is the label D2_.
         {{Dimension::outside_dia, "0.720"}, {Dimension::free_length, "1.500"}}},
        {"torsion",
         SpringType::torsion,
         0,
         core::units_english,
         {{Dimension::wire_dia, "0.072"},
          {Dimension::outside_dia, "0.720"},
          {Dimension::free_angle, "1 .5"},
          {Dimension::leg1, "0.0"},
          {Dimension::leg2, "0.0"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetInput in;
        in.d.spring_type = c.type;
        in.d.conical = c.conical;
        in.d.units = c.units;
        set(in.d);
        DrawingSheet sheet = wire_sheet(in);
        EXPECT_EQ(sheet.dimensions.size(), c.expected.size());
        for (const auto& [what, value] : c.expected)
            EXPECT_EQ(sheet.dimension_text(what), value) << static_cast<int>(what);
    }
    SheetInput torsion;
    torsion.d.spring_type = SpringType::torsion;
    DrawingSheet sheet = wire_sheet(torsion);
    set_legs(sheet, " 2.25 ", "1.75");
    EXPECT_EQ(sheet.dimension_text(Dimension::leg1), "2.25");
    EXPECT_EQ(sheet.dimension_text(Dimension::leg2), "1.75");
    EXPECT_EQ(sheet.dimension_text(Dimension::free_length), "");  // torsion has an angle
    torsion.without_loads = true;
    EXPECT_EQ(wire_sheet(torsion).dimension_text(Dimension::free_angle), "");

    Design d;
    d.flat_length_text = " 2.5";
    core::Units u;
    core::apply_units(u, d.flat_units, SpringType::compression);
    const FlatSheetSource src{d, u, "000", {0.02, 0.1, 5, 2}, " 2", "", "", ""};
    const DrawingSheet flat = make_flat_sheet(SheetKind::beam, src);
    EXPECT_EQ(flat.dimension_text(Dimension::thickness), "0.020");
    EXPECT_EQ(flat.dimension_text(Dimension::active_length), "2.5");
}

// Company, Part name and Part No. are named in small type in the title
// block; "Rev" names the revision, as before.
TEST(DrawingSheetTest, TitleBlockNamesItsBoxes) {
    for (const SpringType type :
         {SpringType::compression, SpringType::extension, SpringType::torsion}) {
        SheetInput in;
        in.d.spring_type = type;
        const DrawingSheet sheet = wire_sheet(in);
        for (const auto& [name, text] :
             {std::pair{"co_name_l", "Company"}, std::pair{"pt_name_l", "Part name"},
              std::pair{"part_no_l", "Part No."}}) {
            const SheetBox* label = sheet.box(name);
            ASSERT_NE(label, nullptr) << name;
            EXPECT_EQ(label->text, text);
            EXPECT_EQ(label->role, BoxRole::label);
            EXPECT_FALSE(label->editable());
        }
        EXPECT_EQ(sheet.text("revlabel"), "Rev");
    }
}

}  // namespace
}  // namespace hx::model

namespace hx::control {
namespace {

// Records what reached the printer and the clipboard, and how the sheet
// looked at that moment.
class FakeSheetOutput : public model::SheetOutput {
  public:
    model::SheetPrint answer = model::SheetPrint::printed;
    std::vector<std::string> printed;  // the company box of each printed sheet
    bool buttons_hidden_while_out = true;
    bool marker_shown_while_out = true;
    int images = 0;

    model::SheetPrint print_sheet(const model::DrawingSheet& sheet) override {
        look(sheet);
        if (answer == model::SheetPrint::printed) printed.push_back(sheet.text("co_name"));
        return answer;
    }
    bool copy_sheet_image(const model::DrawingSheet& sheet) override {
        look(sheet);
        ++images;
        return true;
    }

  private:
    void look(const model::DrawingSheet& sheet) {
        for (const model::SheetButton& b : sheet.buttons) buttons_hidden_while_out &= !b.visible;
        marker_shown_while_out &= sheet.box("ref")->visible;
    }
};

class SheetSessionTest : public test::WireSessionTest {
  protected:
    void open_sheet() {
        summary();
        view_drawing(s);
        ASSERT_TRUE(s.sheet.has_value());
    }
};

TEST_F(SheetSessionTest, ViewDrawingOpensTheSheetOfTheType) {
    struct Case {
        ActionCode type;
        bool conical;
        model::SheetKind kind;
    };
    for (const Case& c : {Case{ActionCode::compression_screen, false, model::SheetKind::dwg},
                          Case{ActionCode::compression_screen, true, model::SheetKind::dwgc},
                          Case{ActionCode::extension_screen, false, model::SheetKind::dwg2},
                          Case{ActionCode::torsion_screen, false, model::SheetKind::dwg3}}) {
        start(c.type, c.conical);
        open_sheet();
        EXPECT_EQ(s.sheet->kind, c.kind);
        EXPECT_EQ(s.action_code, ActionCode::nothing);
        // The wire of the summary just made, as the record holds it.
        EXPECT_EQ(s.sheet->text("d_"),
                  core::format_pattern(core::seven_digits(s.design.wire_dia), "0.000"));
        exit_sheet(s);
    }
}

TEST_F(SheetSessionTest, ExitWritesTheTitleBlockAndRevisionsBack) {
    s.entryw.dwg_name.text = "Ardemar Works";
    open_sheet();
    EXPECT_EQ(s.sheet->text("co_name"), "Ardemar Works");
    s.sheet->box("co_name")->text = "New Company";
    s.sheet->box("part_no")->text = "8572345";
    s.sheet->box("rrev")->text = "B";
    s.sheet->box("level1")->text = "A";
    s.sheet->box("rev1")->text = "First issue";
    s.sheet->box("date2")->text = "12-16-2026";
    s.sheet->box("notes")->text = "Shot peened\nPassivate";
    s.sheet->box("pt_name")->text = "Valve spring";
    exit_sheet(s);
    EXPECT_FALSE(s.sheet.has_value());
    EXPECT_TRUE(s.entryw.visible);
    EXPECT_EQ(s.entryw.dwg_name.text, "New Company");
    EXPECT_EQ(s.entryw.part_no.text, "8572345");
    EXPECT_EQ(s.entryw.rev2.text, "B");
    EXPECT_EQ(s.design.rev_level1, "A");
    EXPECT_EQ(s.design.rev_text1, "First issue");
    EXPECT_EQ(s.design.rev_date2, "12-16-2026");
    EXPECT_EQ(s.design.dwg_notes, "Shot peened\nPassivate");
    EXPECT_EQ(s.design.part_name, "Valve spring");

    // The next sheet shows them, without the record's padding.
    view_drawing(s);
    EXPECT_EQ(s.sheet->text("level1"), "A");
    EXPECT_EQ(s.sheet->text("co_name"), "New Company");
    EXPECT_EQ(s.sheet->text("pt_name"), "Valve spring");
    // A text longer than its record field is cut as a reload would cut it.
    s.sheet->box("level2")->text = "123456789012";
    exit_sheet(s);
    view_drawing(s);
    EXPECT_EQ(s.sheet->text("level2"), "12345678");
}

TEST_F(SheetSessionTest, ExitSavesTheLastPartFileEvenUnedited) {
    test::ScratchFolder dir;
    Session session(platform, dir.path());
    storage::set_default_part(session.design, session.settings);
    choose_wire_type(session, ActionCode::compression_screen, false);
    calc_summary(session);
    view_drawing(session);
    std::filesystem::remove(storage::last_part_path(dir.path()));
    exit_sheet(session);
    EXPECT_TRUE(std::filesystem::exists(storage::last_part_path(dir.path())));
}

TEST_F(SheetSessionTest, AnUnwritableLastPartFileKeepsTheDesignAndIsToldOnce) {
    test::ScratchFolder dir;
    Session session(platform, dir.path());
    storage::set_default_part(session.design, session.settings);
    choose_wire_type(session, ActionCode::compression_screen, false);
    session.entryw.d_.text = " .081";
    calc_summary(session);
    // The last-part file's place is taken by a folder: every write and read fails.
    std::filesystem::remove(storage::last_part_path(dir.path()));
    std::filesystem::create_directories(storage::last_part_path(dir.path()) / "x");
    platform.messages.clear();
    view_drawing(session);
    ASSERT_TRUE(session.sheet.has_value());
    EXPECT_EQ(session.sheet->text("d_"), "0.081");
    exit_sheet(session);
    EXPECT_EQ(std::count_if(platform.messages.begin(), platform.messages.end(),
                            [](const std::string& m) {
                                return m.find("could not be saved") != std::string::npos;
                            }),
              1);
    for (const std::string& m : platform.messages)
        EXPECT_EQ(m.find("Default Data"), std::string::npos) << m;
    EXPECT_NEAR(session.design.wire_dia, 0.081, 1e-9);
}

TEST_F(SheetSessionTest, GapsAndLegsAskTheUser) {
    start(ActionCode::extension_screen, false);
    open_sheet();
    platform.input_answers = {"0.25", ""};
    ask_gaps(s.sheet, s.platform);
    EXPECT_EQ(s.sheet->text("GAP1"), "0.25");
    EXPECT_EQ(s.sheet->text("GAP2"), "");
    ASSERT_EQ(platform.prompts.size(), 2u);
    EXPECT_EQ(platform.prompts[0], "loop gap value #1|");
    EXPECT_EQ(platform.prompts[1], "loop gap value #2|");
    exit_sheet(s);

    start(ActionCode::torsion_screen, false);
    open_sheet();
    EXPECT_EQ(s.sheet->text("leg1"), "0.0");
    platform.prompts.clear();
    platform.input_answers = {"", "2.5"};
    ask_legs(s.sheet, s.platform);
    EXPECT_EQ(s.sheet->text("leg1"), "");
    EXPECT_EQ(s.sheet->text("leg2"), "2.5");
    EXPECT_EQ(platform.prompts[0], "Leg#1 value|");
    EXPECT_EQ(platform.prompts[1], "leg#2  value|");
}

TEST_F(SheetSessionTest, PrintAndCopyHideEveryButtonAndLeaveTheClipboard) {
    FakeSheetOutput output;
    for (ActionCode type : {ActionCode::compression_screen, ActionCode::torsion_screen}) {
        start(type, false);
        s.sheet_output = &output;
        open_sheet();
        platform.clipboard = "summary text";
        print_sheet(s.sheet, s.sheet_output, s.platform);
        copy_sheet(s.sheet, s.sheet_output, s.platform);
        EXPECT_EQ(platform.clipboard, "summary text");
        EXPECT_TRUE(output.buttons_hidden_while_out);
        EXPECT_TRUE(output.marker_shown_while_out);
        EXPECT_FALSE(s.sheet->box("ref")->visible);
        for (const model::SheetButton& b : s.sheet->buttons) EXPECT_TRUE(b.visible) << b.name;
        exit_sheet(s);
    }
    EXPECT_EQ(output.printed.size(), 2u);
    EXPECT_EQ(output.images, 2);
}

TEST_F(SheetSessionTest, PrintWithoutAPrinterSaysSoAndTheSheetStays) {
    open_sheet();
    platform.messages.clear();
    print_sheet(s.sheet, s.sheet_output, s.platform);  // no sheet output: no printer
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "No printer is available: the drawing was not printed.");
    ASSERT_TRUE(s.sheet.has_value());
    for (const model::SheetButton& b : s.sheet->buttons) EXPECT_TRUE(b.visible) << b.name;

    FakeSheetOutput output;
    output.answer = model::SheetPrint::cancelled;
    s.sheet_output = &output;
    platform.messages.clear();
    print_sheet(s.sheet, s.sheet_output, s.platform);
    EXPECT_TRUE(platform.messages.empty());
}

TEST_F(SheetSessionTest, FlatSheetExitWritesTheFlatTitleTexts) {
    test::ScratchFolder dir;
    Session session(platform, dir.path());
    storage::set_default_part(session.design, session.settings);
    open_flat_sheet(session, session, session.platform, model::SheetKind::beam, {0.01, 0.2, 3, 0.6},
                    "Flat Co", "F-7", "C");
    ASSERT_TRUE(session.sheet.has_value());
    EXPECT_EQ(session.sheet->text("co_name"), "Flat Co");
    session.sheet->box("co_name")->text = "Flat Works";
    session.sheet->box("notes")->text = "Deburr";
    const model::SheetExit e = exit_sheet(session);
    EXPECT_EQ(e.company, "Flat Works");
    EXPECT_EQ(session.design.company_f, "Flat Works");
    EXPECT_EQ(session.design.part_no_f, "F-7");
    EXPECT_EQ(session.design.dwg_notes, "Deburr");
    core::Design saved;
    storage::Settings settings;
    ASSERT_TRUE(
        storage::read_part_record(saved, settings, storage::last_part_path(dir.path())).ok());
    EXPECT_EQ(saved.company_f, "Flat Works");
    EXPECT_EQ(saved.dwg_notes, "Deburr");
}

}  // namespace
}  // namespace hx::control
