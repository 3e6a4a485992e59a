// Every screen of the program as a user meets it on a 1024x768 display, and
// again on 1280x1024 and 1920x1080 ones (the offscreen platform is given that
// screen): reached by keyboard, each mnemonic unique, the screen-wide keys,
// nothing off the screen, no control over another or too small for its text,
// and a layout that stays put between spring types and options.

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QGroupBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSpinBox>
#include <QStyle>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string_view>

#include "../unit/fake_platform.h"
#include "app/application.h"
#include "storage/part_file.h"
#include "storage/settings.h"
#include "ui/entryf.h"
#include "ui/entryw.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/qt_platform.h"
#include "ui/report_painter.h"
#include "ui/sheet_view.h"
#include "ui/spring_pictures.h"
#include "ui/startup_views.h"
#include "ui/tolerances_view.h"
#include "ui/window_size.h"

namespace {

// The controls a user reads or types into, shown on the window.
std::vector<QWidget*> shown_controls(QWidget* window) {
    std::vector<QWidget*> controls;
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisible()) continue;
        if (qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget) ||
            qobject_cast<QPlainTextEdit*>(widget) || qobject_cast<QComboBox*>(widget) ||
            qobject_cast<hx::ui::ReportPane*>(widget))
            controls.push_back(widget);
    }
    // A control's own parts (a list's line edit) are not controls of their own.
    std::erase_if(controls, [&](QWidget* w) {
        return std::any_of(controls.begin(), controls.end(),
                           [&](QWidget* other) { return other != w && other->isAncestorOf(w); });
    });
    return controls;
}

QRect on_window(const QWidget* widget, const QWidget* window) {
    return {widget->mapTo(window, QPoint(0, 0)), widget->size()};
}

// Why a control's text does not show whole in it; empty when it does.
QString clipped(QWidget* control, QWidget* window) {
    const QString name = control->objectName();
    if (auto* push = qobject_cast<QPushButton*>(control)) {
        QString text = push->text();
        text.remove(QLatin1Char('&'));
        const QStyle* style = push->style();
        const int room = push->width() - 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                              style->pixelMetric(QStyle::PM_DefaultFrameWidth));
        const int needed = push->fontMetrics().horizontalAdvance(text);
        if (needed > room || push->fontMetrics().height() > push->height())
            return QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                .arg(name, text)
                .arg(needed)
                .arg(room);
    } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
        // The text, the line edit's margins of 2 px and a frame of 1 px.
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        const int room = edit->width() - 6;
        if (needed > room || edit->fontMetrics().height() > edit->height())
            return QStringLiteral("%1: \"%2\" needs %3 px, has %4")
                .arg(name, edit->text())
                .arg(needed)
                .arg(room);
    } else if (auto* pane = qobject_cast<hx::ui::ReportPane*>(control)) {
        // Every line whole in the part of the pane that shows.
        const QWidget* view = pane->parentWidget();
        const QRect text = pane->text_rect().translated(pane->mapTo(window, QPoint(0, 0)));
        if (!on_window(view, window).contains(text))
            return QStringLiteral("%1: text %2x%3 in a view of %4x%5")
                .arg(name)
                .arg(text.width())
                .arg(text.height())
                .arg(view->width())
                .arg(view->height());
    }
    return {};
}

// Designs a step of `open` types on the wire screen.
using TypedDesign = std::function<void(hx::model::WireScreen&)>;
const std::map<QString, TypedDesign>& typed_designs() {
    static const std::map<QString, TypedDesign> designs = {
        // A torsion spring with its arms: the summary's longest line, the
        // maximum safe deflection with the life note.
        {QStringLiteral("arms"),
         [](hx::model::WireScreen& e) {
             e.d_.text = ".072";
             e.od_.text = ".872";
             e.fl_.text = "0";
             e.f1_.text = "2";
             e.lh1_.text = "90";
             e.lt1_.text = ".2";
             e.LL1_.text = "1";
             e.LL2_.text = "1";
             e.shaft.text = "";
             e.loads.selected = 0;
         }},
        // An extension spring with hooks, its wire as typed.
        {QStringLiteral("hooks"),
         [](hx::model::WireScreen& e) {
             e.d_.text = ".072";
             e.od_.text = ".872";
             e.f1_.text = "5";
             e.lh1_.text = "2";
             e.f2_.text = "10";
             e.lh2_.text = "2.5";
             e.lt1_.text = ".5";
             e.lt2_.text = "1";
             e.hook1.text = ".3";
             e.hook2.text = ".45";
             e.d_c.selected = 0;
             e.looptyp.selected = 2;
         }},
    };
    return designs;
}

QWidget* shown_window(const QString& name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == name && window->isVisible()) return window;
    }
    return nullptr;
}

// The option groups shown: each QButtonGroup, and radio buttons that are
// exclusive by sharing a frame (the coil diameter).
std::vector<std::vector<QAbstractButton*>> option_groups(QWidget* window) {
    std::vector<std::vector<QAbstractButton*>> groups;
    std::map<QObject*, std::vector<QAbstractButton*>> by_owner;
    for (QRadioButton* radio : window->findChildren<QRadioButton*>()) {
        if (!radio->isVisibleTo(window) || !radio->isEnabled()) continue;
        QObject* owner = radio->group() != nullptr ? static_cast<QObject*>(radio->group())
                                                   : radio->parentWidget();
        by_owner[owner].push_back(radio);
    }
    for (auto& [owner, radios] : by_owner) groups.push_back(radios);
    return groups;
}

