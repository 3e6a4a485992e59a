#pragma once
// The wire spring summaries: the calculation of the current spring written
// line by line into the summary pane, with its warnings in the note pane.

#include "control/session.h"

namespace hx::report {

// Compression, conical and extension springs.
void print_summary(control::Session& s);

// Torsion springs; the rate and the one-load check come first.
void print_torsion_summary(control::Session& s);

// The shortened summary of a Design Options solve (also the second pass of a
// compression spring designed from a rate).
void print_design_options_summary(control::Session& s);

}  // namespace hx::report
