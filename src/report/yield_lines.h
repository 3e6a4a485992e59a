#pragma once
// The yield of a lot as text lines: what `helivex-cli yield` prints and what
// the calculation report shows, from the command line and from the
// Tolerances window alike.

#include <string>
#include <vector>

#include "core/units.h"
#include "engine/yield.h"

namespace hx::report {

// A yield figure's factor from inch, pound and psi to the shown units.
double yield_unit_factor(const core::Units& u, engine::YieldFigure figure);

// "samples N, seed S, yield Y (95 % L to H)", then a line per figure with
// its mean and standard deviation in the given units (and cp, cpk when the
// figure has limits). Numbers in their shortest exact form.
std::vector<std::string> yield_lines(const engine::YieldResult& result, const core::Units& units);

}  // namespace hx::report
