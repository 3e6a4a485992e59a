#pragma once
// The Tolerances window on the wire spring screen: the deviations of the
// design as "Calc Summary" would compute it, in the chosen grade with the
// chosen figure held, and the lot drawn around it. The view calls these and
// redraws from the model.

#include "control/session.h"
#include "engine/yield.h"
#include "model/tolerances.h"

namespace hx::control {

// The deviations, the lot's setup and the force band of the screen's design
// in the model's grade and held figure; clears an earlier lot. The design
// and its kept values stay; only the document's unit factors are set.
void open_tolerances(DesignDocument& doc, const model::WireScreen& e,
                     const core::MaterialList& materials, model::TolerancesModel& m);

// Draws the model's lot (samples, seed) with the setup's default scatter and
// a histogram per figure. `progress` is called between steps; returning
// false cancels the lot, which then keeps the springs drawn so far.
void run_tolerances(model::TolerancesModel& m, const engine::YieldProgress& progress = {});

// A figure's factor from inch and pound to the screen's units.
double shown_factor(const model::TolerancesModel& m, engine::YieldFigure figure);

}  // namespace hx::control
