#include "export/coil_drawing.h"

#include "export/coil_geometry.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <vector>

namespace hx::dxf {

namespace {

constexpr auto scales = std::to_array<DrawingScale>({
    {100, "SCALE 100:1"},
    {50, "SCALE 50:1"},
    {20, "SCALE 20:1"},
    {10, "SCALE 10:1"},
    {5, "SCALE 5:1"},
    {4, "SCALE 4:1"},
    {2, "SCALE 2:1"},
    {1, "SCALE 1:1"},
    {0.5, "SCALE 1:2"},
    {0.25, "SCALE 1:4"},
    {0.2, "SCALE 1:5"},
    {0.1, "SCALE 1:10"},
    {0.05, "SCALE 1:20"},
    {0.02, "SCALE 1:50"},
    {0.01, "SCALE 1:100"},
});
constexpr std::string_view not_to_scale = "NOT TO SCALE";

// Margins of the frame, in text heights: the scale note above, the length
// dimension and its label below, the diameter dimensions at the sides.
constexpr double margin_top = 2.0;
constexpr double margin_bottom_dimensioned = 4.0;
constexpr double margin_plain = 1.0;
constexpr double margin_side_dimensioned = 3.5;
constexpr double dimension_offset = 1.5;  // from the outline to the dimension line
constexpr double arrow_size = 0.8;
// A text's width is taken as one text height a character: wider than any
// character of the usual CAD fonts, so a label placed by it stays inside.
constexpr double char_width = 1.0;

struct Point {
    double x = 0, y = 0;
};

std::string number(double v) {
    if (std::abs(v) < 5e-7) v = 0;
    std::array<char, 64> buf{};
    const auto [end, ec] =
        std::to_chars(buf.data(), buf.data() + buf.size(), v, std::chars_format::fixed, 6);
    if (ec != std::errc()) return "0.0";
    std::string text(buf.data(), end);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.push_back('0');
    return text;
}

// Records entities in frame coordinates from spring coordinates (x along
// the axis from the left end of the outline, y from the axis), at the scale.
class Writer {
  public:
    Writer(double scale, Point origin) : scale_(scale), origin_(origin) {}

    Point at(Point p) const { return {origin_.x + scale_ * p.x, origin_.y + scale_ * p.y}; }

    // The outline, in spring coordinates.
    void wire_line(Point a, Point b) { line_on(PicturePart::outline, at(a), at(b)); }
    void hidden_line(Point a, Point b) { line_on(PicturePart::hidden, at(a), at(b)); }
    void wire_circle(Point c, double r) {
        if (r <= 0) return;
        const Point f = at(c);
        PictureEntity& e = add(PictureEntity::Kind::circle, PicturePart::outline);
        e.x1 = f.x;
        e.y1 = f.y;
        e.size = scale_ * r;
    }

    // Dimensions and the axis, in frame coordinates.
    void dimension_line(Point a, Point b) { line_on(PicturePart::dimension, a, b); }
    void axis_line(Point a, Point b) { line_on(PicturePart::axis, a, b); }
    void arrow(Point tip, Point from, double size) {
        const double length = std::hypot(tip.x - from.x, tip.y - from.y);
        if (length <= 0) return;
        const double ux = (tip.x - from.x) / length, uy = (tip.y - from.y) / length;
        for (const double side : {1.0, -1.0}) {
            dimension_line(tip, {tip.x - ux * size - uy * size * 0.35 * side,
                                 tip.y - uy * size + ux * size * 0.35 * side});
        }
    }
    // A text whose baseline is centred on `p`; `rotation` in degrees.
    void text(Point p, double height, std::string_view value, double rotation = 0,
              bool centred = true) {
        PictureEntity& e = add(PictureEntity::Kind::text, PicturePart::dimension);
        e.x1 = p.x;
        e.y1 = p.y;
        e.size = height;
        e.text = std::string(value);
        e.rotation = rotation;
        e.centred = centred;
    }

    std::vector<PictureEntity> take() { return std::move(out_); }

  private:
    PictureEntity& add(PictureEntity::Kind kind, PicturePart part) {
        PictureEntity& e = out_.emplace_back();
        e.kind = kind;
        e.part = part;
        return e;
    }
    void line_on(PicturePart part, Point a, Point b) {
        PictureEntity& e = add(PictureEntity::Kind::line, part);
        e.x1 = a.x;
        e.y1 = a.y;
        e.x2 = b.x;
        e.y2 = b.y;
    }

    double scale_;
    Point origin_;
    std::vector<PictureEntity> out_;
};

// The entities as DXF R12 group code and value lines.
class DxfOut {
  public:
    explicit DxfOut(const CoilLayers& layers) : layers_(layers) {}

