#include "ui/report_output.h"

#include <QFileDialog>
#include <QLocale>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QStandardPaths>

#include "control/calc_report.h"
#include "export/report_pdf.h"
#include "ui/pdf_file.h"
#include "ui/report_painter.h"

namespace hx::ui {

namespace {

std::optional<report::CalcReport> report_or_message(control::Session& s, bool flat,
                                                    const model::TolerancesModel* lot) {
    control::CalcReportRun run = control::calc_report(s, flat, lot);
    if (!run.report && !run.message.empty()) s.platform.show_message(run.message);
    return std::move(run.report);
}

std::string title_of(const report::CalcReport& report) {
    return std::string(report::report_heading) + " " + report.title.part_no;
}

}  // namespace

report::Paper locale_paper() {
    return QLocale::system().measurementSystem() == QLocale::ImperialUSSystem
               ? report::Paper::letter
               : report::Paper::a4;
}

QString report_file_name(const report::CalcReport& report) {
    QString name = QString::fromStdString(report.title.part_no).trimmed();
    if (name.isEmpty()) name = QStringLiteral("report");
    for (QChar& ch : name)
        if (!ch.isLetterOrNumber() && ch != QLatin1Char('-') && ch != QLatin1Char('.'))
            ch = QLatin1Char('_');
    return name + QStringLiteral(".pdf");
}

bool save_report_to(control::Session& s, bool flat, const QString& file,
                    const model::TolerancesModel* lot) {
    const std::optional<report::CalcReport> report = report_or_message(s, flat, lot);
    if (!report) return false;
    const report::PagedReport pages = report::lay_out_report(*report, locale_paper());
    const storage::WriteResult written =
        pdf::write_report_pdf(file.toStdString(), pages, title_of(*report));
    if (!written.ok()) {
        s.platform.show_message(pdf_failure_message(file, written));
        return false;
    }
    return true;
}

bool save_report(QWidget* parent, control::Session& s, bool flat,
                 const model::TolerancesModel* lot) {
    // The report's name comes from the design, before the dialog opens.
    const std::optional<report::CalcReport> report = report_or_message(s, flat, lot);
    if (!report) return false;
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString file = QFileDialog::getSaveFileName(
        parent, QStringLiteral("Save Report"),
        folder + QLatin1Char('/') + report_file_name(*report), QStringLiteral("PDF files (*.pdf)"));
    if (file.isEmpty()) return false;
    return save_report_to(s, flat, file, lot);
}

bool paint_report_pages(QPrinter& printer, const report::PagedReport& pages) {
    const QPageSize size(QSizeF(pages.width, pages.height), QPageSize::Point);
    printer.setPageLayout(QPageLayout(size, QPageLayout::Portrait, QMarginsF()));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer)) return false;
    // Points to device pixels.
    const qreal scale = printer.resolution() / 72.0;
    for (std::size_t i = 0; i < pages.pages.size(); ++i) {
        if (i > 0 && !printer.newPage()) return false;
        const report::Page& page = pages.pages[i];
        for (const report::PageLine& l : page.lines) {
            painter.setPen(QPen(Qt::black, l.width * scale));
            painter.drawLine(QPointF(l.x1 * scale, l.y1 * scale),
                             QPointF(l.x2 * scale, l.y2 * scale));
        }
        for (const report::PageText& t : page.texts) {
            QFont font = report_font(t.size);
            font.setBold(t.bold);
            painter.setFont(font);
            painter.setPen(Qt::black);
            painter.save();
            painter.translate(t.x * scale, t.y * scale);
            if (t.upright) painter.rotate(-90);
            painter.drawText(QPointF(0, 0), QString::fromStdString(t.text));
            painter.restore();
        }
    }
    return painter.end();
}

void print_calc_report(QWidget* parent, control::Session& s, bool flat,
                       const model::TolerancesModel* lot) {
    const std::optional<report::CalcReport> report = report_or_message(s, flat, lot);
    if (!report) return;
    QPrinter printer(QPrinter::HighResolution);
    const report::Paper paper = locale_paper();
    printer.setPageSize(
        QPageSize(paper == report::Paper::letter ? QPageSize::Letter : QPageSize::A4));
    QPrintDialog dialog(&printer, parent);
    dialog.setWindowTitle(QStringLiteral("Print Report"));
    if (dialog.exec() != QDialog::Accepted) return;
    const report::PagedReport pages = report::lay_out_report(
        *report, printer.pageLayout().pageSize().id() == QPageSize::Letter ? report::Paper::letter
                                                                           : report::Paper::a4);
    const PdfPrint print =
        print_pdf_safely(printer, [&] { return paint_report_pages(printer, pages); });
    if (!print.painted) {
        s.platform.show_message("The report could not be printed: the printer did not start.");
    } else if (print.to_file && !print.written.ok()) {
        s.platform.show_message(pdf_failure_message(printer.outputFileName(), print.written));
    }
}

}  // namespace hx::ui
