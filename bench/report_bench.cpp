// The calculation report of the default compression part, from the screen
// as typed to the bytes of its PDF file: the two scratch summaries, the
// drawing sheet, the page layout and the PDF writer. The report of the
// default design is asked to take under 300 ms; it takes a small part of
// that.

#include <benchmark/benchmark.h>

#include "control/calc_report.h"
#include "control/entryw.h"
#include "control/session.h"
#include "export/report_pdf.h"
#include "storage/part_file.h"

namespace {

void BM_CalcReportPdf(benchmark::State& state) {
    hx::model::QuietPlatform platform;
    hx::control::Session s{platform};
    hx::storage::set_default_part(s.design, s.settings);
    hx::control::choose_wire_type(s, hx::control::ActionCode::compression_screen, false);
    for (auto _ : state) {
        const hx::control::CalcReportRun run = hx::control::calc_report(s, false);
        if (!run.report) {
            state.SkipWithError("the default part's report was refused");
            break;
        }
        const hx::report::PagedReport pages =
            hx::report::lay_out_report(*run.report, hx::report::Paper::a4);
        benchmark::DoNotOptimize(hx::pdf::report_pdf(pages, "report").size());
    }
}
BENCHMARK(BM_CalcReportPdf)->Unit(benchmark::kMillisecond);

}  // namespace
