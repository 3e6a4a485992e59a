#pragma once
// The wire spring summaries: the results of the calculation written line by
// line into the summary pane, with the warnings in the note pane. Nothing of
// the spring is computed here; the report chooses the lines from the results
// and the options, and converts values to the screen's units.

#include <string_view>

#include "core/design.h"
#include "core/units.h"
#include "engine/summary.h"
#include "engine/wire_input.h"
#include "engine/work.h"
#include "report/report.h"

namespace hx::report {

struct WireSummaryView {
    const core::Design& design;
    const engine::Work& work;
    const engine::WireSummary& values;
    const engine::WireInput& input;
    const core::Units& units;
    // The spring type the summary is written for: a Design Options summary is
    // written as its own type.
    core::SpringType type;
    std::string_view company, today, material_name;
    // Design Options for a typed compression spring shows "Solid Height"
    // with its end form in place of the body length.
    bool solid_height_line = false;
};

// Compression, conical and extension springs.
void write_wire_summary(ReportTargets& t, const WireSummaryView& view);

// Torsion springs.
void write_torsion_summary(ReportTargets& t, const WireSummaryView& view);

// The shortened summary of a Design Options solve.
void write_design_options_summary(ReportTargets& t, const WireSummaryView& view);

// The notes that say a conical summary is for a non-telescoping spring.
void write_conical_notes(ReportTargets& t);

}  // namespace hx::report
