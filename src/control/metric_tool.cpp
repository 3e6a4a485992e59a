#include "control/metric_tool.h"

#include "control/controller.h"
#include "control/entryw.h"
#include "core/number_format.h"
#include "core/text.h"

namespace hx::control {

using namespace hx::model;  // the screen models these operations act on

using model::convert;

void choose_conversion(ScreenModels& s, int number) {
    if (number < 0 || number >= static_cast<int>(conversions.size())) return;
    s.met.metric.selected = number;
    s.met.met_conversion = number;
    s.met.focus = "metin";
}

void convert_input(Session& s) {
    const float result = convert(s.met.met_conversion, core::val_of(s.met.metin.text));
    s.met.metout.text =
        core::format_pattern(static_cast<double>(result), "########0." + s.settings.decimal_zeros);
}

void metric_decimal_places(Session& s) {
    ask_decimal_places(s);
}

void leave_metric_tool(Session& s) {
    s.set_action(ActionCode::nothing);
    s.met.visible = false;
    s.menu_visible = true;
    run_controller(s);
}

}  // namespace hx::control
