#pragma once
// `helivex-cli optimise`: an optimiser problem read from JSON, solved, and
// each result written as a summary case that `helivex-cli summary` runs.
//
// A problem: {"case": a summary case (the fixed inputs, in its units),
//   "variables": {"d": {"from": A, "to": B} (the stock sizes between) or
//                      {"values": [...]},
//                 "od": {"from": A, "to": B},
//                 "coils": {"from": A, "to": B, "step": 0.25},
//                 "ends": ["plain_open", "closed_squared", "closed_ground"]},
//   "limits": [{"output": "outside_dia", "max": 0.9},
//              {"output": "load_at_length", "at": 0.8, "min": 15}, ...],
//   "objective": {"minimise": "weight"} or {"maximise": ...}}
// Lengths, loads and rates in the case's units. A variable left out keeps
// the case's value.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/units.h"
#include "engine/optimise.h"
#include "storage/material_library.h"
#include "storage/settings.h"

namespace hx::cli {

struct OptimiseCase {
    engine::OptimiseProblem problem;
    nlohmann::json case_json;  // the problem's case, as given
    core::Units units;         // the case's
    bool metric = false;
    bool coils_free = false;  // the results carry their free length
    bool ends_free = false;   // the results carry their end type
};

// Throws CaseError naming the key.
OptimiseCase read_optimise_case(const nlohmann::json& problem_json, const core::Design& design,
                                const storage::Settings& settings,
                                const storage::MaterialLibrary* library = nullptr);

// A result as a summary case: the problem's case with the result's wire and
// outside diameter (and free length and ends where they were free).
nlohmann::json result_case(const OptimiseCase& c, const engine::Candidate& r);

// A limit's value or bound, and the objective's value, in the case's units.
double shown_limit(const OptimiseCase& c, engine::LimitKind kind, double value);
double shown_objective(const OptimiseCase& c, double value);

// {"results": [{"case", "objective", "feasible", "active", "violated"}], "advice": [...]}
nlohmann::ordered_json optimise_json(const OptimiseCase& c, const engine::OptimiseResult& r);
std::string optimise_text(const OptimiseCase& c, const engine::OptimiseResult& r);

// One advice line: "outside_dia: raise the maximum from 0.8 to 0.8412 (by 0.0412)".
std::string advice_text(const OptimiseCase& c, const engine::Relaxation& a);

}  // namespace hx::cli
