#include "cli/report_case.h"

#include <cstdlib>

#include "cli/flat_case.h"
#include "cli/summary_case.h"
#include "cli/tolerance_case.h"
#include "control/calc_report.h"
#include "control/checks.h"
#include "control/entryw.h"
#include "control/standard_grade.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/deviations.h"

namespace hx::cli {

namespace {

using json = nlohmann::json;

// The keys of the checks pane and the standard grade, as the summary case
// reads them.
const std::set<std::string> checks_keys = {"operating_frequency", "impact_speed", "grade"};

std::string positive_number_text(const json& value, const std::string& key) {
    if (!value.is_number() || !(value.get<double>() > 0))
        throw CaseError("key \"" + key + "\" must be a number above 0");
    return core::field_text(value.get<double>());
}

std::optional<report::ReportTolerances> tolerance_section(const json& case_json,
                                                          const core::Design& design,
                                                          const storage::Settings& settings,
                                                          engine::ToleranceGrade grade) {
    json plain = case_json;
    for (const std::string& key : checks_keys) plain.erase(key);
    ToleranceTable table;
    try {
        table = run_tolerances_case(plain, design, settings, grade);
    } catch (const CaseError&) {
        return std::nullopt;  // a spring type or size the grade's table does not cover
    }
    report::ReportTolerances out;
    out.heading = "Manufacturing tolerances, grade " + std::to_string(table.grade);
    for (const Deviation& d : table.deviations)
        out.rows.push_back({d.figure, core::format_pattern(d.nominal, "0.000"),
                            core::format_pattern(d.deviation, "0.0000"),
                            d.load ? (table.metric ? "N" : "lb") : (table.metric ? "mm" : "in"),
                            d.source});
    for (const Unsourced& u : table.unsourced)
        out.rows.push_back({u.figure, "-", std::string(engine::unsourced_text), "", u.standard});
    return out;
}

}  // namespace

report::CalcReport run_report_case(const json& c, const core::Design& design,
                                   const storage::Settings& settings, engine::ToleranceGrade grade,
                                   const storage::MaterialLibrary* library) {
    model::QuietPlatform platform;
    control::Session s(platform);
    const bool flat = is_flat_case(c, design);
    if (flat) {
        type_flat_case(s, platform, c, design, settings);
    } else {
        type_case(s, platform, c, design, settings, checks_keys);
        if (c.contains("operating_frequency"))
            s.checks.operating_frequency.text =
                positive_number_text(c["operating_frequency"], "operating_frequency");
        if (c.contains("impact_speed"))
            s.checks.impact_speed.text = positive_number_text(c["impact_speed"], "impact_speed");
        if (c.contains("grade")) {
            const std::string key = c["grade"].is_string() ? c["grade"].get<std::string>() : "";
            if (!library || !library->find(key))
                throw CaseError("key \"grade\": no grade \"" + key + "\" in the material library");
            s.material_library = *library;
            control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                           library->find(key)->key());
        }
    }
    control::CalcReportRun run = control::calc_report(s, flat);
    if (!run.report) throw CaseError(run.message.empty() ? "the summary was refused" : run.message);
    if (!flat) {
        run.report->tolerances = tolerance_section(c, design, settings, grade);
        // The force diagram's tolerance band in the grade of the table: the
        // report ran on a copy of the session, so the summary runs here too.
        control::calc_summary(s);
        for (report::Diagram& d : run.report->diagrams)
            if (d.title == report::force_compression_title)
                if (std::optional<report::Diagram> banded =
                        control::current_diagram(s, s.material_library, s.entryw, s.checks,
                                                 report::DiagramKind::force_deflection, {grade}))
                    d = std::move(*banded);
    }
    return std::move(*run.report);
}

report::Paper paper_from_environment() {
    for (const char* name : {"LC_ALL", "LC_PAPER", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return report::paper_for_locale(value);
    }
    return report::Paper::a4;
}

nlohmann::ordered_json report_json(const report::CalcReport& report,
                                   const report::PagedReport& pages, report::Paper paper,
                                   const std::string& output) {
    nlohmann::ordered_json out;
    out["output"] = output;
    out["paper"] = std::string(report::paper_name(paper));
    out["width"] = pages.width;
    out["height"] = pages.height;
    out["pages"] = pages.pages.size();
    nlohmann::ordered_json sections = nlohmann::ordered_json::array();
    sections.push_back("Inputs");
    for (const report::ReportSummary& s : report.summaries) sections.push_back(s.heading);
    if (!report.checks.empty()) sections.push_back("Engineering checks");
    if (report.tolerances) sections.push_back(report.tolerances->heading);
    if (!report.yield.empty()) sections.push_back("Yield");
    if (!report.diagrams.empty()) sections.push_back("Diagrams");
    if (report.sheet) sections.push_back("Drawing sheet");
    out["sections"] = sections;
    out["inputs"] = nlohmann::ordered_json::array();
    for (const report::ReportInput& in : report.inputs)
        out["inputs"].push_back({{"caption", in.caption}, {"text", in.text}, {"unit", in.unit}});
    out["checks"] = nlohmann::ordered_json::array();
    for (const report::ReportCheck& c : report.checks)
        out["checks"].push_back({{"check", c.name}, {"verdict", c.verdict}});
    return out;
}

}  // namespace hx::cli
