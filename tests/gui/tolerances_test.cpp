// The "Tolerances" window over the wire entry screen, offscreen on a
// 1024x768 display: Ctrl+T opens it, the grade changes the deviation, the
// held figure swaps the free length for the loads, a lot runs to its end
// (its histograms drawn) or stops on "Cancel", and Escape closes it; an
// extension or a torsion spring names its figures without a public source.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "../unit/loads_of_the_type.h"
#include "control/entryw.h"
#include "control/session.h"
#include "storage/part_file.h"
#include "ui/entryw.h"
#include "ui/tolerances_view.h"
#include "ui/window_size.h"

namespace {

using hx::control::ActionCode;

}  // namespace

class TolerancesTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        screen_.reset();
        session_.reset();
    }
    void gradeRunCancelAndEscape();
    void extensionAndTorsionLots();

  private:
    void open(ActionCode type) {
        session_ = std::make_unique<hx::control::Session>(fake_);
        hx::storage::set_default_part(session_->design, session_->settings);
        hx::control::choose_wire_type(*session_, type, false);
        hx::test::type_loads_of_the_type(session_->entryw, type);
        screen_ = std::make_unique<hx::ui::WireScreenView>(*session_);
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        screen_->refresh();
    }
    // Ctrl+T on the entry screen.
    hx::ui::TolerancesView* open_tolerances() {
        QTest::keyClick(screen_.get(), Qt::Key_T, Qt::ControlModifier);
        hx::ui::TolerancesView* view = screen_->tolerances();
        if (view != nullptr) (void)QTest::qWaitForWindowExposed(view);
        return view;
    }
    template <typename T>
    static T* child(QWidget* view, const char* name) {
        return view->findChild<T*>(QString::fromLatin1(name));
    }
    static QString deviation(QWidget* view, int row = 0) {
        QTableWidgetItem* item = child<QTableWidget>(view, "deviations")->item(row, 2);
        return item != nullptr ? item->text() : QString();
    }
    static QStringList figures(QWidget* view) {
        auto* t = child<QTableWidget>(view, "deviations");
        QStringList names;
        for (int row = 0; row < t->rowCount(); ++row) names << t->item(row, 0)->text();
        return names;
    }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::WireScreenView> screen_;
};

