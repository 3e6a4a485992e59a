#pragma once
// `helivex-cli explore`: the design explorer's grid for a summary case, one
// row per point, computed as the explorer window computes it.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/units.h"
#include "engine/explore.h"
#include "model/explorer.h"
#include "storage/material_library.h"
#include "storage/settings.h"

namespace hx::cli {

struct ExploreRequest {
    // "A:B" (the stock sizes between A and B) or "A:B:STEPS", in the case's
    // length unit; empty: the stock sizes from half to twice the case's wire.
    std::string wire_range;
    // "A:B:STEPS"; empty: 40 diameters from half to twice the case's OD.
    std::string od_range;
};

struct ExploreTable {
    model::ExplorerModel grid;
    core::Units units;  // the case's
    bool metric = false;
    core::SpringType type = core::SpringType::compression;
};

// Throws CaseError for a case that cannot be read, a malformed range, or a
// request the explorer cannot compute (with the message the window shows).
// A case may name a "grade" of `library`: each point is then judged by the
// grade's strength at its wire diameter, as the window judges it.
ExploreTable run_explore_case(const nlohmann::json& case_json, const core::Design& design,
                              const storage::Settings& settings, const ExploreRequest& request,
                              const storage::MaterialLibrary* library = nullptr);

// One line per point, lengths, rates and stresses in the case's units as
// the summary prints them, numbers in their shortest exact form.
std::string explore_csv(const ExploreTable& table);
nlohmann::ordered_json explore_json(const ExploreTable& table);

// The life class as the table names it.
std::string_view life_class_name(int life_class);

}  // namespace hx::cli
