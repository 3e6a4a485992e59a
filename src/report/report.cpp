#include "report/report.h"

#include <cmath>
#include <string>

#include "core/number_format.h"

namespace hx::report {

using control::ActionCode;
using control::Session;

namespace {

constexpr int16_t red = 4;
constexpr int16_t black = 0;
constexpr std::string_view note_header = "          - Warnings - ";

bool printing(const Session& s) {
    return s.action_is(ActionCode::print);
}

bool from_rate_compression(const Session& s) {
    return s.entryw.L_R.selected == 1 && s.design.spring_type == 1;
}

// A piece on one document by mode.
void put(ReportDoc& doc, int indent, std::string_view text, int mode) {
    if (mode == 10 || mode == 11) {
        doc.move_to_column(indent);
        doc.print(text);
    } else {
        doc.print_blanks(indent);
        doc.print(text);
    }
    if (mode == 0 || mode == 10) doc.end_line();
}

// The controller rebuilds `decimal_zeros` from the setting on every call, so
// its length is the user's whole number of decimal places.
void use_user_places(const Session& s, int& decimals) {
    if (decimals >= user_places) decimals = static_cast<int>(s.settings.decimal_zeros.size());
}

}  // namespace

void report_text(Session& s, int indent, std::string_view text, int mode) {
    if (s.copy_mode == 1 || s.copy_mode == 2) {
        put(s.entryw.P.doc, indent, text, mode);
        if (s.copy_mode == 1) {
            s.copy_text.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
            s.copy_text += text;
            if (mode == 0) s.copy_text += '\r';
        }
        return;
    }
    put(printing(s) ? s.printer : s.entryw.P.doc, indent, text, mode);
}

void report_value(Session& s, [[maybe_unused]] int digits, int& decimals, double value) {
    if (!std::isfinite(value)) return;
    use_user_places(s, decimals);
    // A blank, then the value.
    const std::string piece =
        " " + core::format_fixed(value, decimals);  // places before the point never pad
    if (s.copy_mode == 1) {
        s.copy_text += piece;
        return;
    }
    if (s.copy_mode == 2) return;
    ReportDoc& pane = s.entryw.P.doc;
    if (value < 0) pane.color = red;
    pane.print(piece);
    if (printing(s)) s.printer.print(piece);
    pane.color = s.settings.text_color_index;
}

void report_tol_value(Session& s, [[maybe_unused]] int digits, int& decimals, double value) {
    if (from_rate_compression(s) || !std::isfinite(value)) return;
    use_user_places(s, decimals);
    const int type = s.design.spring_type;
    const double shown = type == 1 || type == 2 ? value * s.units.len_out : value;
    const std::string text = core::format_fixed(shown, decimals + 1);  // one decimal more
    if (s.print_with_flags == 1) {
        s.printer.print(" " + text + "  *");
        s.printer.end_line();
    } else {
        s.entryw.P2.doc.print(" " + text);
    }
}

void report_note(Session& s, int indent, std::string_view text, int mode) {
    ReportDoc& notes = s.entryw.P2.doc;
    if (text == "*") {
        notes.color = black;
        notes.print(note_header);
        notes.print(" ");
        notes.end_line();
        notes.color = black;
        return;
    }
    notes.bold = true;
    if (indent < 0) {
        notes.end_line();
        indent = -indent;
    }
    notes.print(" ");
    notes.end_line();
    const bool flags = s.print_with_flags == 1;
    if (flags) {
        s.printer.print(" ");
        s.printer.end_line();
    }
    if (!from_rate_compression(s)) {
        if (flags) {
            const bool blank = text.empty() || text == " " || text == "   " || text == "    ";
            if (!blank) {
                s.printer.print("   * ");
                s.printer.print(text);
                if (mode == 0) s.printer.end_line();
            } else {
                s.printer.print(text);
                if (mode != 0) s.printer.print(" ");
                s.printer.end_line();
            }
        }
        put(notes, indent, text, mode);
    }
    notes.color = black;
}

void end_line(Session& s) {
    report_text(s, 0, " ", 0);
}

void clear_summary_pane(Session& s) {
    s.entryw.P.doc.clear();
    s.entryw.P.doc.color = s.settings.text_color_index;
    if (s.copy_mode == 1) s.copy_text.clear();
}

}  // namespace hx::report
