#include "ui/pdf_file.h"

#include <QByteArray>
#include <QFileInfo>
#include <QTemporaryDir>
#include <span>

namespace hx::ui {

PdfPrint print_pdf_safely(QPrinter& printer, const std::function<bool()>& paint) {
    PdfPrint print;
    const QString target = printer.outputFileName();
    print.to_file = printer.outputFormat() == QPrinter::PdfFormat && !target.isEmpty();
    if (!print.to_file) {
        print.painted = paint();
        return print;
    }
    print.written.folder = QFileInfo(target).absolutePath().toStdString();
    const QTemporaryDir scratch;
    if (!scratch.isValid()) {
        print.written.error = std::make_error_code(std::errc::io_error);
        return print;
    }
    printer.setOutputFileName(scratch.filePath(QStringLiteral("print.pdf")));
    print.painted = paint();
    printer.setOutputFileName(target);
    if (!print.painted) return print;
    const storage::FileRead read =
        storage::read_whole_file(scratch.filePath(QStringLiteral("print.pdf")).toStdString());
    const QByteArray pdf = read.ok() ? QByteArray(reinterpret_cast<const char*>(read.bytes.data()),
                                                  static_cast<qsizetype>(read.bytes.size()))
                                     : QByteArray();
    // A printer that met a full disk leaves a file without its end.
    if (!pdf.startsWith("%PDF-") || !pdf.trimmed().endsWith("%%EOF")) {
        print.written.error = std::make_error_code(std::errc::io_error);
        return print;
    }
    print.written = storage::write_file_atomically(
        target.toStdString(), std::span(reinterpret_cast<const uint8_t*>(pdf.constData()),
                                        static_cast<std::size_t>(pdf.size())));
    return print;
}

std::string pdf_failure_message(const QString& file, const storage::WriteResult& failed) {
    return "The PDF file " + QFileInfo(file).fileName().toStdString() +
           " could not be written in " + failed.folder.string() + " (" + failed.error.message() +
           "). The previous file, if any, is unchanged.";
}

}  // namespace hx::ui