// The frame whose title names an option group: the nearest titled frame
// around it.
QString group_title(const QAbstractButton* radio) {
    for (const QWidget* up = radio->parentWidget(); up != nullptr; up = up->parentWidget()) {
        if (const auto* box = qobject_cast<const QGroupBox*>(up)) {
            if (!box->title().isEmpty()) return box->title();
        }
    }
    return {};
}

}  // namespace

class ScreenRulesTest : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() {
        hx::ui::apply_program_look(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    }
    void init();
    void cleanup();

    void screenIsTheOneOfTheTest();
    void everyControlByKeyboard_data();
    void everyControlByKeyboard();
    void tabFollowsTheEnterChain();
    void arrowsChooseWithinAGroup();
    void mnemonicsReachTheirControl_data();
    void mnemonicsReachTheirControl();
    void screensFitTheDisplay_data() {
        everyControlByKeyboard_data();
        // The flat screen's option buttons are out of the Tab order by its
        // design, so it is checked for size here, not in the Tab walk.
        for (const char* screen :
             {"cantilever", "beam", "cantilever sum", "cantilever info", "cantilever l_t_1"})
            QTest::newRow(screen) << QString::fromLatin1(screen);
    }
    void screensFitTheDisplay();
    void sheetsAndSummariesNeitherOverlapNorClip_data();
    void sheetsAndSummariesNeitherOverlapNorClip();
    void calcSummaryKeys_data();
    void calcSummaryKeys();
    void escapeLeaves_data();
    void escapeLeaves();
    void dialogsCloseOnEscapeWithTheTitle();
    void fieldColumnAndLabelsStayPut();
    void framesDoNotReflowForTheirExtraControl();
    void browserLabelsStandOverTheirLists();
    void menuPicturesFillTheirRows();
    void buttonFocusIsClearlyVisible_data();
    void buttonFocusIsClearlyVisible();
    void disabledTextStaysReadable();
    void aboutNamesTheTrueSystem();
    void messageIcons_data();
    void messageIcons();
    void tolerancesByKeyboardOnly();

  private:
    // Opens a screen as the user does: from the menu, then the steps.
    QWidget* open(const QString& screen);
    void click(QWidget* window, const char* name) {
        auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY2(button != nullptr, name);
        QVERIFY2(button->isVisible(), name);
        button->click();
        QCoreApplication::processEvents();
    }
    void key(QWidget* window, Qt::Key pressed, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : window;
        QTest::keyClick(target, pressed, modifiers);
        QCoreApplication::processEvents();
    }

    // Starts the program afresh with its working directory in `workdir`.
    void start_in(const QTemporaryDir& workdir);

    QTemporaryDir workdir_;
    // A test that leaves designs and settings of its own in the last-part
    // file runs in a folder of its own.
    std::unique_ptr<QTemporaryDir> own_workdir_;
    hx::test::FakePlatform platform_;
    std::unique_ptr<hx::app::Application> app_;
};

void ScreenRulesTest::init() {
    start_in(workdir_);
}

void ScreenRulesTest::start_in(const QTemporaryDir& workdir) {
    app_.reset();
    platform_ = hx::test::FakePlatform{};
    // Each screen from the default part, whatever an earlier one typed and
    // saved (torsion angles are no compression heights).
    hx::core::Design design;
    hx::storage::Settings settings;
    hx::storage::set_default_part(design, settings);
    QVERIFY(hx::storage::write_part_record(
                design, settings, hx::storage::last_part_path(workdir.path().toStdString()))
                .ok());
    hx::app::Options options;
    options.workdir = workdir.path().toStdString();
    options.splash_wait = false;
    app_ = std::make_unique<hx::app::Application>(platform_, options);
    app_->start();
    QTRY_VERIFY(app_->menu() != nullptr && app_->menu()->isVisible());
}

void ScreenRulesTest::cleanup() {
    app_.reset();
    own_workdir_.reset();
}

