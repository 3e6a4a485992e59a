#pragma once
// The design explorer on the wire spring screen: the request "Calc Summary"
// would compute, over a grid of wire and outside diameters, and a chosen
// point put back on the screen and summarised.

#include <optional>
#include <string>
#include <vector>

#include "control/input_check.h"
#include "control/session.h"
#include "engine/explore.h"
#include "model/explorer.h"

namespace hx::control {

// True where the explorer is offered: compression, extension and torsion
// screens, not conical, not Design Options.
bool explorer_offered(const DesignDocument& s);

// The request on the screen as it stands just before its summary, without
// changing the design or its kept values (only the document's unit factors
// are set for the design's units); the input problem "Calc Summary" would
// show instead.
std::optional<InputProblem> explore_base(DesignDocument& doc, const model::WireScreen& e,
                                         const core::MaterialList& materials,
                                         engine::ExploreBase& base);

// Opens the explorer on the screen's design: the default ranges (wire 0.5x
// to 2x the current wire, outside diameter 0.5x to 2x the current one) and
// the grid over them. The chosen standard grade's sizes and strength come
// from the material library.
void open_explorer(DesignDocument& doc, const model::WireScreen& e,
                   const core::MaterialList& materials, const storage::MaterialLibrary& library,
                   model::ExplorerModel& m);

// The grid over the model's ranges as typed; a range that does not read
// leaves an empty grid and a message.
void run_explorer(DesignDocument& doc, const model::WireScreen& e,
                  const core::MaterialList& materials, const storage::MaterialLibrary& library,
                  model::ExplorerModel& m);

// A point's wire and outside diameter on the entry screen (the inside one
// when the screen is set to Inside), then "Calc Summary" (an undo step,
// through the controller, so it takes the session).
void choose_explorer_point(Session& s, const model::ExplorerModel& m, std::size_t index);

// A point's numbers as the explorer shows them under the pointer.
std::string explorer_point_text(const model::ExplorerModel& m, const engine::ExplorePoint& p);

// The typed wire diameter replaced by the nearest stock size of the
// material's series, in the screen's units.
void nearest_stock_wire(DesignDocument& doc, const storage::MaterialLibrary& library,
                        model::WireScreen& e);

// The stock sizes (inch) of `series` from `from` to `to`.
std::vector<double> stock_sizes_between(int material_number, bool metric, double from, double to);

// The stock sizes (inch) from `from` to `to` of the chosen standard grade's
// standard, else of the material's series.
std::vector<double> stock_sizes_between(const DesignDocument& doc,
                                        const storage::MaterialLibrary& library,
                                        const model::WireScreen& e, double from, double to);

}  // namespace hx::control
