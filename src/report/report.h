#pragma once
// The report operations every summary is written with. Each piece goes to
// the targets of the moment: the summary pane, the note pane, the printer
// document, or the Copy text while a Copy request runs. The report sees only
// these documents and the modes that choose between them.

#include <cstdint>
#include <string>
#include <string_view>

#include "report/report_doc.h"

namespace hx::report {

// A decimals argument of 3 or more asks for the user's decimal places.
inline constexpr int user_places = 3;

// How a text piece is placed.
enum class Piece {
    ends_line = 0,        // indent blanks, the text, end of line
    stays = 1,            // indent blanks and the text, staying on the line
    at_column_ends = 10,  // the text at column `indent`, end of line
    at_column = 11,       // the text at column `indent`, staying
};

// The passes of a Copy request: the first collects the text for the
// clipboard, the second draws the pane again without the numbers.
enum class CopyPass : int16_t { none = 0, first = 1, second = 2 };

struct ReportTargets {
    ReportDoc& pane;
    ReportDoc& notes;
    ReportDoc& printer;
    std::string& copy_text;
    bool printing = false;          // a Print request: the summary goes to the printer document
    bool print_with_flags = false;  // the notes go to the printer behind flags
    CopyPass copy_pass = CopyPass::none;
    int decimal_places = 3;  // the user's whole number of decimal places
    int16_t text_color = 0;
    // A compression spring designed from a rate: its notes and tolerance
    // values are left out.
    bool silence_notes = false;
    // Tolerance notes in the screen's length unit; angles are not converted.
    double tolerance_factor = 1;
};

void report_text(ReportTargets& t, int indent, std::string_view text, Piece piece);

// A number with `digits` places before the point and `decimals` after it.
// `decimals` is replaced by the user's decimal places when it is 3 or more,
// and the caller's variable keeps the replaced value. A value that is not
// finite is a faulting item: nothing is printed.
void report_value(ReportTargets& t, int digits, int& decimals, double value);

// A tolerance note value in the note pane (or behind a flag on the printer),
// with one decimal more than asked.
void report_tol_value(ReportTargets& t, int digits, int& decimals, double value);

// A note in the note pane. The text "*" opens the notes with their header; a
// negative indent first ends the pending note line.
void report_note(ReportTargets& t, int indent, std::string_view text, Piece piece);

// A blank and the end of the line.
void end_line(ReportTargets& t);

// Clears the summary pane at the start of a summary. While the first Copy
// pass runs the collected text goes with it, so the clipboard holds exactly
// the summary the pane shows.
void clear_summary_pane(ReportTargets& t);

}  // namespace hx::report
