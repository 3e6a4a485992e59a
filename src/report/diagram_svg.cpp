#include "report/diagram_svg.h"

#include <algorithm>

#include "core/number_format.h"

namespace hx::report {

namespace {

std::string n(double v) {
    std::string text = core::format_pattern(v, "0.00");
    return text == "-0.00" ? "0.00" : text;
}

std::string escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        switch (c) {
            case '&':
                out += "&amp;";
                break;
            case '<':
                out += "&lt;";
                break;
            case '>':
                out += "&gt;";
                break;
            case '"':
                out += "&quot;";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string colour(const Rgb& c) {
    return "rgb(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) +
           ")";
}

std::string points_text(const std::vector<DiagramPoint>& points, const DiagramFrame& f) {
    std::string out;
    for (const DiagramPoint& p : points) {
        if (!out.empty()) out += ' ';
        out += n(f.px(p.x)) + "," + n(f.py(p.y));
    }
    return out;
}

std::string text_element(double x, double y, const std::string& text, const char* anchor,
                         int size = 12, const char* extra = "") {
    return "<text x=\"" + n(x) + "\" y=\"" + n(y) + "\" font-size=\"" + std::to_string(size) +
           "\" text-anchor=\"" + anchor + "\"" + extra + ">" + escaped(text) + "</text>\n";
}

}  // namespace

std::string diagram_svg(const Diagram& d, double width, double height) {
    const DiagramFrame f = diagram_frame(d, width, height);
    std::string s;
    s += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    s += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + n(width) + "\" height=\"" +
         n(height) + "\" viewBox=\"0 0 " + n(width) + " " + n(height) +
         "\" font-family=\"sans-serif\">\n";
    s += "<title>" + escaped(d.title) + "</title>\n";
    s += "<rect x=\"0\" y=\"0\" width=\"" + n(width) + "\" height=\"" + n(height) +
         "\" fill=\"white\"/>\n";
    s += text_element(width / 2, 20, d.title, "middle", 16, " font-weight=\"bold\"");
    double note_y = 20 + 18;
    for (const std::string& note : d.notes) {
        s += text_element(width / 2, note_y, note, "middle", 12);
        note_y += 18;
    }
    s += "<defs><clipPath id=\"plot\"><rect x=\"" + n(f.left) + "\" y=\"" + n(f.top) +
         "\" width=\"" + n(f.width) + "\" height=\"" + n(f.height) + "\"/></clipPath></defs>\n";

    // Grid and ticks.
    const std::vector<double> xt = axis_ticks(f.x_min, f.x_max);
    const std::vector<double> yt = axis_ticks(f.y_min, f.y_max);
    const double x_step = xt.size() > 1 ? xt[1] - xt[0] : 1;
    const double y_step = yt.size() > 1 ? yt[1] - yt[0] : 1;
    s += "<g class=\"grid\" stroke=\"rgb(220,220,220)\" stroke-width=\"1\">\n";
    for (double x : xt)
        s += "<line x1=\"" + n(f.px(x)) + "\" y1=\"" + n(f.top) + "\" x2=\"" + n(f.px(x)) +
             "\" y2=\"" + n(f.top + f.height) + "\"/>\n";
    for (double y : yt)
        s += "<line x1=\"" + n(f.left) + "\" y1=\"" + n(f.py(y)) + "\" x2=\"" +
             n(f.left + f.width) + "\" y2=\"" + n(f.py(y)) + "\"/>\n";
    s += "</g>\n";
    s += "<g class=\"ticks\">\n";
    for (double x : xt)
        s += text_element(f.px(x), f.top + f.height + 16, tick_text(x, x_step), "middle");
    for (double y : yt) s += text_element(f.left - 6, f.py(y) + 4, tick_text(y, y_step), "end");
    s += "</g>\n";
    s += "<rect class=\"frame\" x=\"" + n(f.left) + "\" y=\"" + n(f.top) + "\" width=\"" +
         n(f.width) + "\" height=\"" + n(f.height) + "\" fill=\"none\" stroke=\"black\"/>\n";
    s += text_element(f.left + f.width / 2, f.top + f.height + 40, axis_caption(d.x), "middle", 13);
    const double y_caption_x = 18, y_caption_y = f.top + f.height / 2;
    s += text_element(
        y_caption_x, y_caption_y, axis_caption(d.y), "middle", 13,
        (" transform=\"rotate(-90 " + n(y_caption_x) + " " + n(y_caption_y) + ")\"").c_str());

    s += "<g clip-path=\"url(#plot)\">\n";
    for (const Band& b : d.bands) {
        std::vector<DiagramPoint> outline = b.upper;
        outline.insert(outline.end(), b.lower.rbegin(), b.lower.rend());
        s += "<polygon class=\"band\" points=\"" + points_text(outline, f) + "\" fill=\"" +
             colour(b.colour) + "\" fill-opacity=\"0.18\" stroke=\"none\"/>\n";
        // Its two edges, so the band reads in print without the fill.
        for (const auto& [edge, points] : {std::pair{"lower", &b.lower}, {"upper", &b.upper}})
            s += "<polyline class=\"band-edge\" data-edge=\"" + std::string(edge) + "\" points=\"" +
                 points_text(*points, f) + "\" fill=\"none\" stroke=\"" + colour(b.colour) +
                 "\" stroke-width=\"1\"/>\n";
    }
    for (const Polyline& l : d.lines)
        s += "<polyline class=\"line\" points=\"" + points_text(l.points, f) +
             "\" fill=\"none\" stroke=\"" + colour(l.colour) + "\" stroke-width=\"2\"" +
             (l.stroke == Stroke::dashed ? " stroke-dasharray=\"6,4\"" : "") + "/>\n";
    for (const LimitLine& l : d.limits) {
        const double x1 = l.vertical ? f.px(l.at) : f.left;
        const double x2 = l.vertical ? f.px(l.at) : f.left + f.width;
        const double y1 = l.vertical ? f.top : f.py(l.at);
        const double y2 = l.vertical ? f.top + f.height : f.py(l.at);
        s += "<line class=\"limit\" x1=\"" + n(x1) + "\" y1=\"" + n(y1) + "\" x2=\"" + n(x2) +
             "\" y2=\"" + n(y2) + "\" stroke=\"" + colour(l.colour) +
             "\" stroke-width=\"2\" stroke-dasharray=\"8,4\"/>\n";
    }
    s += "</g>\n";
    for (const Marker& m : d.markers) {
        s += "<circle class=\"point\" data-label=\"" + escaped(m.label) + "\" cx=\"" +
             n(f.px(m.at.x)) + "\" cy=\"" + n(f.py(m.at.y)) + "\" r=\"4\" fill=\"" +
             colour(m.colour) + "\"/>\n";
        s += text_element(f.px(m.at.x) + 7, f.py(m.at.y) - 7, m.label, "start");
    }

    // The legend, top left inside the plot.
    const std::vector<LegendEntry> entries = legend(d);
    if (!entries.empty()) {
        const double lx = f.left + 10, ly = f.top + 10;
        std::size_t longest = 0;
        for (const LegendEntry& e : entries) longest = std::max(longest, e.label.size());
        const double box_w = 40 + 7.0 * static_cast<double>(longest);
        s += "<g class=\"legend\">\n<rect x=\"" + n(lx) + "\" y=\"" + n(ly) + "\" width=\"" +
             n(box_w) + "\" height=\"" + n(8 + 18.0 * static_cast<double>(entries.size())) +
             "\" fill=\"white\" fill-opacity=\"0.9\" stroke=\"rgb(160,160,160)\"/>\n";
        double y = ly + 17;
        for (const LegendEntry& e : entries) {
            const std::string c = colour(e.colour);
            switch (e.kind) {
                case LegendKind::line:
                case LegendKind::dashed_line:
                    s += "<line x1=\"" + n(lx + 6) + "\" y1=\"" + n(y - 4) + "\" x2=\"" +
                         n(lx + 28) + "\" y2=\"" + n(y - 4) + "\" stroke=\"" + c +
                         "\" stroke-width=\"2\"" +
                         (e.kind == LegendKind::dashed_line ? " stroke-dasharray=\"6,4\"" : "") +
                         "/>\n";
                    break;
                case LegendKind::band:
                    s += "<rect x=\"" + n(lx + 6) + "\" y=\"" + n(y - 10) +
                         "\" width=\"22\" height=\"10\" fill=\"" + c +
                         "\" fill-opacity=\"0.18\"/>\n";
                    break;
                case LegendKind::marker:
                    s += "<circle cx=\"" + n(lx + 17) + "\" cy=\"" + n(y - 4) +
                         "\" r=\"4\" fill=\"" + c + "\"/>\n";
                    break;
            }
            s += text_element(lx + 34, y, e.label, "start");
            y += 18;
        }
        s += "</g>\n";
    }
    s += "</svg>\n";
    return s;
}

}  // namespace hx::report
