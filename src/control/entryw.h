#pragma once
// What a user can do on the wire spring entry screen, as operations on the
// session. The Qt view calls exactly these; so do the tests and the CLI.

#include "control/session.h"

namespace hx::control {

// "Calc Summary": the summary of the current design in `P` and `P2`.
void calc_summary(control::Session& s);
// "Print": the summary to the printer, then again on screen.
void print(control::Session& s);
// "Print with Flags": as Print, with the notes on paper behind flags.
void print_with_flags(control::Session& s);
// "Print Summary" of the entry view.
void print_summary_request(control::Session& s);
// "Copy": the summary as text on the clipboard, then Calc Summary.
void copy_summary(control::Session& s);

// "Drawing Info" shows the drawing-information box with the focus in the
// part number; its "Exit" hides it.
void show_drawing_info(control::ScreenModels& s);
void hide_drawing_info(control::ScreenModels& s);
// "Exit" of the summary view: back to the fields.
void leave_summary_view(control::ScreenModels& s);
// "1 Load"/"2 Loads" and the extension's "Compute for ..." choice: nothing
// but the choice.
void click_loads(control::ScreenModels& s, int index);
void click_d_c(control::ScreenModels& s, int index);

// "Exit": the screen saved, back to the menu.
void leave_screen(control::Session& s);

// Choosing a spring type as the menu does: 81 compression (conical with
// `conical`), 82 extension, 83 torsion.
void choose_wire_type(control::Session& s, control::ActionCode code, bool conical);

// The texts Design Options set aside come back into `fl_` and `f1_`, and the
// record's free length and load 1 follow them.
void restore_set_aside_texts(control::Session& s);

// The type switches: "Compression", "Conical", "Extension", "Torsion".
void click_c_(control::Session& s);
void click_Con_(control::Session& s);
void click_e_(control::Session& s);
void click_T_(control::Session& s);
// "Design Options" for the current type.
void click_f_(control::Session& s);
// Design Options: the spring type (`Find_t` 0 compression, 1 torsion, 2
// extension) and the value sought (`find_o` 0 wire, 1 mean diameter, 2 coils,
// 3 rate, 4 solid height, 5 maximum load).
void click_Find_t(control::Session& s, int index);
void click_find_o(control::Session& s, int index);

// The keyboard of the numbered fields: the first key replaces the value,
// Enter restores an emptied field, converts an "m" suffix and moves along the
// type's chain. Keys are character codes (8 Backspace, 13 Enter).
inline constexpr int enter_key = 13;
void focus_control(control::ScreenModels& s, std::string_view name);
// True when the key goes on to the field; Enter is swallowed.
bool key_in_field(control::Session& s, int number, int key);
// Enter in `non_act`: the focus goes to `d_`, the text stays.
void enter_in_non_act(control::Session& s);
// A number followed by "m": millimetres to inches or newtons to pounds
// (`divisor` 25.4 or 4.448), as "##.###"; any other text unchanged.
std::string suffix_conversion(std::string_view text, double divisor);

// "English"/"Metric": every typed value converted in place.
void select_units(control::Session& s, int index);
// "Clear": the fields and the part's texts emptied, settings to defaults.
void clear_screen(control::Session& s);
// "Decimal Places": asks for the number of decimals; empty keeps it, and so
// does an answer that is not a number from 0 to 10, with a message.
void ask_decimal_places(control::Session& s);
// "Printer Setup": the platform's dialog, then the printer font size.
void printer_setup(control::Session& s);
// "Calculator": the desktop's calculator, or a message naming the program
// that did not start or the programs looked for.
void start_calculator(control::Session& s);
// "Ref." and "M > E  Conv.": their help texts.
void show_rate_help(control::Session& s);
void show_suffix_help(control::Session& s);

// Option clicks.
void click_looptyp(control::Session& s, int index);
void click_eo(control::ScreenModels& s, int index);
void click_L_R(control::Session& s, int index);
void click_ac_sh(control::ScreenModels& s, int index);
void click_init_o(control::ScreenModels& s, int index);
void click_lbs_ozs(control::Session& s, int index);
void click_Op_od(control::Session& s);
void click_Op_id(control::Session& s);

}  // namespace hx::control
