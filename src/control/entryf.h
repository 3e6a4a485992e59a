#pragma once
// What a user can do on the flat spring screen `entryf`. The Qt view calls
// exactly these; so do the tests and the CLI. An operation on the screen
// alone takes the screen model, one that also changes the design takes the
// design document; a request that calculates, prints or goes through the
// controller takes the session.
//
// A flat request does not go through `run_controller`: the screen model's
// field texts are checked (control/input_check.h), copied into the record,
// read into an `engine::FlatInput` and calculated (engine/flat.h); the
// report (report/flat_summary.h) writes the result into the pane `PF`, the
// printer document or the Copy text, and the last-part file is written.

#include <optional>
#include <string_view>

#include "control/session.h"

namespace hx::control {

// The list `wiretype2`, filled once per run.
void fill_flat_material_list(model::FlatScreen& e);

// The record's flat part on the screen, as at screen load and after a part
// record was read (the part browser's Open): the six field texts, the title
// block, the type and the unit option (selected, nothing converted), and
// the stored material's number, E, strength figure, `mod_` and edit text. A
// stored material outside 1..14 is material 1.
void put_part_on_flat_screen(DesignDocument& doc, model::FlatScreen& e);

// The screen's texts into the record (the unit system, the six field texts
// and the title block). Every flat request that writes the last-part file
// runs it first ("Part Files" and the flat drawing sheets too), so the file
// never holds the values from before the user's edit.
void save_flat_screen(core::Design& d, const model::FlatScreen& e);

// The controller's set-up for code 85 (cantilever) or 86 (beam), which
// first keeps the wire screen's choices in the record.
void set_up_flat_screen(Session& s, ActionCode code);

// A flat summary request: the code is `calculate` (the pane only) or
// `print` (the pane and the printer); `copy` also collects the Copy text;
// `open_sheet` asks for the type's drawing sheet afterwards ("View
// Drawing").
struct FlatRequest {
    ActionCode code = ActionCode::calculate;
    bool copy = false;
    bool open_sheet = false;
};
struct FlatOutcome {
    bool refused = false;  // the input check stopped it: one message, no summary
    // The drawing sheet to show (beam or cantilever) when the request asked.
    std::optional<core::SpringType> sheet;
};
FlatOutcome run_flat_summary(Session& s, const FlatRequest& request);

// "Calc Summary", "Print"/"Print Summary" and "Copy" of the flat screen.
void flat_calc_summary(Session& s);
void flat_print(Session& s);
void flat_copy(Session& s);
// "Exit" of the summary: the fields again, the unit options enabled.
void flat_leave_summary(model::FlatScreen& e);

// The option groups: type, what is computed, units (converts every field).
void click_flat_op(core::Design& d, model::FlatScreen& e, int index);
void click_l_t(model::FlatScreen& e, int index);
void select_flat_units(DesignDocument& doc, model::FlatScreen& e, int index);
// A row of `wiretype2` chosen (by its position in the sorted list).
void choose_flat_material(DesignDocument& doc, model::FlatScreen& e, int row);

// "Drawing Info" and its "Exit", which keeps the texts as the flat part's.
void flat_show_drawing_info(model::FlatScreen& e);
void flat_hide_drawing_info(core::Design& d, model::FlatScreen& e);

// Focus and Enter: Enter moves as Tab does, to the next visible field, then
// to the material list.
void focus_flat_control(model::FlatScreen& e, std::string_view name);
void flat_enter(model::FlatScreen& e, std::string_view name);

// "View Drawing" of the summary: the summary calculated as "Calc Summary"
// does, then the type's drawing sheet (`cant` or `beam`) opened with the
// computed thickness, deflection, rate and load and the screen's title
// texts. False, with no sheet, when the input check refused the request.
bool flat_view_drawing(Session& s);

// "Part Files": the part file browser, called by the flat screen.
void flat_part_files(Session& s);

// "Exit": the screen's texts kept in the record and the last-part file, the
// menu shown.
void leave_flat_screen(DesignDocument& doc, ScreenModels& screens, model::Platform& platform);

}  // namespace hx::control
