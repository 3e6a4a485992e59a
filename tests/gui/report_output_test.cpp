// "Report" and "Print Report" of the wire entry screen through the real
// widgets (offscreen): Ctrl+R calculates first and asks for the file name;
// the saved PDF holds the summary while the user's screen keeps its own;
// the printer draws the same pages, numbered, read back with poppler-utils.

#include <QApplication>
#include <QFileDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "control/calc_report.h"
#include "control/entryw.h"
#include "control/session.h"
#include "report/yield_lines.h"
#include "storage/part_file.h"
#include "ui/entryw.h"
#include "ui/report_output.h"
#include "ui/tolerances_view.h"
#include "ui/window_size.h"

namespace {

QString run_tool(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class ReportOutputTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        session_ = std::make_unique<hx::control::Session>(fake_);
        hx::storage::set_default_part(session_->design, session_->settings);
        hx::control::choose_wire_type(*session_, hx::control::ActionCode::compression_screen,
                                      false);
        screen_ = std::make_unique<hx::ui::WireScreenView>(*session_);
        hx::ui::show_fitted(screen_.get(), true);
        QApplication::setActiveWindow(screen_.get());
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
    }
    void cleanup() {
        screen_.reset();
        session_.reset();
        fake_ = hx::test::FakePlatform{};
    }

    void ctrlRCalculatesFirstAndAsksForTheFile();
    void theSavedPdfHoldsTheSummaryAndLeavesTheScreen();
    void thePrinterDrawsTheSamePagesNumbered();
    void theButtonsAreInTheTabChain();
    void theReportHoldsTheYieldDrawnInTheTolerancesWindow();

  private:
    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::WireScreenView> screen_;
};

void ReportOutputTest::ctrlRCalculatesFirstAndAsksForTheFile() {
    QVERIFY(session_->entryw.P.doc.empty());
    bool asked = false;
    // The file dialog is modal: it is closed (cancelled) once it shows.
    QTimer::singleShot(200, [&asked] {
        QWidget* dialog = QApplication::activeModalWidget();
        asked = qobject_cast<QFileDialog*>(dialog) != nullptr;
        if (dialog) dialog->close();
    });
    QTest::keyClick(screen_.get(), Qt::Key_R, Qt::ControlModifier);
    QVERIFY(asked);
    QVERIFY(!session_->entryw.P.doc.empty());
    QVERIFY(fake_.messages.empty());
}

void ReportOutputTest::theSavedPdfHoldsTheSummaryAndLeavesTheScreen() {
    hx::control::calc_summary(*session_);
    const std::vector<std::string> pane = session_->entryw.P.doc.text_lines();
    const std::string d_before = session_->entryw.d_.text;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    QVERIFY(hx::ui::save_report_to(*session_, false, file));
    QCOMPARE(session_->entryw.P.doc.text_lines(), pane);
    QCOMPARE(session_->entryw.d_.text, d_before);
    QCOMPARE(session_->design.units, hx::core::units_english);

    const QString text = run_tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    QVERIFY(text.contains(QStringLiteral("Summary (English units)")));
    QVERIFY(text.contains(QStringLiteral("Summary (Metric units)")));
    QVERIFY(text.contains(QStringLiteral("Wire Diameter 0.072")));
    QVERIFY(text.contains(QStringLiteral("Drawing sheet")));
    // The tolerance table as the Tolerances window opens (grade 2), and the
    // pictures of the Checks window.
    QVERIFY(text.contains(QStringLiteral("Manufacturing tolerances, grade 2")));
    QVERIFY(text.contains(QStringLiteral("Force - deflection")));

    // A file that cannot be written is said once, and nothing is claimed.
    QVERIFY(!hx::ui::save_report_to(*session_, false, dir.filePath(QStringLiteral("no/x.pdf"))));
    QCOMPARE(fake_.messages.size(), std::size_t{1});
    QVERIFY(QString::fromStdString(fake_.messages[0]).contains(QStringLiteral("x.pdf")));
}

