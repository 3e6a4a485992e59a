#pragma once
// The yield of the lot the user drew in the Tolerances window, for the
// calculation report: shown while the wire screen holds the design the lot
// was drawn around, left out once the design has changed.

#include <string>
#include <vector>

#include "control/session.h"
#include "model/tolerances.h"

namespace hx::control {

// The lines of the window's lot in the session's units (those of
// `helivex-cli yield`), when the design the wire screen's fields give is the
// one it was drawn around: the same nominal figures, limits and scatter in
// the same grade. None for another design, or when no spring was drawn.
std::vector<std::string> yield_for_design(DesignDocument& doc, const model::WireScreen& e,
                                          const core::MaterialList& materials,
                                          const model::TolerancesModel& lot);

}  // namespace hx::control
