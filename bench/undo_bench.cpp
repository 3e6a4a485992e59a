// What the undo history costs a Calc Summary: every Calc Summary is a step
// that copies the whole design state (the record, the settings, the working
// values and both entry screens with their panes) before and after, compares
// the two through the part record's bytes and the screens' texts, and pushes
// the earlier one onto a history of up to 50 states.
//
// BM_CalcSummaryNewDesign is the whole request as the "Calc Summary" button
// runs it, step included, on a design that changes every time (so every step
// is kept); BM_UndoStepOfCalcSummary is the step alone around such a change.
// The share of the snapshots in a summary is the second over the first.
// (BM_CalcSummary repeats one design, whose step keeps nothing.) Measured
// with CPU time on a shared machine: about 8 us of the step in 14 us of a
// summary.

#include <benchmark/benchmark.h>

#include "control/entryw.h"
#include "control/session.h"
#include "control/undo.h"
#include "storage/part_file.h"

namespace {

// The default compression part on its screen with its summary shown.
struct Shown {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    Shown() {
        hx::storage::set_default_part(s.design, s.settings);
        hx::control::choose_wire_type(s, hx::control::ActionCode::compression_screen, false);
        hx::control::calc_summary(s);
    }
};

// Two wires in turn, so that every summary is a new design and a step kept.
constexpr const char* wires[] = {" .072", " .075"};

void BM_CalcSummaryNewDesign(benchmark::State& state) {
    Shown shown;
    std::size_t i = 0;
    for (auto _ : state) {
        shown.s.entryw.d_.text = wires[i++ % 2];
        hx::control::calc_summary(shown.s);
    }
    state.counters["undo_steps"] = static_cast<double>(shown.s.history.undo_steps());
}
BENCHMARK(BM_CalcSummaryNewDesign)->Unit(benchmark::kMicrosecond);

void BM_UndoStepOfCalcSummary(benchmark::State& state) {
    Shown shown;
    std::size_t i = 0;
    for (auto _ : state) {
        const hx::control::DesignStep step(shown.s, hx::control::StepKind::reads_fields);
        shown.s.entryw.d_.text = wires[i++ % 2];
    }
    state.counters["undo_steps"] = static_cast<double>(shown.s.history.undo_steps());
}
BENCHMARK(BM_UndoStepOfCalcSummary)->Unit(benchmark::kMicrosecond);

}  // namespace
