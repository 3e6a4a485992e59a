#pragma once
// The engineering checks beside the wire summary: the controller keeps the
// figures of the last summary (`Session::checks_input`), the checks pane and
// the command-line tool read the checks from them. Nothing here changes the
// summary, its texts or the part record.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "control/session.h"
#include "engine/checks.h"

namespace hx::control {

// "Checks": asks for the summary as "Calc Summary" does and, unless the
// request is refused, opens the pane beside it.
void open_checks(Session& s);
void close_checks(ScreenModels& s);

// The operating frequency typed into the pane (Hz); the lines follow it.
void type_operating_frequency(Session& s, std::string_view text);
// The impact speed typed into the pane, in in/s (English) or m/s (Metric).
void type_impact_speed(Session& s, std::string_view text);

// The checks of the last summary with the typed operating frequency and
// impact speed; empty
// when there was no summary of a compression, conical or extension spring.
std::vector<engine::Check> current_checks(const Session& s);

// The pane's lines and note from the last summary; the controller calls it
// after every summary.
void refresh_checks(Session& s);

// A check's figures in the screen's units: the value, the limit and the
// unit label ("psi" or "MPa", "in" or "mm", "Hz", "" for a factor), as
// numbers and as the pane writes them ("none" for no limit), the hint with
// both figures: "Sets at solid (179883 psi, limit 138360 psi): thicker wire,
// ...", and what is compared: "critical deflection 1.230 in, working
// deflection 0.580 in".
struct ShownCheck {
    double value = 0;
    std::optional<double> limit;
    std::string unit;
    std::string value_text, limit_text;
    std::string hint;
    std::string compares;
};
ShownCheck shown_check(const engine::Check& c, const core::Units& u, bool metric);

}  // namespace hx::control
