#include "ui/qt_platform.h"

#include <QApplication>
#include <QClipboard>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QInputDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QMimeDatabase>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStatusBar>
#include <QUrl>
#include <array>
#include <cstdio>

#include "storage/printer_choice.h"
#include "ui/message_box.h"
#include "ui/pdf_file.h"
#include "ui/report_painter.h"

namespace hx::ui {

namespace {

QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Message texts break lines with carriage returns.
QString message_text(std::string_view text) {
    QString out = qt_text(text);
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

}  // namespace

ProgramPrinter::ProgramPrinter() = default;
ProgramPrinter::~ProgramPrinter() = default;

QPrinter& ProgramPrinter::printer() {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer_;
}

void ProgramPrinter::choose_pdf(const QString& file) {
    printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(file);
    chosen_ = true;
}

void ProgramPrinter::setup(QWidget* parent) {
    (void)ask(parent);
}

bool ProgramPrinter::ask(QWidget* parent) {
    QPrintDialog dialog(&printer(), parent);
    dialog.setWindowTitle(window_title());
    if (dialog.exec() != QDialog::Accepted) return false;
    chosen_ = true;
    keep_choice();
    return true;
}

void ProgramPrinter::keep_in(const std::filesystem::path& workdir) {
    kept_in_ = workdir;
    const std::optional<std::string> name = storage::read_printer_choice(workdir);
    if (!name) return;
    const QPrinterInfo kept = QPrinterInfo::printerInfo(QString::fromStdString(*name));
    if (kept.isNull()) return;
    printer().setOutputFormat(QPrinter::NativeFormat);
    printer().setPrinterName(kept.printerName());
    chosen_ = true;
}

void ProgramPrinter::keep_choice() {
    if (kept_in_.empty() || printer().outputFormat() != QPrinter::NativeFormat) return;
    const std::string name = printer().printerName().toStdString();
    if (name.empty()) return;
    // Not worth a message box: the choice holds for this run all the same.
    if (const storage::WriteResult kept = storage::write_printer_choice(kept_in_, name); !kept.ok())
        qWarning("helivex: the chosen printer could not be kept in %s: %s", kept_in_.c_str(),
                 kept.error.message().c_str());
}

bool ProgramPrinter::any_installed() {
    return !QPrinterInfo::availablePrinters().isEmpty();
}

ProgramPrinter* program_printer_of(model::Platform& platform) {
    auto* qt = dynamic_cast<QtPlatform*>(&platform);
    return qt ? &qt->program_printer() : nullptr;
}

QtPlatform::QtPlatform() = default;
QtPlatform::~QtPlatform() = default;

void QtPlatform::show_message(std::string_view text) {
    if (messages_to_stderr_) {
        std::fprintf(stderr, "helivex: %.*s\n", static_cast<int>(text.size()), text.data());
        return;
    }
    QMessageBox box(message_icon(text), window_title(), message_text(text), QMessageBox::Ok,
                    parent_);
    box.exec();
}

std::string QtPlatform::input_box(std::string_view prompt, std::string_view default_answer) {
    bool accepted = false;
    const QString answer =
        QInputDialog::getText(parent_, window_title(), qt_text(prompt), QLineEdit::Normal,
                              qt_text(default_answer), &accepted);
    return accepted ? answer.toStdString() : std::string();
}

void QtPlatform::set_busy(bool busy) {
    if (busy) {
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    } else {
        QGuiApplication::restoreOverrideCursor();
    }
}

void QtPlatform::clear_clipboard() {
    QGuiApplication::clipboard()->clear();
}

// The summary's lines end with a carriage return; the clipboard gets the
// desktop's own line ends, so a pasted summary keeps its lines everywhere.
QString clipboard_text(std::string_view text) {
    QString out = qt_text(text);
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
#if defined(Q_OS_WIN)
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
#endif
    return out;
}

void QtPlatform::set_clipboard_text(std::string_view text) {
    QGuiApplication::clipboard()->setText(clipboard_text(text));
}

void QtPlatform::print_document(const report::ReportDoc& document, float font_size) {
    if (!printer_.chosen() && !ProgramPrinter::any_installed()) {
        show_message("No printer is available. Choose a printer, or a PDF file, in Printer Setup.");
        return;
    }
    QPrinter& printer = printer_.printer();
    int pages = 0;
    const PdfPrint print = print_pdf_safely(printer, [&] {
        pages = print_report(printer, document, static_cast<qreal>(font_size));
        return pages > 0;
    });
    if (print.painted && !print.written.ok()) {
        show_message(pdf_failure_message(printer.outputFileName(), print.written));
        return;
    }
    if (pages == 0) return;
    // The screen says where the pages went, in its status line.
    const QString where = printer.outputFormat() == QPrinter::PdfFormat ? printer.outputFileName()
                                                                        : printer.printerName();
    const QString said =
        QStringLiteral("Printed %1 %2 to %3")
            .arg(pages)
            .arg(pages == 1 ? QStringLiteral("page") : QStringLiteral("pages"), where);
    if (auto* window = qobject_cast<QMainWindow*>(QApplication::activeWindow()))
        window->statusBar()->showMessage(said);
}

void QtPlatform::printer_setup() {
    printer_.setup(parent_);
}

model::ProgramStart QtPlatform::start_calculator() {
    constexpr std::array calculators = {"gnome-calculator", "kcalc", "galculator", "qalculate-gtk",
                                        "xcalc"};
    for (const char* program : calculators) {
        const QString path = QStandardPaths::findExecutable(QString::fromLatin1(program));
        if (!path.isEmpty()) return {true, QProcess::startDetached(path, {}), path.toStdString()};
    }
    std::string looked_for;
    for (const char* program : calculators) {
        if (!looked_for.empty()) looked_for += ", ";
        looked_for += program;
    }
    return {false, false, looked_for};
}

QString viewable_copy(const QString& path) {
    const QMimeDatabase types;
    const QMimeType by_content = types.mimeTypeForFile(path, QMimeDatabase::MatchContent);
    const QMimeType by_name = types.mimeTypeForFile(path, QMimeDatabase::MatchExtension);
    const QString suffix = by_content.preferredSuffix();
    if (by_content.isDefault() || suffix.isEmpty() || by_content == by_name ||
        by_name.inherits(by_content.name()))
        return path;
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (cache.isEmpty() || !QDir().mkpath(cache)) return path;
    const QString copy =
        QStringLiteral("%1/%2.%3").arg(cache, QFileInfo(path).completeBaseName(), suffix);
    QFile::remove(copy);
    return QFile::copy(path, copy) ? copy : path;
}

bool QtPlatform::open_document(const std::string& path) {
    return QDesktopServices::openUrl(
        QUrl::fromLocalFile(viewable_copy(QString::fromStdString(path))));
}

std::string QtPlatform::today() {
    return QDate::currentDate().toString(QStringLiteral("MM-dd-yyyy")).toStdString();
}

}  // namespace hx::ui
