#include "report/report.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/number_format.h"

namespace hx::report {

namespace {

constexpr int16_t red = 4;
constexpr int16_t black = 0;
constexpr std::string_view note_header = "          - Warnings - ";

bool ends_line(Piece piece) {
    return piece == Piece::ends_line || piece == Piece::at_column_ends;
}

// A piece on one document.
void put(ReportDoc& doc, int indent, std::string_view text, Piece piece) {
    if (piece == Piece::at_column_ends || piece == Piece::at_column) {
        doc.move_to_column(indent);
        doc.print(text);
    } else {
        doc.print_blanks(indent);
        doc.print(text);
    }
    if (ends_line(piece)) doc.end_line();
}

void use_user_places(const ReportTargets& t, int& decimals) {
    if (decimals >= user_places) decimals = t.decimal_places;
}

}  // namespace

void report_text(ReportTargets& t, int indent, std::string_view text, Piece piece) {
    if (t.copy_pass != CopyPass::none) {
        put(t.pane, indent, text, piece);
        if (t.copy_pass == CopyPass::first) {
            t.copy_text.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
            t.copy_text += text;
            if (piece == Piece::ends_line) t.copy_text += '\r';
        }
        return;
    }
    put(t.printing ? t.printer : t.pane, indent, text, piece);
}

void report_value(ReportTargets& t, [[maybe_unused]] int digits, int& decimals, double value) {
    if (!std::isfinite(value)) return;
    use_user_places(t, decimals);
    // A blank, then the value; places before the point never pad. On the
    // pane alone (the common case) it is written in place.
    if (t.copy_pass == CopyPass::none && !t.printing) {
        if (value < 0) t.pane.color = red;
        t.pane.print_value(value, decimals);
        t.pane.color = t.text_color;
        return;
    }
    std::string piece(1, ' ');
    core::append_fixed(piece, value, decimals);
    if (t.copy_pass == CopyPass::first) {
        t.copy_text += piece;
        return;
    }
    if (t.copy_pass == CopyPass::second) return;
    if (value < 0) t.pane.color = red;
    t.pane.print(piece);
    if (t.printing) t.printer.print(piece);
    t.pane.color = t.text_color;
}

void report_tol_value(ReportTargets& t, [[maybe_unused]] int digits, int& decimals, double value) {
    if (t.silence_notes || !std::isfinite(value)) return;
    use_user_places(t, decimals);
    std::string piece(1, ' ');
    core::append_fixed(piece, value * t.tolerance_factor, decimals + 1);  // one decimal more
    if (t.print_with_flags) {
        t.printer.print(piece + "  *");
        t.printer.end_line();
    } else {
        t.notes.print(piece);
    }
}

void report_note(ReportTargets& t, int indent, std::string_view text, Piece piece) {
    ReportDoc& notes = t.notes;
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
    if (t.print_with_flags) {
        t.printer.print(" ");
        t.printer.end_line();
    }
    if (!t.silence_notes) {
        if (t.print_with_flags) {
            const bool blank = text.empty() || text == " " || text == "   " || text == "    ";
            if (!blank) {
                t.printer.print("   * ");
                t.printer.print(text);
                if (piece == Piece::ends_line) t.printer.end_line();
            } else {
                t.printer.print(text);
                if (piece != Piece::ends_line) t.printer.print(" ");
                t.printer.end_line();
            }
        }
        put(notes, indent, text, piece);
    }
    notes.color = black;
}

void end_line(ReportTargets& t) {
    report_text(t, 0, " ", Piece::ends_line);
}

void clear_summary_pane(ReportTargets& t) {
    t.pane.clear();
    t.pane.color = t.text_color;
    if (t.copy_pass == CopyPass::first) t.copy_text.clear();
}

}  // namespace hx::report
