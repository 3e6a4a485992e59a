// The optimiser on a compression problem over every stock size of the
// material's series (0.004 to 0.625 in), active coils from 2 to 40 in
// quarter steps and a continuous outside diameter: 10 lb at 1.2 in,
// 14 to 18 lb at 0.9 in, solid height at most 0.8 in, stress at most 90 %
// of the limit, minimum solid height. With a 1 in bore the bore and the
// index 4-16 narrow each wire's outside diameters before any design is
// computed; without it only the index does.

#include <benchmark/benchmark.h>

#include <nlohmann/json.hpp>

#include "cli/optimise_case.h"
#include "engine/optimise.h"
#include "storage/part_file.h"

namespace {

hx::engine::OptimiseProblem problem(bool bore) {
    nlohmann::json p = nlohmann::json::parse(R"({
      "case": {"type": "compression",
               "fields": {"d_": ".072", "od_": ".872", "f1_": "10", "lh1_": "1.2", "lt1_": "1"},
               "options": {"loads": 0, "eo": 2}},
      "variables": {"d": {"from": 0.004, "to": 0.625}, "od": {"from": 0.1, "to": 3},
                    "coils": {"from": 2, "to": 40, "step": 0.25}},
      "limits": [{"output": "load_at_length", "at": 0.9, "min": 14, "max": 18},
                 {"output": "solid_height", "max": 0.8},
                 {"output": "stress_fraction", "max": 0.9}],
      "objective": {"minimise": "solid_height"}
    })");
    if (bore) p["limits"].push_back({{"output", "outside_dia"}, {"max", 1.0}});
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    return hx::cli::read_optimise_case(p, design, settings).problem;
}

void BM_OptimiseCompressionStockCoilsOd(benchmark::State& state) {
    const hx::engine::OptimiseProblem p = problem(state.range(0) != 0);
    long evaluations = 0;
    for (auto _ : state) {
        const hx::engine::OptimiseResult r = hx::engine::optimise(p);
        evaluations = r.evaluations;
        benchmark::DoNotOptimize(r.best.data());
    }
    state.counters["designs"] = static_cast<double>(evaluations);
}
BENCHMARK(BM_OptimiseCompressionStockCoilsOd)
    ->ArgName("bore")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

}  // namespace
