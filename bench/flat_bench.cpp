// One flat spring "Calc Summary": the input check, the calculation and the
// whole summary written into the pane; and the calculation alone through the
// engine.

#include <benchmark/benchmark.h>

#include "control/entryf.h"
#include "control/menu.h"
#include "control/session.h"
#include "engine/flat.h"
#include "storage/part_file.h"

namespace {

struct DefaultCantilever {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    DefaultCantilever() {
        hx::storage::set_default_part(s.design, s.settings);
        hx::control::choose_flat_picture(s, hx::control::FlatPicture::cantilever);
        hx::control::flat_calc_summary(s);
    }
};

void BM_FlatCalcSummary(benchmark::State& state) {
    DefaultCantilever c;
    for (auto _ : state) {
        hx::control::flat_calc_summary(c.s);
        benchmark::DoNotOptimize(c.s.entryf.PF.doc.line_count());
    }
}
BENCHMARK(BM_FlatCalcSummary);

void BM_EngineFlat(benchmark::State& state) {
    hx::engine::FlatInput in;
    in.thickness = 0.008;
    in.width = 0.5;
    in.active_length = 2;
    in.deflection = 0.2;
    in.modulus = 30000000;
    in.strength_ksi = 180;
    for (auto _ : state) {
        const hx::engine::FlatResult r = hx::engine::calculate_flat(in, {});
        benchmark::DoNotOptimize(r.stress);
    }
}
BENCHMARK(BM_EngineFlat);

}  // namespace