    void write(const PictureEntity& e) {
        const std::string_view layer = layer_of(e.part);
        if (e.part == PicturePart::hidden && layer.empty()) return;
        switch (e.kind) {
            case PictureEntity::Kind::line:
                begin("LINE", layer);
                pair(10, number(e.x1));
                pair(20, number(e.y1));
                pair(30, "0.0");
                pair(11, number(e.x2));
                pair(21, number(e.y2));
                pair(31, "0.0");
                break;
            case PictureEntity::Kind::circle:
                begin("CIRCLE", layer);
                pair(10, number(e.x1));
                pair(20, number(e.y1));
                pair(30, "0.0");
                pair(40, number(e.size));
                break;
            case PictureEntity::Kind::text:
                begin("TEXT", layer);
                pair(10, number(e.x1));
                pair(20, number(e.y1));
                pair(30, "0.0");
                pair(40, number(e.size));
                pair(1, e.text);
                if (e.rotation != 0) pair(50, number(e.rotation));
                if (e.centred) {
                    pair(72, "1");
                    pair(11, number(e.x1));
                    pair(21, number(e.y1));
                    pair(31, "0.0");
                }
                break;
        }
    }

    std::string take() { return std::move(out_); }
    int count() const { return count_; }

  private:
    std::string_view layer_of(PicturePart part) const {
        switch (part) {
            case PicturePart::outline:
                return layers_.outline;
            case PicturePart::hidden:
                return layers_.hidden;
            case PicturePart::dimension:
                return layers_.dimension;
            case PicturePart::axis:
                return layers_.axis;
        }
        return {};
    }
    void begin(std::string_view entity, std::string_view layer) {
        pair(0, std::string(entity));
        pair(8, std::string(layer));
        ++count_;
    }
    void pair(int code, const std::string& value) {
        out_ += std::to_string(code);
        out_ += "\r\n";
        out_ += value;
        out_ += "\r\n";
    }

