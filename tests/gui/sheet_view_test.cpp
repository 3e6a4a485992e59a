// The drawing sheet's window driven through its real widgets, offscreen:
// View Drawing from the entry screen, editing and Exit, the scaled page,
// Print to a PDF whose text a PDF reader finds, on the printer chosen in
// Printer Setup or in the print dialog, and Copy.

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "../unit/loads_of_the_type.h"
#include "control/entryw.h"
#include "control/menu.h"
#include "control/session.h"
#include "control/sheets.h"
#include "storage/part_file.h"
#include "ui/entryw.h"
#include "ui/entryf.h"
#include "ui/qt_platform.h"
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

// The Qt desktop with its printer, whose messages are kept rather than shown.
class RecordingQtPlatform : public hx::ui::QtPlatform {
  public:
    std::vector<std::string> messages;
    std::vector<std::string> answers;  // to the input boxes, in order
    std::string said() const {
        std::string all;
        for (const std::string& m : messages) all += m + "\n";
        return all;
    }
    void show_message(std::string_view text) override { messages.emplace_back(text); }
    std::string input_box(std::string_view, std::string_view) override {
        if (answers.empty()) return {};
        std::string answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    std::string today() override { return "12-16-2026"; }
};

// Answers the next print dialog while it lives: `answer` gets the dialog
// once it shows.
std::unique_ptr<QTimer> when_print_dialog(std::function<void(QPrintDialog*)> answer) {
    auto poll = std::make_unique<QTimer>();
    poll->setInterval(20);
    QTimer* timer = poll.get();
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr || !dialog->isVisible()) return;
        timer->stop();
        answer(dialog);
    });
    timer->start();
    return poll;
}

// What the picture writes before a dimension's value; the lengths and the
// free angle carry the value alone.
QString dimension_caption(hx::model::Dimension what) {
    using hx::model::Dimension;
    switch (what) {
        case Dimension::wire_dia:
            return QStringLiteral("Wire");
        case Dimension::outside_dia:
        case Dimension::small_dia:
            return QStringLiteral("OD");
        case Dimension::leg1:
            return QStringLiteral("Leg1");
        case Dimension::leg2:
            return QStringLiteral("Leg2");
        case Dimension::thickness:
            return QStringLiteral("Thk");
        default:
            return {};
    }
}

