// The design explorer's grid: 200 wire diameters by 200 outside diameters
// (40,000 designs) of the default compression part, each point the full
// summary calculation on its own copy of the working values.

#include <benchmark/benchmark.h>

#include "control/entryw.h"
#include "control/explore.h"
#include "control/session.h"
#include "engine/explore.h"
#include "storage/part_file.h"

namespace {

hx::engine::ExploreBase default_compression_base() {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    hx::storage::set_default_part(s.design, s.settings);
    hx::control::choose_wire_type(s, hx::control::ActionCode::compression_screen, false);
    hx::engine::ExploreBase base;
    if (hx::control::explore_base(s, s.entryw, s.materials, base)) std::abort();
    return base;
}

// The default ranges: 0.5x to 2x the wire (0.036 to 0.144 in) and the
// outside diameter (0.436 to 1.744 in), 200 steps each.
void BM_ExploreGrid200x200(benchmark::State& state) {
    const hx::engine::ExploreBase base = default_compression_base();
    const std::vector<double> wires = hx::engine::linear_range(0.036, 0.144, 200);
    const std::vector<double> ods = hx::engine::linear_range(0.436, 1.744, 200);
    for (auto _ : state) {
        const std::vector<hx::engine::ExplorePoint> grid =
            hx::engine::explore_grid(base, wires, ods);
        benchmark::DoNotOptimize(grid.data());
    }
    state.SetItemsProcessed(state.iterations() * 40000);
}
BENCHMARK(BM_ExploreGrid200x200)->Unit(benchmark::kMillisecond);

}  // namespace
