// The wire spring calculation and summary against plain references written
// here: the engine against the same formulas as one function of doubles, and
// the whole "Calc Summary" against formatting as many numbers with snprintf.

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "control/controller.h"
#include "control/entryw.h"
#include "control/input_check.h"
#include "control/session.h"
#include "core/number_format.h"
#include "engine/summary.h"
#include "engine/wire.h"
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

// The reference for the summary: the numbers a summary prints (about 40),
// each formatted with snprintf.
void BM_SnprintfFortyNumbers(benchmark::State& state) {
    double value = 113964.04137;
    char buffer[64];
    for (auto _ : state) {
        for (int i = 0; i < 40; ++i) {
            benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.3f", value + i));
        }
        value += 0.001;
    }
}
BENCHMARK(BM_SnprintfFortyNumbers);

// The calculation of the default compression design through the engine:
// the typed input and the record in, the summary's values out.
void BM_EngineCompression(benchmark::State& state) {
    DefaultCompression c;
    const hx::engine::WireInput in;
    hx::core::Design d = c.s.design;
    hx::engine::Work w = c.s.work;
    for (auto _ : state) {
        const hx::engine::WireSummary v = hx::engine::wire_summary(in, d, w);
        benchmark::DoNotOptimize(v.over_max_load);
        benchmark::DoNotOptimize(w.max_safe_load);
    }
}
BENCHMARK(BM_EngineCompression);

// One wire request through the one call, as the controller and the explorer
// make it: the request the screen gives, the values the last request kept,
// and an outcome kept between calls (the explorer's way).
void BM_CalculateWire(benchmark::State& state) {
    DefaultCompression c;
    const hx::control::TypedNumbers n = hx::control::read_typed_numbers(c.s.entryw);
    hx::engine::WireRequest request =
        hx::control::read_wire_request(c.s, c.s.entryw, c.s.materials, n);
    request.field_texts = false;
    const hx::engine::WireKept kept{c.s.design, c.s.work};
    hx::engine::WireOutcome out;
    for (auto _ : state) {
        hx::engine::calculate_wire(request, kept, out);
        benchmark::DoNotOptimize(out.kept.work.max_safe_load);
    }
}
BENCHMARK(BM_CalculateWire);

// The same request on the values it left itself: no copy of the kept values.
void BM_CalculateWireInPlace(benchmark::State& state) {
    DefaultCompression c;
    const hx::control::TypedNumbers n = hx::control::read_typed_numbers(c.s.entryw);
    hx::engine::WireRequest request =
        hx::control::read_wire_request(c.s, c.s.entryw, c.s.materials, n);
    request.field_texts = false;
    hx::engine::WireOutcome out;
    out.kept = {c.s.design, c.s.work};
    for (auto _ : state) {
        hx::engine::calculate_wire(request, out.kept, out);
        benchmark::DoNotOptimize(out.kept.work.max_safe_load);
    }
}
BENCHMARK(BM_CalculateWireInPlace);

// The reference for the engine: the same formulas for the same design as one
// straight-line function of doubles, with the stress curve of the default
// material written in.
struct Plain {
    double mean, index, wahl, rate_per_coil, rate, coils, solid_body, free_length, total;
    double load_solid, stress, solid_stress, slenderness, frequency, wire_length, weight;
    double initial_tension, arbor, defl_tol, fl_tol, limit, safe_high, safe_quarter, safe_long;
    double safe_check;
    double solid_height;
};

[[gnu::noinline]] Plain straight_line(double d, double od, double p1, double h1, double p2,
                                      double h2, double tol1, double g, double a, double b,
                                      double high, double longer) {
    Plain r{};
    r.mean = od - d;
    r.index = r.mean / d;
    const double c = r.index;
    r.wahl = (4 * c - 1) / (4 * c - 4) + 0.615 / c;
    r.initial_tension = 13194 * std::exp(-0.1 * c) * d * d * d / r.mean;
    r.rate_per_coil = g * std::pow(d, 4) / (8 * std::pow(r.mean, 3));
    r.rate = std::fabs(p2 - p1) / std::fabs(h1 - h2);
    r.coils = r.rate_per_coil / r.rate;
    r.solid_body = (r.coils + 2) * d;
    r.free_length = p1 / r.rate + h1;
    r.total = r.coils + 2;
    r.load_solid = (p1 / r.rate + h1 - r.solid_body) * r.rate;
    r.stress = r.wahl * p2 * r.mean / (0.393 * d * d * d);
    r.solid_stress = r.wahl * r.load_solid * r.mean / (0.393 * d * d * d);
    r.slenderness = r.free_length / r.mean;
    const double half = r.mean / 2;
    r.frequency = std::floor(3510 * d / (r.coils * half * half));
    r.wire_length = r.total * 3.141592654 * r.mean;
    r.weight = 225 * d * d * r.wire_length;
    r.arbor = (od - 2 * d) / (0.0186 * r.index + 1.08);
    r.defl_tol = tol1 / 1.3 / r.rate;
    r.fl_tol = (-0.00682565547516392 + 0.0124288028112664 * std::pow(c, 0.2635)) *
               (0.1234 + 0.84662 * std::pow(r.coils, 0.27532));
    const auto safe = [&](double allowance) {
        const double s = 1000 * (allowance + std::fabs(a) - b * std::log(d));
        return std::pair{s, d * d * d * s * 0.393 / r.mean / r.wahl};
    };
    const auto [limit, high_load] = safe(high);
    r.limit = limit;
    r.safe_high = high_load;
    r.safe_quarter = safe(high / 4).second;
    r.safe_long = safe(longer).second;
    r.safe_check = safe(high).second;
    r.solid_height = r.solid_body;
    return r;
}

void BM_StraightLineCompression(benchmark::State& state) {
    DefaultCompression c;
    const hx::core::Design& d = c.s.design;
    const hx::core::MaterialProperties& m = c.s.work.material;
    for (auto _ : state) {
        const Plain r = straight_line(d.wire_dia, d.outside_dia, d.load_1, d.height_1, d.load_2,
                                      d.height_2, d.load_1_tol, m.shear_modulus, m.curve_a,
                                      m.curve_b, m.life_allowance_high, m.life_allowance_long);
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_StraightLineCompression);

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