    CoilLayers layers_;
    std::string out_;
    int count_ = 0;
};

// A helix seen from the side, as the sections of the wire at the top and
// the bottom of every half turn joined by the front of the wire. The
// outline spans exactly [x_start, x_start + length] along the axis and
// reaches the outside radius `r_start` at the left, `r_end` at the right.
// Returns the centres of the first and the last section.
std::pair<Point, Point> helix(Writer& w, double x_start, double length, double r_start,
                              double r_end, double d, double turns, double end_turns) {
    const int halves = std::max(2, static_cast<int>(std::lround(2 * turns)));
    const double n = halves / 2.0;
    const double span = std::max(0.0, length - d);  // from the first centre to the last
    double e = std::clamp(end_turns, 0.0, n / 2);
    double active_pitch = n - 2 * e > 0 ? (span - 2 * e * d) / (n - 2 * e) : 0;
    if (e > 0 && active_pitch < d) e = 0;
    if (e == 0) active_pitch = span / n;
    const auto along = [&](double t) {
        if (t <= e) return t * d;
        if (t >= n - e) return span - (n - t) * d;
        return e * d + (t - e) * active_pitch;
    };
    // The conical radius grows to the large end over all but the last half
    // turn, so the top and the bottom of the last turn both reach it.
    const auto radius = [&](double t) {
        const double f = n > 0.5 ? std::min(1.0, t / (n - 0.5)) : 1.0;
        return std::max(0.0, r_start + (r_end - r_start) * f - d / 2);
    };
    std::vector<Point> centres;
    for (int k = 0; k <= halves; ++k) {
        const double t = k / 2.0;
        centres.push_back({x_start + d / 2 + along(t), (k % 2 == 0 ? 1 : -1) * radius(t)});
    }
    // From the top down the wire is in front, from the bottom up behind.
    for (std::size_t k = 0; k < centres.size(); ++k) {
        w.wire_circle(centres[k], d / 2);
        if (k + 1 >= centres.size()) continue;
        const Point a = centres[k], b = centres[k + 1];
        const double length_ab = std::hypot(b.x - a.x, b.y - a.y);
        if (length_ab <= 0) continue;
        const double nx = -(b.y - a.y) / length_ab * d / 2, ny = (b.x - a.x) / length_ab * d / 2;
        if (k % 2 == 0) {
            w.wire_line({a.x + nx, a.y + ny}, {b.x + nx, b.y + ny});
            w.wire_line({a.x - nx, a.y - ny}, {b.x - nx, b.y - ny});
        } else {
            w.hidden_line(a, b);
        }
    }
    return {centres.front(), centres.back()};
}

// An extension loop of inside length `inside` at the body end `body_end`,
// turned away from the body (`direction` +1 to the right, -1 to the left):
// a ring of at most the inside diameter, on a straight shank when the loop
// is longer than the ring.
void loop(Writer& w, double body_end, double inside, int direction, double d, double id) {
    if (inside <= 0) return;
    const double ri = std::min(inside, std::max(id, 0.0)) / 2;
    if (ri <= 0) return;
    const double centre = body_end + direction * (inside - ri);
    w.wire_circle({centre, 0}, ri);
    w.wire_circle({centre, 0}, ri + d);
    const double shank_end = centre - direction * (ri + d);
    if ((shank_end - body_end) * direction > 0) {
        w.wire_line({body_end, d / 2}, {shank_end, d / 2});
        w.wire_line({body_end, -d / 2}, {shank_end, -d / 2});
    }
}

bool positive(double v) {
    return std::isfinite(v) && v > 0;
}

double not_negative(double v) {
    return std::isfinite(v) && v > 0 ? v : 0;
}

}  // namespace

PictureGeometry coil_geometry(const CoilShape& shape, const Frame& frame) {
    PictureGeometry drawing;
    const double d = shape.wire_dia;
    const double od = shape.outside_dia;
    const double fw = frame.x1 - frame.x0, fh = frame.y1 - frame.y0;
    const double th = frame.text_height;
    if (!positive(d) || !positive(od) || !positive(fw) || !positive(fh) || !positive(th))
        return drawing;
    const bool conical = shape.type == DxfType::conical;
    const double small = conical && positive(shape.small_dia) ? shape.small_dia : od;
    const double active = not_negative(shape.active_coils);

    // The spring's own extent: width along the axis, height across it.
    double body_start = 0, body = 0, hook_1 = 0, hook_2 = 0, arm_1 = 0, arm_2 = 0;
    double length = shape.free_length;
    switch (shape.type) {
        case DxfType::extension: {
            const double solid = (active + 1) * d;
            if (!positive(length)) length = solid;
            hook_1 = not_negative(shape.hook_1);
            hook_2 = not_negative(shape.hook_2);
            body = length - hook_1 - hook_2;
            if (body < solid) {
                body = std::min(solid, length);
                const double hooks = hook_1 + hook_2;
                const double room = length - body;
                if (hooks > 0) {
                    hook_1 *= room / hooks;
                    hook_2 *= room / hooks;
                }
            }
            body_start = hook_1 > 0 ? d + hook_1 : 0;
            break;
        }
        case DxfType::torsion:
            arm_1 = not_negative(shape.arm_1);
            arm_2 = not_negative(shape.arm_2);
            body = (active + 1) * d;
            body_start = arm_1;
            break;
        default: {
            const double turns = not_negative(shape.total_coils);
            if (!positive(length)) length = std::max(turns, 1.0) * d * 2;
            body = length;
            break;
        }
    }
    double width = body_start + body;
    if (shape.type == DxfType::extension && hook_2 > 0) width += hook_2 + d;
    if (shape.type == DxfType::torsion) width += arm_2;
    const double height = std::max(od, small);
    if (!positive(width) || !positive(height)) return drawing;

    // The scale: the largest of the list at which the spring fits.
    const bool length_dimension = !shape.length_label.empty();
    const double left = (conical ? margin_side_dimensioned : margin_plain) * th;
    const double right = margin_side_dimensioned * th;
    const double bottom = (length_dimension ? margin_bottom_dimensioned : margin_plain) * th;
    const double top = margin_top * th;
    const double room_w = fw - left - right, room_h = fh - top - bottom;
    if (!positive(room_w) || !positive(room_h)) return drawing;
    const double fit = std::min(room_w / width, room_h / height);
    drawing.scale = {fit, not_to_scale};
    for (const DrawingScale& s : scales) {
        if (s.factor <= fit) {
            drawing.scale = s;
            break;
        }
    }
    const double k = drawing.scale.factor;
    const Point origin{frame.x0 + left + (room_w - k * width) / 2, frame.y0 + bottom + room_h / 2};
    Writer w(k, origin);

    // The outline.
    double dimension_from = 0, dimension_to = length;
    switch (shape.type) {
        case DxfType::extension: {
            helix(w, body_start, body, od / 2, od / 2, d, std::max(active, 1.0), 0);
            const double id = od - 2 * d;
            loop(w, body_start, hook_1, -1, d, id);
            loop(w, body_start + body, hook_2, 1, d, id);
            dimension_from = body_start - hook_1;
            dimension_to = body_start + body + hook_2;
            break;
        }
        case DxfType::torsion: {
            const auto [first, last] =
                helix(w, body_start, body, od / 2, od / 2, d, std::max(active, 1.0), 0);
            if (arm_1 > 0) {
                w.wire_line({0, first.y + d / 2}, {first.x, first.y + d / 2});
                w.wire_line({0, first.y - d / 2}, {first.x, first.y - d / 2});
            }
            if (arm_2 > 0) {
                w.wire_line({last.x, last.y + d / 2}, {width, last.y + d / 2});
                w.wire_line({last.x, last.y - d / 2}, {width, last.y - d / 2});
            }
            dimension_from = body_start;
            dimension_to = body_start + body;
            break;
        }
        default: {
            const double end_turns = shape.closed_ends ? not_negative(shape.inactive_coils) / 2 : 0;
            helix(w, 0, body, small / 2, od / 2, d, std::max(shape.total_coils, 1.0), end_turns);
            break;
        }
    }

    // The axis, the dimensions and the scale note.
    const Point axis_left = w.at({0, 0}), axis_right = w.at({width, 0});
    w.axis_line({axis_left.x - 0.5 * th, axis_left.y}, {axis_right.x + 0.5 * th, axis_right.y});
    const auto label_height = [&](std::string_view label, double room) {
        const double needed = static_cast<double>(label.size()) * char_width * th;
        return needed <= room ? th : room / (static_cast<double>(label.size()) * char_width);
    };
    // A label centred at `centre` along a room from `low` to `high`, moved
    // (and if need be made smaller) so that it stays inside.
    const auto centred = [&](double centre, double low, double high, std::string_view label,
                             double& text_height) {
        text_height = label_height(label, high - low);
        const double half = static_cast<double>(label.size()) * char_width * text_height / 2;
        return std::clamp(centre, low + half, high - half);
    };
    if (length_dimension) {
        const Point a = w.at({dimension_from, -height / 2}), b = w.at({dimension_to, -height / 2});
        const double y = a.y - dimension_offset * th;
        w.dimension_line({a.x, y}, {b.x, y});
        w.arrow({a.x, y}, {b.x, y}, arrow_size * th);
        w.arrow({b.x, y}, {a.x, y}, arrow_size * th);
        w.dimension_line({a.x, a.y}, {a.x, y - 0.3 * th});
        w.dimension_line({b.x, b.y}, {b.x, y - 0.3 * th});
        double text_height = th;
        const double x =
            centred((a.x + b.x) / 2, frame.x0, frame.x1, shape.length_label, text_height);
        w.text({x, y - 1.4 * th}, text_height, shape.length_label);
    }
    // A diameter: a vertical dimension beside the outline's end at `end_x`,
    // on the side `side` (+1 right, -1 left), its label turned along it.
    const auto diameter = [&](double end_x, double dia, int side, std::string_view label) {
        const Point a = w.at({end_x, -dia / 2}), b = w.at({end_x, dia / 2});
        const Point edge = w.at({side > 0 ? width : 0.0, 0});
        const double x = edge.x + side * dimension_offset * th;
        w.dimension_line({x, a.y}, {x, b.y});
        w.arrow({x, a.y}, {x, b.y}, arrow_size * th);
        w.arrow({x, b.y}, {x, a.y}, arrow_size * th);
        w.dimension_line({a.x, a.y}, {x + side * 0.3 * th, a.y});
        w.dimension_line({b.x, b.y}, {x + side * 0.3 * th, b.y});
        if (label.empty()) return;
        double text_height = th;
        const double y = centred((a.y + b.y) / 2, frame.y0, frame.y1 - top, label, text_height);
        // Turned 90 degrees the letters stand to the left of their baseline.
        w.text({side > 0 ? x + 1.4 * th : x - 0.4 * th, y}, text_height, label, 90);
    };
    const double right_end = shape.type == DxfType::torsion     ? body_start + body
                             : shape.type == DxfType::extension ? body_start + body
                                                                : width;
    diameter(right_end, od, 1, shape.dia_label);
    if (conical) diameter(0, small, -1, shape.small_dia_label);
    w.text({frame.x0 + 0.3 * th, frame.y1 - 1.3 * th}, th, drawing.scale.text, 0, false);

    drawing.entities = w.take();
    return drawing;
}

CoilDrawing draw_coil(const CoilShape& shape, const Frame& frame, const CoilLayers& layers) {
    const PictureGeometry geometry = coil_geometry(shape, frame);
    DxfOut out(layers);
    for (const PictureEntity& e : geometry.entities) out.write(e);
    CoilDrawing drawing;
    drawing.scale = geometry.scale;
    drawing.count = out.count();
    drawing.entities = out.take();
    return drawing;
}

}  // namespace hx::dxf
