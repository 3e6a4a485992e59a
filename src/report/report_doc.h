#pragma once
// A report document: what a summary pane, the printer or a sheet shows, as
// lines of styled text runs. Panes draw it in a fixed-pitch font, so a
// column move to column n puts the next run at character cell n.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace hx::report {

struct Run {
    std::string text;
    int16_t color = 0;  // index into the 16-colour palette
    bool bold = false;
    int column = 0;  // when above 0: move to this 1-based column before the text
    bool operator==(const Run&) const = default;
};

struct ReportLine {
    std::vector<Run> runs;
    bool operator==(const ReportLine&) const = default;
};

class ReportDoc {
  public:
    int16_t color = 0;  // colour of the next runs
    bool bold = false;

    // Prints on the current line and stays on it.
    void print(std::string_view text);
    // The next text starts at this 1-based character column.
    void move_to_column(int column);
    // Ends the current line (an empty line when nothing is pending).
    void end_line();
    void clear();

    // True when runs wait on a line that has not been ended.
    bool line_pending() const { return pending_; }
    bool empty() const { return lines_.empty(); }
    const std::vector<ReportLine>& lines() const { return lines_; }

    // The text as the pane shows it: column moves resolved into blanks, one
    // string per line, the pending line included.
    std::vector<std::string> text_lines() const;
    // The same joined with line feeds, each line ended.
    std::string text() const;

  private:
    ReportLine& current();
    std::vector<ReportLine> lines_;
    bool pending_ = false;
    int next_column_ = 0;
};

}  // namespace hx::report
