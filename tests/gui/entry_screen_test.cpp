// The wire spring entry screen driven through its real widgets, offscreen.

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "../unit/fake_platform.h"
#include "cli/summary_case.h"
#include "control/session.h"
#include "control/entryw.h"
#include "storage/part_file.h"
#include "ui/entry_screen.h"
#include "ui/qt_platform.h"
#include "ui/report_painter.h"

namespace {

using hx::control::ActionCode;

// The Qt platform with the date of the golden texts.
class DatedQtPlatform : public hx::ui::QtPlatform {
  public:
    std::string today() override { return "12-16-2026"; }
};

std::string read_all(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

QString simplified_lines(const QString& text) {
    QStringList lines;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        const QString simple = line.simplified();
        if (!simple.isEmpty()) lines << simple;
    }
    return lines.join(QLatin1Char('\n'));
}

}  // namespace

class EntryScreenTest : public QObject {
    Q_OBJECT

  private slots:
    void init() { open(fake_); }
    void cleanup() {
        screen_.reset();
        session_.reset();
        fake_ = hx::test::FakePlatform{};
    }

    void typedKeyReplacesTheValue();
    void enterAtOnceAndBackspaceKeepTheValue();
    void metricSuffix_data();
    void metricSuffix();
    void enterChains();
    void enterInEndCoilsAndInHiddenChains();
    void unitSwitchAndClear();
    void optionsShowTheirFields();
    void calcSummaryShowsTheCliText();
    void copyPutsTheCliTextOnTheClipboard();
    void printSummaryAfterPrintWithFlagsPrintsFlags();
    void printToPdf_data();
    void printToPdf();
    void refusedInputKeepsTheScreenAndTheFile_data();
    void refusedInputKeepsTheScreenAndTheFile();

  private:
    void open(hx::model::Platform& platform, ActionCode type = ActionCode::compression_screen,
              bool conical = false, const std::filesystem::path& workdir = {}) {
        screen_.reset();
        session_ = std::make_unique<hx::control::Session>(platform, workdir);
        hx::storage::set_default_part(session_->design, session_->settings);
        hx::control::choose_wire_type(*session_, type, conical);
        screen_ = std::make_unique<hx::ui::EntryScreen>(*session_);
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        screen_->refresh();
    }
    template <typename T>
    T* widget(const char* name) {
        T* found = screen_->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no widget %s", name);
        return found;
    }
    QLineEdit* edit(const char* name) { return widget<QLineEdit>(name); }
    // A click on a button, or on the circle of an option button.
    void click(const char* name) {
        QAbstractButton* target = widget<QAbstractButton>(name);
        const QPoint at = qobject_cast<QRadioButton*>(target) ? QPoint(6, target->height() / 2)
                                                              : target->rect().center();
        QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, at);
    }
    // Focus into a field, type, and Enter.
    void type_in(const char* name, const QString& keys, bool enter = true) {
        QLineEdit* field = edit(name);
        field->setFocus();
        QCoreApplication::processEvents();
        QTest::keyClicks(field, keys);
        if (enter) QTest::keyClick(field, Qt::Key_Return);
    }
    QString focused() {
        QWidget* w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }
    std::string pane_text(hx::ui::ReportPane*) const { return session_->entryw.P.doc.text(); }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::EntryScreen> screen_;
};

void EntryScreenTest::typedKeyReplacesTheValue() {
    QCOMPARE(edit("d_")->text(), QStringLiteral(".072"));
    type_in("d_", QStringLiteral("5"));
    QCOMPARE(edit("d_")->text(), QStringLiteral("5"));
    QCOMPARE(QString::fromStdString(session_->entryw.d_.text), QStringLiteral("5"));
    QCOMPARE(focused(), QStringLiteral("od_"));
}

void EntryScreenTest::enterAtOnceAndBackspaceKeepTheValue() {
    type_in("od_", QString());
    QCOMPARE(edit("od_")->text(), QStringLiteral(" .872"));
    QCOMPARE(focused(), QStringLiteral("fl_"));
    QLineEdit* fl = edit("fl_");
    QTest::keyClick(fl, Qt::Key_Backspace);
    QCOMPARE(fl->text(), QString());
    QTest::keyClick(fl, Qt::Key_Return);
    QCOMPARE(fl->text(), QStringLiteral(" 1.25"));
}

