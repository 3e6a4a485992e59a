#pragma once
// A summary case: a design as a user would type it on the wire spring
// screen, given as JSON, run through the Copy request. A cantilever or beam
// case goes to the flat spring screen instead (cli/flat_case.h); its result
// has no notes.

#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/session.h"
#include "core/design.h"
#include "model/platform.h"
#include "report/diagram.h"
#include "storage/material_library.h"
#include "storage/settings.h"

namespace hx::cli {

// A case that cannot be read: the message names the key.
struct CaseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

struct SummaryResult {
    std::vector<std::string> pane;   // `P` as the screen shows it
    std::vector<std::string> notes;  // `P2`
    std::string copy_text;           // what Copy put on the clipboard
    std::vector<std::string> messages;
    nlohmann::ordered_json fields;   // control name -> text after the request
    nlohmann::ordered_json options;  // option group -> chosen index ("Op_id": true or false)
    std::string material;            // the chosen line of the material list
    std::string units;               // "english" or "metric"
    std::string decimal_places;      // the setting as stored
    // The engineering checks of the summary (control/checks.h), in the
    // screen's units: [{"check", "value", "limit", "unit", "verdict",
    // "criterion", "hint"}].
    nlohmann::ordered_json checks = nlohmann::ordered_json::array();
    // The case's standard grade and the row the checks used ("Standard
    // material: EN 10270-1 SM, row d = 1 mm: Rm 1980-2250 N/mm2"); empty
    // without "grade", and then not in the JSON.
    std::string grade;
};

// Fills the wire screen of `s` from the case as a user would: the spring
// type, Design Options, the options, the material, the fields, the decimal
// places and the information box ("date" is taken and left to the caller).
// Throws CaseError.
void fill_wire_screen(control::Session& s, const nlohmann::json& case_json,
                      const std::set<std::string>& more_keys = {});

// The screen's fields, options, material, units and decimal places into
// `result`.
void take_screen_state(const control::Session& s, SummaryResult& result);

// Types the case into the session from the given start as a user would,
// before any request: the type, units, options, material, fields, decimal
// places and drawing information. `more_keys` are top-level keys the caller
// reads itself. Throws CaseError.
void type_case(control::Session& s, model::QuietPlatform& platform, const nlohmann::json& case_json,
               const core::Design& design, const storage::Settings& settings,
               const std::set<std::string>& more_keys = {});

// Runs the case from the given start: the default part, or a part file read
// by the caller. A wire case may give "operating_frequency" (Hz, a number
// above 0) and "impact_speed" (in/s, or m/s in a Metric case), the fields of
// the checks pane, for the dynamics checks. Throws CaseError.
// A case may name a standard grade of `library` as "grade" ("EN 10270-1
// SM"); its checks then use the grade's strength at the wire diameter.
SummaryResult run_summary_case(const nlohmann::json& case_json, const core::Design& design,
                               const storage::Settings& settings,
                               const storage::MaterialLibrary* library = nullptr);

// Runs a wire case as run_summary_case does (with "shot_peened": true or
// false besides) and draws one of its pictures; none when the picture does
// not apply to the spring. Throws CaseError.
std::optional<report::Diagram> run_plot_case(const nlohmann::json& case_json,
                                             const core::Design& design,
                                             const storage::Settings& settings,
                                             const storage::MaterialLibrary* library,
                                             report::DiagramKind kind,
                                             const report::ToleranceBandChoice& band = {});

// The text form: the pane, a line "-- notes --", the notes.
std::string summary_text(const SummaryResult& result);
// What the screen holds after the request besides the panes: every field
// text, the options, the material, the units, the decimal places and the
// messages shown, one per line. Texts are quoted as JSON strings, so blanks
// at either end show.
std::string screen_state_text(const SummaryResult& result);
nlohmann::ordered_json summary_json(const SummaryResult& result);

}  // namespace hx::cli