QWidget* ScreenRulesTest::open(const QString& screen) {
    QWidget* menu = app_->menu();
    const QStringList steps = screen.split(QLatin1Char(' '));
    const QString first = steps.front();
    QWidget* window = menu;
    if (first == QLatin1String("metric") || first == QLatin1String("about")) {
        click(menu, first == QLatin1String("metric") ? "metric" : "about");
        window = shown_window(first == QLatin1String("metric") ? QStringLiteral("Met")
                                                               : QStringLiteral("about_box"));
    } else if (first == QLatin1String("cantilever") || first == QLatin1String("beam")) {
        click(menu, first == QLatin1String("beam") ? "Picture5" : "Picture6");
        window = app_->entryf();
        if (window == nullptr) return nullptr;
        for (const QString& step : steps.mid(1)) click(window, qPrintable(step));
    } else if (first != QLatin1String("menu")) {
        click(menu, first == QLatin1String("design-options") ? "find" : "Picture1");
        window = app_->entryw();
        for (const QString& step : steps.mid(first == QLatin1String("compression") ? 1 : 0)) {
            if (step == QLatin1String("design-options")) continue;
            // A design typed in: the summaries' longest lines need one.
            if (const auto typed = typed_designs().find(step); typed != typed_designs().end()) {
                typed->second(app_->session().entryw);
                app_->entryw()->refresh();
                continue;
            }
            // "lh1_=90" types 90 into the field, as a user does.
            const qsizetype equals = step.indexOf(QLatin1Char('='));
            if (equals > 0) {
                auto* field = window->findChild<QLineEdit*>(step.left(equals));
                if (field == nullptr) return nullptr;
                field->setFocus();
                QCoreApplication::processEvents();
                QTest::keyClicks(field, step.mid(equals + 1));
                continue;
            }
            click(window, qPrintable(step));
        }
        // "Save/Load Parts" opens the part browser in a window of its own.
        if (steps.back() == QLatin1String("sal")) window = shown_window(QStringLiteral("ls"));
    }
    // "View Drawing" opens the drawing sheet in a window of its own.
    if (steps.back() == QLatin1String("dwg") || steps.back() == QLatin1String("viewdwg")) {
        window = nullptr;
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<hx::ui::SheetView*>(top) != nullptr && top->isVisible()) window = top;
        }
    }
    if (window == nullptr) return nullptr;
    QApplication::setActiveWindow(window);
    [[maybe_unused]] const bool exposed = QTest::qWaitForWindowExposed(window);
    QCoreApplication::processEvents();
    return window;
}

void ScreenRulesTest::screenIsTheOneOfTheTest() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.size() != QSize(1024, 768) && area.size() != QSize(1280, 1024) &&
        area.size() != QSize(1920, 1080))
        QSKIP("run with QT_QPA_PLATFORM=offscreen:configfile=tests/gui/screens/1024x768.json");
    QVERIFY(area.width() >= 1024 && area.height() >= 768);
}

void ScreenRulesTest::everyControlByKeyboard_data() {
    QTest::addColumn<QString>("screen");
    for (const char* screen :
         {"menu", "compression", "compression eo_3 L_R_1 ac_sh_1", "compression Con_",
          "compression e_", "compression T_", "compression info", "compression f_",
          "compression e_ f_", "compression T_ f_", "design-options", "compression sum", "metric",
          "about", "compression sal", "compression sum dwg",
          "compression T_ lh1_=90 lh2_=180 sum dwg", "cantilever sum viewdwg"})
        QTest::newRow(screen) << QString::fromLatin1(screen);
}

// Tab from the first control reaches every enabled button and every option
// group shown, and no Alt letter is used twice on the screen.
void ScreenRulesTest::everyControlByKeyboard() {
    QFETCH(QString, screen);
    QWidget* window = open(screen);
    QVERIFY(window != nullptr);
    if (QApplication::focusWidget() == nullptr || QApplication::focusWidget()->window() != window)
        QTest::keyClick(window, Qt::Key_Tab);
    std::set<QWidget*> reached;
    for (int i = 0; i < 200; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus != nullptr);
        QCOMPARE(focus->window(), window);
        reached.insert(focus);
        key(window, Qt::Key_Tab);
    }
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (qobject_cast<QRadioButton*>(button) != nullptr) continue;
        if (!button->isVisibleTo(window) || !button->isEnabled()) continue;
        if (button->focusPolicy() == Qt::NoFocus) {
            QCOMPARE(button->objectName(), QStringLiteral("Command1"));  // the menu's title
            continue;
        }
        QVERIFY2(reached.count(button) == 1, qPrintable(button->objectName()));
        // The exemptions: every letter of "Explore", "Optimise", "Checks",
        // "Tolerances", "Report", "Print Report", "Undo", "Redo" and
        // "Recent" is taken on the entry screens, so they have the shortcuts
        // named in their tool tips.
        static const std::map<QString, QString> by_control_key = {
            {QStringLiteral("explore"), QStringLiteral("Explore (Ctrl+E)")},
            {QStringLiteral("optimise"), QStringLiteral("Optimise (Ctrl+Shift+O)")},
            {QStringLiteral("checks"), QStringLiteral("Checks (Ctrl+K)")},
            {QStringLiteral("tolerances"), QStringLiteral("Tolerances (Ctrl+T)")},
            {QStringLiteral("report"), QStringLiteral("Report (Ctrl+R)")},
            {QStringLiteral("print_report"), QStringLiteral("Print Report (Ctrl+Shift+R)")},
            {QStringLiteral("undo"), QStringLiteral("Undo (Ctrl+Z)")},
            {QStringLiteral("redo"), QStringLiteral("Redo (Ctrl+Shift+Z)")},
            {QStringLiteral("recent"), QStringLiteral("Recent (Ctrl+Shift+E)")}};
        if (const auto exempt = by_control_key.find(button->objectName());
            exempt != by_control_key.end()) {
            QCOMPARE(button->toolTip(), exempt->second);
            continue;
        }
        QVERIFY2(!hx::ui::mnemonic_of(button->text()).isNull(), qPrintable(button->objectName()));
    }
    for (const std::vector<QAbstractButton*>& group : option_groups(window)) {
        const QString first = group.front()->objectName();
        QVERIFY2(std::any_of(group.begin(), group.end(),
                             [&](QAbstractButton* radio) { return reached.count(radio) == 1; }),
                 qPrintable(first));
        const bool has_mnemonic =
            !hx::ui::mnemonic_of(group_title(group.front())).isNull() ||
            std::any_of(group.begin(), group.end(), [](QAbstractButton* radio) {
                return !hx::ui::mnemonic_of(radio->text()).isNull();
            });
        QVERIFY2(has_mnemonic, qPrintable(first));
    }
    QCOMPARE(hx::ui::mnemonic_clashes(window), QStringList());
}

