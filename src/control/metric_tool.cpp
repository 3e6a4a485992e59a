#include "control/metric_tool.h"

#include "control/controller.h"
#include "control/entryw.h"
#include "core/number_format.h"
#include "core/text.h"

namespace hx::control {

using namespace hx::model;  // the screen models these operations act on

using model::convert;

void choose_conversion(MetricTool& met, int number) {
    if (number < 0 || number >= static_cast<int>(conversions.size())) return;
    met.metric.selected = number;
    met.met_conversion = number;
    met.focus = "metin";
}

void convert_input(const storage::Settings& settings, MetricTool& met) {
    const float result = convert(met.met_conversion, core::val_of(met.metin.text));
    met.metout.text =
        core::format_pattern(static_cast<double>(result), "########0." + settings.decimal_zeros);
}

void metric_decimal_places(storage::Settings& settings, model::Platform& platform) {
    ask_decimal_places(settings, platform);
}

void leave_metric_tool(Session& s) {
    s.set_action(ActionCode::nothing);
    s.met.visible = false;
    s.menu_visible = true;
    run_controller(s);
}

}  // namespace hx::control
