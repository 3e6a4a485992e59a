// The yield of the default compression part: a million springs drawn from
// the grade's default scatter, each through the one-call calculation, against
// the reference of that one calculation alone (the budget is 5x it per
// spring, and 0.5 s for the million).

#include <benchmark/benchmark.h>

#include <cstdlib>

#include "control/entryw.h"
#include "control/explore.h"
#include "control/session.h"
#include "engine/yield.h"
#include "storage/part_file.h"

namespace {

hx::engine::YieldSetup default_compression_setup() {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    hx::storage::set_default_part(s.design, s.settings);
    hx::control::choose_wire_type(s, hx::control::ActionCode::compression_screen, false);
    hx::engine::ExploreBase base;
    if (hx::control::explore_base(s, s.entryw, s.materials, base)) std::abort();
    hx::engine::YieldSetup setup =
        hx::engine::prepare_yield(base, hx::engine::ToleranceGrade::medium);
    if (setup.status != hx::engine::YieldStatus::ready) std::abort();
    return setup;
}

void BM_YieldMillion(benchmark::State& state) {
    const hx::engine::YieldSetup setup = default_compression_setup();
    for (auto _ : state) {
        const hx::engine::YieldResult r =
            hx::engine::simulate_yield(setup, setup.scatter, 1000000, 1);
        benchmark::DoNotOptimize(r.inside);
    }
    state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_YieldMillion)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly();

// One spring's calculation: the solve a sample runs, on the same kept values.
void BM_YieldOneSolve(benchmark::State& state) {
    const hx::engine::YieldSetup setup = default_compression_setup();
    hx::engine::WireRequest request = setup.base.request;
    hx::engine::WireOutcome out;
    for (auto _ : state) {
        hx::engine::calculate_wire(request, setup.base.kept, out);
        benchmark::DoNotOptimize(out.kept.design.rate);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_YieldOneSolve);

}  // namespace
