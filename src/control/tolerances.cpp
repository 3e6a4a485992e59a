#include "control/tolerances.h"

#include <algorithm>

#include "control/explore.h"
#include "core/number_format.h"
#include "core/units.h"
#include "engine/wire.h"

namespace hx::control {

namespace {

constexpr const char* off_table_text =
    "The mean coil diameter or the spring index lies outside the grade's table.";

}  // namespace

void open_tolerances(DesignDocument& doc, const model::WireScreen& e,
                     const core::MaterialList& materials, model::TolerancesModel& m) {
    m.deviations.clear();
    m.band.clear();
    m.message.clear();
    m.setup.reset();
    m.result.reset();
    const bool metric = doc.design.units == core::units_metric;
    m.len_out = doc.units.len_out;
    m.load_out = doc.units.load_out;
    m.rate_out = doc.units.rate_out;
    m.length_label = metric ? "mm" : "in";
    m.load_label = doc.design.spring_type == core::SpringType::torsion ? (metric ? "N-mm" : "lb-in")
                                                                       : (metric ? "N" : "lb");

    engine::ExploreBase base;
    if (const std::optional<InputProblem> problem = explore_base(doc, e, materials, base)) {
        m.message = problem->message;
        return;
    }
    engine::WireRequest request = base.request;
    request.field_texts = false;
    const engine::WireOutcome out = engine::calculate_wire(request, base.kept);
    if (!out.kept.work.has(engine::Figure::spring_index)) {
        m.message = "The summary of this design cannot be computed.";
        return;
    }
    // Millimetres and newtons are the standards' units: metric shows the
    // cell as published, English converted.
    for (const engine::DeviationRow& row : engine::deviation_rows(out, m.grade, m.held)) {
        const bool length = row.unit == engine::DeviationUnit::length;
        const double nominal = row.nominal * (length ? m.len_out : m.load_out);
        const double dev =
            metric ? row.deviation
                   : row.deviation / (length ? core::mm_per_inch : core::newton_per_pound);
        const char* pattern = length ? (metric ? "0.00" : "0.0000") : (metric ? "0.00" : "0.000");
        m.deviations.push_back(
            {std::string(row.figure),
             row.nominal == 0 ? "-" : core::format_pattern(nominal, pattern),
             core::format_pattern(dev, pattern),
             std::string(row.source.standard) + "; " + std::string(row.source.reference),
             length ? m.length_label : m.load_label});
    }
    if (m.deviations.empty()) m.message = off_table_text;
    for (const engine::UnsourcedRow& row : engine::unsourced_rows(out, m.grade, m.held))
        m.deviations.push_back({std::string(row.figure), "-", std::string(engine::unsourced_text),
                                std::string(row.standard), ""});

    if (const std::optional<engine::CompressionSpring> spring =
            engine::compression_spring_of(out)) {
        const core::Design& d = out.kept.design;
        double shortest = d.height_1;
        if (out.input.two_loads && d.load_2 > 0) shortest = std::min(shortest, d.height_2);
        m.band =
            engine::compression_force_band(*spring, shortest, model::band_points, m.held, m.grade);
    }

    m.setup = engine::prepare_yield(base, m.grade);
    if (m.setup->status == engine::YieldStatus::unsupported && m.message.empty())
        m.message = "The yield is computed for compression, extension and torsion springs.";
}

void run_tolerances(model::TolerancesModel& m, const engine::YieldProgress& progress) {
    m.result.reset();
    if (!m.can_run()) return;
    m.result = engine::simulate_yield(*m.setup, m.setup->scatter, m.samples, m.seed, progress,
                                      model::histogram_bins);
}

double shown_factor(const model::TolerancesModel& m, engine::YieldFigure figure) {
    switch (figure) {
        case engine::YieldFigure::coil_dia:
            return m.len_out;
        case engine::YieldFigure::rate:
            return m.rate_out;
        case engine::YieldFigure::load_1:
        case engine::YieldFigure::load_2:
            return m.load_out;
    }
    return 1;
}

}  // namespace hx::control
