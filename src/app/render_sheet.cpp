#include "app/render_sheet.h"

#include <QBuffer>
#include <QByteArray>
#include <QClipboard>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>
#include <span>
#include <string>

#include "cli/json_file.h"
#include "cli/sheet_case.h"
#include "cli/summary_case.h"
#include "control/sheets.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"
#include "ui/sheet_view.h"

namespace hx::app {

namespace {

// The sheet's Copy image as PNG bytes; empty when there is none.
QByteArray copied_png(control::Session& s) {
    QGuiApplication::clipboard()->clear();
    control::copy_sheet(s.sheet, s.sheet_output, s.platform);
    const QImage image = QGuiApplication::clipboard()->image();
    QByteArray png;
    QBuffer buffer(&png);
    if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
        return {};
    return png;
}

}  // namespace

int render_sheet(const QString& case_file, const QString& output) {
    std::string error;
    const std::optional<nlohmann::json> case_json =
        cli::read_json_file(case_file.toStdString(), error);
    if (!case_json) {
        std::fprintf(stderr, "helivex: %s: %s\n", qPrintable(case_file), error.c_str());
        return 2;
    }
    std::unique_ptr<cli::SheetRun> run;
    try {
        core::Design design;
        storage::Settings settings;
        storage::set_default_part(design, settings);
        run = cli::run_sheet_case(*case_json, design, settings);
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
    const bool pdf = output.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive);
    const QFileInfo target(output);
    QByteArray png;
    if (pdf) {
        // The sheet's own Print, which writes a PDF file whole or not at all.
        printer.print_to_pdf(output);
        control::print_sheet(s.sheet, s.sheet_output, s.platform);
    } else {
        png = copied_png(s);
    }
    s.sheet_output = nullptr;
    for (const std::string& message : run->platform->messages)
        std::fprintf(stderr, "%s\n", message.c_str());
    if (pdf) {
        const ui::PdfPrint& print = printer.last_print();
        if (print.ok()) return 0;
        if (print.painted) {
            std::fprintf(stderr, "helivex: %s\n",
                         ui::pdf_failure_message(output, print.written).c_str());
        } else {
            std::fprintf(stderr,
                         "helivex: the sheet could not be printed, so %s was not written in %s. "
                         "The previous file, if any, is unchanged.\n",
                         qPrintable(target.fileName()),
                         qPrintable(QDir::cleanPath(target.absolutePath())));
        }
        return 1;
    }
    if (png.isEmpty()) {
        std::fprintf(stderr,
                     "helivex: the sheet could not be copied, so %s was not written in %s. The "
                     "previous file, if any, is unchanged.\n",
                     qPrintable(target.fileName()),
                     qPrintable(QDir::cleanPath(target.absolutePath())));
        return 1;
    }
    // The file appears whole or not at all: a full disk or a folder that
    // cannot be written leaves any previous file as it was.
    const storage::WriteResult written = storage::write_file_atomically(
        output.toStdString(), std::span(reinterpret_cast<const uint8_t*>(png.constData()),
                                        static_cast<std::size_t>(png.size())));
    if (!written.ok()) {
        std::fprintf(stderr,
                     "helivex: %s could not be written in %s (%s). The previous file, if any, "
                     "is unchanged.\n",
                     qPrintable(target.fileName()), written.folder.string().c_str(),
                     written.error.message().c_str());
        return 1;
    }
    return 0;
}

}  // namespace hx::app
