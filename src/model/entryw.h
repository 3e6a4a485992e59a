#pragma once
// What a user can do on the wire spring entry screen, as operations on the
// session. The Qt view calls exactly these; so do the tests and the CLI.

#include "core/session.h"

namespace hx::model {

// "Calc Summary": the summary of the current design in `P` and `P2`.
void calc_summary(core::Session& s);
// "Print": the summary to the printer, then again on screen.
void print(core::Session& s);
// "Print with Flags": as Print, with the notes on paper behind flags.
void print_with_flags(core::Session& s);
// "Print Summary" of the entry view.
void print_summary_request(core::Session& s);
// "Copy": the summary as text on the clipboard, then Calc Summary.
void copy_summary(core::Session& s);

// Choosing a spring type as the menu does: 81 compression (conical with
// `conical`), 82 extension, 83 torsion.
void choose_wire_type(core::Session& s, core::ActionCode code, bool conical);

// The type switches: "Compression", "Conical", "Extension", "Torsion".
void click_c_(core::Session& s);
void click_Con_(core::Session& s);
void click_e_(core::Session& s);
void click_T_(core::Session& s);
// "Design Options" for the current type.
void click_f_(core::Session& s);
// Design Options: the spring type (`Find_t` 0 compression, 1 torsion, 2
// extension) and the value sought (`find_o` 0 wire, 1 mean diameter, 2 coils,
// 3 rate, 4 solid height, 5 maximum load).
void click_Find_t(core::Session& s, int index);
void click_find_o(core::Session& s, int index);

// Option clicks.
void click_looptyp(core::Session& s, int index);
void click_eo(core::Session& s, int index);
void click_L_R(core::Session& s, int index);
void click_ac_sh(core::Session& s, int index);
void click_init_o(core::Session& s, int index);
void click_lbs_ozs(core::Session& s, int index);
void click_Op_od(core::Session& s);
void click_Op_id(core::Session& s);

}  // namespace hx::model