// The fields in their Enter order, then the material and the standard
// material, then the frames.
void ScreenRulesTest::tabFollowsTheEnterChain() {
    QWidget* entry = open(QStringLiteral("compression"));
    entry->findChild<QLineEdit*>(QStringLiteral("d_"))->setFocus();
    QStringList visited;
    for (int i = 0; i < 12; ++i) {
        visited << QApplication::focusWidget()->objectName();
        key(entry, Qt::Key_Tab);
    }
    QCOMPARE(visited, QStringList({"d_", "od_", "fl_", "f1_", "lt1_", "lh1_", "f2_", "lt2_", "lh2_",
                                   "wiretype", "standard_grade", "eo_2"}));
}

// Tab enters an option group at its chosen option; the arrow keys choose.
void ScreenRulesTest::arrowsChooseWithinAGroup() {
    QWidget* entry = open(QStringLiteral("compression"));
    entry->findChild<QWidget*>(QStringLiteral("standard_grade"))->setFocus();
    key(entry, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("eo_2"));
    key(entry, Qt::Key_Down);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("eo_0"));
    QCOMPARE(app_->session().entryw.eo.selected, 0);
    key(entry, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("L_R_0"));
    key(entry, Qt::Key_Down);
    QCOMPARE(app_->session().entryw.L_R.selected, 1);  // From Rate shows its field
    QVERIFY(entry->findChild<QLineEdit*>(QStringLiteral("rate_"))->isVisible());
}

void ScreenRulesTest::mnemonicsReachTheirControl_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<int>("letter");
    QTest::addColumn<QString>("then_shown");
    QTest::addColumn<QString>("then_focused");
    QTest::newRow("menu Alt+C: compression") << "menu" << int(Qt::Key_C) << "entryw"
                                             << "";
    QTest::newRow("menu Alt+X: the program ends") << "menu" << int(Qt::Key_X) << ""
                                                  << "";
    QTest::newRow("Alt+S: the summary") << "compression" << int(Qt::Key_S) << "P"
                                        << "";
    QTest::newRow("Alt+F: the chosen end type") << "compression" << int(Qt::Key_F) << ""
                                                << "eo_2";
    QTest::newRow("Alt+N: the unit option") << "compression" << int(Qt::Key_N) << ""
                                            << "Inches_0";
    QTest::newRow("Alt+K: the loop option") << "compression e_" << int(Qt::Key_K) << ""
                                            << "looptyp_1";
    QTest::newRow("Alt+X: the summary left") << "compression sum" << int(Qt::Key_X) << "d_"
                                             << "";
    QTest::newRow("metric Alt+I: the input") << "metric" << int(Qt::Key_I) << ""
                                             << "metin";
    QTest::newRow("browser Alt+U: the name to save under")
        << "compression sal" << int(Qt::Key_U) << ""
        << "save_tb";
    QTest::newRow("browser Alt+A: the part files") << "compression sal" << int(Qt::Key_A) << ""
                                                   << "File1";
}

void ScreenRulesTest::mnemonicsReachTheirControl() {
    QFETCH(QString, screen);
    QFETCH(int, letter);
    QFETCH(QString, then_shown);
    QFETCH(QString, then_focused);
    QWidget* window = open(screen);
    QVERIFY(window != nullptr);
    QSignalSpy finished(app_.get(), &hx::app::Application::finished);
    key(window, Qt::Key(letter), Qt::AltModifier);
    if (then_shown.isEmpty() && then_focused.isEmpty()) {
        QTRY_COMPARE(finished.count(), 1);
        return;
    }
    if (!then_shown.isEmpty()) {
        QTRY_VERIFY(shown_window(then_shown) != nullptr ||
                    (window->findChild<QWidget*>(then_shown) != nullptr &&
                     window->findChild<QWidget*>(then_shown)->isVisible()));
    }
    if (!then_focused.isEmpty()) {
        QTRY_VERIFY(QApplication::focusWidget() != nullptr);
        QCOMPARE(QApplication::focusWidget()->objectName(), then_focused);
    }
}

void ScreenRulesTest::screensFitTheDisplay() {
    QFETCH(QString, screen);
    QWidget* window = open(screen);
    QVERIFY(window != nullptr);
    const QSize available = window->screen()->availableGeometry().size();
    QVERIFY(window->minimumSizeHint().width() <= available.width());
    QVERIFY(window->minimumSizeHint().height() <= available.height());
    QVERIFY2(window->width() <= available.width() && window->height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    // Maximised, it fills the display, and every control lies inside.
    QCOMPARE(window->size(), available);
    QCOMPARE(hx::ui::controls_outside(window), QStringList());
}

void ScreenRulesTest::sheetsAndSummariesNeitherOverlapNorClip_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("places");
    // Ten decimal places make the summaries' and the sheets' longest lines.
    for (const char* places : {"3", "10"}) {
        for (const char* screen :
             {"compression sum", "compression Con_ sum", "compression e_ hooks sum",
              "compression T_ arms sum", "cantilever sum", "beam sum", "compression sum dwg",
              "compression Con_ sum dwg", "compression e_ hooks sum dwg",
              "compression T_ arms sum dwg", "cantilever sum viewdwg", "beam sum viewdwg"}) {
            QTest::addRow("%s, %s places", screen, places)
                << QString::fromLatin1(screen) << QString::fromLatin1(places);
        }
    }
}

