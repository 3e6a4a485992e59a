#include "report/report_doc.h"

#include <algorithm>

#include "core/number_format.h"

namespace hx::report {

void ReportDoc::open_line() {
    if (pending_) return;
    line_starts_.push_back(text_.size());
    pending_ = true;
}

void ReportDoc::open_text() {
    open_line();
    if (next_column_ > 0) {
        const std::size_t column_start =
            line_starts_.back() + static_cast<std::size_t>(next_column_ - 1);
        if (text_.size() < column_start) text_.resize(column_start, ' ');
        next_column_ = 0;
    }
}

void ReportDoc::print_value(double value, int decimals) {
    start_text();
    mark_style();
    text_ += ' ';
    core::append_fixed(text_, value, decimals);
}

void ReportDoc::add_span() {
    spans_.push_back(Span{text_.size(), color, bold});
}

void ReportDoc::move_to_column(int column) {
    open_line();
    next_column_ = std::max(column, 1);  // column 0 is the first column too
}

void ReportDoc::end_line() {
    start_text();
    text_ += '\n';
    pending_ = false;
}

void ReportDoc::clear() {
    text_.clear();
    line_starts_.clear();
    spans_.clear();
    pending_ = false;
    next_column_ = 0;
}

std::string_view ReportDoc::line(std::size_t index) const {
    const std::size_t start = line_starts_[index];
    std::size_t end = index + 1 < line_starts_.size() ? line_starts_[index + 1] - 1 : text_.size();
    if (index + 1 == line_starts_.size() && !pending_) --end;  // the last line's '\n'
    return std::string_view(text_).substr(start, end - start);
}

std::vector<StyledRun> ReportDoc::runs(std::size_t index) const {
    const std::string_view whole = line(index);
    const std::size_t start = line_starts_[index], end = start + whole.size();
    std::vector<StyledRun> out;
    // The span in force at the line's start, then every span that begins in it.
    auto span =
        std::upper_bound(spans_.begin(), spans_.end(), start,
                         [](std::size_t offset, const Span& s) { return offset < s.start; });
    std::size_t from = start;
    int16_t run_color = 0;
    bool run_bold = false;
    if (span != spans_.begin()) {
        run_color = std::prev(span)->color;
        run_bold = std::prev(span)->bold;
    }
    for (; span != spans_.end() && span->start < end; ++span) {
        if (span->start > from)
            out.push_back({whole.substr(from - start, span->start - from), run_color, run_bold});
        from = std::max(from, span->start);
        run_color = span->color;
        run_bold = span->bold;
    }
    if (end > from) out.push_back({whole.substr(from - start, end - from), run_color, run_bold});
    return out;
}

std::vector<std::string> ReportDoc::text_lines() const {
    std::vector<std::string> out;
    out.reserve(line_starts_.size());
    for (std::size_t i = 0; i < line_starts_.size(); ++i) out.emplace_back(line(i));
    return out;
}

std::string ReportDoc::text() const {
    std::string out = text_;
    if (pending_) out += '\n';
    return out;
}

}  // namespace hx::report
