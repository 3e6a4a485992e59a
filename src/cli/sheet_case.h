#pragma once
// A sheet case: a summary case run on the user's road to the drawing sheet
// (Calc Summary, then View Drawing), with what the user typed on the sheet.
//
//   {... a summary case ...,
//    "sheet": {"boxes": {"co_name": "Acme"}, "gaps": ["0.25", "0.3"], "legs": ["1", "2"]}}

#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "control/session.h"
#include "core/design.h"
#include "model/platform.h"
#include "storage/settings.h"

namespace hx::cli {

// The session with its sheet open; it owns its platform.
struct SheetRun {
    std::unique_ptr<model::QuietPlatform> platform = std::make_unique<model::QuietPlatform>();
    std::unique_ptr<control::Session> session = std::make_unique<control::Session>(*platform);
};

// Throws CaseError.
std::unique_ptr<SheetRun> run_sheet_case(const nlohmann::json& case_json,
                                         const core::Design& design,
                                         const storage::Settings& settings);

// {"sheet", "boxes" (in sheet order), "hidden", "messages", "on_exit"}.
nlohmann::ordered_json sheet_json(const SheetRun& run);
// One line a box: name, a tab, its text.
std::string sheet_text(const SheetRun& run);

}  // namespace hx::cli