void TolerancesTest::gradeRunCancelAndEscape() {
    open(ActionCode::compression_screen);
    QPushButton* button = screen_->findChild<QPushButton*>(QStringLiteral("tolerances"));
    QVERIFY(button != nullptr && button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Tolerances (Ctrl+T)"));
    hx::ui::TolerancesView* view = open_tolerances();
    QVERIFY(view != nullptr && view->isVisible());
    QCOMPARE(view->windowTitle(), QStringLiteral("Tolerances"));
    const QRect available = view->screen()->availableGeometry();
    QVERIFY2(view->frameGeometry().width() <= available.width() &&
                 view->frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(view->width()).arg(view->height())));
    QVERIFY2(hx::ui::controls_outside(view).isEmpty(),
             qPrintable(hx::ui::controls_outside(view).join(QLatin1Char(' '))));

    // The default design: D 0.8 in (20.32 mm) at index 11.1, the 16-25 mm
    // row and the 8-14 column: 0.45, 0.25 and 0.9 mm.
    QCOMPARE(deviation(view), QStringLiteral("0.0177"));
    auto* grade = child<QComboBox>(view, "grade");
    grade->setFocus();
    QTest::keyClick(grade, Qt::Key_Up);
    QCOMPARE(grade->currentIndex(), 0);
    QCOMPARE(deviation(view), QStringLiteral("0.0098"));
    grade->setCurrentIndex(2);
    QCOMPARE(deviation(view), QStringLiteral("0.0354"));
    grade->setCurrentIndex(1);

    // The free length held by default; the loads at their lengths when the
    // load is held. The force band is drawn either way.
    QCOMPARE(figures(view),
             (QStringList{QStringLiteral("coil diameter"), QStringLiteral("free length"),
                          QStringLiteral("squareness"), QStringLiteral("parallelism")}));
    auto* held = child<QComboBox>(view, "held");
    held->setFocus();
    QTest::keyClick(held, Qt::Key_Down);
    QCOMPARE(held->currentText(), QStringLiteral("Load held"));
    QCOMPARE(figures(view), (QStringList{QStringLiteral("coil diameter"), QStringLiteral("load 1"),
                                         QStringLiteral("load 2"), QStringLiteral("squareness"),
                                         QStringLiteral("parallelism")}));
    QCOMPARE(view->model().band.size(), hx::model::band_points);
    QVERIFY(view->model().band.front().high > view->model().band.front().load);
    QVERIFY(child<QWidget>(view, "band")->isVisible());
    held->setCurrentIndex(0);

    // A lot to its end.
    child<QSpinBox>(view, "samples")->setValue(20000);
    QTest::mouseClick(child<QPushButton>(view, "run"), Qt::LeftButton);
    QVERIFY(!view->running());
    QVERIFY(view->result().has_value());
    QCOMPARE(view->result()->samples, std::size_t{20000});
    QVERIFY(!view->result()->cancelled);
    QCOMPARE(child<QTableWidget>(view, "figures")->rowCount(), 4);
    QCOMPARE(child<QTableWidget>(view, "figures")->item(0, 0)->text(),
             QStringLiteral("coil diameter"));
    QVERIFY(child<QLabel>(view, "yield")->text().startsWith(QStringLiteral("Yield ")));
    QCOMPARE(child<QProgressBar>(view, "progress")->value(), 1000);
    // A histogram per figure, every spring in it.
    QCOMPARE(view->result()->histograms.size(), std::size_t{4});
    for (const hx::engine::Histogram& h : view->result()->histograms) {
        std::size_t counted = h.below + h.above;
        for (const std::size_t c : h.counts) counted += c;
        QCOMPARE(counted, std::size_t{20000});
    }
    QVERIFY(child<QWidget>(view, "histograms")->isVisible());

    // A long lot stopped by "Cancel" while it runs: the window took the
    // click between two steps.
    child<QSpinBox>(view, "samples")->setValue(10000000);
    auto* cancel = child<QPushButton>(view, "cancel");
    QTimer::singleShot(0, cancel, [cancel] {
        QVERIFY(cancel->isEnabled());
        cancel->click();
    });
    QTest::mouseClick(child<QPushButton>(view, "run"), Qt::LeftButton);
    QVERIFY(view->result()->cancelled);
    QVERIFY(view->result()->samples < 10000000);
    QVERIFY(child<QLabel>(view, "yield")->text().endsWith(QStringLiteral(", cancelled")));
    QVERIFY(!cancel->isEnabled());
    QVERIFY(child<QPushButton>(view, "run")->isEnabled());

    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
}

void TolerancesTest::extensionAndTorsionLots() {
    for (const ActionCode type : {ActionCode::extension_screen, ActionCode::torsion_screen}) {
        open(type);
        hx::ui::TolerancesView* view = open_tolerances();
        QVERIFY(view != nullptr);
        QVERIFY(!deviation(view).isEmpty());
        // A figure without a public source is named in the table, not left
        // out as if it had no tolerance.
        const QStringList names = figures(view);
        QCOMPARE(names.last(), type == ActionCode::extension_screen
                                   ? QStringLiteral("loop position")
                                   : QStringLiteral("free angle"));
        QCOMPARE(deviation(view, static_cast<int>(names.size()) - 1),
                 QStringLiteral("no public source"));
        auto* run = child<QPushButton>(view, "run");
        QVERIFY(run->isEnabled());
        child<QSpinBox>(view, "samples")->setValue(2000);
        QTest::mouseClick(run, Qt::LeftButton);
        QVERIFY(view->result().has_value());
        QCOMPARE(view->result()->samples, std::size_t{2000});
        // No band: EN 15800's formulas are for compression springs.
        QVERIFY(view->model().band.empty());
        QTest::keyClick(view, Qt::Key_Escape);
        QVERIFY(!view->isVisible());
        cleanup();
    }
}

QTEST_MAIN(TolerancesTest)
#include "tolerances_test.moc"