// The printed sheet holds every box, the values of the picture's dimensions
// and the title block's names of its boxes.
void check_printed_sheet(const QString& printed, const hx::model::DrawingSheet& sheet) {
    QVERIFY(!printed.isEmpty());
    for (const hx::model::SheetBox& b : sheet.boxes) {
        const QString text = squeezed(QString::fromStdString(b.text));
        QVERIFY2(printed.contains(text), qPrintable(QString::fromStdString(b.name) + ": " + text));
    }
    QVERIFY(!sheet.dimensions.empty());
    for (const hx::model::PictureDimension& d : sheet.dimensions) {
        const QString value = squeezed(QString::fromStdString(sheet.dimension_text(d.what)));
        QVERIFY2(!value.isEmpty(), d.box.c_str());
        const QString caption = dimension_caption(d.what);
        if (caption.isEmpty()) {
            // Once in its box, once on the picture.
            QVERIFY2(printed.count(value) >= 2, qPrintable(value));
        } else {
            QVERIFY2(printed.contains(caption + value), qPrintable(caption + value));
        }
    }
    for (const char* label : {"Company", "Partname", "PartNo.", "Rev"})
        QVERIFY2(printed.contains(QLatin1String(label)), label);
    QVERIFY(printed.contains(QStringLiteral("DrawingsareReferenceonly")));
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
    void everySheetPrintsOnThePrinterChosenInPrinterSetup();
    void printWithoutAChosenPrinterAsksAndKeepsTheAnswer();
    void printDialogCancelled();
    void printerSetupOfTheFlatScreenServesTheWireSheets();

  private:
    void open_sheet(ActionCode type, bool conical = false) {
        hx::control::choose_wire_type(*session_, type, conical);
        hx::test::type_loads_of_the_type(session_->entryw, type);
        screen_ = std::make_unique<hx::ui::WireScreenView>(*session_);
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
    std::unique_ptr<hx::ui::WireScreenView> screen_;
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
        hx::control::open_flat_sheet(*session_, *session_, session_->platform, kind,
                                     {0.02, 0.1, 5, 2}, "Flat Co", "F-7", "C");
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

// One printer for the program: Print to File (PDF) chosen once, as Printer
// Setup chooses it, takes the four wire sheets from the wire screen and the
// two flat sheets from the flat screen, without a dialog or a message.
void SheetViewTest::everySheetPrintsOnThePrinterChosenInPrinterSetup() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    RecordingQtPlatform qt;
    hx::control::Session session(qt);
    hx::storage::set_default_part(session.design, session.settings);
    const QString pdf = dir.filePath(QStringLiteral("sheet.pdf"));
    qt.print_to_pdf(pdf);
    // Nothing may ask: a print dialog would be a second printer.
    bool asked = false;
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [&asked] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            asked = true;
            dialog->reject();
        }
    });
    guard.start(50);

    const auto print_and_check = [&](hx::ui::SheetView* view, const char* print) {
        QVERIFY(view != nullptr);
        QFile::remove(pdf);
        click(view, print);
        QVERIFY2(QFile::exists(pdf), print);
        check_printed_sheet(squeezed(pdf_text(pdf)), *session.sheet);
        click(view, "ex");
    };
    hx::ui::WireScreenView wire(session);
    struct WireSheet {
        ActionCode type;
        bool conical;
        const char* print;
        std::vector<std::pair<hx::model::Field hx::model::WireScreen::*, const char*>> fields;
        const char* ask;  // the button that asks for two values
    };
    using W = hx::model::WireScreen;
    const std::vector<WireSheet> sheets = {
        {ActionCode::compression_screen, false, "prt", {}, nullptr},
        {ActionCode::compression_screen, true, "prt", {}, nullptr},
        {ActionCode::extension_screen,
         false,
         "prt",
         {{&W::d_, ".072"},
          {&W::od_, ".872"},
          {&W::f1_, "5"},
          {&W::lh1_, "2"},
          {&W::f2_, "10"},
          {&W::lh2_, "2.5"},
          {&W::lt1_, ".5"},
          {&W::lt2_, "1"},
          {&W::hook1, ".3"},
          {&W::hook2, ".45"}},
         "setgaps"},
        {ActionCode::torsion_screen,
         false,
         "Command1",
         {{&W::d_, ".072"},
          {&W::od_, ".872"},
          {&W::fl_, "0"},
          {&W::f1_, "2"},
          {&W::lh1_, "90"},
          {&W::lt1_, ".2"},
          {&W::f2_, "3"},
          {&W::lh2_, "135"},
          {&W::lt2_, ".3"},
          {&W::LL1_, "1"},
          {&W::LL2_, "1.5"}},
         "setlegs"},
    };
    for (const WireSheet& w : sheets) {
        // Each type from the default design, as a new user starts.
        hx::storage::set_default_part(session.design, session.settings);
        hx::control::choose_wire_type(session, w.type, w.conical);
        for (const auto& [field, text] : w.fields) (session.entryw.*field).text = text;
        // The wire as typed, not searched for.
        if (w.type == ActionCode::extension_screen) session.entryw.d_c.selected = 0;
        wire.show();
        wire.refresh();
        QVERIFY(QTest::qWaitForWindowExposed(&wire));
        click(&wire, "sum");
        QVERIFY2(qt.messages.empty(),
                 (qt.said() + " for type " + std::to_string(int(w.type))).c_str());
        click(&wire, "dwg");
        if (w.ask != nullptr) {
            qt.answers = {"2.75", "3.125"};
            click(wire.sheet_view(), w.ask);
        }
        print_and_check(wire.sheet_view(), w.print);
        click(&wire, "exitsun");
    }
    wire.hide();
    hx::ui::FlatScreenView flat(session, session.settings);
    for (const auto picture :
         {hx::control::FlatPicture::cantilever, hx::control::FlatPicture::beam}) {
        hx::control::choose_flat_picture(session, picture);
        flat.show();
        flat.refresh();
        QVERIFY(QTest::qWaitForWindowExposed(&flat));
        click(&flat, "viewdwg");
        print_and_check(flat.sheet_view(),
                        picture == hx::control::FlatPicture::beam ? "prtt" : "prt");
    }
    QVERIFY(!asked);
    QVERIFY2(qt.messages.empty(), qt.said().c_str());
}

