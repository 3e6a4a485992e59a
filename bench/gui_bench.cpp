// "Calc Summary" clicked on the entry screen until both summary panes are
// drawn, offscreen.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPushButton>

#include "control/session.h"
#include "control/entryw.h"
#include "storage/part_file.h"
#include "ui/entry_screen.h"
#include "ui/report_painter.h"

namespace {

void BM_CalcSummaryClick(benchmark::State& state) {
    hx::model::QuietPlatform platform;
    hx::control::Session session(platform);
    hx::storage::set_default_part(session.design, session.settings);
    hx::control::choose_wire_type(session, hx::control::ActionCode::compression_screen, false);
    hx::ui::EntryScreen screen(session);
    screen.resize(1280, 800);
    screen.show();
    QCoreApplication::processEvents();
    auto* sum = screen.findChild<QPushButton*>(QStringLiteral("sum"));
    for (auto _ : state) {
        sum->click();
        screen.summary_pane()->repaint();
        screen.notes_pane()->repaint();
    }
}
BENCHMARK(BM_CalcSummaryClick)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