// Every sheet and every summary pane, maximised: no control lies over
// another, each shows its whole text, and each summary its longest line.
void ScreenRulesTest::sheetsAndSummariesNeitherOverlapNorClip() {
    QFETCH(QString, screen);
    QFETCH(QString, places);
    own_workdir_ = std::make_unique<QTemporaryDir>();
    start_in(*own_workdir_);
    hx::storage::Settings& settings = app_->session().settings;
    settings.decimal_places = places.toStdString();
    hx::storage::rebuild_decimal_zeros(settings);
    QWidget* window = open(screen);
    QVERIFY(window != nullptr);
    if (!window->isMaximized()) window->showMaximized();
    QCoreApplication::processEvents();
    QCOMPARE(window->size(), window->screen()->availableGeometry().size());
    const std::vector<QWidget*> controls = shown_controls(window);
    QVERIFY(controls.size() >= 5);
    QStringList faults;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const QString why = clipped(controls[i], window);
        if (!why.isEmpty()) faults << why;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            if (on_window(controls[i], window).intersects(on_window(controls[j], window)))
                faults << controls[i]->objectName() + QStringLiteral(" over ") +
                              controls[j]->objectName();
        }
    }
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    // A summary pane has its lines.
    if (!screen.endsWith(QLatin1String("dwg"))) {
        auto* pane = window->findChild<hx::ui::ReportPane*>(
            screen.startsWith(QLatin1String("compression")) ? QStringLiteral("P")
                                                            : QStringLiteral("PF"));
        QVERIFY(pane != nullptr && pane->isVisible());
        QVERIFY(pane->text_rect().height() > 10 * pane->fontMetrics().height() / 2);
    }
}

void ScreenRulesTest::calcSummaryKeys_data() {
    QTest::addColumn<int>("pressed");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("F5") << int(Qt::Key_F5) << int(Qt::NoModifier);
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier);
    QTest::newRow("Ctrl+Enter") << int(Qt::Key_Enter) << int(Qt::ControlModifier);
}

// From a field, in the middle of typing: the summary of what is typed.
void ScreenRulesTest::calcSummaryKeys() {
    QFETCH(int, pressed);
    QFETCH(int, modifiers);
    auto* entry = static_cast<hx::ui::WireScreenView*>(open(QStringLiteral("compression")));
    auto* free_length = entry->findChild<QLineEdit*>(QStringLiteral("fl_"));
    free_length->setFocus();
    QTest::keyClicks(free_length, QStringLiteral("1.5"));
    const std::size_t messages = platform_.messages.size();
    key(entry, Qt::Key(pressed), Qt::KeyboardModifiers(modifiers));
    QVERIFY(entry->summary_pane()->isVisible());
    QCOMPARE(app_->session().entryw.fl_.text, std::string("1.5"));
    const std::string by_key = app_->session().entryw.P.doc.text();
    QVERIFY(!by_key.empty());
    click(entry, "exitsun");
    click(entry, "sum");
    QCOMPARE(app_->session().entryw.P.doc.text(), by_key);
    QCOMPARE(platform_.messages.size(), messages);
}

void ScreenRulesTest::escapeLeaves_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("shown_after");
    QTest::addColumn<QString>("hidden_after");
    QTest::newRow("metric tool") << "metric"
                                 << "menuw"
                                 << "Met";
    QTest::newRow("about box") << "about"
                               << "menuw"
                               << "about_box";
    QTest::newRow("summary view") << "compression sum"
                                  << "d_"
                                  << "P";
    QTest::newRow("drawing info") << "compression info"
                                  << "d_"
                                  << "infobox";
    QTest::newRow("part browser") << "compression sal"
                                  << "entryw"
                                  << "ls";
    QTest::newRow("wire sheet") << "compression sum dwg"
                                << "entryw"
                                << "dwg";
    QTest::newRow("flat sheet") << "cantilever sum viewdwg"
                                << "entryf"
                                << "cant";
}

void ScreenRulesTest::escapeLeaves() {
    QFETCH(QString, screen);
    QFETCH(QString, shown_after);
    QFETCH(QString, hidden_after);
    // A sheet's window is deleted when it closes.
    const QPointer<QWidget> window = open(screen);
    QVERIFY(window != nullptr);
    key(window, Qt::Key_Escape);
    const auto shown = [&](const QString& name) {
        if (QWidget* top = shown_window(name)) return top->isVisible();
        auto* inside = window ? window->findChild<QWidget*>(name) : nullptr;
        return inside != nullptr && inside->isVisible();
    };
    QVERIFY(shown(shown_after));
    QVERIFY(!shown(hidden_after));
    QVERIFY(!app_->session().program_ended);
}

