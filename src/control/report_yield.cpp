#include "control/report_yield.h"

#include "control/explore.h"
#include "report/yield_lines.h"

namespace hx::control {

namespace {

bool same_limits(const engine::FigureLimits& a, const engine::FigureLimits& b) {
    return a.used == b.used && a.nominal == b.nominal && a.low == b.low && a.high == b.high;
}

// Everything a lot is drawn from and measured against. The solve each
// spring runs follows from the nominal figures: a change to the material or
// the loads shows in the rate's and the loads' nominal values.
bool same_setup(const engine::YieldSetup& a, const engine::YieldSetup& b) {
    for (std::size_t i = 0; i < engine::yield_figure_count; ++i)
        if (!same_limits(a.limits[i], b.limits[i])) return false;
    return a.status == b.status && a.grade == b.grade && a.type == b.type &&
           a.wire_dia == b.wire_dia && a.outside_dia == b.outside_dia && a.mean_dia == b.mean_dia &&
           a.active_coils == b.active_coils && a.free_length == b.free_length &&
           a.height_1 == b.height_1 && a.height_2 == b.height_2 && a.preload == b.preload &&
           a.deflection_1 == b.deflection_1 && a.deflection_2 == b.deflection_2 &&
           a.scatter.wire_dia == b.scatter.wire_dia && a.scatter.mean_dia == b.scatter.mean_dia &&
           a.scatter.coils == b.scatter.coils && a.scatter.modulus == b.scatter.modulus;
}

}  // namespace

std::vector<std::string> yield_for_design(DesignDocument& doc, const model::WireScreen& e,
                                          const core::MaterialList& materials,
                                          const model::TolerancesModel& lot) {
    if (!lot.setup || !lot.result || lot.result->samples == 0) return {};
    engine::ExploreBase base;
    if (explore_base(doc, e, materials, base)) return {};
    if (!same_setup(engine::prepare_yield(base, lot.setup->grade), *lot.setup)) return {};
    return report::yield_lines(*lot.result, doc.units);
}

}  // namespace hx::control