// With no printer chosen, Print asks with the print dialog, which offers
// Print to File (PDF); the answer is kept: the next Print, and the
// summary's Print, go to the same file without asking.
void SheetViewTest::printWithoutAChosenPrinterAsksAndKeepsTheAnswer() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("asked.pdf"));
    RecordingQtPlatform qt;
    qt.program_printer().keep_in(dir.path().toStdString());
    hx::control::Session session(qt);
    hx::storage::set_default_part(session.design, session.settings);
    hx::control::choose_wire_type(session, ActionCode::compression_screen, false);
    hx::ui::WireScreenView wire(session);
    wire.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wire));
    click(&wire, "sum");
    click(&wire, "dwg");
    QStringList offered;
    const auto first = when_print_dialog([&](QPrintDialog* dialog) {
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            const int pdf_row = list->findText(QStringLiteral("Print to File (PDF)"));
            if (pdf_row < 0) continue;
            for (int i = 0; i < list->count(); ++i) offered << list->itemText(i);
            list->setCurrentIndex(pdf_row);
        }
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        if (file != nullptr) file->setText(pdf);
        dialog->accept();
    });
    click(wire.sheet_view(), "prt");
    QVERIFY2(offered.contains(QStringLiteral("Print to File (PDF)")),
             qPrintable(offered.join('|')));
    QVERIFY(QFile::exists(pdf));
    // A PDF file is the printer of this run only: the next run asks again.
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("printer.txt"))));
    QVERIFY(squeezed(pdf_text(pdf)).contains(QStringLiteral("WireDiameter")));

    QFile::remove(pdf);
    bool asked = false;
    const auto second = when_print_dialog([&asked](QPrintDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    click(wire.sheet_view(), "prt");
    QVERIFY(!asked);
    QVERIFY(QFile::exists(pdf));
    click(wire.sheet_view(), "ex");
    QFile::remove(pdf);
    click(&wire, "prt");
    QVERIFY(!asked);
    QVERIFY(squeezed(pdf_text(pdf)).contains(QStringLiteral("MeanDiameter")));
    QCOMPARE(qt.messages, std::vector<std::string>());
}

// Cancel in the print dialog prints nothing; it says "No printer is
// available" only when the desktop has no printer at all. The sheet stays
// with its buttons.
void SheetViewTest::printDialogCancelled() {
    RecordingQtPlatform qt;
    hx::control::Session session(qt);
    hx::storage::set_default_part(session.design, session.settings);
    hx::control::choose_wire_type(session, ActionCode::torsion_screen, false);
    hx::test::type_loads_of_the_type(session.entryw, ActionCode::torsion_screen);
    hx::ui::WireScreenView wire(session);
    wire.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wire));
    click(&wire, "sum");
    click(&wire, "dwg");
    bool asked = false;
    const auto answer = when_print_dialog([&asked](QPrintDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    click(wire.sheet_view(), "Command1");
    QVERIFY(asked);
    const std::vector<std::string> expected =
        QPrinterInfo::availablePrinters().isEmpty()
            ? std::vector<std::string>{"No printer is available: the drawing was not printed."}
            : std::vector<std::string>{};
    QCOMPARE(qt.messages, expected);
    QVERIFY(wire.sheet_view() != nullptr);
    QVERIFY(wire.sheet_view()->findChild<QPushButton*>(QStringLiteral("Command1"))->isVisible());
}

// Printer Setup on the flat screen chooses the printer a wire sheet then
// prints on, without asking again.
void SheetViewTest::printerSetupOfTheFlatScreenServesTheWireSheets() {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("setup.pdf"));
    RecordingQtPlatform qt;
    hx::control::Session session(qt);
    hx::storage::set_default_part(session.design, session.settings);
    hx::control::choose_flat_picture(session, hx::control::FlatPicture::cantilever);
    hx::ui::FlatScreenView flat(session, session.settings);
    flat.show();
    flat.refresh();
    QVERIFY(QTest::qWaitForWindowExposed(&flat));
    click(&flat, "sum");
    bool set_up = false;
    const auto setup = when_print_dialog([&](QPrintDialog* dialog) {
        for (QComboBox* list : dialog->findChildren<QComboBox*>()) {
            const int pdf_row = list->findText(QStringLiteral("Print to File (PDF)"));
            if (pdf_row >= 0) list->setCurrentIndex(pdf_row);
        }
        auto* file = dialog->findChild<QLineEdit*>(QStringLiteral("filename"));
        QVERIFY(file != nullptr);
        file->setText(pdf);
        set_up = true;
        dialog->accept();
    });
    click(&flat, "prt_set");  // then the font size: no answer keeps it
    QVERIFY(set_up);
    flat.hide();

    hx::control::choose_wire_type(session, ActionCode::compression_screen, false);
    hx::ui::WireScreenView wire(session);
    wire.show();
    QVERIFY(QTest::qWaitForWindowExposed(&wire));
    click(&wire, "sum");
    click(&wire, "dwg");
    bool asked = false;
    const auto guard = when_print_dialog([&asked](QPrintDialog* dialog) {
        asked = true;
        dialog->reject();
    });
    click(wire.sheet_view(), "prt");
    QVERIFY(!asked);
    QVERIFY(squeezed(pdf_text(pdf)).contains(QStringLiteral("WireDiameter")));
    QVERIFY2(qt.messages.empty(), qt.said().c_str());
}

QTEST_MAIN(SheetViewTest)
#include "sheet_view_test.moc"
