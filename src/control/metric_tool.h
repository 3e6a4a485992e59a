#pragma once
// What the metric conversion tool `Met` does.

#include "control/session.h"
#include "model/metric_tool.h"

namespace hx::control {

// Choosing a conversion: it is remembered and the input takes the focus.
void choose_conversion(ScreenModels& s, int number);
// "Convert", or Enter anywhere on the tool.
void convert_input(Session& s);
// "Decimal Places" of the tool.
void metric_decimal_places(Session& s);
// "Exit": back to the menu.
void leave_metric_tool(Session& s);

}  // namespace hx::control
