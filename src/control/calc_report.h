#pragma once
// The calculation report of the design on an entry screen: the screen is
// copied into scratch sessions, so the report's requests (the summary, the
// same summary in the other unit system, the drawing sheet) leave the
// user's screen, panes and files as they are. The report shows only what
// those screens show; it calculates nothing of its own.

#include <optional>
#include <string>

#include "control/session.h"
#include "model/tolerances.h"
#include "report/calc_report.h"

namespace hx::control {

struct CalcReportRun {
    // None when the summary was refused; `message` says why.
    std::optional<report::CalcReport> report;
    std::string message;
};

// The report of the wire screen (`flat` false) or the flat screen as
// typed. The title's date is the platform's today. `lot`: the Tolerances
// window's, whose yield the report shows while the wire screen holds the
// design it was drawn around.
CalcReportRun calc_report(const Session& s, bool flat, const model::TolerancesModel* lot = nullptr);

}  // namespace hx::control
