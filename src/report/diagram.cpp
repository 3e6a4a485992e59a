#include "report/diagram.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/number_format.h"
#include "engine/deviations.h"

namespace hx::report {

namespace {

using core::SpringType;

constexpr Rgb spring_blue{0, 90, 170};
constexpr Rgb load_red{200, 30, 30};
constexpr Rgb solid_grey{90, 90, 90};
constexpr Rgb limit_orange{220, 120, 0};
constexpr Rgb permit_green{30, 140, 60};
constexpr Rgb band_purple{130, 60, 170};

// Room around the plot area for the tick texts, the axis captions, the
// title and the notes (pixels).
constexpr double margin_left = 78, margin_right = 24, margin_bottom = 56, title_height = 30,
                 note_height = 18;

// The top of a range: a little headroom over the largest figure, never a
// zero-wide range.
double upper_end(double largest) {
    return largest > 0 && std::isfinite(largest) ? largest * 1.1 : 1;
}

double finite_or(double value, double fallback) {
    return std::isfinite(value) ? value : fallback;
}

// "EN 15800 grade 2, free length held": the band's legend entry.
std::string band_label(const ToleranceBandChoice& c) {
    return "EN 15800 grade " + std::to_string(static_cast<int>(c.grade)) +
           (c.held == engine::HeldFigure::free_length ? ", free length held" : ", load held");
}

// The tolerance band of a cylindrical compression spring from its free
// length down to the lowest load height, deflection against the least and
// the greatest permitted load; none (and a note) where EN 15800 does not
// cover the spring.
void add_tolerance_band(Diagram& d, const engine::ChecksInput& in, const DiagramUnits& u,
                        const ToleranceBandChoice& choice) {
    if (in.conical) {
        d.notes.push_back("No tolerance band: EN 15800 covers cylindrical springs only");
        return;
    }
    engine::CompressionSpring spring;
    spring.wire_dia = in.wire_dia;
    spring.mean_dia = in.mean_dia;
    spring.spring_index = in.mean_dia / in.wire_dia;
    spring.active_coils = in.active_coils;
    spring.free_length = in.free_length;
    spring.rate = in.rate;
    std::vector<engine::LoadBand> band;
    if (engine::in_en15800_scope(engine::in_millimetres(spring)))
        band = engine::compression_force_band(spring, in.lowest_load_height, force_band_points,
                                              choice.held, choice.grade);
    if (band.size() < 2) {
        d.notes.push_back("No tolerance band: the spring lies outside EN 15800's scope");
        return;
    }
    Band b;
    b.label = band_label(choice);
    b.colour = band_purple;
    for (const engine::LoadBand& p : band) {
        const double x = (in.free_length - p.length) * u.length;
        b.lower.push_back({x, p.low * u.load});
        b.upper.push_back({x, p.high * u.load});
    }
    d.bands.push_back(std::move(b));
}

}  // namespace

std::vector<LegendEntry> legend(const Diagram& d) {
    std::vector<LegendEntry> out;
    for (const Band& b : d.bands)
        if (!b.label.empty()) out.push_back({b.label, b.colour, LegendKind::band});
    for (const Polyline& l : d.lines)
        if (!l.label.empty())
            out.push_back(
                {l.label, l.colour,
                 l.stroke == Stroke::dashed ? LegendKind::dashed_line : LegendKind::line});
    for (const LimitLine& l : d.limits)
        if (!l.label.empty()) out.push_back({l.label, l.colour, LegendKind::dashed_line});
    for (const Marker& m : d.markers)
        if (!m.label.empty()) out.push_back({m.label, m.colour, LegendKind::marker});
    return out;
}

std::string axis_caption(const Axis& a) {
    return a.unit.empty() ? a.title : a.title + " (" + a.unit + ")";
}

std::vector<double> axis_ticks(double min, double max, int wanted) {
    std::vector<double> ticks;
    if (!(max > min) || !std::isfinite(min) || !std::isfinite(max) || wanted < 1) return ticks;
    const double rough = (max - min) / wanted;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    // The round step nearest the rough one.
    double step = power;
    for (double m : {2.0, 5.0, 10.0})
        if (std::fabs(m * power - rough) < std::fabs(step - rough)) step = m * power;
    // Whole multiples of the step, so that 0.1 + 0.2 never shows as 0.30000000000000004.
    const double first = std::ceil(min / step - 1e-9);
    for (double i = first; i * step <= max + step * 1e-9 && ticks.size() < 100; i += 1)
        ticks.push_back(i * step == 0 ? 0.0 : i * step);
    return ticks;
}

std::string tick_text(double value, double step) {
    int decimals = 0;
    while (decimals < 6 && std::fabs(step * std::pow(10.0, decimals) -
                                     std::round(step * std::pow(10.0, decimals))) > 1e-6)
        ++decimals;
    std::string pattern = "0";
    if (decimals > 0) pattern += "." + std::string(static_cast<std::size_t>(decimals), '0');
    std::string text = core::format_pattern(value, pattern);
    if (text.find_first_not_of("-0.") == std::string::npos) text = pattern;  // no "-0"
    if (decimals == 0 && !text.empty() && text.back() == '.') text.pop_back();
    return text;
}

DiagramFrame diagram_frame(const Diagram& d, double width, double height) {
    DiagramFrame f;
    const double top = title_height + note_height * static_cast<double>(d.notes.size()) + 10;
    f.left = margin_left;
    f.top = top;
    f.width = std::max(10.0, width - margin_left - margin_right);
    f.height = std::max(10.0, height - top - margin_bottom);
    f.x_min = d.x.min;
    f.x_max = d.x.max > d.x.min ? d.x.max : d.x.min + 1;
    f.y_min = d.y.min;
    f.y_max = d.y.max > d.y.min ? d.y.max : d.y.min + 1;
    return f;
}

std::optional<DiagramKind> diagram_kind_named(std::string_view name) {
    if (name == "force") return DiagramKind::force_deflection;
    if (name == "fatigue") return DiagramKind::fatigue;
    if (name == "torque") return DiagramKind::torque_angle;
    return std::nullopt;
}

DiagramUnits diagram_units(bool metric) {
    DiagramUnits u;
    if (metric) {
        u.length = core::mm_per_inch;
        u.load = core::newton_per_pound;
        u.stress = core::mpa_per_psi;
        u.torque = core::newton_mm_per_pound_inch;
        u.length_unit = "mm";
        u.load_unit = "N";
        u.stress_unit = "MPa";
        u.torque_unit = "N-mm";
    }
    return u;
}

// Deflection from the free length is (F - initial tension) / rate; the line
// runs to solid for a compression spring, to 10 % past the largest load for
// an extension spring.
std::optional<Diagram> force_deflection_diagram(const engine::ChecksInput& in,
                                                const DiagramUnits& u,
                                                const ToleranceBandChoice& band) {
    if (in.type != SpringType::compression && in.type != SpringType::extension) return std::nullopt;
    if (!(in.rate > 0) || !std::isfinite(in.rate)) return std::nullopt;
    const bool compression = in.type == SpringType::compression;
    Diagram d;
    d.title = compression ? force_compression_title : "Force - extension";
    d.x = {compression ? "Deflection" : "Extension", u.length_unit, 0, 1};
    d.y = {"Force", u.load_unit, 0, 1};
    const auto deflection = [&](double load) { return (load - in.initial_tension) / in.rate; };
    std::vector<std::pair<std::string, double>> loads = {{"Load 1", in.load_1}};
    if (in.two_loads) loads.push_back({"Load 2", in.load_2});
    double largest_x = 0, largest_y = in.initial_tension;
    for (const auto& [name, load] : loads) {
        const double x = deflection(load);
        if (!std::isfinite(x)) continue;
        d.markers.push_back({name, {x * u.length, load * u.load}, load_red});
        largest_x = std::max(largest_x, x);
        largest_y = std::max(largest_y, load);
    }
    double end_x = largest_x * 1.1;
    if (compression) {
        const double solid_x = in.free_length - in.solid_height;
        if (solid_x > 0 && std::isfinite(solid_x)) {
            end_x = solid_x;
            const double solid_load = in.rate * solid_x;
            d.markers.push_back({"Solid", {solid_x * u.length, solid_load * u.load}, solid_grey});
            largest_x = std::max(largest_x, solid_x);
            largest_y = std::max(largest_y, solid_load);
        }
        const double g_over_e = in.shear_modulus / in.youngs_modulus;
        const std::optional<double> critical = engine::critical_deflection(
            in.free_length, in.mean_dia, g_over_e, engine::seating_factor(in.seating));
        if (critical && std::isfinite(*critical) && *critical > 0) {
            d.limits.push_back({"Buckling limit", true, *critical * u.length, limit_orange});
            largest_x = std::max(largest_x, *critical);
        }
        add_tolerance_band(d, in, u, band);
        if (!d.bands.empty())
            for (const DiagramPoint& p : d.bands.back().upper)
                largest_y = std::max(largest_y, p.y / u.load);
    }
    largest_y = std::max(largest_y, in.initial_tension + in.rate * end_x);
    d.lines.push_back({"Spring",
                       {{0, in.initial_tension * u.load},
                        {end_x * u.length, (in.initial_tension + in.rate * end_x) * u.load}},
                       spring_blue,
                       Stroke::solid});
    d.x.max = upper_end(largest_x * u.length);
    d.y.max = upper_end(largest_y * u.load);
    return d;
}

std::optional<Diagram> fatigue_picture(const engine::ChecksInput& in, const DiagramUnits& u) {
    const std::optional<engine::OperatingPoint> op = engine::operating_point(in);
    if (!op) return std::nullopt;
    const engine::FatigueDiagram g = engine::fatigue_diagram(in);
    const bool torsion = in.type == SpringType::torsion;
    Diagram d;
    d.title = "Fatigue diagram";
    d.notes.push_back(g.basis);
    const std::string kind = torsion ? "bending stress" : "stress";
    d.x = {"Lower " + kind, u.stress_unit, 0, 1};
    d.y = {"Upper " + kind, u.stress_unit, 0, 1};
    double top = op->upper;
    if (g.available) {
        // The Goodman line from lower stress 0 to where it meets the static
        // limit, then the limit to the diagonal.
        const double capped_from =
            (g.yield * (1 / g.endurance + 1 / g.ultimate) - 2) / (1 / g.endurance - 1 / g.ultimate);
        const double knee = std::clamp(finite_or(capped_from, 0.0), 0.0, g.yield);
        const std::vector<DiagramPoint> permissible = {
            {0, g.permissible_upper(0) * u.stress},
            {knee * u.stress, g.permissible_upper(knee) * u.stress},
            {g.yield * u.stress, g.yield * u.stress}};
        const std::vector<DiagramPoint> diagonal = {
            {0, 0}, {knee * u.stress, knee * u.stress}, {g.yield * u.stress, g.yield * u.stress}};
        d.bands.push_back({"Permissible", diagonal, permissible, permit_green});
        d.lines.push_back({"Permissible upper stress", permissible, permit_green, Stroke::solid});
        top = std::max(top, g.yield);
    } else {
        d.notes.push_back(g.reason + ": not judged");
    }
    d.lines.push_back({"Lower = upper",
                       {{0, 0}, {top * 1.1 * u.stress, top * 1.1 * u.stress}},
                       solid_grey,
                       Stroke::dashed});
    d.lines.push_back({"",
                       {{op->lower * u.stress, op->lower * u.stress},
                        {op->lower * u.stress, op->upper * u.stress}},
                       load_red,
                       Stroke::solid});
    d.markers.push_back(
        {"Operating point", {op->lower * u.stress, op->upper * u.stress}, load_red});
    d.x.max = upper_end(top * u.stress);
    d.y.max = upper_end(top * u.stress);
    return d;
}

std::optional<Diagram> torque_angle_diagram(const engine::ChecksInput& in, const DiagramUnits& u) {
    if (in.type != SpringType::torsion) return std::nullopt;
    if (!(in.rate > 0) || !std::isfinite(in.rate)) return std::nullopt;
    Diagram d;
    d.title = "Torque - angle";
    d.x = {"Angle", "deg", 0, 1};
    d.y = {"Torque", u.torque_unit, 0, 1};
    std::vector<std::pair<std::string, double>> loads = {{"Load 1", in.load_1}};
    if (in.two_loads) loads.push_back({"Load 2", in.load_2});
    double largest = 0;
    for (const auto& [name, torque] : loads) {
        const double angle = torque / in.rate;
        if (!std::isfinite(angle)) continue;
        d.markers.push_back({name, {angle, torque * u.torque}, load_red});
        largest = std::max(largest, angle);
    }
    largest = std::max(largest, in.max_defl_angle);
    const double end = largest * 1.1;
    d.lines.push_back(
        {"Spring", {{0, 0}, {end, in.rate * end * u.torque}}, spring_blue, Stroke::solid});
    d.x.max = upper_end(largest);
    d.y.max = upper_end(in.rate * end * u.torque);
    return d;
}

std::optional<Diagram> build_diagram(DiagramKind kind, const engine::ChecksInput& in,
                                     const DiagramUnits& u, const ToleranceBandChoice& band) {
    switch (kind) {
        case DiagramKind::force_deflection:
            return force_deflection_diagram(in, u, band);
        case DiagramKind::fatigue:
            return fatigue_picture(in, u);
        case DiagramKind::torque_angle:
            return torque_angle_diagram(in, u);
    }
    return std::nullopt;
}

}  // namespace hx::report
