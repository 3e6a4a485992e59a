#pragma once
// The central controller: every request of the wire spring screen ends here.
//
// How one "Calc Summary" travels: the Qt view writes the user's edits into
// the screen model and calls `calc_summary` (control/entryw.h), which sets the
// action code and calls `run_controller`. The controller applies the units,
// checks the input (control/input_check.h: a refused request shows one
// message and stops), reads the screen into the design record and an
// `engine::WireInput`, and calls the engine (engine/summary.h), which
// updates the record and the working values and returns what the summary
// prints. The report (report/wire_summary.h) writes those results into the
// panes `P` and `P2`, the printer document or the Copy text; the controller
// then puts the values the calculation changed back into the fields and
// shows the engine's messages. The view redraws from the model.

#include "control/input_check.h"
#include "control/session.h"
#include "engine/wire_input.h"

namespace hx::control {

// Acts on `s.action_code`; see ActionCode.
void run_controller(Session& s);

// Entry screen to record, and the last-part file written.
void save_screen(Session& s);
// Record to the screen's options and texts.
void restore_screen(Session& s);
// Record to the entry field texts.
void refill_fields(Session& s);
// Entry field texts to the record.
void read_fields(Session& s);
// The steps of a calculation request before its calculation, on the
// numbers read from the screen: the typed input, the diameters, the end
// type, the material and the fields into the record.
engine::WireInput prepare_wire_request(Session& s, const TypedNumbers& n);
// The working load and height: the second load when two are used.
void set_working_load(Session& s);
// The captions of the entry screen in Design Options.
void design_options_captions(Session& s);

}  // namespace hx::control
