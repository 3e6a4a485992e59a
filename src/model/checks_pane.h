#pragma once
// The "Checks" pane of the wire entry screen as plain data: the engineering
// checks of the last summary, one line each, in the screen's units, and the
// operating frequency and impact speed the user may type for the dynamics
// checks (they are not part of the design record). The Qt view draws these; the control layer fills
// them (control/checks.h).

#include <string>
#include <vector>

#include "engine/checks.h"
#include "model/entryw.h"

namespace hx::model {

// One check as the pane shows it: the figures formatted in the screen's units.
struct CheckLine {
    std::string name;
    std::string value, limit, unit;  // limit "none" when there is nothing to compare with
    engine::Verdict verdict = engine::Verdict::pass;
    std::string criterion;
    std::string hint;
    // What is compared, in words with figures: "critical deflection 1.230 in,
    // working deflection 0.580 in"; the method and its source.
    std::string compares, method, source;
};

struct ChecksPane {
    bool visible = false;
    Field operating_frequency;  // Hz; blank: no resonance margin
    Field impact_speed;         // in/s or m/s by the screen's units; blank: no impact check
    bool shot_peened = false;   // the fatigue diagram's case
    std::vector<CheckLine> lines;
    // Shown instead of, or below, the lines: why there are none, or what is
    // wrong with the typed frequency.
    std::string note;
    // One line per check that disagrees with the summary, saying why.
    std::vector<std::string> explanations;
    // The chosen standard grade and the row of its table the checks used,
    // "Standard material: EN 10270-1 SM, row d = 1 mm: Rm 1980-2250 N/mm2";
    // empty when no grade is chosen.
    std::string grade;
};

}  // namespace hx::model
