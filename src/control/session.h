#pragma once
// One run of the program: the design document (with its settings), the
// screen models and the platform. The controller works on a Session; a
// control function that reads or writes only some of it takes those parts
// (the document, a screen model, the platform), and only one that goes
// through the controller, undo or a calling screen takes the whole. The
// engine never sees one (it takes a request and the kept values and returns
// an outcome), and the report sees only the documents it writes and the
// results it is given. There is no global state, so two sessions in one
// process never see each other.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/flat_materials.h"
#include "core/materials.h"
#include "core/units.h"
#include "engine/checks.h"
#include "engine/flat.h"
#include "engine/work.h"
#include "model/checks_pane.h"
#include "model/drawing_sheet.h"
#include "model/entryf.h"
#include "model/entryw.h"
#include "model/history.h"
#include "model/menu.h"
#include "model/metric_tool.h"
#include "model/part_browser.h"
#include "model/platform.h"
#include "model/sheet_output.h"
#include "report/report.h"
#include "report/report_doc.h"
#include "storage/material_library.h"
#include "storage/part_record.h"
#include "storage/settings.h"

namespace hx::control {

class CallingScreen;

// What the controller is asked to do next; the numbers are the design's own.
enum class ActionCode : int16_t {
    calculate = 1,
    print = 11,
    nothing = 20,
    leave_screen = 21,
    compression_screen = 81,
    extension_screen = 82,
    torsion_screen = 83,
    cantilever_screen = 85,
    beam_screen = 86,
    end_program = 90,
    drawing = 96,
};

// A whole design as undo and redo keep it: the record and the settings it
// carries, the working values, and both entry screens as they showed it.
struct DesignState {
    core::Design design;
    storage::Settings settings;
    core::Units units;
    engine::Work work;
    core::FlatMaterialProperties flat_properties;
    engine::FlatKept flat_kept;
    std::optional<engine::FlatResult> flat_result;
    std::optional<engine::ChecksInput> checks_input;
    model::WireScreen entryw;
    model::FlatScreen entryf;
};

// The design on screen and what belongs to it: the design record, the
// settings it carries, the unit system, the working values the next request
// keeps, the chosen grade, the flat spring's kept values and result, the
// figures the checks read, and where its last-part file lives. Undo keeps
// it, with the screens, as a `DesignState`.
struct DesignDocument {
    core::Design design;
    storage::Settings settings;
    core::Units units;
    engine::Work work;
    // The wire grade chosen on the entry screen ("EN 10270-1 SM"; empty:
    // none). It lives beside the design, outside the part record
    // (control/standard_grade.h).
    std::string standard_grade;
    // The flat material's E and strength figure, the values the flat
    // calculation keeps between requests, and its last result (for the
    // flat drawing sheets).
    core::FlatMaterialProperties flat_properties;
    engine::FlatKept flat_kept;
    std::optional<engine::FlatResult> flat_result;
    // The figures of the last wire summary the engineering checks read (none
    // after a refused request, a Design Options solve or before any).
    std::optional<engine::ChecksInput> checks_input;

    // The working directory of the last-part file; empty: no last-part file is
    // read or written (the command-line tool).
    std::filesystem::path workdir;
    bool uses_last_part_file() const { return !workdir.empty(); }
    // False after a write of the last-part file failed, until one succeeds:
    // the file does not hold the design on screen then.
    bool last_part_current = true;
    // A failed save is shown once per run.
    bool save_failure_shown = false;
};

// The screens as the views draw them.
struct ScreenModels {
    model::WireScreen entryw;
    model::FlatScreen entryf;
    model::MetricTool met;
    model::ChecksPane checks;  // the "Checks" pane
    model::MenuState menu;
    bool menu_visible = false;
    // The part file browser and the entry screen that opened it.
    model::PartBrowser ls;
    const CallingScreen* browser_caller = nullptr;
    // The drawing sheet while one is open.
    std::optional<model::DrawingSheet> sheet;
};

// One run of the program: the design document, the screen models, and what
// the controller needs between requests. A control function that touches
// only the design or only a screen takes that part, not the session.
struct Session : DesignDocument, ScreenModels {
    explicit Session(model::Platform& p, std::filesystem::path dir = {}) : platform(p) {
        workdir = std::move(dir);
    }

    core::MaterialList materials;
    // The wire grades of the standards (shipped and the user's).
    storage::MaterialLibrary material_library;

    // The sheets' printer and clipboard image; none: no printer.
    model::SheetOutput* sheet_output = nullptr;

    // The report's targets and modes besides the panes of `entryw`.
    report::ReportDoc printer;
    std::string copy_text;
    ActionCode action_code = ActionCode::nothing;
    bool print_with_flags = false;
    report::CopyPass copy_pass = report::CopyPass::none;

    // The part files last opened or saved, newest first (control/recent_parts.h).
    std::vector<std::string> recent_parts;
    // Undo and redo of whole designs (control/undo.h); `steps_open` counts
    // the steps under way, so that a step inside another is not a second one.
    model::History<DesignState> history;
    int steps_open = 0;
    // The design as the last step left it, and its part record: a
    // calculation's step starts from it, not from the texts typed for the
    // calculation.
    std::optional<DesignState> last_step_end;
    storage::PartRecord last_step_record;

    // Controller state.
    bool lists_filled = false;
    // Recompute the loop lengths of an extension spring on the next screen
    // set-up (a loop or coil diameter option was clicked).
    bool redo_hooks = false;
    bool drawing_without_loads = false;
    bool program_ended = false;
    // The last calculation request was refused (input that cannot be
    // computed, or a search with nothing to search for): no summary, the
    // entry screen stays.
    bool request_refused = false;
    std::string today;

    model::Platform& platform;

    void set_action(ActionCode code) { action_code = code; }
    bool action_is(ActionCode code) const { return action_code == code; }
};

}  // namespace hx::control
