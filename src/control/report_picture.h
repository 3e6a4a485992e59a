#pragma once
// The picture of the spring on the report's drawing sheet, drawn without a
// windowing library so that the command line's report carries it too: for
// a wire sheet the spring the DXF export draws (to scale, dimensioned with
// the sheet's values), for a flat sheet the strip with its clamp or
// supports. It stands in the sheet's picture frame.

#include "control/session.h"
#include "report/calc_report.h"

namespace hx::control {

// The strokes and labels of the open sheet's picture, into `out`, in twips
// of the sheet's page. Nothing without an open sheet. A wire sheet drawn
// from Design Options or "From Rate" (`drawing_without_loads`) draws its
// coil without the load heights.
void add_sheet_picture(const DesignDocument& doc, const ScreenModels& screens,
                       bool drawing_without_loads, report::ReportSheet& out);

}  // namespace hx::control
