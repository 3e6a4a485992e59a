#pragma once
// The central controller: every request of the wire spring screen ends here.
//
// How a request travels: the Qt view forwards a click to a model operation
// (control/entryw.h); the operation sets the action code and calls
// `run_controller`; the controller applies the units, moves values between
// the screen model and the design record, and for a calculation runs the
// engine through `print_summary`, which writes the summary with the report
// operations into the panes `P` and `P2` (and the printer document or the
// Copy text); the view then redraws from the model.

#include "control/session.h"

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
// The captions of the entry screen in Design Options.
void design_options_captions(Session& s);

}  // namespace hx::control
