#include "model/metric_tool.h"

#include "core/controller.h"
#include "core/finite.h"
#include "core/number_format.h"
#include "core/session.h"
#include "core/text.h"
#include "model/entryw.h"

namespace hx::model {

float convert(int number, double x) {
    constexpr int c_to_f = 13, f_to_c = 14;
    if (number == c_to_f) return core::to_single(x * 1.8 + 32);
    if (number == f_to_c) return core::to_single((x - 32) / 1.8);
    if (number < 0 || number >= c_to_f) number = 0;
    return core::to_single(
        x * static_cast<double>(conversions[static_cast<std::size_t>(number)].factor));
}

void choose_conversion(core::Session& s, int number) {
    if (number < 0 || number >= static_cast<int>(conversions.size())) return;
    s.met.metric.selected = number;
    s.met.met_conversion = number;
    s.met.focus = "metin";
}

void convert_input(core::Session& s) {
    const float result = convert(s.met.met_conversion, core::val_of(s.met.metin.text));
    s.met.metout.text =
        core::format_pattern(static_cast<double>(result), "########0." + s.settings.decimal_zeros);
}

void metric_decimal_places(core::Session& s) {
    ask_decimal_places(s);
}

void leave_metric_tool(core::Session& s) {
    s.set_action(core::ActionCode::nothing);
    s.met.visible = false;
    s.menu_visible = true;
    core::run_controller(s);
}

}  // namespace hx::model
