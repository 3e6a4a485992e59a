#pragma once
// A flat summary case: a cantilever or beam spring as a user would type it
// on the flat spring screen, given as JSON, run through the flat screen's
// Copy request.

#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "cli/summary_case.h"

namespace hx::cli {

// True when the case is for the flat screen: its "type" is "cantilever" or
// "beam", or it has none and the start design was last on the flat screen.
bool is_flat_case(const nlohmann::json& case_json, const core::Design& design);

// The flat screen of `s` as the case types it, before any request; the
// case may hold `more_keys` too. Throws CaseError.
void type_flat_case(control::Session& s, model::QuietPlatform& platform,
                    const nlohmann::json& case_json, const core::Design& design,
                    const storage::Settings& settings, const std::set<std::string>& more_keys = {});

// The flat screen's fields, options, material, units and decimal places
// into `result`.
void take_flat_screen_state(const control::Session& s, SummaryResult& result);

// Throws CaseError.
SummaryResult run_flat_summary_case(const nlohmann::json& case_json, const core::Design& design,
                                    const storage::Settings& settings);

}  // namespace hx::cli
