#include "export/flat_drawing.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

namespace hx::dxf {

namespace {

// The picture is laid out in a box of 160 x 100 units, y down, as the
// sheet's own picture is; `Place` turns a unit point into frame coordinates.
constexpr double box_width = 160, box_height = 100;
constexpr double strip_thickness = 5;
constexpr double arrow_size = 0.8;  // text heights
constexpr double char_width = 0.6;  // text heights: the fixed-pitch face of the page

struct Point {
    double x = 0, y = 0;
};

struct Place {
    double x0, y_top, k;
    Point operator()(double x, double y) const { return {x0 + k * x, y_top - k * y}; }
};

class Out {
  public:
    void line(PicturePart part, Point a, Point b) {
        PictureEntity& e = out_.entities.emplace_back();
        e.part = part;
        e.x1 = a.x;
        e.y1 = a.y;
        e.x2 = b.x;
        e.y2 = b.y;
    }
    void polyline(PicturePart part, const std::vector<Point>& points) {
        for (std::size_t i = 1; i < points.size(); ++i) line(part, points[i - 1], points[i]);
    }
    void text(Point p, double height, const std::string& value) {
        PictureEntity& e = out_.entities.emplace_back();
        e.kind = PictureEntity::Kind::text;
        e.part = PicturePart::dimension;
        e.x1 = p.x;
        e.y1 = p.y;
        e.size = height;
        e.text = value;
        e.centred = true;
    }
    // Two strokes of an arrow's head at `tip`, pointing away from `from`.
    void arrow(PicturePart part, Point tip, Point from, double size) {
        const double length = std::hypot(tip.x - from.x, tip.y - from.y);
        if (length <= 0) return;
        const double ux = (tip.x - from.x) / length, uy = (tip.y - from.y) / length;
        for (const double side : {1.0, -1.0})
            line(part, tip,
                 {tip.x - ux * size - uy * size * 0.35 * side,
                  tip.y - uy * size + ux * size * 0.35 * side});
    }
    PictureGeometry take() { return std::move(out_); }

