#pragma once
// A report document: what a summary pane, the printer or a sheet shows, as
// lines of text with the colour and weight of each piece. Panes draw it in a
// fixed-pitch font, so a move to column n puts the next text at character
// cell n; the move is resolved into blanks as it is made.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hx::report {

struct StyledRun {
    std::string_view text;
    int16_t color = 0;  // index into the 16-colour palette
    bool bold = false;
};

class ReportDoc {
  public:
    int16_t color = 0;  // style of the next text
    bool bold = false;

    // Prints on the current line and stays on it. A summary prints a few
    // hundred pieces, so the common case is written here, inline.
    void print(std::string_view text) {
        start_text();
        if (text.empty()) return;
        mark_style();
        text_.append(text.data(), text.size());
    }
    // Prints a blank and the value with `decimals` places: what
    // print(" " + core::format_fixed(value, decimals)) prints, written in place.
    void print_value(double value, int decimals);
    void print_blanks(int count) {
        if (count <= 0) return;
        start_text();
        mark_style();
        text_.append(static_cast<std::size_t>(count), ' ');
    }
    // The next text starts at this 1-based character column. A column left
    // of what is written already changes nothing.
    void move_to_column(int column);
    // Ends the current line (an empty line when nothing is pending).
    void end_line();
    void clear();

    // True when text waits on a line that has not been ended.
    bool line_pending() const { return pending_; }
    bool empty() const { return line_starts_.empty(); }
    std::size_t line_count() const { return line_starts_.size(); }
    std::string_view line(std::size_t index) const;
    // The pieces of one line that share a style, for drawing.
    std::vector<StyledRun> runs(std::size_t index) const;

    // One string per line, the pending line included.
    std::vector<std::string> text_lines() const;
    // The same joined with line feeds, each line ended.
    std::string text() const;

    // The same text in the same styles, written the same way.
    bool operator==(const ReportDoc&) const = default;

  private:
    struct Span {
        std::size_t start;  // the style holds from this offset of text_ on
        int16_t color;
        bool bold;
        bool operator==(const Span&) const = default;
    };
    void open_line();
    // Most pieces continue an open line with no column move waiting, in the
    // style of the piece before them: two tests, and nothing else to do.
    void start_text() {
        if (!pending_ || next_column_ > 0) open_text();
    }
    void mark_style() {
        if (spans_.empty() || spans_.back().color != color || spans_.back().bold != bold)
            add_span();
    }
    // Opens the line and makes a pending column move.
    void open_text();
    // A new style span in the current style.
    void add_span();

    std::string text_;  // every line, each ended line followed by '\n'
    std::vector<std::size_t> line_starts_;
    std::vector<Span> spans_;
    bool pending_ = false;
    int next_column_ = 0;
};

}  // namespace hx::report
