#include "report/calc_report.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace hx::report {

Paper paper_for_locale(std::string_view locale_name) {
    // The territory is what follows '_' up to the encoding or modifier.
    const std::size_t underscore = locale_name.find('_');
    if (underscore == std::string_view::npos) return Paper::a4;
    std::string_view territory = locale_name.substr(underscore + 1);
    territory = territory.substr(0, territory.find_first_of(".@"));
    // The countries whose paper is Letter.
    constexpr std::array<std::string_view, 10> letter = {"US", "CA", "MX", "PH", "CL",
                                                         "CO", "VE", "CR", "GT", "PR"};
    return std::find(letter.begin(), letter.end(), territory) != letter.end() ? Paper::letter
                                                                              : Paper::a4;
}

std::string_view paper_name(Paper paper) {
    return paper == Paper::letter ? "Letter" : "A4";
}

namespace {

// Points.
constexpr double margin = 48;
constexpr double header_base = 34;
constexpr double body_top = 62;
constexpr double footer_base_from_bottom = 26;
constexpr double body_bottom_from_bottom = 50;
constexpr double body_size = 8.5;
constexpr double heading_size = 11;
constexpr double line_step = 1.22;  // of the size
constexpr double diagram_height = 240;

// Text flowing down the pages, a new page where the next item does not fit.
class Flow {
  public:
    Flow(PagedReport& out) : out_(out) { new_page(); }

    double width() const { return out_.width - 2 * margin; }
    int columns(double size) const { return static_cast<int>(width() / char_width(size)); }

    void new_page() {
        out_.pages.emplace_back();
        y_ = body_top;
    }
    Page& page() { return out_.pages.back(); }
    double y() const { return y_; }

    // Room for `height` points below the cursor, else a new page.
    void need(double height) {
        if (y_ + height > out_.height - body_bottom_from_bottom) new_page();
    }
    void skip(double height) { y_ += height; }

    void line(std::string_view text, int indent = 0, double size = body_size, bool bold = false) {
        const double step = size * line_step;
        need(step);
        y_ += step;
        if (!text.empty())
            page().texts.push_back(
                {margin + indent * char_width(size), y_, std::string(text), size, bold});
    }

    // A long text over several lines, broken at blanks.
    void wrapped(std::string_view text, int indent, double size = body_size) {
        const std::size_t room = static_cast<std::size_t>(std::max(20, columns(size) - indent));
        while (text.size() > room) {
            std::size_t cut = text.rfind(' ', room);
            if (cut == std::string_view::npos || cut == 0) cut = room;
            line(text.substr(0, cut), indent, size);
            text = text.substr(cut);
            while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
        }
        line(text, indent, size);
    }

    void heading(std::string_view text) {
        need(heading_size * 4);
        y_ += 8;
        line(text, 0, heading_size, true);
        y_ += 3;
        page().lines.push_back({margin, y_, out_.width - margin, y_, 0.6});
        y_ += 2;
    }

