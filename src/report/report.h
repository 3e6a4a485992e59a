#pragma once
// The report operations every summary is written with. Each piece goes to
// the targets of the moment: the summary pane `P`, the note pane `P2`, the
// printer document, or `copy_text` while a Copy request runs.
//
// Modes of a text piece: 0 indent blanks, text, end of line; 1 indent blanks
// and text, staying on the line; 10 the text at column `indent`, end of line;
// 11 the text at column `indent`, staying.

#include <string_view>

#include "control/session.h"

namespace hx::report {

// A decimals argument of 3 or more asks for the user's decimal places.
inline constexpr int user_places = 3;

void report_text(control::Session& s, int indent, std::string_view text, int mode);

// A number with `digits` places before the point and `decimals` after it.
// `decimals` is replaced by the user's decimal places when it is 3 or more,
// and the caller's variable keeps the replaced value. A value that is not
// finite is a faulting item: nothing is printed.
void report_value(control::Session& s, int digits, int& decimals, double value);

// A tolerance note value in `P2` (or behind a flag on the printer), with one
// decimal more than asked; lengths are converted, angles are not.
void report_tol_value(control::Session& s, int digits, int& decimals, double value);

// A note in `P2`. The text "*" opens the notes with their header; a negative
// indent first ends the pending note line.
void report_note(control::Session& s, int indent, std::string_view text, int mode);

// A blank and the end of the line.
void end_line(control::Session& s);

// Clears the summary pane at the start of a summary. While the first Copy
// pass runs the collected text goes with it, so the clipboard holds exactly
// the summary the pane shows.
void clear_summary_pane(control::Session& s);

}  // namespace hx::report
