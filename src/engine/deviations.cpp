#include "engine/deviations.h"

#include <algorithm>

#include "core/units.h"

namespace hx::engine {

std::optional<CompressionSpring> compression_spring_of(const WireOutcome& summary) {
    const core::Design& d = summary.kept.design;
    const Work& w = summary.kept.work;
    if (d.spring_type != core::SpringType::compression || d.conical ||
        !w.has(Figure::spring_index) || !(d.rate > 0))
        return std::nullopt;
    CompressionSpring s;
    s.wire_dia = d.wire_dia;
    s.mean_dia = w.mean_dia;
    s.spring_index = w.spring_index;
    s.active_coils = d.active_coils;
    s.free_length = d.free_length_calc;
    s.rate = d.rate;
    return s;
}

std::vector<DeviationRow> deviation_rows(const WireOutcome& summary, ToleranceGrade grade,
                                         HeldFigure held) {
    std::vector<DeviationRow> rows;
    const core::Design& d = summary.kept.design;
    const Work& w = summary.kept.work;
    if (!w.has(Figure::spring_index)) return rows;
    const std::optional<double> coil_mm =
        coil_dia_deviation_mm(d.spring_type, w.mean_dia * core::mm_per_inch, w.spring_index, grade);
    if (!coil_mm) return rows;
    rows.push_back({"coil diameter", DeviationUnit::length, w.mean_dia, *coil_mm,
                    coil_dia_source(d.spring_type, w.mean_dia * core::mm_per_inch)});
    const auto add = [&](std::string_view figure, DeviationUnit unit, double nominal,
                         std::optional<double> dev, DeviationSource source) {
        if (dev) rows.push_back({figure, unit, nominal, *dev, source});
    };

    if (const std::optional<CompressionSpring> s = compression_spring_of(summary)) {
        const CompressionToleranceInput in = in_millimetres(*s);
        const DeviationSource source = compression_source();
        if (held == HeldFigure::free_length) {
            const double rate_n_per_mm = s->rate * core::newton_per_pound / core::mm_per_inch;
            add("free length", DeviationUnit::length, s->free_length,
                compression_free_length_deviation_mm(in, rate_n_per_mm, grade), source);
        } else {
            const auto load_row = [&](std::string_view figure, double lb) {
                add(figure, DeviationUnit::load, lb,
                    compression_load_deviation_n(in, lb * core::newton_per_pound, grade), source);
            };
            load_row("load 1", d.load_1);
            if (summary.input.two_loads && d.load_2 > 0) load_row("load 2", d.load_2);
        }
        add("squareness", DeviationUnit::length, 0, compression_squareness_mm(in, grade), source);
        add("parallelism", DeviationUnit::length, 0, compression_parallelism_mm(in, grade), source);
    } else if (d.spring_type == core::SpringType::extension && held == HeldFigure::free_length) {
        // The body and the hooks: the length inside the loops.
        const double free_length =
            w.actual_free_length > 0 ? w.actual_free_length : d.free_length_calc;
        add("free length", DeviationUnit::length, free_length,
            extension_free_length_deviation_mm(free_length * core::mm_per_inch, w.spring_index,
                                               grade),
            extension_length_source());
    }
    return rows;
}

std::vector<UnsourcedRow> unsourced_rows(const WireOutcome& summary, ToleranceGrade grade,
                                         HeldFigure held) {
    std::vector<UnsourcedRow> out;
    const std::vector<DeviationRow> rows = deviation_rows(summary, grade, held);
    if (rows.empty()) return out;
    const core::Design& d = summary.kept.design;
    const bool second_load = summary.input.two_loads && d.load_2 > 0;
    const auto has_row = [&rows](std::string_view figure) {
        return std::any_of(rows.begin(), rows.end(),
                           [figure](const DeviationRow& r) { return r.figure == figure; });
    };
    if (d.spring_type == core::SpringType::extension) {
        constexpr std::string_view din2097 = "DIN 2097";
        if (held == HeldFigure::free_length) {
            if (!has_row("free length")) out.push_back({"free length", din2097});
        } else {
            out.push_back({"load 1", din2097});
            if (second_load) out.push_back({"load 2", din2097});
        }
        out.push_back({"loop position", din2097});
    } else if (d.spring_type == core::SpringType::torsion) {
        constexpr std::string_view din2194 = "DIN 2194";
        if (held == HeldFigure::free_length) {
            out.push_back({"free angle", din2194});
        } else {
            out.push_back({"torque 1", din2194});
            if (second_load) out.push_back({"torque 2", din2194});
        }
    }
    return out;
}

std::vector<LoadBand> compression_force_band(const CompressionSpring& spring, double shortest,
                                             std::size_t points, HeldFigure held,
                                             ToleranceGrade grade) {
    std::vector<LoadBand> band;
    if (points < 2 || !(shortest < spring.free_length)) return band;
    band.reserve(points);
    const double step = (spring.free_length - shortest) / static_cast<double>(points - 1);
    for (std::size_t i = 0; i < points; ++i) {
        // The last length is `shortest` itself, not a sum of steps.
        const double length =
            i + 1 == points ? shortest : spring.free_length - step * static_cast<double>(i);
        if (const std::optional<LoadBand> b = compression_load_band(spring, length, held, grade))
            band.push_back(*b);
    }
    return band;
}

}  // namespace hx::engine