// The Qt desktop's message and input boxes: the program's title, Escape
// closes them (an input box answers nothing, as Cancel does).
void ScreenRulesTest::dialogsCloseOnEscapeWithTheTitle() {
    hx::ui::QtPlatform qt;
    QStringList titles;
    const auto escape_next_dialog = [&titles] {
        QTimer::singleShot(0, [&titles] {
            QWidget* dialog = QApplication::activeModalWidget();
            QVERIFY(dialog != nullptr);
            titles << dialog->windowTitle();
            QTest::keyClick(dialog, Qt::Key_Escape);
        });
    };
    escape_next_dialog();
    qt.show_message("Max Solid value not entered!");
    escape_next_dialog();
    QCOMPARE(qt.input_box(" Decimal Places", "3"), std::string());
    QCOMPARE(titles, QStringList({QStringLiteral("Helivex 5.0"), QStringLiteral("Helivex 5.0")}));
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible()) QCOMPARE(window->windowTitle(), QStringLiteral("Helivex 5.0"));
    }
}

// The fields stand where they stood for every type and mode, and every label
// is against its field.
void ScreenRulesTest::fieldColumnAndLabelsStayPut() {
    auto* entry = static_cast<hx::ui::WireScreenView*>(open(QStringLiteral("compression")));
    const auto column = [entry] {
        auto* wire = entry->findChild<QLineEdit*>(QStringLiteral("d_"));
        return QRect(wire->mapTo(entry, QPoint(0, 0)), wire->size());
    };
    const QRect first = column();
    for (const char* step :
         {"Con_", "e_", "T_", "f_", "c_", "f_", "info", "name_exit", "Inches_1"}) {
        click(entry, step);
        const QRect now = column();
        QVERIFY2(now.x() == first.x() && now.width() == first.width(), step);
        for (QLabel* label : entry->findChildren<QLabel*>()) {
            QWidget* field = label->buddy();
            if (field == nullptr || !label->isVisible() || !field->isVisible()) continue;
            // The gap between the text and the field, beside it or over it.
            const QRect text(label->mapTo(entry, label->contentsRect().topLeft()),
                             label->contentsRect().size());
            const QRect box(field->mapTo(entry, QPoint(0, 0)), field->size());
            const QRect drawn =
                QRect(text.topLeft(),
                      QSize(label->fontMetrics().horizontalAdvance(label->text()), text.height()))
                    .translated(
                        label->alignment() & Qt::AlignRight
                            ? text.width() - label->fontMetrics().horizontalAdvance(label->text())
                            : 0,
                        0);
            const int across =
                std::max({0, box.left() - drawn.right(), drawn.left() - box.right()});
            const int down = std::max({0, box.top() - drawn.bottom(), drawn.top() - box.bottom()});
            QVERIFY2(across <= 16 && down <= 16,
                     qPrintable(QStringLiteral("%1 after %2: %3, %4 px from its field")
                                    .arg(label->objectName().isEmpty() ? label->text()
                                                                       : label->objectName())
                                    .arg(QString::fromLatin1(step))
                                    .arg(across)
                                    .arg(down)));
        }
    }
}

// Special Ends, From Rate and Max Solid Height show their field inside their
// frame without moving a frame.
void ScreenRulesTest::framesDoNotReflowForTheirExtraControl() {
    QWidget* entry = open(QStringLiteral("compression"));
    const auto frames = [entry] {
        std::map<QString, QRect> at;
        for (QGroupBox* box : entry->findChildren<QGroupBox*>()) {
            if (box->isVisible())
                at[box->objectName()] = QRect(box->mapTo(entry, QPoint()), box->size());
        }
        return at;
    };
    const std::map<QString, QRect> before = frames();
    click(entry, "eo_3");
    click(entry, "ac_sh_1");
    const std::map<QString, QRect> with_ends = frames();
    click(entry, "L_R_1");
    const std::map<QString, QRect> with_rate = frames();
    for (const auto& after : {with_ends, with_rate}) {
        for (const auto& [name, rect] : before) {
            QVERIFY2(after.count(name) == 1, qPrintable(name));
            QCOMPARE(after.at(name), rect);
        }
    }
    QVERIFY(entry->findChild<QLineEdit*>(QStringLiteral("rate_"))->isVisible());
    QVERIFY(entry->findChild<QLineEdit*>(QStringLiteral("non_act"))->isVisible());
}

void ScreenRulesTest::aboutNamesTheTrueSystem() {
    QWidget* about = open(QStringLiteral("about"));
    QVERIFY(about != nullptr);
    QStringList texts;
    for (QLabel* label : about->findChildren<QLabel*>()) texts << label->text();
    const QString version =
        QStringLiteral("Version 5.0 for Linux  (Qt %1)").arg(QString::fromLatin1(qVersion()));
    QVERIFY2(texts.contains(version), qPrintable(texts.join(QLatin1Char('|'))));
}

