// The "Optimise" window over the wire entry screen, offscreen on a
// 1024x768 display: it opens by its button and by Ctrl+Shift+O where it is
// offered, fits the display, runs a problem typed into its table, and a
// chosen result goes on the entry screen and is summarised.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "control/entryw.h"
#include "control/optimise.h"
#include "control/session.h"
#include "core/number_format.h"
#include "storage/part_file.h"
#include "ui/entryw.h"
#include "ui/optimise_view.h"
#include "ui/report_painter.h"

namespace {

using hx::control::ActionCode;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

class OptimiseTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        screen_.reset();
        session_.reset();
    }
    void opensByButtonAndKeyAndFits();
    void notOfferedOnConical();
    void runAndChooseAResult();
    void infeasibleProblemShowsAdvice();

  private:
    void open(ActionCode type, bool conical = false) {
        session_ = std::make_unique<hx::control::Session>(fake_);
        hx::storage::set_default_part(session_->design, session_->settings);
        hx::control::choose_wire_type(*session_, type, conical);
        screen_ = std::make_unique<hx::ui::WireScreenView>(*session_);
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        screen_->refresh();
    }
    QPushButton* optimise_button() {
        return screen_->findChild<QPushButton*>(QStringLiteral("optimise"));
    }
    hx::ui::OptimiseView* open_window() {
        QTest::mouseClick(optimise_button(), Qt::LeftButton);
        hx::ui::OptimiseView* view = screen_->optimiser();
        if (view != nullptr) (void)QTest::qWaitForWindowExposed(view);
        return view;
    }
    template <typename T>
    T* child(QWidget* in, const char* name) {
        T* found = in->findChild<T*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    }
    void type(QWidget* in, const char* name, const char* text) {
        QLineEdit* e = child<QLineEdit>(in, name);
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(text));
    }
    QString field(const char* name) {
        return screen_->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::WireScreenView> screen_;
};

void OptimiseTest::opensByButtonAndKeyAndFits() {
    open(ActionCode::compression_screen);
    QPushButton* button = optimise_button();
    QVERIFY(button != nullptr && button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Optimise (Ctrl+Shift+O)"));
    hx::ui::OptimiseView* view = open_window();
    QVERIFY(view != nullptr && view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Optimise"));
    // The default ranges: half to twice the design's 0.072 in wire and
    // 0.872 in OD.
    QCOMPARE(child<QLineEdit>(view, "d_from")->text(), QStringLiteral(".036"));
    QCOMPARE(child<QLineEdit>(view, "od_to")->text(), QStringLiteral("1.744"));
    // Two loads fix the coils.
    QVERIFY(!child<QCheckBox>(view, "coils_free")->isEnabled());
    const QRect available = view->screen()->availableGeometry();
    QVERIFY2(view->frameGeometry().width() <= available.width() &&
                 view->frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(view->width()).arg(view->height())));
    // Every control of the table is reached by Tab.
    for (const char* name : {"d_free", "d_from", "max_outside_dia", "objective", "run"})
        QVERIFY2(child<QWidget>(view, name)->focusPolicy() & Qt::TabFocus, name);
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    QApplication::setActiveWindow(screen_.get());
    QTest::keyClick(screen_.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QTRY_VERIFY(view->isVisible());
}

void OptimiseTest::notOfferedOnConical() {
    open(ActionCode::compression_screen, true);
    QVERIFY(!optimise_button()->isVisible());
    QTest::keyClick(screen_.get(), Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier);
    QVERIFY(screen_->optimiser() == nullptr);
}

// Least weight of the default part's two loads in a 0.85 in bore: the
// first result goes on the screen with Enter and is summarised.
void OptimiseTest::runAndChooseAResult() {
    open(ActionCode::compression_screen);
    hx::ui::OptimiseView* view = open_window();
    QVERIFY(view != nullptr);
    QApplication::setActiveWindow(view);
    child<QCheckBox>(view, "use_outside_dia")->setChecked(true);
    type(view, "max_outside_dia", "0.85");
    child<QComboBox>(view, "objective")->setCurrentIndex(0);
    QTest::mouseClick(child<QPushButton>(view, "run"), Qt::LeftButton);
    const hx::model::OptimiserModel& m = view->model();
    QVERIFY2(!m.result.best.empty(), m.message.c_str());
    QListWidget* results = child<QListWidget>(view, "results");
    QCOMPARE(results->count(), static_cast<int>(m.result.best.size()));
    QCOMPARE(results->item(0)->text(), qt(m.result_lines[0]));
    const hx::engine::Candidate best = m.result.best.front();
    QVERIFY(best.outside_dia <= 0.85);
    QCOMPARE(results->currentRow(), 0);
    QTest::keyClick(results, Qt::Key_Return);
    QCOMPARE(field("d_"), qt(hx::core::format_pattern(best.wire_dia, ".0####")));
    QCOMPARE(field("od_"), qt(hx::core::format_pattern(best.outside_dia, ".0####")));
    QVERIFY(screen_->summary_pane()->isVisible());
    const std::string pane = session_->entryw.P.doc.text();
    const std::string coils = "Active Coils  " + hx::core::format_fixed(best.active_coils, 2);
    QVERIFY2(pane.find(coils) != std::string::npos, (coils + "\n" + pane).c_str());
}

void OptimiseTest::infeasibleProblemShowsAdvice() {
    open(ActionCode::compression_screen);
    hx::ui::OptimiseView* view = open_window();
    QVERIFY(view != nullptr);
    type(view, "d_from", ".045");
    type(view, "d_to", ".055");
    child<QCheckBox>(view, "use_outside_dia")->setChecked(true);
    type(view, "max_outside_dia", "0.6");
    type(view, "max_stress_fraction", "0.6");
    QTest::mouseClick(child<QPushButton>(view, "run"), Qt::LeftButton);
    const hx::model::OptimiserModel& m = view->model();
    QVERIFY(m.result.best.empty());
    QCOMPARE(child<QLabel>(view, "message")->text(),
             QStringLiteral("No design meets every limit. To find one, relax:"));
    QLabel* advice = child<QLabel>(view, "advice");
    QVERIFY(advice->isVisible());
    QVERIFY2(advice->text().startsWith(
                 QStringLiteral("stress_fraction: raise the maximum from 0.6 to ")),
             qPrintable(advice->text()));
}

QTEST_MAIN(OptimiseTest)
#include "optimise_test.moc"
