#include "app/render_sheet.h"

#include <QClipboard>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

#include "cli/sheet_case.h"
#include "cli/summary_case.h"
#include "control/sheets.h"
#include "storage/part_file.h"
#include "ui/sheet_view.h"

namespace hx::app {

int render_sheet(const QString& case_file, const QString& output) {
    QFile file(case_file);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "helivex: %s cannot be read\n", qPrintable(case_file));
        return 2;
    }
    std::unique_ptr<cli::SheetRun> run;
    try {
        core::Design design;
        storage::Settings settings;
        storage::set_default_part(design, settings);
        run = cli::run_sheet_case(nlohmann::json::parse(file.readAll().toStdString()), design,
                                  settings);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "helivex: %s: %s\n", qPrintable(case_file), e.what());
        return 2;
    }
    control::Session& s = *run->session;
    ui::SheetPrinter printer;
    s.sheet_output = &printer;
    ui::SheetView view(s);
    view.resize(1187, 857);
    printer.set_window(&view);
    view.show();
    if (output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) {
        printer.print_to_pdf(output);
        control::print_sheet(s);
    } else {
        QGuiApplication::clipboard()->clear();
        control::copy_sheet(s);
        const QImage image = QGuiApplication::clipboard()->image();
        if (image.isNull() || !image.save(output, "PNG")) {
            std::fprintf(stderr, "helivex: the sheet image could not be written to %s\n",
                         qPrintable(output));
            return 1;
        }
    }
    for (const std::string& message : run->platform->messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    s.sheet_output = nullptr;
    return QFile::exists(output) ? 0 : 1;
}

}  // namespace hx::app
