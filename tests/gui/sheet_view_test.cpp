// The drawing sheet's window driven through its real widgets, offscreen:
// View Drawing from the entry screen, editing and Exit, the scaled page,
// Print to a PDF whose text a PDF reader finds, and Copy.

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "control/entryw.h"
#include "control/session.h"
#include "control/sheets.h"
#include "storage/part_file.h"
#include "ui/entry_screen.h"
#include "ui/sheet_view.h"

namespace {

using hx::control::ActionCode;

// Text without any white space, so that a PDF reader's layout does not count.
QString squeezed(QString text) {
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

QString pdf_text(const QString& pdf) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!pdftotext.waitForFinished(30000)) return {};
    return QString::fromUtf8(pdftotext.readAllStandardOutput());
}

}  // namespace

class SheetViewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        session_ = std::make_unique<hx::control::Session>(fake_);
        hx::storage::set_default_part(session_->design, session_->settings);
    }
    void cleanup() {
        screen_.reset();
        session_.reset();
        fake_ = hx::test::FakePlatform{};
    }

    void viewDrawingEditAndExit_data();
    void viewDrawingEditAndExit();
    void pageScalesUniformly();
    void printedPdfHoldsEveryBoxAndTheMarker();
    void copyPutsTheSheetImageOnTheClipboard();
    void renderSheetCommand();
    void flatSheetsDrawAndExit();

  private:
    void open_sheet(ActionCode type, bool conical = false) {
        hx::control::choose_wire_type(*session_, type, conical);
        // The default part's loads at lengths and angles of this type: the
        // larger load where the spring is deflected further.
        hx::model::WireScreen& e = session_->entryw;
        if (type == ActionCode::extension_screen) {
            e.fl_.text = "2";
            e.lh1_.text = "3";
            e.lh2_.text = "3.5";
        } else if (type == ActionCode::torsion_screen) {
            e.lh1_.text = "90";
            e.lh2_.text = "180";
        }
        screen_ = std::make_unique<hx::ui::EntryScreen>(*session_);
        screen_->show();
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        click(screen_.get(), "sum");
        QCOMPARE(fake_.messages, std::vector<std::string>{});
        click(screen_.get(), "dwg");
        QVERIFY(screen_->sheet_view() != nullptr);
        QVERIFY(QTest::qWaitForWindowExposed(screen_->sheet_view()));
    }
    static void click(QWidget* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QLineEdit* box(const char* name) {
        auto* edit = screen_->sheet_view()->findChild<QLineEdit*>(QString::fromLatin1(name));
        if (!edit) qFatal("no box %s", name);
        return edit;
    }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::EntryScreen> screen_;
};

void SheetViewTest::viewDrawingEditAndExit_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("conical");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QStringList>("buttons");
    QTest::newRow("compression") << int(ActionCode::compression_screen) << false << "dwg"
                                 << QStringList{"dxf", "prt", "clip_c", "ex"};
    QTest::newRow("conical") << int(ActionCode::compression_screen) << true << "dwgc"
                             << QStringList{"dxf", "prt", "clip_c", "ex"};
    QTest::newRow("extension") << int(ActionCode::extension_screen) << false << "dwg2"
                               << QStringList{"dxf", "prt", "clip_c", "ex", "setgaps"};
    QTest::newRow("torsion") << int(ActionCode::torsion_screen) << false << "dwg3"
                             << QStringList{"dxf", "Command1", "prt", "clip_c", "ex", "setlegs"};
}

void SheetViewTest::viewDrawingEditAndExit() {
    QFETCH(int, type);
    QFETCH(bool, conical);
    QFETCH(QString, sheet);
    QFETCH(QStringList, buttons);
    open_sheet(static_cast<ActionCode>(type), conical);
    hx::ui::SheetView* view = screen_->sheet_view();
    QCOMPARE(view->objectName(), sheet);
    QCOMPARE(view->windowTitle(), QStringLiteral("Helivex 5.0"));
    for (const QString& name : buttons)
        QVERIFY2(view->findChild<QPushButton*>(name), qPrintable(name));
    QCOMPARE(box("d_")->text().toStdString(), session_->sheet->text("d_"));

    QLineEdit* company = box("co_name");
    company->setFocus();
    QTest::keyClicks(company, QStringLiteral("Acme Springs"));
    auto* notes = view->findChild<QPlainTextEdit*>(QStringLiteral("notes"));
    QVERIFY(notes);
    notes->setPlainText(QStringLiteral("Shot peen"));
    click(view, "ex");
    QVERIFY(screen_->sheet_view() == nullptr);
    QVERIFY(!session_->sheet.has_value());
    QCOMPARE(session_->entryw.dwg_name.text, std::string("Acme Springs"));
    QCOMPARE(session_->design.dwg_notes, std::string("Shot peen"));
}

void SheetViewTest::pageScalesUniformly() {
    open_sheet(ActionCode::compression_screen);
    hx::ui::SheetView* view = screen_->sheet_view();
    // The title block's company box is 3975 x 330 twips; its width to height
    // stays so however the window is shaped, and the page stays inside it.
    for (const QSize size : {QSize(1600, 500), QSize(700, 900), QSize(1187, 857)}) {
        view->showNormal();
        view->resize(size);
        QCoreApplication::processEvents();
        const QRect company = box("co_name")->geometry();
        const double ratio = double(company.width()) / company.height();
        QVERIFY2(std::abs(ratio - 3975.0 / 330) < 1.0, qPrintable(QString::number(ratio)));
        QVERIFY(view->rect().contains(company));
        QVERIFY(view->rect().contains(box("d_")->geometry()));
    }
}

