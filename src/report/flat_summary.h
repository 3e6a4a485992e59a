#pragma once
// The flat spring summary: the results of the flat calculation written line
// by line into the flat screen's pane `PF`, the printer document while a
// print request runs, and the Copy text while Copy runs. It has its own two
// writers (a label, a value) and computes nothing of the spring; it converts
// the values to the screen's units.

#include <optional>
#include <string>
#include <string_view>

#include "core/units.h"
#include "engine/flat.h"
#include "report/report.h"

namespace hx::report {

struct FlatSummaryView {
    const engine::FlatResult& result;
    // The factors and labels of the flat screen's unit system, its stress
    // factor included.
    const core::Units& units;
    bool metric = false;
    std::string_view type_name;  // "  Cantilever Spring" or "  Beam Spring"
    std::string_view company, part_number, revision;
    std::string_view material_text;  // the material line, "Full Hard" included
    double free_height = 0;          // as typed, in the screen's unit
};

// The pane gets every piece; while `t.printing` the printer document gets
// the same; while `t.copy_pass` is the first the Copy text gets them with a
// carriage return at each line end. A negative number shows light yellow on
// the pane. `t.decimal_places` is the user's whole number of decimal places.
void write_flat_summary(ReportTargets& t, const FlatSummaryView& view);

// The text of one summary value: single precision, from its 7-significant-
// digit form, at least one integer digit and one decimal, at most `places`
// decimals (a `places` of 3 or more asks for the user's decimal places, and
// fewer than one is one). Nothing for a value a float cannot hold.
std::optional<std::string> flat_value_text(double value, int places, int decimal_places);

}  // namespace hx::report
