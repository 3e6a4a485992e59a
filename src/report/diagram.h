#pragma once
// The pictures an engineer reads beside the checks, as plain data: axes with
// titles, units and ranges, polylines, filled bands between two lines,
// labelled points, limit lines and a legend. The builders below turn a
// design's check figures into a diagram in the screen's units; the painter
// (ui/diagram_painter.h) and the SVG writer (report/diagram_svg.h) draw one
// with the same frame (`DiagramFrame`), so a point lands on the same spot in
// both.

#include <optional>
#include <string>
#include <vector>

#include "core/units.h"
#include "engine/checks.h"
#include "engine/grade_tolerance.h"

namespace hx::report {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

struct Axis {
    std::string title;  // "Deflection"
    std::string unit;   // "in"
    double min = 0, max = 1;
};

struct DiagramPoint {
    double x = 0, y = 0;
};

enum class Stroke { solid, dashed };

struct Polyline {
    std::string label;  // empty: not in the legend
    std::vector<DiagramPoint> points;
    Rgb colour;
    Stroke stroke = Stroke::solid;
};

// The area between two lines over the same abscissae (a load band, the
// permissible region of a fatigue diagram).
struct Band {
    std::string label;
    std::vector<DiagramPoint> lower, upper;
    Rgb colour;  // drawn translucent
};

struct Marker {
    std::string label;  // written beside the point and in the legend
    DiagramPoint at;
    Rgb colour;
};

// A vertical (x = at) or horizontal (y = at) line across the plot.
struct LimitLine {
    std::string label;
    bool vertical = true;
    double at = 0;
    Rgb colour;
};

struct Diagram {
    std::string title;
    Axis x, y;
    std::vector<Band> bands;
    std::vector<Polyline> lines;
    std::vector<LimitLine> limits;
    std::vector<Marker> markers;
    std::vector<std::string> notes;  // lines of text under the title
};

enum class LegendKind { line, dashed_line, band, marker };
struct LegendEntry {
    std::string label;
    Rgb colour;
    LegendKind kind = LegendKind::line;
};
// The labelled bands, lines, limits and markers, in drawing order.
std::vector<LegendEntry> legend(const Diagram& d);

// "Deflection (in)", or the title alone without a unit.
std::string axis_caption(const Axis& a);

// Round tick values covering [min, max]: steps of 1, 2 or 5 times a power of
// ten, about `wanted` of them.
std::vector<double> axis_ticks(double min, double max, int wanted = 6);

// A tick's text: as few decimals as the step needs, no "-0".
std::string tick_text(double value, double step);

// Where the plot area lies inside a picture of width x height and how a
// value maps onto it; the SVG writer and the painter both use it.
struct DiagramFrame {
    double left = 0, top = 0, width = 1, height = 1;  // the plot area, pixels
    double x_min = 0, x_max = 1, y_min = 0, y_max = 1;
    double px(double x) const { return left + (x - x_min) / (x_max - x_min) * width; }
    double py(double y) const { return top + height - (y - y_min) / (y_max - y_min) * height; }
};
DiagramFrame diagram_frame(const Diagram& d, double width, double height);

// Which picture.
enum class DiagramKind { force_deflection, fatigue, torque_angle };
// "force", "fatigue", "torque"; none for another word.
std::optional<DiagramKind> diagram_kind_named(std::string_view name);

// The figures the pictures are drawn in: the factors and labels of the
// screen's units.
struct DiagramUnits {
    double length = 1, load = 1, stress = 1, torque = 1;
    std::string length_unit = "in", load_unit = "lb", stress_unit = "psi", torque_unit = "lb-in";
};
DiagramUnits diagram_units(bool metric);

// The manufacturing tolerance band drawn along a compression spring's force
// line: grade 2 with the free length held unless the caller chose another,
// as the Tolerances window opens.
struct ToleranceBandChoice {
    engine::ToleranceGrade grade = engine::ToleranceGrade::medium;
    engine::HeldFigure held = engine::HeldFigure::free_length;
};
// The points of the band along the line, free length to the lowest load height.
inline constexpr std::size_t force_band_points = 41;

// Force against deflection of a compression or extension spring: the
// spring's line from free to solid (extension: from the initial tension),
// the load points, solid and the buckling limit; for a cylindrical
// compression spring within EN 15800's scope the tolerance band from the
// free length to the lowest load height, else a note that there is none.
// None for a torsion spring.
// The title of a compression spring's force diagram.
inline constexpr const char* force_compression_title = "Force - deflection";
std::optional<Diagram> force_deflection_diagram(const engine::ChecksInput& in,
                                                const DiagramUnits& u,
                                                const ToleranceBandChoice& band = {});
// Upper against lower stress: the permissible stress diagram for 10^7
// cycles with the operating point; without a public diagram for the wire,
// the operating point and a note. None with one load.
std::optional<Diagram> fatigue_picture(const engine::ChecksInput& in, const DiagramUnits& u);
// Torque against angle of a torsion spring with its load points. None for
// the other types.
std::optional<Diagram> torque_angle_diagram(const engine::ChecksInput& in, const DiagramUnits& u);

std::optional<Diagram> build_diagram(DiagramKind kind, const engine::ChecksInput& in,
                                     const DiagramUnits& u, const ToleranceBandChoice& band = {});

}  // namespace hx::report
