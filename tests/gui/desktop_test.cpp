// Helivex as a desktop program: a part file named on the command line (as
// the file manager starts it) opens on its entry screen.

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include <sys/stat.h>

#include "../unit/fake_platform.h"
#include "app/application.h"
#include "control/recent_parts.h"
#include "storage/part_file.h"
#include "ui/entryf.h"
#include "ui/entryw.h"
#include "ui/report_painter.h"
#include "ui/startup_views.h"

namespace fs = std::filesystem;

namespace {

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

QString text_of(QWidget* window, const char* name) {
    auto* edit = window->findChild<QLineEdit*>(QString::fromLatin1(name));
    return edit != nullptr ? edit->text().trimmed() : QStringLiteral("<no %1>").arg(name);
}

}  // namespace

class DesktopTest : public QObject {
    Q_OBJECT

  private slots:
    void init();
    void cleanup();
    void aWirePartGivenAtStartOpensOnItsScreen();
    void aFlatPartGivenAtStartOpensOnTheFlatScreen();
    void aPartThatCannotBeReadLeavesTheMenu_data();
    void aPartThatCannotBeReadLeavesTheMenu();
    void recentPartsAreOfferedAfterARestart();
    void undoAndRedoStepAcrossClearAndOpen();
    void undoAndRedoAreGreyedWithNoStepToTake();

  private:
    std::unique_ptr<hx::app::Application> start(const fs::path& open_file) {
        hx::app::Options options;
        options.workdir = workdir_;
        options.shipped = QStringLiteral(HELIVEX_SHIPPED_DIR).toStdString();
        options.splash_wait = false;
        options.maximised = false;
        options.open_file = open_file;
        auto app = std::make_unique<hx::app::Application>(fake_, options);
        app->start();
        return app;
    }
    fs::path write_part(const std::string& name, const hx::core::Design& d) {
        const fs::path file = parts_ / name;
        hx::storage::Settings settings;
        const hx::storage::WriteResult written = hx::storage::write_part_record(d, settings, file);
        if (!written.ok()) qWarning("could not write %s", file.c_str());
        return file;
    }

    // The entries of a window's "Recent" menu, opened by its button.
    QList<QAction*> recent_entries(QWidget* window) {
        auto* button = window->findChild<QPushButton*>(QStringLiteral("recent"));
        if (button == nullptr) return {};
        button->click();
        auto* menu = window->findChild<QMenu*>(QStringLiteral("recent_menu"));
        if (menu == nullptr || !menu->isVisible()) return {};
        return menu->actions();
    }
    // An entry chosen: the menu closes, as after a click on it.
    static void choose(QAction* entry) {
        QWidget* menu = qobject_cast<QWidget*>(entry->parent());
        entry->trigger();
        if (menu != nullptr) menu->hide();
    }
    void click(QWidget* window, const char* name) {
        auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void type_wire_and_summarise(hx::ui::WireScreenView* entry, const QString& wire) {
        auto* edit = entry->findChild<QLineEdit*>(QStringLiteral("d_"));
        edit->setFocus();
        edit->selectAll();
        QTest::keyClicks(edit, wire);
        click(entry, "sum");
        QVERIFY(entry->summary_pane()->isVisible());
        click(entry, "exitsun");
    }

    QTemporaryDir dir_;
    fs::path workdir_;
    fs::path parts_;
    hx::test::FakePlatform fake_;
};

void DesktopTest::init() {
    QVERIFY(dir_.isValid());
    const fs::path root = dir_.path().toStdString();
    workdir_ = root / "work";
    parts_ = root / "parts";
    fs::remove_all(workdir_);
    fs::remove_all(parts_);
    fs::create_directories(parts_);
    fake_ = hx::test::FakePlatform{};
}

void DesktopTest::cleanup() {
    for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
}

void DesktopTest::aWirePartGivenAtStartOpensOnItsScreen() {
    hx::core::Design d;
    hx::storage::Settings settings;
    hx::storage::set_default_part(d, settings);
    d.spring_type = hx::core::SpringType::extension;
    d.screen_code = hx::core::ScreenCode::extension;
    d.wire_dia = static_cast<double>(0.1f);
    d.company_w = "Given Maker";
    d.flat_type_name = "-Extension Spring-";
    const fs::path file = write_part("given.hvx", d);
    const std::string bytes = read_all(file);
    const fs::file_time_type written = fs::last_write_time(file);
    chmod(file.c_str(), 0444);

    auto app = start(file);
    hx::ui::WireScreenView* entry = app->entryw();
    QTRY_VERIFY(entry->isVisible());
    QVERIFY(!app->menu()->isVisible());
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".1"));
    QCOMPARE(text_of(entry, "dwg_name"), QStringLiteral("Given Maker"));
    QCOMPARE(app->session().design.spring_type, hx::core::SpringType::extension);
    // Only the first start's own message: the part opened without one.
    QCOMPARE(fake_.messages,
             std::vector<std::string>{"User Data file missing or damaged!  Loading Default Data"});
    // The file opened is read only; the working file holds the design now.
    QCOMPARE(read_all(file), bytes);
    QVERIFY(fs::last_write_time(file) == written);
    hx::core::Design saved;
    hx::storage::Settings saved_settings;
    QVERIFY(
        hx::storage::read_part_record(saved, saved_settings, hx::storage::last_part_path(workdir_))
            .ok());
    QCOMPARE(saved.company_w.substr(0, 11), std::string("Given Maker"));
}

