#pragma once
// What a user can do on the wire spring entry screen. The Qt view calls
// exactly these; so do the tests and the CLI. An operation that asks the
// controller for a summary, a screen set-up or a type switch, or that opens
// an undo step, takes the session, since the controller works on all of it;
// the rest take the screen, the design or the platform they touch.

#include "control/session.h"

namespace hx::control {

// "Calc Summary": the summary of the current design in `P` and `P2`, as an
// undo step, through the controller. Print, Print with Flags, Print Summary
// and Copy run the controller's printing and screen passes in turn.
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
void show_drawing_info(model::WireScreen& e);
void hide_drawing_info(model::WireScreen& e);
// "Exit" of the summary view: back to the fields.
void leave_summary_view(model::WireScreen& e);
// "1 Load"/"2 Loads" and the extension's "Compute for ..." choice: nothing
// but the choice.
void click_loads(model::WireScreen& e, int index);
void click_d_c(model::WireScreen& e, int index);

// "Exit": the screen saved, back to the menu, by the controller.
void leave_screen(control::Session& s);

// Choosing a spring type as the menu does: 81 compression (conical with
// `conical`), 82 extension, 83 torsion; the controller sets the screen up.
void choose_wire_type(control::Session& s, control::ActionCode code, bool conical);

// The texts Design Options set aside come back into `fl_` and `f1_`, and the
// record's free length and load 1 follow them (in the document's units).
void restore_set_aside_texts(control::DesignDocument& doc, model::WireScreen& e);

// The type switches: "Compression", "Conical", "Extension", "Torsion"; the
// controller sets the new screen up (Torsion writes the last-part file first).
void click_c_(control::Session& s);
void click_Con_(control::Session& s);
void click_e_(control::Session& s);
void click_T_(control::Session& s);
// "Design Options" for the current type, set up by the controller.
void click_f_(control::Session& s);
// Design Options: the spring type (`Find_t` 0 compression, 1 torsion, 2
// extension) and the value sought (`find_o` 0 wire, 1 mean diameter, 2 coils,
// 3 rate, 4 solid height, 5 maximum load). A new spring type goes through
// the controller; the value sought changes the design and the screen only.
void click_Find_t(control::Session& s, int index);
void click_find_o(core::Design& d, model::WireScreen& e, int index);

// The keyboard of the numbered fields: the first key replaces the value,
// Enter restores an emptied field, converts an "m" suffix and moves along the
// type's chain. Keys are character codes (8 Backspace, 13 Enter).
inline constexpr int enter_key = 13;
void focus_control(model::WireScreen& e, std::string_view name);
// True when the key goes on to the field; Enter is swallowed. The design
// says whether the chain skips to the conical fields or Design Options
// sends the focus back to `d_`.
bool key_in_field(const core::Design& d, model::WireScreen& e, int number, int key);
// Enter in `non_act`: the focus goes to `d_`, the text stays.
void enter_in_non_act(model::WireScreen& e);
// A number followed by "m": millimetres to inches or newtons to pounds
// (`divisor` 25.4 or 4.448), as "##.###"; any other text unchanged.
std::string suffix_conversion(std::string_view text, double divisor);

// "English"/"Metric": every typed value converted in place; the design
// records the units.
void select_units(core::Design& d, model::WireScreen& e, int index);
// "Clear": the fields and the part's texts emptied, settings to defaults, as
// one undo step (undo keeps both screens and the document).
void clear_screen(control::Session& s);
// "Decimal Places": asks for the number of decimals; empty keeps it, and so
// does an answer that is not a number from 0 to 10, with a message.
void ask_decimal_places(storage::Settings& settings, model::Platform& platform);
// "Printer Setup": the platform's dialog, then the printer font size.
void printer_setup(storage::Settings& settings, model::Platform& platform);
// "Calculator": the desktop's calculator, or a message naming the program
// that did not start or the programs looked for.
void start_calculator(model::Platform& platform);
// "Ref." and "M > E  Conv.": their help texts.
void show_rate_help(model::Platform& platform);
void show_suffix_help(model::Platform& platform);

// Option clicks. A loop type, "O.D." and "I.D." set the extension screen up
// again through the controller; the others change the screen (and the
// design's ounces) only.
void click_looptyp(control::Session& s, int index);
void click_eo(model::WireScreen& e, int index);
void click_L_R(model::WireScreen& e, int index);
void click_ac_sh(model::WireScreen& e, int index);
void click_init_o(model::WireScreen& e, int index);
void click_lbs_ozs(core::Design& d, model::WireScreen& e, int index);
void click_Op_od(control::Session& s);
void click_Op_id(control::Session& s);

}  // namespace hx::control
