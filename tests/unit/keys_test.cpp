// The entry screen's keyboard, the unit switch and Clear.

#include <gtest/gtest.h>

#include <string>

#include "storage/settings.h"
#include "wire_session.h"

namespace hx::control {

using namespace hx::model;
namespace {

// Each helper below drives `s.entryw` through the WireSessionTest base and reads the field texts
// back by name.
class KeysTest : public test::WireSessionTest {
  protected:
    // Focus into a numbered field, then the keys as typed.
    void keys(std::string_view field, std::string_view typed, bool enter = true) {
        // Focus comes first so that each key is handled as typed into this field.
        focus_control(s.entryw, field);
        const int number = number_of(field);
        for (const char c : typed) {
            // key_in_field only reports whether the key is taken. The helper then edits the text
            // itself: Backspace drops the last character and any other key is appended, the way a
            // text box would.
            if (key_in_field(s.design, s.entryw, number, static_cast<unsigned char>(c))) {
                Field& f = *field_by_name(s.entryw, field);
                if (c == '\b') {
                    if (!f.text.empty()) f.text.pop_back();
                } else {
                    f.text += c;
                }
            }
        }
        // Enter goes to the same field number as the typed keys. Names missing from
        // numbered_fields get number 0.
        if (enter) key_in_field(s.design, s.entryw, number, enter_key);
    }
    // This is a linear search of numbered_fields, giving 0 for a name not listed.
    static int number_of(std::string_view name) {
        for (const NumberedField& f : numbered_fields) {
            if (f.name == name) return f.number;
        }
        return 0;
    }
    std::string text(std::string_view field) { return field_by_name(s.entryw, field)->text; }
    // The fields Enter visits from `start` until it reaches `d_` (or comes
    // back to `d_` when it starts there).
    std::vector<std::string> chain(std::string_view start) {
        // The start is recorded first. Each Enter moves the focus, and the loop stops on reaching
        // `d_` without recording it. A one-element chain therefore means the first Enter went
        // straight to `d_`.
        std::vector<std::string> visited{std::string(start)};
        focus_control(s.entryw, start);
        // Twelve presses bound the walk, which is more than the ten fields of the longest chain
        // tested.
        for (int i = 0; i < 12; ++i) {
            key_in_field(s.design, s.entryw, number_of(s.entryw.focus), enter_key);
            if (s.entryw.focus == "d_") break;
            visited.push_back(s.entryw.focus);
        }
        return visited;
    }
};

TEST_F(KeysTest, FirstKeyReplacesAndEnterRestoresAnEmptiedField) {
    type("d_", ".072");
    // Getting "5" rather than ".0725" shows that the first key taken empties the field before the
    // helper appends it. Enter then moves the focus on to `od_`.
    keys("d_", "5");
    EXPECT_EQ(text("d_"), "5");
    EXPECT_EQ(s.entryw.focus, "od_");

    type("od_", ".872");
    keys("od_", "");  // Enter at once
    EXPECT_EQ(text("od_"), ".872");
    EXPECT_EQ(s.entryw.focus, "fl_");

    type("fl_", "1.25");
    // Backspace empties the field. Enter finds it empty and puts back the text it held before
    // typing, "1.25".
    keys("fl_", "\b");  // Backspace, then Enter
    EXPECT_EQ(text("fl_"), "1.25");

    keys("lh1_", "1.5", false);  // leaving without Enter keeps what was typed
    focus_control(s.entryw, "d_");
    EXPECT_EQ(text("lh1_"), "1.5");
}

TEST_F(KeysTest, MetricSuffixOnEnter) {
    struct Case {
        std::string field, typed, after;
    };
    // A trailing m or mm converts millimetres or metric loads on Enter. "2m" becomes 2 / 25.4 =
    // 0.0787, shown as ".079". "10m" becomes 10 / 4.448 = 2.248. Uppercase M and `rate_` are left
    // as typed, the sign survives, and a zero or non-number result shows as ".".
    const Case cases[] = {
        {"d_", "2m", ".079"},      {"d_", "2mm", ".079"},    {"d_", "2M", "2M"},
        {"f1_", "10m", "2.248"},   {"od_", "50.8m", "2."},   {"od_", "0m", "."},
        {"rate_", "25m", "25m"},   {"lh1_", "-2m", "-.079"}, {"lt1_", "abc m", "."},
        {"init_", "4.448m", "1."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field + " " + c.typed);
        keys(c.field, c.typed);
        EXPECT_EQ(text(c.field), c.after);
    }
    // 1e400 overflows a double, so suffix_conversion returns its input unchanged.
    EXPECT_EQ(suffix_conversion("1e400m", mm_suffix), "1e400m");  // a fault changes nothing
}

TEST_F(KeysTest, EnterChainsOfEachLayout) {
    using Chain = std::vector<std::string>;
    EXPECT_EQ(chain("d_"),
              (Chain{"d_", "od_", "fl_", "f1_", "lt1_", "lh1_", "f2_", "lt2_", "lh2_"}));
    // In `maxsolid` and in `rate_`, Enter goes straight back to `d_`.
    EXPECT_EQ(chain("maxsolid"), (Chain{"maxsolid"}));
    EXPECT_EQ(s.entryw.focus, "d_");
    EXPECT_EQ(chain("rate_"), (Chain{"rate_"}));
    EXPECT_EQ(s.entryw.focus, "d_");

    // In this compression layout, `od_` gives way to the pair `od_s`, `od_l` in the chain.
    start(control::ActionCode::compression_screen, true);
    EXPECT_EQ(chain("d_"),
              (Chain{"d_", "od_s", "od_l", "fl_", "f1_", "lt1_", "lh1_", "f2_", "lt2_", "lh2_"}));

    start(control::ActionCode::extension_screen, false);
    EXPECT_EQ(chain("hook1"), (Chain{"hook1", "hook2"}));
    EXPECT_EQ(s.entryw.focus, "d_");

    start(control::ActionCode::torsion_screen, false);
    EXPECT_EQ(chain("LL1_"), (Chain{"LL1_", "LL2_"}));

    start(control::ActionCode::compression_screen, false);
    click_f_(s);
    // Once click_f_ has run, Enter in `f1_` returns to `d_` and skips the load fields.
    EXPECT_EQ(chain("d_"), (Chain{"d_", "od_", "fl_", "f1_"}));
    // The second load row is hidden in Design Options: Enter in `lh1_` goes
    // on to the next field shown, round the chain to `d_`.
    type("lh1_", "");
    s.entryw.saved_field_text = ".5";
    focus_control(s.entryw, "lh1_");
    // With the field emptied and saved_field_text set, Enter restores ".5" and moves the focus.
    // The field number is passed as a literal here.
    key_in_field(s.design, s.entryw, 5, enter_key);
    EXPECT_EQ(s.entryw.focus, "d_");
}

TEST_F(KeysTest, EnterInEndCoilsMovesOnWithoutTouchingTheText) {
    type("non_act", "1.5m");
    focus_control(s.entryw, "non_act");
    // Enter in `non_act` applies no metric suffix: it only moves the focus back to `d_`.
    enter_in_non_act(s.entryw);
    EXPECT_EQ(s.entryw.focus, "d_");
    EXPECT_EQ(text("non_act"), "1.5m");
}

TEST_F(KeysTest, UnitSwitchConvertsTheTypedValues) {
    type("d_", ".072");
    type("od_", "");
    type("f1_", "10");
    type("rate_", "20");
    type("non_act", "1.5");
    // Index 1 selects metric. `d_` becomes .072 × 25.4 = 1.8288 and `f1_` becomes 10 × 4.44822 =
    // 44.4822, each written with a leading space. `rate_` and `non_act` keep their text as typed.
    select_units(s.design, s.entryw, 1);
    EXPECT_EQ(text("d_"), " 1.8288");
    EXPECT_EQ(text("od_"), " 0");  // an empty field becomes 0
    EXPECT_EQ(text("f1_"), " 44.4822");
    EXPECT_EQ(text("rate_"), "20");
    EXPECT_EQ(text("non_act"), "1.5");
    EXPECT_EQ(s.design.units, core::units_metric);
    select_units(s.design, s.entryw, 1);  // already chosen: nothing
    EXPECT_EQ(text("d_"), " 1.8288");
    select_units(s.design, s.entryw, 0);
    // Going back to English drops the leading zero: 1.8288 / 25.4 gives " .072".
    EXPECT_EQ(text("d_"), " .072");
    EXPECT_EQ(text("f1_"), " 10");
}

TEST_F(KeysTest, UnitSwitchLeavesTorsionAnglesAndDesignOptionsCoils) {
    start(control::ActionCode::torsion_screen, false);
    type("fl_", "90");
    type("lh1_", "180");
    type("f1_", "2");
    select_units(s.design, s.entryw, 1);
    EXPECT_EQ(text("fl_"), "90");
    EXPECT_EQ(text("lh1_"), "180");
    // The torque load 2 becomes 225.96, which is 112.98 per unit. The two angle fields stay as
    // typed.
    EXPECT_EQ(text("f1_"), " 225.96");
    EXPECT_EQ(s.entryw.Label5.caption, "Loads are assumed as Torque_N-mm.");

    select_units(s.design, s.entryw, 0);
    start(control::ActionCode::compression_screen, false);
    click_f_(s);
    type("fl_", "5");
    type("f1_", "10");
    select_units(s.design, s.entryw, 1);
    EXPECT_EQ(text("fl_"), "5");
    // In the Design Options layout, `f1_` is converted as a rate, as the new "Rate/N-mm" label
    // shows, while the coil count in `fl_` is left alone.
    EXPECT_EQ(text("f1_"), " 1.7500000000875");  // 10 lb/in / 5.714285714
    EXPECT_EQ(s.entryw.ac_label.caption, "Rate/N-mm");
}

TEST_F(KeysTest, ClearEmptiesTheFieldsAndResetsThePartTexts) {
    type("d_", ".08");
    type("od_s", ".6");
    type("rate_", "20");
    s.entryw.part_no.text = "PN";
    s.entryw.Op_id = true;
    s.settings.decimal_places = "5";
    s.design.units = core::units_metric;
    const double wire = s.design.wire_dia;
    // Clear empties `d_` but leaves `od_s` and `rate_`. It also resets the part texts, the decimal
    // places and the units to their defaults.
    clear_screen(s);
    EXPECT_EQ(text("d_"), "");
    EXPECT_EQ(text("od_s"), ".6");
    EXPECT_EQ(text("rate_"), "20");
    EXPECT_EQ(s.entryw.part_no.text, "");
    EXPECT_FALSE(s.entryw.Op_id);
    EXPECT_EQ(s.settings.decimal_places, "3");
    EXPECT_EQ(s.design.units, core::units_english);
    EXPECT_EQ(s.design.dwg_notes, " Additional Information:");
    EXPECT_EQ(s.design.part_name, " Spring");
    EXPECT_EQ(s.design.flat_thk_text, "0");
    EXPECT_EQ(s.design.id_text, "-1");
    EXPECT_EQ(s.design.load_count, 1);
    EXPECT_EQ(s.design.wire_dia, wire);  // numeric values stay
}

TEST_F(KeysTest, DecimalPlacesAndPrinterFontDialogs) {
    // The fake platform hands out input_answers in order, one per prompt. An empty answer acts as
    // Cancel.
    platform.input_answers = {"5", ""};
    ask_decimal_places(s.settings, s.platform);
    EXPECT_EQ(s.settings.decimal_places, "5");
    EXPECT_EQ(s.settings.decimal_zeros, "00000");
    ask_decimal_places(s.settings, s.platform);  // Cancel keeps the value
    EXPECT_EQ(s.settings.decimal_places, "5");
    // Each prompt is recorded as its label, "|", and the value offered, which is the current
    // setting.
    EXPECT_EQ(platform.prompts,
              (std::vector<std::string>{" Decimal Places|3", " Decimal Places|5"}));

    platform.prompts.clear();
    platform.input_answers = {"100"};
    printer_setup(s.settings, s.platform);
    EXPECT_EQ(platform.printer_setups, 1);
    EXPECT_EQ(platform.prompts,
              std::vector<std::string>{"Printer Font Size   8, 10, 12, 14, 18, 24|12"});
    // The font size is stored as answered, even though 100 is not one of the sizes listed in the
    // prompt.
    EXPECT_EQ(s.settings.printer_font_size, "100");
}

TEST_F(KeysTest, DecimalPlacesFromZeroToTen) {
    struct Case {
        std::string answer, places, zeros;  // the setting after the answer
        bool refused;
    };
    // An accepted answer is stored exactly as typed, spaces and all. decimal_zeros holds one '0'
    // per place of the whole part, so "1e1" counts as 10. Answers above 10, negative answers,
    // overflow, trailing text, a comma, nan, inf, a lone "." or "1e", blanks and two numbers are
    // refused.
    const Case cases[] = {
        {"0", "0", "", false},
        {"10", "10", "0000000000", false},
        {" 4 ", " 4 ", "0000", false},
        {"2.5", "2.5", "00", false},  // the whole part counts
        {"10.9", "10.9", "0000000000", false},
        {".5", ".5", "", false},
        {"+6", "+6", "000000", false},
        {"1e1", "1e1", "0000000000", false},
        {"", "5", "00000", false},  // Cancel keeps the setting
        {"11", "5", "00000", true},
        {"40", "5", "00000", true},
        {"-3", "5", "00000", true},
        {"-0.5", "5", "00000", true},
        {"1e400", "5", "00000", true},
        {"abc", "5", "00000", true},
        {"3abc", "5", "00000", true},
        {"1,5", "5", "00000", true},
        {"nan", "5", "00000", true},
        {"inf", "5", "00000", true},
        {".", "5", "00000", true},
        {"1e", "5", "00000", true},
        {"   ", "5", "00000", true},
        {"1 2", "5", "00000", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("answer \"" + c.answer + "\"");
        // Accepted answers change the setting, so each case starts again from "5" with matching
        // zeros.
        s.settings.decimal_places = "5";
        storage::rebuild_decimal_zeros(s.settings);
        platform.messages.clear();
        platform.input_answers = {c.answer};
        ask_decimal_places(s.settings, s.platform);
        EXPECT_EQ(s.settings.decimal_places, c.places);
        EXPECT_EQ(s.settings.decimal_zeros, c.zeros);
        EXPECT_EQ(platform.messages,
                  c.refused ? std::vector<std::string>{"Decimal Places: \"" + c.answer +
                                                       "\" is not a number from 0 to 10."}
                            : std::vector<std::string>{});
    }

    // A refused answer leaves the summary as it was.
    s.settings.decimal_places = "3";
    platform.input_answers = {"-3"};
    // The refused "-3" leaves three places, so the summary shows 0.072.
    ask_decimal_places(s.settings, s.platform);
    summary();
    EXPECT_EQ(line_starting("Wire Diameter"), "   Wire Diameter 0.072 ");
    platform.input_answers = {"10"};
    ask_decimal_places(s.settings, s.platform);
    summary();
    // Ten places pad the same diameter to 0.0720000000.
    EXPECT_EQ(line_starting("Wire Diameter"), "   Wire Diameter 0.0720000000 ");
}

TEST_F(KeysTest, CalculatorStartsOrSaysWhichWasLookedFor) {
    struct Case {
        bool found, started;
        std::string_view program;
        std::string_view message;  // empty: none
    };
    const Case cases[] = {
        {true, true, "/usr/bin/kcalc", ""},
        {true, false, "/usr/bin/kcalc", "The calculator /usr/bin/kcalc could not be started."},
        {false, false, "gnome-calculator, kcalc",
         "No calculator program was found.\rLooked for: gnome-calculator, kcalc."},
        {false, false, "", "No calculator program was found."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        platform.messages.clear();
        // ProgramStart carries whether a calculator was found, whether it started, and the program
        // or the list of names looked for.
        platform.calculator_answer =
            model::ProgramStart{c.found, c.started, std::string(c.program)};
        start_calculator(s.platform);
        EXPECT_EQ(platform.messages, c.message.empty() ? std::vector<std::string>{}
                                                       : std::vector{std::string(c.message)});
    }
    // Every call tries a start whatever the case, so four cases give four attempts.
    EXPECT_EQ(platform.calculators, 4);
}

TEST_F(KeysTest, HelpTexts) {
    show_suffix_help(s.platform);
    show_rate_help(s.platform);
    ASSERT_EQ(platform.messages.size(), 2u);
    // Only the first 38 characters, the heading and its two "\r" breaks, are compared.
    EXPECT_EQ(platform.messages[0].substr(0, 38), "Metric to English   Entry Conversion\r\r");
    EXPECT_EQ(platform.messages[1], " Rate=Lbs/Def.    Load=Rate x Def.    Def.=Load/Rate");
}

}  // namespace
}  // namespace hx::control
