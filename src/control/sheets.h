#pragma once
// What a user can do on a drawing sheet. The sheet opens from "View
// Drawing" (the controller's drawing request for the wire sheets; the flat
// screen for `cant` and `beam`), is edited in place in `ScreenModels::sheet`,
// and on "Exit" gives its title-block and revision texts back to the design
// and saves the last-part file. An operation on the open sheet alone takes
// the sheet; one that goes through the controller takes the session.

#include <optional>
#include <string>

#include "control/session.h"
#include "export/dxf_template.h"
#include "model/drawing_sheet.h"
#include "model/platform.h"
#include "model/sheet_output.h"

namespace hx::control {

// "View Drawing" of the wire entry screen: action code 96.
void view_drawing(Session& s);

// The wire sheet of the current design, filled from the design as the part
// record holds it (the same values a reload of the last-part file gives)
// without reading the disk, so a last-part file that cannot be read or
// written never puts the defaults in place of the design.
void open_wire_sheet(const DesignDocument& doc, ScreenModels& screens, bool drawing_without_loads);

// The flat sheet `cant` or `beam`: the design's flat texts, the flat
// screen's title texts and the values the flat calculation computed.
void open_flat_sheet(DesignDocument& doc, ScreenModels& screens, model::Platform& platform,
                     model::SheetKind kind, const model::FlatSheetValues& values,
                     const std::string& company, const std::string& part_no,
                     const std::string& rev);

// "Exit": the revision table, notes and part name into the design; for a
// wire sheet the title block into the wire entry screen's drawing
// information, for a flat sheet into `company_f`, `part_no_f`, `rev_f` and
// the flat screen's boxes; then the last-part file is written and the sheet
// closes, and the controller has nothing more to do.
model::SheetExit exit_sheet(Session& s);

// "Dim.  Gaps" and " Add Leg Dims.": input boxes; an empty answer empties
// the label. Nothing without an open sheet.
void ask_gaps(std::optional<model::DrawingSheet>& sheet, model::Platform& platform);
void ask_legs(std::optional<model::DrawingSheet>& sheet, model::Platform& platform);

// "Print": the sheet as vectors on `output`'s printer, buttons hidden and
// the marker shown while it prints; with no printer (or no output) a message
// says so. The clipboard is left alone.
void print_sheet(std::optional<model::DrawingSheet>& sheet, model::SheetOutput* output,
                 model::Platform& platform);
// "Copy": an image of the sheet (buttons hidden, marker shown) on the
// clipboard.
void copy_sheet(std::optional<model::DrawingSheet>& sheet, model::SheetOutput* output,
                model::Platform& platform);

// The values of the sheet's DXF tags, in the order they are compared.
std::vector<dxf::TagValue> dxf_values(const ScreenModels& s);
dxf::DxfType dxf_type(model::SheetKind kind);
// The spring the export draws in the template's picture frame, from the
// design as the open wire sheet shows it; none for a flat sheet.
std::optional<dxf::CoilShape> dxf_coil(const DesignDocument& doc, const ScreenModels& screens,
                                       bool drawing_without_loads);

// "Export to DXF file": the template of the type and units in `dir` (the
// working directory when empty), filled and written there; the message
// tells the user how it went. It reads the design, the open sheet and
// whether the drawing was asked for without loads.
dxf::ExportResult export_dxf(const DesignDocument& doc, const ScreenModels& screens,
                             bool drawing_without_loads, model::Platform& platform,
                             const std::filesystem::path& dir = {});

}  // namespace hx::control