void ScreenRulesTest::messageIcons_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("icon");
    const auto row = [](const char* name, const char* text, QMessageBox::Icon icon) {
        QTest::newRow(name) << QString::fromLatin1(text) << int(icon);
    };
    row("rate help", " Rate=Lbs/Def.    Load=Rate x Def.    Def.=Load/Rate",
        QMessageBox::Information);
    row("suffix help", "Metric to English   Entry Conversion\r\rHelivex will allow",
        QMessageBox::Information);
    row("inside note", " Note: Inside Dia. Option Button Set ON!!", QMessageBox::Information);
    row("missing part", "User Data file missing or damaged!  Loading Default Data",
        QMessageBox::Warning);
    row("max solid", "Max Solid value not entered!", QMessageBox::Warning);
    row("dxf written", "COMP.DXF  SUCCESSFULLY CREATED IN   /home/u/.local/share/helivex",
        QMessageBox::Information);
    row("refused field", "Wire Dia.: \"abc\" is not a number.", QMessageBox::Warning);
    row("design error", " ** Design not right! **\rLoad Length < Free Length",
        QMessageBox::Warning);
    row("save failed", "The design could not be saved in /x: Permission denied.",
        QMessageBox::Critical);
    row("unreadable part",
        "User Data file cannot be read (Permission denied)!  Loading Default Data",
        QMessageBox::Critical);
}

void ScreenRulesTest::messageIcons() {
    QFETCH(QString, text);
    QFETCH(int, icon);
    QCOMPARE(int(hx::ui::message_icon(text.toStdString())), icon);
}

// Each list and box of the part browser has its caption just over it, and
// the caption's Alt letter names it.
void ScreenRulesTest::browserLabelsStandOverTheirLists() {
    QWidget* browser = open(QStringLiteral("compression sal"));
    QVERIFY(browser != nullptr);
    QCOMPARE(browser->windowTitle(), hx::ui::window_title());
    QStringList named;
    for (QLabel* label : browser->findChildren<QLabel*>()) {
        QWidget* list = label->buddy();
        if (list == nullptr) continue;
        named << list->objectName();
        const QRect text(label->mapTo(browser, QPoint(0, 0)), label->size());
        const QRect box(list->mapTo(browser, QPoint(0, 0)), list->size());
        const QString where = list->objectName();
        QVERIFY2(box.top() >= text.bottom() && box.top() - text.bottom() <= 16, qPrintable(where));
        QVERIFY2(std::abs(box.left() - text.left()) <= 16, qPrintable(where));
        QVERIFY2(!hx::ui::mnemonic_of(label->text()).isNull(), qPrintable(where));
    }
    named.sort();
    QCOMPARE(named, QStringList({"Dir1", "Drive1", "File1", "load_tb", "notes_txt", "save_tb"}));
}

// On any display the four rows of pictures share the menu's height, and
// each coil fills the picture above its caption: nothing stays at the size
// of a 1024x768 menu on a larger screen.
void ScreenRulesTest::menuPicturesFillTheirRows() {
    QWidget* menu = open(QStringLiteral("menu"));
    for (const char* name : {"Picture1", "Picture2", "Picture3", "Picture4"}) {
        auto* picture = menu->findChild<hx::ui::SpringPictureButton*>(QString::fromLatin1(name));
        QVERIFY2(picture->height() >= menu->height() / 5,
                 qPrintable(QStringLiteral("%1: %2 of %3")
                                .arg(QString::fromLatin1(name))
                                .arg(picture->height())
                                .arg(menu->height())));
        // The dark lines above the caption: the coils of compression and
        // conical springs stand as high as their pictures.
        if (name != std::string_view("Picture1") && name != std::string_view("Picture2")) continue;
        const QImage image = picture->grab().toImage();
        const int above_caption = int((picture->height() - picture->fontMetrics().height() - 12) *
                                      image.devicePixelRatio());
        int top = image.height(), bottom = -1;
        for (int y = 0; y < above_caption; ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qGray(image.pixel(x, y)) >= 80) continue;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        const double ink = (bottom - top + 1) / image.devicePixelRatio();
        QVERIFY2(ink >= picture->height() * 0.4, qPrintable(QStringLiteral("%1: %2 of %3")
                                                                .arg(QString::fromLatin1(name))
                                                                .arg(ink)
                                                                .arg(picture->height())));
    }
}

void ScreenRulesTest::buttonFocusIsClearlyVisible_data() {
    QTest::addColumn<QString>("screen");
    QTest::addColumn<QString>("button");
    QTest::newRow("menu") << "menu"
                          << "metric";
    QTest::newRow("wire screen") << "compression"
                                 << "Clr";
    QTest::newRow("summary view") << "compression sum"
                                  << "prt";
    QTest::newRow("drawing sheet") << "compression sum dwg"
                                   << "clip_c";
    QTest::newRow("metric tool") << "metric"
                                 << "exit2";
    QTest::newRow("about box") << "about"
                               << "ok";
    QTest::newRow("part browser") << "compression sal"
                                  << "Command1";
}

