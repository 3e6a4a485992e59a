#include "cli/tolerance_case.h"

#include <charconv>

#include "cli/summary_case.h"
#include "control/explore.h"
#include "control/session.h"
#include "engine/deviations.h"
#include "engine/wire.h"
#include "report/yield_lines.h"

namespace hx::cli {

namespace {

// The case typed into a session and its "Calc Summary" request.
struct TypedCase {
    model::QuietPlatform platform;
    control::Session s{platform};
    engine::ExploreBase base;
};

void type_request(TypedCase& t, const nlohmann::json& case_json, const core::Design& design,
                  const storage::Settings& settings) {
    type_case(t.s, t.platform, case_json, design, settings);
    if (const std::optional<control::InputProblem> problem =
            control::explore_base(t.s, t.s.entryw, t.s.materials, t.base))
        throw CaseError(problem->message);
}

std::string number(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

nlohmann::ordered_json optional_number(const std::optional<double>& value) {
    return value ? nlohmann::ordered_json(*value) : nlohmann::ordered_json(nullptr);
}

constexpr const char* off_table_text =
    "The mean coil diameter or the spring index lies outside the grade's table.";

}  // namespace

ToleranceTable run_tolerances_case(const nlohmann::json& case_json, const core::Design& design,
                                   const storage::Settings& settings, engine::ToleranceGrade grade,
                                   engine::HeldFigure held) {
    TypedCase t;
    type_request(t, case_json, design, settings);
    engine::WireRequest request = t.base.request;
    request.field_texts = false;
    const engine::WireOutcome out = engine::calculate_wire(request, t.base.kept);
    if (!out.kept.work.has(engine::Figure::spring_index))
        throw CaseError("The summary of this design cannot be computed.");
    const std::vector<engine::DeviationRow> rows = engine::deviation_rows(out, grade, held);
    if (rows.empty()) throw CaseError(off_table_text);
    ToleranceTable table;
    table.grade = static_cast<int>(grade);
    table.held = held;
    table.metric = t.s.design.units == core::units_metric;
    // Millimetres and newtons are the standards' units: a metric case shows
    // the cell as published, an English case converted.
    for (const engine::DeviationRow& row : rows) {
        const bool length = row.unit == engine::DeviationUnit::length;
        const double from_native =
            table.metric ? 1 : 1 / (length ? core::mm_per_inch : core::newton_per_pound);
        table.deviations.push_back(
            {std::string(row.figure),
             row.nominal * (length ? t.s.units.len_out : t.s.units.load_out),
             row.deviation * from_native,
             std::string(row.source.standard) + "; " + std::string(row.source.reference), !length});
    }
    for (const engine::UnsourcedRow& row : engine::unsourced_rows(out, grade, held))
        table.unsourced.push_back({std::string(row.figure), std::string(row.standard)});
    return table;
}

nlohmann::ordered_json tolerances_json(const ToleranceTable& table) {
    nlohmann::ordered_json out;
    out["grade"] = table.grade;
    out["units"] = table.metric ? "metric" : "english";
    out["deviations"] = nlohmann::ordered_json::array();
    for (const Deviation& d : table.deviations) {
        nlohmann::ordered_json row;
        row["figure"] = d.figure;
        row["nominal"] = d.nominal;
        row["deviation"] = d.deviation;
        row["source"] = d.source;
        out["deviations"].push_back(row);
    }
    if (!table.unsourced.empty()) {
        out["no_public_source"] = nlohmann::ordered_json::array();
        for (const Unsourced& u : table.unsourced)
            out["no_public_source"].push_back({{"figure", u.figure}, {"standard", u.standard}});
    }
    return out;
}

std::string tolerances_text(const ToleranceTable& table) {
    std::string out =
        "grade " + std::to_string(table.grade) + ", " + (table.metric ? "metric" : "english") +
        ", " + (table.held == engine::HeldFigure::load ? "load held" : "free length held") + '\n';
    for (const Deviation& d : table.deviations) {
        out += d.figure + ' ' + number(d.nominal) + " +/- " + number(d.deviation) + " (" +
               d.source + ")\n";
    }
    for (const Unsourced& u : table.unsourced)
        out += u.figure + ": " + std::string(engine::unsourced_text) + " (" + u.standard + ")\n";
    return out;
}

YieldReport run_yield_case(const nlohmann::json& case_json, const core::Design& design,
                           const storage::Settings& settings, engine::ToleranceGrade grade,
                           std::size_t samples, uint64_t seed) {
    TypedCase t;
    type_request(t, case_json, design, settings);
    const engine::YieldSetup setup = engine::prepare_yield(t.base, grade);
    switch (setup.status) {
        case engine::YieldStatus::ready:
            break;
        case engine::YieldStatus::unsupported:
            throw CaseError(
                "The yield is computed for compression, extension and torsion springs.");
        case engine::YieldStatus::cannot_compute:
            throw CaseError("The summary of this design cannot be computed.");
        case engine::YieldStatus::off_table:
            throw CaseError(off_table_text);
    }
    YieldReport report;
    report.result = engine::simulate_yield(setup, setup.scatter, samples, seed);
    report.units = t.s.units;
    report.metric = t.s.design.units == core::units_metric;
    return report;
}

nlohmann::ordered_json yield_json(const YieldReport& report) {
    const engine::YieldResult& r = report.result;
    nlohmann::ordered_json out;
    out["samples"] = r.samples;
    out["seed"] = r.seed;
    out["units"] = report.metric ? "metric" : "english";
    out["yield"] = r.yield;
    out["ci95"] = {r.ci_low, r.ci_high};
    out["figures"] = nlohmann::ordered_json::array();
    for (const engine::FigureStats& f : r.figures) {
        const double k = report::yield_unit_factor(report.units, f.figure);
        nlohmann::ordered_json row;
        row["figure"] = engine::yield_figure_name(f.figure);
        row["mean"] = f.mean * k;
        row["sd"] = f.sd * k;
        row["cp"] = optional_number(f.cp);
        row["cpk"] = optional_number(f.cpk);
        out["figures"].push_back(row);
    }
    return out;
}

std::string yield_text(const YieldReport& report) {
    std::string out;
    for (const std::string& line : report::yield_lines(report.result, report.units))
        out += line + '\n';
    return out;
}

}  // namespace hx::cli