void DesktopTest::aFlatPartGivenAtStartOpensOnTheFlatScreen() {
    hx::core::Design d;
    hx::storage::Settings settings;
    hx::storage::set_default_part(d, settings);
    d.spring_type = hx::core::SpringType::beam;
    d.screen_code = hx::core::ScreenCode::beam;
    d.flat_type_name = "  Beam Spring";
    d.company_f = "Flat Maker";
    d.flat_thk_text = " .02";
    const fs::path file = write_part("flat.hvx", d);
    const std::string bytes = read_all(file);

    auto app = start(file);
    hx::ui::FlatScreenView* flat = app->entryf();
    QTRY_VERIFY(flat->isVisible());
    QVERIFY(!app->entryw()->isVisible());
    QVERIFY(!app->menu()->isVisible());
    QCOMPARE(text_of(flat, "dwg_name"), QStringLiteral("Flat Maker"));
    QCOMPARE(app->session().entryf.flat_op.selected, 1);
    QCOMPARE(fake_.messages.size(), std::size_t{1});
    QCOMPARE(read_all(file), bytes);
}

void DesktopTest::aPartThatCannotBeReadLeavesTheMenu_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << "damaged"
                             << "it is damaged";
    QTest::newRow("missing") << "missing"
                             << "it is no longer there";
    QTest::newRow("folder") << "folder"
                            << "";
    QTest::newRow("fifo") << "fifo"
                          << "";
}

void DesktopTest::aPartThatCannotBeReadLeavesTheMenu() {
    QFETCH(QString, kind);
    QFETCH(QString, reason);
    const fs::path file = parts_ / "bad.hvx";
    if (kind == QLatin1String("damaged")) {
        std::ofstream(file, std::ios::binary) << "not a part";
    } else if (kind == QLatin1String("folder")) {
        fs::create_directory(file);
    } else if (kind == QLatin1String("fifo")) {
        QCOMPARE(mkfifo(file.c_str(), 0600), 0);
    }
    const std::string bytes = kind == QLatin1String("damaged") ? read_all(file) : std::string();

    auto app = start(file);
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    QVERIFY(!app->session().entryw.visible && !app->session().entryf.visible);
    QCOMPARE(fake_.messages.size(), std::size_t{2});
    const std::string prefix = "The part file " + file.string() + " cannot be opened: ";
    QVERIFY2(fake_.messages[1].starts_with(prefix), fake_.messages[1].c_str());
    if (!reason.isEmpty()) QCOMPARE(fake_.messages[1], prefix + reason.toStdString() + ".");
    // The program goes on: the default design, and a working file for it.
    QVERIFY(fs::is_regular_file(hx::storage::last_part_path(workdir_)));
    if (kind == QLatin1String("damaged")) QCOMPARE(read_all(file), bytes);
}

void DesktopTest::recentPartsAreOfferedAfterARestart() {
    hx::core::Design d;
    hx::storage::Settings settings;
    hx::storage::set_default_part(d, settings);
    d.wire_dia = static_cast<double>(0.1f);
    const fs::path first = write_part("first.hvx", d);
    d.wire_dia = static_cast<double>(0.12f);
    const fs::path second = write_part("second.hvx", d);
    {
        auto app = start(first);
        QTRY_VERIFY(app->entryw()->isVisible());
        // The part opened is the first of the list; a second saved later.
        QCOMPARE(recent_entries(app->entryw()).size(), 1);
        hx::control::note_recent_part(app->session(), app->session().recent_parts, second.string());
        click(app->entryw(), "menu");
        QTRY_VERIFY(app->menu()->isVisible());
    }
    fs::remove(first);
    fake_ = hx::test::FakePlatform{};
    auto app = start({});
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    const QList<QAction*> entries = recent_entries(app->menu());
    // The part that went away is not offered.
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0]->text(),
             QStringLiteral("&1 second.hvx  (%1)").arg(QString::fromStdString(parts_.string())));
    choose(entries[0]);
    QTRY_VERIFY(app->entryw()->isVisible());
    QVERIFY(!app->menu()->isVisible());
    QCOMPARE(text_of(app->entryw(), "d_"), QStringLiteral(".12"));
    QVERIFY(fake_.messages.empty());
}