// A plain push button with the keyboard focus stands out from the same
// button without it: a ring of strongly changed pixels at least once round
// its edge, not Fusion's faintly tinted outline.
void ScreenRulesTest::buttonFocusIsClearlyVisible() {
    QFETCH(QString, screen);
    QFETCH(QString, button);
    QWidget* window = open(screen);
    QVERIFY(window != nullptr);
    auto* push = window->findChild<QPushButton*>(button);
    QVERIFY(push != nullptr && push->isVisible());
    push->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
    QVERIFY(push->hasFocus());
    const QImage focused = push->grab().toImage();
    push->clearFocus();
    QCoreApplication::processEvents();
    const QImage plain = push->grab().toImage();
    QCOMPARE(focused.size(), plain.size());
    int changed = 0;
    for (int y = 0; y < plain.height(); ++y) {
        for (int x = 0; x < plain.width(); ++x) {
            const QColor a = focused.pixelColor(x, y), b = plain.pixelColor(x, y);
            const int difference =
                std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                          std::abs(a.blue() - b.blue())});
            if (difference >= 60) ++changed;
        }
    }
    const int edge = 2 * (plain.width() + plain.height());
    QVERIFY2(changed >= edge, qPrintable(QStringLiteral("%1 of %2").arg(changed).arg(edge)));
}

// The flat summary greys out the English/Metric frame: its captions stay
// readable on the screen's colour, and plainly fainter than the others.
void ScreenRulesTest::disabledTextStaysReadable() {
    QWidget* flat = open(QStringLiteral("cantilever sum"));
    QVERIFY(flat != nullptr);
    auto* english = flat->findChild<QRadioButton*>(QStringLiteral("Inchesf_0"));
    QVERIFY(english != nullptr && english->isVisible() && !english->isEnabled());
    const QPalette colors = english->palette();
    const int screen = qGray(colors.color(QPalette::Window).rgb());
    const int greyed = qGray(colors.color(QPalette::Disabled, QPalette::WindowText).rgb());
    const int text = qGray(colors.color(QPalette::Active, QPalette::WindowText).rgb());
    QVERIFY2(std::abs(screen - greyed) >= 64,
             qPrintable(QStringLiteral("%1 on %2").arg(greyed).arg(screen)));
    QVERIFY2(std::abs(text - greyed) >= 64,
             qPrintable(QStringLiteral("%1 against %2").arg(greyed).arg(text)));
}

QTEST_MAIN(ScreenRulesTest)
#include "screen_rules_test.moc"

// The Tolerances window from the entry screen, used with the keyboard only:
// it fits the display with every control whole, Tab stops once at each
// control (a table is one stop, read with the arrow keys), each label's
// letter reaches its control, a lot runs from the keyboard and Escape
// closes the window back to the entry screen.
void ScreenRulesTest::tolerancesByKeyboardOnly() {
    QWidget* entry = open(QStringLiteral("compression"));
    QVERIFY(entry != nullptr);
    key(entry, Qt::Key_T, Qt::ControlModifier);
    auto* window =
        qobject_cast<hx::ui::TolerancesView*>(shown_window(QStringLiteral("tolerances")));
    QVERIFY(window != nullptr);
    QApplication::setActiveWindow(window);
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1x%2").arg(window->width()).arg(window->height())));
    QCOMPARE(hx::ui::controls_outside(window), QStringList());
    for (QWidget* control : shown_controls(window)) QCOMPARE(clipped(control, window), QString());
    QCOMPARE(hx::ui::mnemonic_clashes(window), QStringList());

    // One full round of Tab: every enabled control once, back to the first.
    QWidget* first = QApplication::focusWidget();
    QVERIFY(first != nullptr && first->window() == window);
    QList<QWidget*> round;
    do {
        round << QApplication::focusWidget();
        key(window, Qt::Key_Tab);
    } while (QApplication::focusWidget() != first && round.size() < 50);
    QStringList names;
    for (QWidget* w : round) names << w->objectName();
    QCOMPARE(names, (QStringList{"grade", "held", "deviations", "samples", "seed", "run", "figures",
                                 "close"}));

    // The labels' letters.
    const std::pair<Qt::Key, const char*> letters[] = {
        {Qt::Key_G, "grade"}, {Qt::Key_M, "held"}, {Qt::Key_S, "samples"}, {Qt::Key_E, "seed"}};
    for (const auto& [letter, control] : letters) {
        key(window, letter, Qt::AltModifier);
        QCOMPARE(QApplication::focusWidget()->objectName(), QString::fromLatin1(control));
    }

    // Grade 3 by the arrow keys, 2000 springs typed, Enter runs the lot.
    key(window, Qt::Key_G, Qt::AltModifier);
    key(window, Qt::Key_Down);
    QCOMPARE(window->model().grade, hx::engine::ToleranceGrade::coarse);
    key(window, Qt::Key_S, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2000"));
    QCOMPARE(window->findChild<QSpinBox*>(QStringLiteral("samples"))->value(), 2000);
    key(window, Qt::Key_Return);
    QVERIFY(window->result().has_value());
    QCOMPARE(window->result()->samples, std::size_t{2000});
    QVERIFY(window->isVisible());
    // Another seed typed, and Alt+R runs the lot again (a mnemonic clicks
    // its button a moment later); the focus stays in the window.
    key(window, Qt::Key_E, Qt::AltModifier);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("7"));
    key(window, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(window->result()->seed, uint64_t{7});
    QCOMPARE(window->result()->samples, std::size_t{2000});
    QTRY_VERIFY(!window->findChild<QPushButton*>(QStringLiteral("run"))->isDown());
    QCOMPARE(QApplication::focusWidget()->window(), static_cast<QWidget*>(window));

    key(window, Qt::Key_Escape);
    QVERIFY(!window->isVisible());
    QVERIFY(entry->isVisible());
}
