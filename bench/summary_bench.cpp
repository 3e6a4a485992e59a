#include <benchmark/benchmark.h>

#include <string>

#include "core/number_format.h"
#include "control/session.h"
#include "engine/compression.h"
#include "engine/tolerance.h"
#include "control/entryw.h"
#include "report/report_doc.h"
#include "storage/part_file.h"

namespace {

struct DefaultCompression {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    DefaultCompression() {
        hx::storage::set_default_part(s.design, s.settings);
        hx::control::choose_wire_type(s, hx::control::ActionCode::compression_screen, false);
        hx::control::calc_summary(s);
    }
};

// "Calc Summary" on the default compression part: the controller, the
// calculation and the complete summary text in both panes.
void BM_CalcSummary(benchmark::State& state) {
    DefaultCompression c;
    for (auto _ : state) {
        hx::control::calc_summary(c.s);
        benchmark::DoNotOptimize(c.s.entryw.P.doc.line_count());
    }
}
BENCHMARK(BM_CalcSummary);

// The arithmetic of the same design alone: common calculation, compression
// values, tolerances, life class and the high-stress check.
void BM_CompressionCalculation(benchmark::State& state) {
    DefaultCompression c;
    hx::control::Session& s = c.s;
    for (auto _ : state) {
        hx::engine::common_calculation(s);
        s.design.free_length_calc = s.design.load_1 / s.design.rate + s.design.height_1;
        hx::engine::compression_values(s);
        hx::engine::compute_arbor(s);
        hx::engine::governing_tolerance(s);
        s.work.fl_tol = hx::engine::compression_free_length_tolerance(s.work.spring_index,
                                                                      s.design.active_coils);
        hx::engine::life_class(s);
        hx::engine::set_solid_height(s);
        hx::engine::high_stress_check_load(s);
        benchmark::DoNotOptimize(s.work.max_safe_load);
    }
}
BENCHMARK(BM_CompressionCalculation);

}  // namespace

namespace {

// One report value: the number rounded and written with its decimals.
void BM_FormatValue(benchmark::State& state) {
    double value = 113964.04137;
    for (auto _ : state) {
        benchmark::DoNotOptimize(hx::core::format_fixed(value, 3));
        value += 0.001;
    }
}
BENCHMARK(BM_FormatValue);

}  // namespace
