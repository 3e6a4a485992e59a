#pragma once
// The optimiser on the wire spring screen: the screen's "Calc Summary"
// request with the inputs the user frees, the limits and the objective of
// the "Optimise" window, and a chosen result put back on the screen and
// summarised.

#include <cstddef>
#include <optional>
#include <string>

#include "control/session.h"
#include "engine/optimise.h"
#include "model/optimiser.h"

namespace hx::control {

// Where the optimiser is offered: where the explorer is.
bool optimiser_offered(const DesignDocument& doc);

// The window on the screen's design: wire and outside diameter free from
// half to twice the design's, the stress and index limits in use, least
// weight sought. The results of an earlier run are cleared.
void open_optimiser(DesignDocument& doc, const model::WireScreen& e,
                    const core::MaterialList& materials, model::OptimiserModel& m);

// The problem of the window's texts; the message the window shows instead
// when one does not read. The chosen standard grade's stock sizes come from
// the material library.
std::optional<std::string> optimiser_problem(DesignDocument& doc, const model::WireScreen& e,
                                             const core::MaterialList& materials,
                                             const storage::MaterialLibrary& library,
                                             const model::OptimiserModel& m,
                                             engine::OptimiseProblem& problem);

// Runs the problem; `progress` as the engine calls it (false cancels).
void run_optimiser(DesignDocument& doc, const model::WireScreen& e,
                   const core::MaterialList& materials, const storage::MaterialLibrary& library,
                   model::OptimiserModel& m, const engine::OptimiseProgress& progress = {});

// A result's wire and outside diameter (and free length, with free coils)
// on the entry screen, then "Calc Summary" (an undo step, through the
// controller, so it takes the session).
void choose_optimiser_result(Session& s, const model::OptimiserModel& m, std::size_t index);

}  // namespace hx::control