  private:
    PagedReport& out_;
    double y_ = 0;
};

std::string dotted(std::string_view caption, std::size_t width) {
    std::string out(caption);
    out += ' ';
    while (out.size() < width) out += '.';
    return out;
}

std::string padded(std::string_view text, std::size_t width) {
    std::string out(text);
    if (out.size() < width) out.append(width - out.size(), ' ');
    return out;
}

void box(Page& page, double x, double y, double w, double h, double width = 0.6) {
    page.lines.push_back({x, y, x + w, y, width});
    page.lines.push_back({x + w, y, x + w, y + h, width});
    page.lines.push_back({x + w, y + h, x, y + h, width});
    page.lines.push_back({x, y + h, x, y, width});
}

void title_block(Flow& flow, const ReportTitle& t) {
    Page& page = flow.page();
    const double x = margin, y = flow.y(), w = flow.width();
    const double row = 26;
    box(page, x, y, w, 3 * row, 1);
    page.lines.push_back({x, y + row, x + w, y + row, 0.6});
    page.lines.push_back({x, y + 2 * row, x + w, y + 2 * row, 0.6});
    page.lines.push_back({x + w / 2, y + row, x + w / 2, y + 3 * row, 0.6});
    page.texts.push_back({x + 6, y + 17, std::string(report_heading), 13, true});
    struct Cell {
        std::string_view label;
        const std::string& value;
        int column, row;
    };
    const std::array<Cell, 4> cells = {{{"Company", t.company, 0, 1},
                                        {"Part No. / Rev", t.part_no, 1, 1},
                                        {"Part Name", t.part_name, 0, 2},
                                        {"Type / Date", t.spring_type, 1, 2}}};
    for (const Cell& c : cells) {
        const double cx = x + 4 + c.column * w / 2, cy = y + c.row * row;
        page.texts.push_back({cx, cy + 8, std::string(c.label), 6, false});
        std::string value = c.value;
        if (c.label == "Part No. / Rev") value += "   Rev " + t.rev;
        if (c.label == "Type / Date") value += "   " + t.date;
        page.texts.push_back({cx, cy + 21, value, 10, true});
    }
    flow.skip(3 * row + 6);
}

void inputs_section(Flow& flow, const std::vector<ReportInput>& inputs) {
    if (inputs.empty()) return;
    flow.heading("Inputs");
    for (const ReportInput& in : inputs) {
        std::string line = dotted(in.caption, 30) + " " + in.text;
        if (!in.unit.empty()) line += " " + in.unit;
        flow.wrapped(line, 1);
    }
}

void summary_section(Flow& flow, const ReportSummary& s) {
    flow.heading(s.heading);
    for (const std::string& line : s.pane) flow.line(line);
    if (s.notes.empty()) return;
    flow.skip(4);
    flow.line("Notes and warnings", 0, body_size, true);
    for (const std::string& line : s.notes) flow.line(line, 1);
}

void checks_section(Flow& flow, const std::vector<ReportCheck>& checks, const std::string& note) {
    if (checks.empty()) return;
    flow.heading("Engineering checks");
    for (const ReportCheck& c : checks) {
        flow.need(body_size * line_step * 3);
        std::string verdict = c.verdict;
        std::transform(verdict.begin(), verdict.end(), verdict.begin(), [](char ch) {
            return ch >= 'a' && ch <= 'z' ? static_cast<char>(ch - 32) : ch;
        });
        flow.line(dotted(c.name, 48) + " " + verdict, 0, body_size, true);
        const std::string unit = c.unit.empty() ? "" : " " + c.unit;
        flow.line(
            "value " + c.value + unit + ", limit " + c.limit + (c.limit == "none" ? "" : unit), 2);
        for (const std::string& basis : c.basis) flow.wrapped(basis, 2);
        flow.skip(3);
    }
    if (!note.empty()) flow.wrapped(note, 0);
}

void tolerances_section(Flow& flow, const ReportTolerances& t) {
    flow.heading(t.heading);
    flow.line(padded("Figure", 32) + padded("Nominal", 14) + padded("+/-", 14) + "Unit", 0,
              body_size, true);
    for (const ReportToleranceRow& r : t.rows) {
        flow.line(padded(r.figure, 32) + padded(r.nominal, 14) + padded(r.deviation, 14) + r.unit);
        if (!r.source.empty()) flow.wrapped(r.source, 2, body_size - 1);
    }
}

// One polyline of diagram points, broken where a point is not finite.
template <typename Map>
void polyline(Page& page, const std::vector<DiagramPoint>& points, const Map& at, double width) {
    const DiagramPoint* before = nullptr;
    for (const DiagramPoint& p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) {
            before = nullptr;
            continue;
        }
        if (before) {
            const auto [x1, y1] = at(*before);
            const auto [x2, y2] = at(p);
            page.lines.push_back({x1, y1, x2, y2, width});
        }
        before = &p;
    }
}

// A diagram drawn in black with vector lines: the frame with its ticks, the
// bands' edges, the lines (dashed ones thinner), the limits across the
// frame and the markers as small crosses with their labels; the legend
// under it.
void diagram_section(Flow& flow, const Diagram& d) {
    flow.need(diagram_height + 40 + 12 * static_cast<double>(d.notes.size()));
    flow.line(d.title, 0, body_size + 1, true);
    for (const std::string& note : d.notes) flow.wrapped(note, 0, body_size - 1);
    flow.skip(16);  // room for the vertical axis' caption above the frame
    Page& page = flow.page();
    const double left = margin + 40, top = flow.y(), w = flow.width() - 50, h = diagram_height - 40;
    box(page, left, top, w, h);
    const double x_span = d.x.max > d.x.min ? d.x.max - d.x.min : 1;
    const double y_span = d.y.max > d.y.min ? d.y.max - d.y.min : 1;
    auto px = [&](double x) { return left + (x - d.x.min) / x_span * w; };
    auto py = [&](double y) { return top + h - (y - d.y.min) / y_span * h; };
    auto at = [&](const DiagramPoint& p) { return std::pair{px(p.x), py(p.y)}; };
    const double tick_size = body_size - 2;
    const std::vector<double> x_ticks = axis_ticks(d.x.min, d.x.max);
    const double x_step = x_ticks.size() > 1 ? x_ticks[1] - x_ticks[0] : x_span;
    for (const double t : x_ticks) {
        page.lines.push_back({px(t), top + h, px(t), top + h + 3, 0.4});
        const std::string text = tick_text(t, x_step);
        page.texts.push_back({px(t) - char_width(tick_size) * static_cast<double>(text.size()) / 2,
                              top + h + 11, text, tick_size, false});
    }
    const std::vector<double> y_ticks = axis_ticks(d.y.min, d.y.max);
    const double y_step = y_ticks.size() > 1 ? y_ticks[1] - y_ticks[0] : y_span;
    for (const double t : y_ticks) {
        page.lines.push_back({left - 3, py(t), left, py(t), 0.4});
        const std::string text = tick_text(t, y_step);
        page.texts.push_back({left - 4 - char_width(tick_size) * static_cast<double>(text.size()),
                              py(t) + tick_size / 3, text, tick_size, false});
    }
    for (const Band& b : d.bands) {
        polyline(page, b.lower, at, 0.5);
        polyline(page, b.upper, at, 0.5);
    }
    for (const Polyline& l : d.lines)
        polyline(page, l.points, at, l.stroke == Stroke::dashed ? 0.5 : 1);
    for (const LimitLine& l : d.limits) {
        if (l.vertical)
            page.lines.push_back({px(l.at), top, px(l.at), top + h, 0.5});
        else
            page.lines.push_back({left, py(l.at), left + w, py(l.at), 0.5});
    }
    for (const Marker& m : d.markers) {
        if (!std::isfinite(m.at.x) || !std::isfinite(m.at.y)) continue;
        const auto [x, y] = at(m.at);
        page.lines.push_back({x - 3, y - 3, x + 3, y + 3, 0.8});
        page.lines.push_back({x - 3, y + 3, x + 3, y - 3, 0.8});
        if (!m.label.empty()) page.texts.push_back({x + 5, y - 3, m.label, tick_size, false});
    }
    page.texts.push_back({left, top + h + 22, axis_caption(d.x), body_size - 1, false});
    page.texts.push_back({margin, top - 4, axis_caption(d.y), body_size - 1, false});
    flow.skip(diagram_height - 8);
    for (const LegendEntry& e : legend(d)) flow.line("- " + e.label, 2, body_size - 1);
}