void SheetViewTest::printedPdfHoldsEveryBoxAndTheMarker() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    open_sheet(ActionCode::torsion_screen);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    screen_->sheet_printer().print_to_pdf(pdf);
    box("pt_name")->setFocus();
    QTest::keyClicks(box("pt_name"), QStringLiteral("Torsion arm"));
    QGuiApplication::clipboard()->setText(QStringLiteral("summary text"));
    click(screen_->sheet_view(), "Command1");
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("summary text"));
    const QString printed = squeezed(pdf_text(pdf));
    QVERIFY(!printed.isEmpty());
    for (const hx::model::SheetBox& b : session_->sheet->boxes) {
        const QString text = squeezed(QString::fromStdString(b.text));
        QVERIFY2(printed.contains(text), qPrintable(QString::fromStdString(b.name) + ": " + text));
    }
    QVERIFY(printed.contains(QStringLiteral("TorsionArm"), Qt::CaseInsensitive));
    QVERIFY(printed.contains(QStringLiteral("DrawingsareReferenceonly")));
    // No button reaches the paper, and the buttons are back afterwards.
    QVERIFY(!printed.contains(QStringLiteral("ExporttoDXFfile")));
    QVERIFY(!printed.contains(QStringLiteral("AddLegDims")));
    QVERIFY(screen_->sheet_view()->findChild<QPushButton*>(QStringLiteral("prt"))->isVisible());
    QVERIFY(fake_.messages.empty());
}

void SheetViewTest::copyPutsTheSheetImageOnTheClipboard() {
    open_sheet(ActionCode::compression_screen);
    hx::ui::SheetView* view = screen_->sheet_view();
    view->showNormal();
    view->resize(900, 650);
    QCoreApplication::processEvents();
    QGuiApplication::clipboard()->clear();
    click(view, "clip_c");
    const QImage image = QGuiApplication::clipboard()->image();
    QCOMPARE(image.size(), view->size());
    // The page is white where nothing is drawn, and ink is on it.
    int dark = 0;
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) dark += qGray(image.pixel(x, y)) < 100 ? 1 : 0;
    }
    QVERIFY(dark > 100);
    QVERIFY(view->findChild<QPushButton*>(QStringLiteral("clip_c"))->isVisible());
}

void SheetViewTest::renderSheetCommand() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString case_file = dir.filePath(QStringLiteral("case.json"));
    QFile json(case_file);
    QVERIFY(json.open(QIODevice::WriteOnly));
    json.write(R"({"type": "extension", "units": "metric", "info": {"dwg_name": "Acme"},
                   "sheet": {"gaps": ["6.5", "7.0"], "boxes": {"pt_name": "Hook spring"}}})");
    json.close();
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString png = dir.filePath(QStringLiteral("sheet.png"));
    for (const QString& out : {pdf, png}) {
        QProcess helivex;
        helivex.start(QStringLiteral(HELIVEX_PROGRAM),
                      {QStringLiteral("--render-sheet"), case_file, out});
        QVERIFY(helivex.waitForFinished(60000));
        QCOMPARE(helivex.exitCode(), 0);
    }
    const QString printed = squeezed(pdf_text(pdf));
    for (const char* text : {"HookSpring", "Acme", "6.5", "7.0", "Height(mm)",
                             "DrawingsareReferenceonly", "SpringRate(N/mm)"})
        QVERIFY2(printed.contains(QLatin1String(text), Qt::CaseInsensitive), text);
    QVERIFY(!QImage(png).isNull());
}

void SheetViewTest::flatSheetsDrawAndExit() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    for (const hx::model::SheetKind kind :
         {hx::model::SheetKind::cant, hx::model::SheetKind::beam}) {
        QTemporaryDir dir;
        session_->design.flat_units = hx::core::units_metric;
        session_->design.flat_width_text = " 12.7";
        hx::control::open_flat_sheet(*session_, kind, {0.02, 0.1, 5, 2}, "Flat Co", "F-7", "C");
        hx::ui::SheetPrinter printer;
        session_->sheet_output = &printer;
        hx::ui::SheetView view(*session_);
        view.resize(1000, 720);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QVERIFY(view.findChild<QPushButton*>(QStringLiteral("dxf")) == nullptr);
        const QString pdf = dir.filePath(QStringLiteral("flat.pdf"));
        printer.print_to_pdf(pdf);
        click(&view, kind == hx::model::SheetKind::beam ? "prtt" : "prt");
        const QString printed = squeezed(pdf_text(pdf));
        for (const char* text :
             {"12.700", "MillimetersDeflection", "SpringRate(N-mm)", "FlatCo", "F-7"})
            QVERIFY2(printed.contains(QLatin1String(text)), text);
        QSignalSpy closed(&view, &hx::ui::SheetView::closed);
        click(&view, "ex");
        QCOMPARE(closed.count(), 1);
        QCOMPARE(session_->design.company_f, std::string("Flat Co"));
        session_->sheet_output = nullptr;
    }
}

QTEST_MAIN(SheetViewTest)
#include "sheet_view_test.moc"