  private:
    PictureGeometry out_;
};

// The strip of the picture's thickness along a centre line, in units.
void strip(Out& out, const Place& at, const std::vector<Point>& centre) {
    std::vector<Point> top, bottom;
    for (const Point& c : centre) {
        top.push_back(at(c.x, c.y - strip_thickness / 2));
        bottom.push_back(at(c.x, c.y + strip_thickness / 2));
    }
    out.polyline(PicturePart::outline, top);
    out.polyline(PicturePart::outline, bottom);
    out.line(PicturePart::outline, top.front(), bottom.front());
    out.line(PicturePart::outline, top.back(), bottom.back());
}

// A rectangle of units, and its diagonal hatching cut at its edges.
void hatched_box(Out& out, const Place& at, double left, double top, double width, double height,
                 double spacing, bool outlined) {
    if (outlined) {
        out.polyline(PicturePart::outline,
                     {at(left, top), at(left + width, top), at(left + width, top + height),
                      at(left, top + height), at(left, top)});
    }
    // Lines rising to the right at 45 degrees, x + y = c, cut to the box.
    for (double c = left + top + spacing; c < left + width + top + height; c += spacing) {
        const double x_low = std::max(left, c - (top + height));
        const double x_high = std::min(left + width, c - top);
        if (x_high <= x_low) continue;
        out.line(PicturePart::hidden, at(x_low, c - x_low), at(x_high, c - x_high));
    }
}

// A load from above whose tip touches (x, y).
void load_arrow(Out& out, const Place& at, double x, double y, double length) {
    out.line(PicturePart::outline, at(x, y - length), at(x, y));
    out.arrow(PicturePart::outline, at(x, y), at(x, y - length), 8 * at.k);
}

struct Layout {
    double length_left, length_right, bottom;  // the active length and the body's bottom
    Point thickness_at, thickness_text;        // the leader's point and its text's centre
};

Layout draw_cantilever(Out& out, const Place& at) {
    constexpr double fixed_x = 32, free_x = 150, strip_y = 46, deflection = 14;
    // The unloaded strip.
    out.polyline(
        PicturePart::hidden,
        {at(fixed_x, strip_y - strip_thickness / 2), at(free_x, strip_y - strip_thickness / 2),
         at(free_x, strip_y + strip_thickness / 2), at(fixed_x, strip_y + strip_thickness / 2)});
    // A beam loaded at its free end bends as a cubic.
    std::vector<Point> centre;
    for (int i = 0; i <= 40; ++i) {
        const double xi = i / 40.0;
        centre.push_back(
            {fixed_x + xi * (free_x - fixed_x), strip_y + deflection * xi * xi * (3 - xi) / 2});
    }
    strip(out, at, centre);
    hatched_box(out, at, 8, 26, 24, 48, 5, true);
    load_arrow(out, at, free_x, centre.back().y - strip_thickness / 2 - 0.5, 30);
    return {fixed_x, free_x, 74, {70, strip_y - strip_thickness / 2 + 1}, {60, 14}};
}

Layout draw_beam(Out& out, const Place& at) {
    constexpr double left_support = 24, right_support = 136, strip_y = 54, deflection = 8;
    constexpr double overhang = 12, support_height = 16;
    // Loaded at mid span between two supports; past the supports the ends
    // rise along the slope they have there.
    const double span = right_support - left_support;
    const auto sag = [&](double x) {
        const double xi = (x - left_support) / span;
        const double slope = deflection * std::numbers::pi / span;
        if (xi < 0) return -slope * (left_support - x);
        if (xi > 1) return -slope * (x - right_support);
        return deflection * std::sin(std::numbers::pi * xi);
    };
    std::vector<Point> centre;
    for (int i = 0; i <= 60; ++i) {
        const double x = left_support - overhang + i * (span + 2 * overhang) / 60;
        centre.push_back({x, strip_y + sag(x)});
    }
    strip(out, at, centre);
    for (const double x : {left_support, right_support}) {
        const double top = strip_y + strip_thickness / 2 + 0.6;
        const double base = top + support_height;
        out.polyline(PicturePart::outline,
                     {at(x, top), at(x - 8, base), at(x + 8, base), at(x, top)});
        out.line(PicturePart::outline, at(x - 12, base), at(x + 12, base));
        hatched_box(out, at, x - 12, base, 24, 4.5, 3.5, false);
    }
    load_arrow(out, at, 80, strip_y + deflection - strip_thickness / 2 - 0.5, 34);
    return {
        left_support, right_support, 78, {44, strip_y + sag(44) - strip_thickness / 2}, {30, 22}};
}

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

}  // namespace

PictureGeometry flat_geometry(const FlatShape& shape, const Frame& frame) {
    const double th = frame.text_height;
    const double fw = frame.x1 - frame.x0, fh = frame.y1 - frame.y0;
    if (!positive(fw) || !positive(fh) || !positive(th)) return {};
    // Room under the box for the length's label.
    const double bottom = shape.length_label.empty() ? 0 : 1.5 * th;
    const double k = std::min(fw / box_width, (fh - bottom) / box_height);
    if (!positive(k)) return {};
    const Place at{frame.x0 + (fw - k * box_width) / 2,
                   frame.y1 - (fh - bottom - k * box_height) / 2, k};
    Out out;
    const Layout l = shape.type == FlatType::beam ? draw_beam(out, at) : draw_cantilever(out, at);

    // A label centred on `x`, moved inside the frame.
    const auto label_x = [&](double x, const std::string& label) {
        const double half = static_cast<double>(label.size()) * char_width * th / 2;
        return std::clamp(x, frame.x0 + half, std::max(frame.x0 + half, frame.x1 - half));
    };
    if (!shape.length_label.empty()) {
        const Point a = at(l.length_left, l.bottom + 10), b = at(l.length_right, l.bottom + 10);
        out.line(PicturePart::dimension, at(l.length_left, l.bottom + 2),
                 at(l.length_left, l.bottom + 13));
        out.line(PicturePart::dimension, at(l.length_right, l.bottom + 2),
                 at(l.length_right, l.bottom + 13));
        out.line(PicturePart::dimension, a, b);
        out.arrow(PicturePart::dimension, a, b, arrow_size * th);
        out.arrow(PicturePart::dimension, b, a, arrow_size * th);
        out.text({label_x((a.x + b.x) / 2, shape.length_label),
                  std::max(frame.y0 + 0.3 * th, a.y - 1.3 * th)},
                 th, shape.length_label);
    }
    if (!shape.thickness_label.empty()) {
        const Point tip = at(l.thickness_at.x, l.thickness_at.y);
        const Point text = at(l.thickness_text.x, l.thickness_text.y);
        const Point from{text.x, text.y - 0.4 * th};
        out.line(PicturePart::dimension, from, tip);
        out.arrow(PicturePart::dimension, tip, from, arrow_size * th);
        out.text({label_x(text.x, shape.thickness_label), std::min(text.y, frame.y1 - th)}, th,
                 shape.thickness_label);
    }
    PictureGeometry geometry = out.take();
    geometry.scale = {k, "NOT TO SCALE"};
    return geometry;
}

}  // namespace hx::dxf