void sheet_page(Flow& flow, const ReportSheet& sheet, double page_width) {
    flow.new_page();
    flow.line("Drawing sheet", 0, heading_size, true);
    flow.skip(8);
    Page& page = flow.page();
    if (sheet.page_width <= 0 || sheet.page_height <= 0) return;
    // The sheet is scaled to the width between the margins.
    const double scale = (page_width - 2 * margin) / (sheet.page_width / 20.0);
    const double top = flow.y();
    auto px = [&](double twips) { return margin + twips / 20.0 * scale; };
    auto py = [&](double twips) { return top + twips / 20.0 * scale; };
    box(page, margin, top, sheet.page_width / 20.0 * scale, sheet.page_height / 20.0 * scale, 1);
    const double size = 6.5 * scale;
    for (const SheetText& t : sheet.texts) {
        if (t.framed) box(page, px(t.x), py(t.y), t.width / 20.0 * scale, t.height / 20.0 * scale);
        // A multi-line box (the notes) is drawn a line at a time.
        std::string_view rest = t.text;
        double baseline = py(t.y) + size * 1.05;
        while (true) {
            const std::size_t end = rest.find('\n');
            std::string_view part = rest.substr(0, end);
            if (!part.empty() && part.back() == '\r') part.remove_suffix(1);
            if (part.find_first_not_of(' ') != std::string_view::npos)
                page.texts.push_back({px(t.x) + 1.5, baseline, std::string(part), size, false});
            if (end == std::string_view::npos) break;
            rest = rest.substr(end + 1);
            baseline += size * line_step;
        }
    }
    for (const SheetStroke& l : sheet.picture)
        page.lines.push_back({px(l.x1), py(l.y1), px(l.x2), py(l.y2), l.width / 20.0 * scale});
    for (const SheetLabel& l : sheet.picture_labels)
        page.texts.push_back({px(l.x), py(l.y), l.text, l.height / 20.0 * scale, false, l.upright});
}

}  // namespace

PagedReport lay_out_report(const CalcReport& report, Paper paper) {
    PagedReport out;
    out.width = paper == Paper::letter ? 612 : 595.276;
    out.height = paper == Paper::letter ? 792 : 841.89;
    Flow flow(out);
    title_block(flow, report.title);
    inputs_section(flow, report.inputs);
    for (const ReportSummary& s : report.summaries) summary_section(flow, s);
    checks_section(flow, report.checks, report.checks_note);
    if (report.tolerances) tolerances_section(flow, *report.tolerances);
    if (!report.yield.empty()) {
        flow.heading("Yield");
        for (const std::string& line : report.yield) flow.wrapped(line, 0);
    }
    if (!report.diagrams.empty()) {
        flow.heading("Diagrams");
        for (const Diagram& d : report.diagrams) diagram_section(flow, d);
    }
    if (report.sheet) sheet_page(flow, *report.sheet, out.width);

    const std::size_t count = out.pages.size();
    const std::string header = std::string(report_heading) + "   " + report.title.company +
                               "   Part No. " + report.title.part_no + "   Rev " + report.title.rev;
    for (std::size_t i = 0; i < count; ++i) {
        Page& page = out.pages[i];
        page.texts.push_back({margin, header_base, header, 7, false});
        page.lines.push_back({margin, header_base + 5, out.width - margin, header_base + 5, 0.4});
        const std::string number = "Page " + std::to_string(i + 1) + " of " + std::to_string(count);
        page.texts.push_back({out.width - margin - number.size() * char_width(8),
                              out.height - footer_base_from_bottom, number, 8, false});
    }
    return out;
}

std::vector<std::string> page_texts(const Page& page) {
    std::vector<std::string> out;
    out.reserve(page.texts.size());
    for (const PageText& t : page.texts) out.push_back(t.text);
    return out;
}

}  // namespace hx::report
