#pragma once
// The central controller: every request of the wire spring screen ends here.
//
// How one "Calc Summary" travels: the Qt view writes the user's edits into
// the screen model and calls `calc_summary` (control/entryw.h), which sets the
// action code and calls `run_controller`. The controller applies the units,
// checks the input (control/input_check.h: a refused request shows one
// message and stops), reads the screen into an `engine::WireRequest` and
// calls `engine::calculate_wire` (engine/wire.h) once, with the design record
// and working values as the previous request left them. It keeps the
// outcome's design and working values, hands the outcome's summaries to the
// report (report/wire_summary.h), which writes them into the panes `P` and
// `P2`, the printer document or the Copy text, writes the outcome's field
// texts back and shows its messages. The view redraws from the model.

#include "control/input_check.h"
#include "control/session.h"
#include "engine/wire.h"

namespace hx::control {

// Acts on `s.action_code`; see ActionCode.
void run_controller(Session& s);

// Entry screen (and the flat screen when it holds a part) to record, and
// the last-part file written.
void save_screen(DesignDocument& doc, const model::WireScreen& e, const model::FlatScreen& flat,
                 model::Platform& platform);
// Record to the screen's options and texts; a last-part file that could not
// be written is read back.
void restore_screen(DesignDocument& doc, model::WireScreen& e, model::Platform& platform);
// Record to the entry field texts.
void refill_fields(DesignDocument& doc, model::WireScreen& e);
// Entry field texts to the record.
void read_fields(Session& s);
// The wire screen read into one calculation request, from the numbers read
// once: the typed input, the fields in internal units, the choices and the
// texts the summary takes.
engine::WireRequest read_wire_request(const DesignDocument& doc, const model::WireScreen& e,
                                      const core::MaterialList& materials, const TypedNumbers& n);
// The end type of the end option at this position (plain/open,
// closed/squared, closed/ground, special); none for no option selected.
std::optional<core::EndType> end_type_at(int position);
// The captions of the entry screen in Design Options.
void design_options_captions(const core::Design& d, model::WireScreen& e);

}  // namespace hx::control
