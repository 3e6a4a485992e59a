#pragma once
// `helivex-cli report`: the calculation report of a summary case (wire or
// flat) as a PDF file.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "core/design.h"
#include "engine/grade_tolerance.h"
#include "report/calc_report.h"
#include "storage/material_library.h"
#include "storage/settings.h"

namespace hx::cli {

// The report of a case: the case typed as on its screen, then the report
// the screen's "Report" button makes, with the tolerance table of the grade
// for the spring types that have one. Throws CaseError for a case that
// cannot be read or whose summary is refused.
report::CalcReport run_report_case(const nlohmann::json& case_json, const core::Design& design,
                                   const storage::Settings& settings, engine::ToleranceGrade grade,
                                   const storage::MaterialLibrary* library = nullptr);

// The paper of the environment's locale: LC_ALL, else LC_PAPER, else LANG.
report::Paper paper_from_environment();

// {"output", "paper", "width", "height" (points), "pages", "sections",
//  "inputs": [{"caption", "text", "unit"}], "checks": [{"check", "verdict"}]}
nlohmann::ordered_json report_json(const report::CalcReport& report,
                                   const report::PagedReport& pages, report::Paper paper,
                                   const std::string& output);

}  // namespace hx::cli
