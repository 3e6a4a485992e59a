#pragma once
// The part file browser driven from a script, and the part files as the
// browser lists and previews them, for helivex-cli.
//
// A script is a JSON object:
//   {"caller": "wire",              the calling screen: "wire" or "flat"
//    "case": {...},                 optional: the caller's screen filled as a
//                                   summary case (a flat case for "flat"),
//                                   then "Calc Summary"
//    "actions": [{"File1": "a.hvx"}, {"save_tb": "b"}, {"save_P": null}, ...]}
// Each action is an object with one key, a control of the browser:
// "Drive1" (a place by position), "Dir1" (".." or a folder in the list, or a
// path), "File1" (a listed file by name), "save_tb" (the name box's text),
// "load_p", "save_P", "remove_p", "Command1" (the buttons; any value), and
// "key" (a key code pressed on the browser, 13 for Enter).

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/summary_case.h"
#include "control/browser.h"
#include "core/design.h"
#include "storage/part_folder.h"
#include "storage/settings.h"

namespace hx::cli {

// What a script showed: the browser after each step, the calling screen
// after the last, and the last-part file.
struct BrowserRun {
    // Each step: {"number", "action", "value" (the action's value, null for
    // none), "visible", "dir", "chosen", "save_tb", "focus", "preview",
    // "notes", "folders", "files", "messages" (those of the step)}.
    std::vector<nlohmann::ordered_json> steps;
    SummaryResult screen;
    // The last-part file as "part dump" shows it; null when it is no part file.
    nlohmann::ordered_json last_part;
};

// Opens the browser from the calling screen as its button does and plays
// the actions. The design and settings are where the screen starts.
// Throws CaseError for a script that cannot be played.
BrowserRun run_browser_script(const nlohmann::json& script, const std::filesystem::path& workdir,
                              const core::Design& design, const storage::Settings& settings);
// The steps as sections "== N action value", then "== screen" and
// "== last-part file".
std::string browser_script_text(const BrowserRun& run);
// One object: {"steps": [...], "screen": {"fields", "options", "material",
// "units", "decimal_places", "messages"}, "last_part": {...} or null}.
nlohmann::ordered_json browser_script_json(const BrowserRun& run);

// The part files of a folder with their kind, as "part list" shows them.
nlohmann::ordered_json part_list_json(const std::filesystem::path& folder,
                                      const storage::FolderListing& listing,
                                      model::BrowserCaller caller);
std::string part_list_text(const nlohmann::ordered_json& list);

// A preview as "part preview" shows it.
nlohmann::ordered_json part_preview_json(const std::filesystem::path& file,
                                         const control::FilePreview& preview);
std::string part_preview_text(const control::FilePreview& preview);

}  // namespace hx::cli