void ReportOutputTest::thePrinterDrawsTheSamePagesNumbered() {
    const hx::control::CalcReportRun run = hx::control::calc_report(*session_, false);
    QVERIFY(run.report.has_value());
    const hx::report::PagedReport pages =
        hx::report::lay_out_report(*run.report, hx::report::Paper::letter);
    QTemporaryDir dir;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(dir.filePath(QStringLiteral("printed.pdf")));
    QVERIFY(hx::ui::paint_report_pages(printer, pages));

    const QString info =
        run_tool(QStringLiteral("pdfinfo"), {dir.filePath(QStringLiteral("printed.pdf"))});
    QVERIFY2(info.contains(QStringLiteral("Pages:           %1").arg(pages.pages.size())),
             qPrintable(info));
    QVERIFY2(info.contains(QStringLiteral("612 x 792 pts")), qPrintable(info));
    const QString text =
        run_tool(QStringLiteral("pdftotext"),
                 {dir.filePath(QStringLiteral("printed.pdf")), QStringLiteral("-")});
    const QString last = QStringLiteral("Page %1 of %1").arg(pages.pages.size());
    QVERIFY2(text.contains(last), qPrintable(text.right(400)));
    QVERIFY(text.contains(QStringLiteral("Engineering checks")));
}

void ReportOutputTest::theButtonsAreInTheTabChain() {
    for (const char* name : {"report", "print_report"}) {
        auto* button = screen_->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QVERIFY(button->focusPolicy() & Qt::TabFocus);
    }
    QVERIFY(screen_->findChild<QPushButton*>(QStringLiteral("report"))
                ->toolTip()
                .contains(QStringLiteral("Ctrl+R")));
}

void ReportOutputTest::theReportHoldsTheYieldDrawnInTheTolerancesWindow() {
    hx::control::calc_summary(*session_);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("report.pdf"));
    // "Report" (Ctrl+R), the file dialog answered with `file`.
    const auto report_text = [&] {
        QFile::remove(file);
        QTimer::singleShot(200, [&file] {
            if (auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
                dialog->selectFile(file);
                QMetaObject::invokeMethod(dialog, "accept");
            }
        });
        QApplication::setActiveWindow(screen_.get());
        // From the entry view, where the summary's own buttons are not.
        auto* back = screen_->findChild<QPushButton*>(QStringLiteral("exitsun"));
        if (back != nullptr && back->isVisible()) QTest::mouseClick(back, Qt::LeftButton);
        QTest::keyClick(screen_.get(), Qt::Key_R, Qt::ControlModifier);
        const QString text = run_tool(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
        if (back != nullptr && back->isVisible()) QTest::mouseClick(back, Qt::LeftButton);
        return text;
    };
    QString text = report_text();
    QVERIFY(text.contains(QStringLiteral("Summary (English units)")));
    QVERIFY(!text.contains(QStringLiteral("samples ")));

    // A lot drawn in the Tolerances window, from the entry view.
    auto* tolerances = screen_->findChild<QPushButton*>(QStringLiteral("tolerances"));
    QVERIFY(tolerances != nullptr && tolerances->isVisible());
    QTest::mouseClick(tolerances, Qt::LeftButton);
    hx::ui::TolerancesView* view = screen_->tolerances();
    QVERIFY(view != nullptr);
    QVERIFY(QTest::qWaitForWindowExposed(view));
    QApplication::setActiveWindow(screen_.get());
    view->findChild<QSpinBox*>(QStringLiteral("samples"))->setValue(2000);
    view->run();
    QVERIFY(view->result().has_value());
    const std::vector<std::string> lines =
        hx::report::yield_lines(*view->result(), session_->units);
    QVERIFY(lines.size() >= 2);
    text = report_text();
    QVERIFY(text.contains(QStringLiteral("Yield")));
    // A line wider than the page goes on over the next.
    for (const std::string& line : lines)
        QVERIFY2(text.simplified().contains(QString::fromStdString(line).simplified()),
                 line.c_str());

    // Another design on the screen: the lot is not its, and is left out.
    session_->entryw.d_.text = " .08";
    screen_->refresh();
    text = report_text();
    QVERIFY(text.contains(QStringLiteral("Summary (English units)")));
    QVERIFY(!text.contains(QString::fromStdString(lines[0])));
    QVERIFY(!text.contains(QStringLiteral("samples ")));
    QCOMPARE(QString::fromStdString(session_->entryw.d_.text).trimmed(), QStringLiteral(".08"));
}

QTEST_MAIN(ReportOutputTest)
#include "report_output_test.moc"
