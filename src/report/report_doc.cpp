#include "report/report_doc.h"

namespace hx::report {

ReportLine& ReportDoc::current() {
    if (!pending_) {
        lines_.emplace_back();
        pending_ = true;
    }
    return lines_.back();
}

void ReportDoc::print(std::string_view text) {
    ReportLine& line = current();
    if (text.empty() && next_column_ == 0) return;
    line.runs.push_back(Run{std::string(text), color, bold, next_column_});
    next_column_ = 0;
}

void ReportDoc::move_to_column(int column) {
    current();
    next_column_ = column;
}

void ReportDoc::end_line() {
    if (next_column_ > 0) print("");
    current();
    pending_ = false;
}

void ReportDoc::clear() {
    lines_.clear();
    pending_ = false;
    next_column_ = 0;
}

std::vector<std::string> ReportDoc::text_lines() const {
    std::vector<std::string> out;
    out.reserve(lines_.size());
    for (const ReportLine& line : lines_) {
        std::string text;
        for (const Run& run : line.runs) {
            // A column move never takes the text back over what is written.
            const auto column = static_cast<std::size_t>(run.column > 0 ? run.column - 1 : 0);
            if (text.size() < column) text.resize(column, ' ');
            text += run.text;
        }
        out.push_back(std::move(text));
    }
    return out;
}

std::string ReportDoc::text() const {
    std::string out;
    for (const std::string& line : text_lines()) {
        out += line;
        out += '\n';
    }
    return out;
}

}  // namespace hx::report