void EntryScreenTest::metricSuffix_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after");
    QTest::newRow("2m in d_") << "d_"
                              << "2m"
                              << ".079";
    QTest::newRow("2M stays") << "d_"
                              << "2M"
                              << "2M";
    QTest::newRow("10m newtons") << "f1_"
                                 << "10m"
                                 << "2.248";
    QTest::newRow("25m rate stays") << "rate_"
                                    << "25m"
                                    << "25m";
}

void EntryScreenTest::metricSuffix() {
    QFETCH(QString, field);
    QFETCH(QString, typed);
    QFETCH(QString, after);
    click("L_R_1");  // From Rate shows `rate_`
    type_in(field.toLatin1().constData(), typed);
    QCOMPARE(edit(field.toLatin1().constData())->text(), after);
}

void EntryScreenTest::enterChains() {
    const auto chain = [this](const char* start, int presses) {
        QStringList visited{QString::fromLatin1(start)};
        edit(start)->setFocus();
        QCoreApplication::processEvents();
        for (int i = 0; i < presses; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            visited << focused();
        }
        return visited;
    };
    QCOMPARE(chain("d_", 9),
             QStringList({"d_", "od_", "fl_", "f1_", "lt1_", "lh1_", "f2_", "lt2_", "lh2_", "d_"}));
    click("Con_");
    QCOMPARE(chain("d_", 4), QStringList({"d_", "od_s", "od_l", "fl_", "f1_"}));
    QVERIFY(!edit("od_")->isVisible());
    QVERIFY(!widget<QRadioButton>("Op_id")->isVisible());
    click("c_");
    QVERIFY(edit("od_")->isVisible());
    QVERIFY(widget<QRadioButton>("Op_id")->isVisible());
    click("f_");
    QCOMPARE(chain("d_", 4), QStringList({"d_", "od_", "fl_", "f1_", "d_"}));
}

void EntryScreenTest::enterInEndCoilsAndInHiddenChains() {
    click("eo_3");
    QVERIFY(edit("non_act")->isVisible());
    type_in("non_act", QStringLiteral("1.5"));
    QCOMPARE(focused(), QStringLiteral("d_"));
    QCOMPARE(edit("non_act")->text(), QStringLiteral("1.5"));
    click("eo_1");
    QVERIFY(!edit("non_act")->isVisible());

    click("f_");  // `f2_` hidden: Enter in `lh1_` must not fail
    QVERIFY(!edit("f2_")->isVisible());
    type_in("lh1_", QStringLiteral("2"));
    QCOMPARE(edit("lh1_")->text(), QStringLiteral("2"));
}

void EntryScreenTest::unitSwitchAndClear() {
    click("Inches_1");
    QCOMPARE(edit("d_")->text(), QStringLiteral(" 1.8288"));
    click("Inches_0");
    QCOMPARE(edit("d_")->text(), QStringLiteral(" .072"));

    click("T_");
    type_in("lh1_", QStringLiteral("90"));
    click("Inches_1");
    QCOMPARE(edit("lh1_")->text(), QStringLiteral("90"));
    QCOMPARE(widget<QLabel>("Label5")->text(), QStringLiteral("Loads are assumed as Torque_N-mm."));
    click("Clr");
    QCOMPARE(edit("d_")->text(), QString());
    QCOMPARE(edit("lh1_")->text(), QString());
}

void EntryScreenTest::optionsShowTheirFields() {
    click("ac_sh_1");
    QVERIFY(edit("maxsolid")->isVisible());
    click("L_R_1");  // From Rate forces "Compute for Active Coils"
    QVERIFY(edit("rate_")->isVisible());
    QVERIFY(!edit("maxsolid")->isVisible());
    QVERIFY(widget<QRadioButton>("ac_sh_0")->isChecked());

    click("e_");
    QVERIFY(edit("hook1")->isVisible());
    click("looptyp_0");
    QCOMPARE(edit("hook1")->text(), QStringLiteral("0.364"));
    click("looptyp_1");
    QCOMPARE(edit("hook2")->text(), QStringLiteral("0.728"));
    click("looptyp_2");
    QCOMPARE(focused(), QStringLiteral("hook1"));
    QCOMPARE(edit("hook1")->text(), QStringLiteral("0.728"));
}

void EntryScreenTest::calcSummaryShowsTheCliText() {
    const nlohmann::json case_json =
        nlohmann::json::parse(R"({"fields": {"f1_": "8"}, "date": "12-16-2026"})");
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    const hx::cli::SummaryResult cli = hx::cli::run_summary_case(case_json, design, settings);

    type_in("f1_", QStringLiteral("8"));
    click("sum");
    QVERIFY(screen_->summary_pane()->isVisible());
    QVERIFY(screen_->notes_pane()->isVisible());
    QCOMPARE(session_->entryw.P.doc.text_lines(), cli.pane);
    QCOMPARE(session_->entryw.P2.doc.text_lines(), cli.notes);
    click("exitsun");
    QVERIFY(!screen_->summary_pane()->isVisible());
}

