#pragma once
// The wire spring summary: the calculation of the current spring written line
// by line into the summary pane, with its warnings in the note pane.

#include "core/session.h"

namespace hx::report {

void print_summary(core::Session& s);

}  // namespace hx::report
