#pragma once
// What the metric conversion tool `Met` does.

#include "control/session.h"
#include "model/metric_tool.h"
#include "storage/settings.h"

namespace hx::control {

// Choosing a conversion: it is remembered and the input takes the focus.
void choose_conversion(model::MetricTool& met, int number);
// "Convert", or Enter anywhere on the tool.
void convert_input(const storage::Settings& settings, model::MetricTool& met);
// "Decimal Places" of the tool: the entry screen's own question
// (control/entryw.h).
void metric_decimal_places(storage::Settings& settings, model::Platform& platform);
// "Exit": back to the menu, through the controller.
void leave_metric_tool(Session& s);

}  // namespace hx::control