void EntryScreenTest::copyPutsTheCliTextOnTheClipboard() {
    DatedQtPlatform qt;
    open(qt);
    const nlohmann::json case_json = nlohmann::json::parse(R"({"date": "12-16-2026"})");
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    const hx::cli::SummaryResult cli = hx::cli::run_summary_case(case_json, design, settings);
    click("sum");
    click("copysum");
    // The CLI's text with the desktop's line ends.
    QString expected = QString::fromStdString(cli.copy_text);
    expected.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QVERIFY(expected.count(QLatin1Char('\n')) > 20);
    QCOMPARE(QGuiApplication::clipboard()->text(), expected);
    QVERIFY(!QGuiApplication::clipboard()->text().contains(QLatin1Char('\r')));
    QVERIFY(screen_->summary_pane()->isVisible());
    screen_.reset();
}

void EntryScreenTest::printSummaryAfterPrintWithFlagsPrintsFlags() {
    click("sum");
    click("prt_flags");
    QCOMPARE(fake_.printed.size(), std::size_t{1});
    click("exitsun");
    fake_.printed.clear();
    click("printsum");
    QCOMPARE(fake_.printed.size(), std::size_t{1});
    QVERIFY(fake_.printed[0].find("   * * Close Tolerance *") != std::string::npos);
}

void EntryScreenTest::printToPdf_data() {
    QTest::addColumn<QString>("font_size");
    QTest::newRow("12") << "12";
    QTest::newRow("24, made smaller to fit the page") << "24";
}

// Every line printed whole, on one page, at any font size the user sets.
void EntryScreenTest::printToPdf() {
    QFETCH(QString, font_size);
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
        QSKIP("pdftotext is not installed");
    QTemporaryDir dir;
    DatedQtPlatform qt;
    open(qt);
    session_->settings.printer_font_size = font_size.toStdString();
    const QString pdf = dir.filePath(QStringLiteral("summary.pdf"));
    qt.print_to_pdf(pdf);
    click("sum");
    click("prt");
    QCOMPARE(screen_->statusBar()->currentMessage(), QStringLiteral("Printed 1 page to ") + pdf);
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"),
                    {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(pdftotext.waitForFinished(30000));
    const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
    QCOMPARE(printed.count(QLatin1Char('\f')), 1);  // pdftotext ends each page with one
    const std::string golden =
        read_all(std::string(HELIVEX_GOLDEN_DIR) + "/summary/default.print.txt");
    QCOMPARE(simplified_lines(printed), simplified_lines(QString::fromStdString(golden)));
    screen_.reset();
}

QTEST_MAIN(EntryScreenTest)
void EntryScreenTest::refusedInputKeepsTheScreenAndTheFile_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("letters") << "d_" << "abc" << "Wire Dia.: \"abc\" is not a number." << "d_";
    QTest::newRow("comma") << "d_" << "1,5" << "Wire Dia.: \"1,5\" is not a number." << "d_";
    QTest::newRow("negative") << "d_" << "-5" << "Wire Dia. must be above zero." << "d_";
    QTest::newRow("wire over coil") << "d_" << "1" << "Coil Dia. must be larger than Wire Dia."
                                    << "od_";
    QTest::newRow("equal heights") << "lh2_" << ".995" << "The two load heights must be different."
                                   << "lh2_";
}

void EntryScreenTest::refusedInputKeepsTheScreenAndTheFile() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const std::filesystem::path workdir = dir.path().toStdString();
    open(fake_, ActionCode::compression_screen, false, workdir);
    click("sum");  // a good design written
    click("exitsun");
    const auto file = hx::storage::last_part_path(workdir);
    const auto read_bytes = [&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    const std::string before = read_bytes();
    QVERIFY(!before.empty());

    fake_.messages.clear();
    type_in(field.toLatin1().constData(), text);
    click("sum");
    QCOMPARE(fake_.messages, std::vector<std::string>{message.toStdString()});
    QVERIFY(!screen_->summary_pane()->isVisible());
    QVERIFY(session_->entryw.P.doc.empty());
    QCOMPARE(focused(), focus);
    QCOMPARE(read_bytes(), before);
}

#include "entry_screen_test.moc"