void DesktopTest::undoAndRedoStepAcrossClearAndOpen() {
    hx::core::Design d;
    hx::storage::Settings settings;
    hx::storage::set_default_part(d, settings);
    d.wire_dia = static_cast<double>(0.1f);
    const fs::path other = write_part("other.hvx", d);
    auto app = start({});
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    app->session().recent_parts = {other.string()};
    QTest::mouseClick(app->menu()->findChild<QWidget*>(QStringLiteral("Picture1")), Qt::LeftButton);
    hx::ui::WireScreenView* entry = app->entryw();
    QTRY_VERIFY(entry->isVisible());
    QApplication::setActiveWindow(entry);

    type_wire_and_summarise(entry, QStringLiteral(".08"));
    type_wire_and_summarise(entry, QStringLiteral(".09"));
    click(entry, "Clr");
    QCOMPARE(text_of(entry, "d_"), QString());
    // Open: the part from the screen's Recent list.
    const QList<QAction*> entries = recent_entries(entry);
    QCOMPARE(entries.size(), 1);
    choose(entries[0]);
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".1"));

    const auto undo = [entry] { QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier); };
    const auto redo = [entry] {
        QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    };
    const auto saved_wire = [this] {
        hx::core::Design saved;
        hx::storage::Settings saved_settings;
        const bool read = hx::storage::read_part_record(saved, saved_settings,
                                                        hx::storage::last_part_path(workdir_))
                              .ok();
        return read ? static_cast<float>(saved.wire_dia) : -1.0f;
    };
    undo();  // the Open
    QCOMPARE(text_of(entry, "d_"), QString());
    undo();  // the Clear
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".09"));
    QCOMPARE(saved_wire(), 0.09f);
    click(entry, "undo");  // the .09 summary, by the button
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".08"));
    QCOMPARE(saved_wire(), 0.08f);
    redo();
    redo();
    QCOMPARE(text_of(entry, "d_"), QString());
    click(entry, "redo");
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".1"));
    QCOMPARE(saved_wire(), 0.1f);
    redo();  // nothing left to redo: the design stays
    QCOMPARE(text_of(entry, "d_"), QStringLiteral(".1"));
    QCOMPARE(fake_.messages.size(), std::size_t{1});  // the first start's own
}

void DesktopTest::undoAndRedoAreGreyedWithNoStepToTake() {
    auto app = start({});
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    QTest::mouseClick(app->menu()->findChild<QWidget*>(QStringLiteral("Picture1")), Qt::LeftButton);
    hx::ui::WireScreenView* entry = app->entryw();
    QTRY_VERIFY(entry->isVisible());
    QApplication::setActiveWindow(entry);
    // "undo" and "redo" enabled, as the window shows them.
    const auto steps = [](QWidget* window) {
        QString shown;
        for (const char* name : {"undo", "redo"}) {
            auto* button = window->findChild<QPushButton*>(QString::fromLatin1(name));
            shown += button == nullptr     ? QStringLiteral("<none>")
                     : button->isEnabled() ? QStringLiteral("on ")
                                           : QStringLiteral("off ");
        }
        return shown.trimmed();
    };
    // A fresh start has no step either way.
    QCOMPARE(steps(entry), QStringLiteral("off off"));
    type_wire_and_summarise(entry, QStringLiteral(".08"));
    QCOMPARE(steps(entry), QStringLiteral("on off"));
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(steps(entry), QStringLiteral("off on"));
    // A greyed button takes no click, and the key does nothing.
    const QString undone = text_of(entry, "d_");
    click(entry, "undo");
    QTest::keyClick(entry, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text_of(entry, "d_"), undone);
    QCOMPARE(steps(entry), QStringLiteral("off on"));

    // The flat screen steps through the same designs, and shows so.
    click(entry, "menu");
    QTRY_VERIFY(app->menu()->isVisible());
    QTest::mouseClick(app->menu()->findChild<QWidget*>(QStringLiteral("Picture6")), Qt::LeftButton);
    hx::ui::FlatScreenView* flat = app->entryf();
    QTRY_VERIFY(flat != nullptr && flat->isVisible());
    QApplication::setActiveWindow(flat);
    QCOMPARE(steps(flat), QStringLiteral("off on"));
    QTest::keyClick(flat, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(steps(flat), QStringLiteral("on off"));
    QTest::keyClick(flat, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(steps(flat), QStringLiteral("off on"));
}

QTEST_MAIN(DesktopTest)
#include "desktop_test.moc"
