// The design explorer window over the wire entry screen, offscreen on a
// 1024x768 display: it opens from each wire type it serves, draws its grid,
// shows a point's numbers under the pointer, and a click puts the point on
// the entry screen and runs Calc Summary.

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QtTest>
#include <cmath>
#include <memory>

#include "../unit/fake_platform.h"
#include "../unit/loads_of_the_type.h"
#include "control/entryw.h"
#include "control/explore.h"
#include "control/session.h"
#include "core/number_format.h"
#include "storage/part_file.h"
#include "ui/entryw.h"
#include "ui/explorer_view.h"
#include "ui/message_box.h"
#include "ui/report_painter.h"

namespace {

using hx::control::ActionCode;

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

class ExplorerTest : public QObject {
    Q_OBJECT

  private slots:
    void cleanup() {
        screen_.reset();
        session_.reset();
    }
    void opensFromEachWireType_data();
    void opensFromEachWireType();
    void notOfferedOnConicalOrDesignOptions();
    void clickPutsThePointOnTheScreenAndSummarises();
    void hoverShowsThePointsNumbers();
    void keyboardWalksTheChartAndChooses();
    void rangesAreEditable();
    void nearestStockSize();

  private:
    void open(ActionCode type, bool conical = false) {
        session_ = std::make_unique<hx::control::Session>(fake_);
        hx::storage::set_default_part(session_->design, session_->settings);
        hx::control::choose_wire_type(*session_, type, conical);
        hx::test::type_loads_of_the_type(session_->entryw, type);
        screen_ = std::make_unique<hx::ui::WireScreenView>(*session_);
        screen_->show();
        QApplication::setActiveWindow(screen_.get());
        QVERIFY(QTest::qWaitForWindowExposed(screen_.get()));
        screen_->refresh();
    }
    QPushButton* explore_button() {
        return screen_->findChild<QPushButton*>(QStringLiteral("explore"));
    }
    hx::ui::ExplorerView* open_explorer() {
        QTest::mouseClick(explore_button(), Qt::LeftButton);
        hx::ui::ExplorerView* view = screen_->explorer();
        if (view != nullptr) (void)QTest::qWaitForWindowExposed(view);
        return view;
    }
    QString field(const char* name) {
        return screen_->findChild<QLineEdit*>(QString::fromLatin1(name))->text();
    }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::WireScreenView> screen_;
};

void ExplorerTest::opensFromEachWireType_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("compression") << int(ActionCode::compression_screen);
    QTest::newRow("extension") << int(ActionCode::extension_screen);
    QTest::newRow("torsion") << int(ActionCode::torsion_screen);
}

void ExplorerTest::opensFromEachWireType() {
    QFETCH(int, type);
    open(static_cast<ActionCode>(type));
    QPushButton* button = explore_button();
    QVERIFY(button != nullptr && button->isVisible());
    QCOMPARE(button->toolTip(), QStringLiteral("Explore (Ctrl+E)"));
    hx::ui::ExplorerView* view = open_explorer();
    QVERIFY(view != nullptr && view->isVisible());
    QCOMPARE(view->windowTitle(), hx::ui::window_title());
    const hx::model::ExplorerModel& m = view->model();
    QVERIFY(m.message.empty());
    QVERIFY(m.wire_dias.size() >= 2);
    QCOMPARE(m.outside_dias.size(), std::size_t{40});
    QCOMPARE(m.points.size(), m.wire_dias.size() * m.outside_dias.size());
    // The default part's design is marked: 0.072 in wire, 0.872 in OD.
    QCOMPARE(m.current_wire, 0.072);
    QCOMPARE(m.current_od, 0.872);
    // It fits the 1024x768 display.
    const QRect available = view->screen()->availableGeometry();
    QVERIFY2(view->frameGeometry().width() <= available.width() &&
                 view->frameGeometry().height() <= available.height(),
             qPrintable(QStringLiteral("%1x%2").arg(view->width()).arg(view->height())));
    // Escape closes it; Ctrl+E on the entry screen opens it again.
    QTest::keyClick(view, Qt::Key_Escape);
    QVERIFY(!view->isVisible());
    QApplication::setActiveWindow(screen_.get());
    QTest::keyClick(screen_.get(), Qt::Key_E, Qt::ControlModifier);
    QTRY_VERIFY(view->isVisible());
}

void ExplorerTest::notOfferedOnConicalOrDesignOptions() {
    open(ActionCode::compression_screen, true);
    QVERIFY(!explore_button()->isVisible());
    QTest::keyClick(screen_.get(), Qt::Key_E, Qt::ControlModifier);
    QVERIFY(screen_->explorer() == nullptr);
    open(ActionCode::compression_screen);
    QVERIFY(explore_button()->isVisible());
    QTest::mouseClick(screen_->findChild<QPushButton*>(QStringLiteral("f_")), Qt::LeftButton);
    QVERIFY(!explore_button()->isVisible());
}

void ExplorerTest::clickPutsThePointOnTheScreenAndSummarises() {
    open(ActionCode::compression_screen);
    hx::ui::ExplorerView* view = open_explorer();
    QVERIFY(view != nullptr);
    const hx::model::ExplorerModel& m = view->model();
    // A feasible point away from the current design.
    std::size_t chosen = m.points.size();
    for (std::size_t i = 0; i < m.points.size(); ++i) {
        if (m.points[i].feasible && m.points[i].wire_dia > 0.08 && m.points[i].outside_dia > 1) {
            chosen = i;
            break;
        }
    }
    QVERIFY(chosen < m.points.size());
    const hx::engine::ExplorePoint p = m.points[chosen];
    QCOMPARE(view->chart()->point_at(view->chart()->point_centre(chosen)), std::optional(chosen));
    QTest::mouseClick(view->chart(), Qt::LeftButton, Qt::NoModifier,
                      view->chart()->point_centre(chosen));
    QCOMPARE(field("d_"), qt(hx::core::format_pattern(p.wire_dia, ".0###")));
    QCOMPARE(field("od_"), qt(hx::core::format_pattern(p.outside_dia, ".0###")));
    QVERIFY(screen_->summary_pane()->isVisible());
    const std::string pane = session_->entryw.P.doc.text();
    const std::string coils = "Active Coils  " + hx::core::format_fixed(p.active_coils, 3);
    const std::string stress = hx::core::format_fixed(p.stress, 3) + " PSI (K)";
    QVERIFY2(pane.find(coils) != std::string::npos, coils.c_str());
    QVERIFY2(pane.find(stress) != std::string::npos, stress.c_str());
    // The mark follows the design now on the screen.
    QCOMPARE(m.current_wire, p.wire_dia);
    QCOMPARE(m.current_od, p.outside_dia);
}

void ExplorerTest::hoverShowsThePointsNumbers() {
    open(ActionCode::torsion_screen);
    hx::ui::ExplorerView* view = open_explorer();
    QVERIFY(view != nullptr);
    const std::size_t middle = view->model().points.size() / 2;
    // The pointer moving over the chart, as the window system delivers it.
    const QPointF at = view->chart()->point_centre(middle);
    QMouseEvent move(QEvent::MouseMove, at, view->chart()->mapToGlobal(at), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(view->chart(), &move);
    QCOMPARE(view->model().hovered, std::optional(middle));
    const QString numbers = view->findChild<QLabel*>(QStringLiteral("numbers"))->text();
    QCOMPARE(numbers,
             qt(hx::control::explorer_point_text(view->model(), view->model().points[middle])));
    QVERIFY2(numbers.contains(QStringLiteral("Active coils")), qPrintable(numbers));
}

// Without a mouse: Tab reaches the chart, the arrow keys walk its cells from
// the design on the screen, and Enter chooses one as a click does.
void ExplorerTest::keyboardWalksTheChartAndChooses() {
    open(ActionCode::compression_screen);
    hx::ui::ExplorerView* view = open_explorer();
    QVERIFY(view != nullptr);
    QApplication::setActiveWindow(view);
    hx::ui::ExplorerChart* chart = view->chart();
    QCOMPARE(chart->focusPolicy() & Qt::TabFocus, Qt::TabFocus);
    const hx::model::ExplorerModel& m = view->model();
    const std::size_t nx = m.wire_dias.size();
    QVERIFY(nx > 2 && m.points.size() / nx > 2);

    // The first press starts at the cell of the design on the screen.
    QTest::keyClick(chart, Qt::Key_Right);
    const std::optional<std::size_t> start = chart->point_nearest_design();
    QVERIFY(start.has_value());
    QCOMPARE(m.hovered, start);
    for (const double d : m.wire_dias) {
        QVERIFY(std::fabs(d - m.current_wire) >=
                std::fabs(m.points[*start].wire_dia - m.current_wire));
    }
    for (const double od : m.outside_dias) {
        QVERIFY(std::fabs(od - m.current_od) >=
                std::fabs(m.points[*start].outside_dia - m.current_od));
    }
    const QString numbers = view->findChild<QLabel*>(QStringLiteral("numbers"))->text();
    QCOMPARE(numbers, qt(hx::control::explorer_point_text(m, m.points[*start])));

    // Right is a thicker wire, Up a larger outside diameter; the edges hold.
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(m.hovered, std::optional(*start + 1));
    QTest::keyClick(chart, Qt::Key_Up);
    QCOMPARE(m.hovered, std::optional(*start + 1 + nx));
    QVERIFY(m.points[*m.hovered].outside_dia > m.points[*start].outside_dia);
    QTest::keyClick(chart, Qt::Key_Home);
    const std::size_t row_start = (*start + 1 + nx) / nx * nx;
    QCOMPARE(m.hovered, std::optional(row_start));
    QTest::keyClick(chart, Qt::Key_Left);
    QCOMPARE(m.hovered, std::optional(row_start));
    QTest::keyClick(chart, Qt::Key_End);
    QCOMPARE(m.hovered, std::optional(row_start + nx - 1));
    QTest::keyClick(chart, Qt::Key_Right);
    QCOMPARE(m.hovered, std::optional(row_start + nx - 1));
    QTest::keyClick(chart, Qt::Key_Down);
    QTest::keyClick(chart, Qt::Key_Left);
    const std::size_t chosen = row_start - 2;
    QCOMPARE(m.hovered, std::optional(chosen));

    // Enter puts the point on the entry screen and runs Calc Summary.
    const hx::engine::ExplorePoint p = m.points[chosen];
    QTest::keyClick(chart, Qt::Key_Return);
    QCOMPARE(field("d_"), qt(hx::core::format_pattern(p.wire_dia, ".0###")));
    QCOMPARE(field("od_"), qt(hx::core::format_pattern(p.outside_dia, ".0###")));
    QVERIFY(screen_->summary_pane()->isVisible());
    QCOMPARE(m.current_wire, p.wire_dia);

    // Escape still closes the window from the chart.
    QTest::keyClick(chart, Qt::Key_Escape);
    QTRY_VERIFY(!view->isVisible());
}

void ExplorerTest::rangesAreEditable() {
    open(ActionCode::compression_screen);
    hx::ui::ExplorerView* view = open_explorer();
    QVERIFY(view != nullptr);
    // A continuous wire range of 7 steps and 5 outside diameters.
    auto* stock = view->findChild<QAbstractButton*>(QStringLiteral("stock"));
    QVERIFY(stock->isChecked());
    stock->click();
    for (const auto& [name, text] : {std::pair{"d_from", ".05"},
                                     {"d_to", ".11"},
                                     {"d_steps", "7"},
                                     {"od_from", ".6"},
                                     {"od_to", "1"},
                                     {"od_steps", "5"}}) {
        auto* edit = view->findChild<QLineEdit*>(QString::fromLatin1(name));
        edit->setText(QString::fromLatin1(text));
        emit edit->editingFinished();
    }
    const hx::model::ExplorerModel& m = view->model();
    QCOMPARE(m.wire_dias, (std::vector<double>{0.05, 0.06, 0.07, 0.08, 0.09, 0.1, 0.11}));
    QCOMPARE(m.outside_dias, (std::vector<double>{0.6, 0.7, 0.8, 0.9, 1.0}));
    QCOMPARE(m.points.size(), std::size_t{35});
    // A range that does not read leaves no grid and says why.
    auto* to = view->findChild<QLineEdit*>(QStringLiteral("od_to"));
    to->setText(QStringLiteral(".5"));
    emit to->editingFinished();
    QVERIFY(m.points.empty());
    QVERIFY(view->findChild<QLabel*>(QStringLiteral("message"))
                ->text()
                .startsWith(QStringLiteral("Outside Dia.:")));
}

void ExplorerTest::nearestStockSize() {
    open(ActionCode::compression_screen);
    auto* nearest = screen_->findChild<QAction*>(QStringLiteral("nearest_stock"));
    QVERIFY(nearest != nullptr);
    auto* wire = screen_->findChild<QLineEdit*>(QStringLiteral("d_"));
    // Hard drawn wire on an English screen: the inch gauge sizes.
    wire->setText(QStringLiteral(".0745"));
    emit wire->textEdited(wire->text());
    nearest->trigger();
    QCOMPARE(field("d_"), QStringLiteral(".075"));
    // A metric screen shows the ISO size in mm.
    hx::control::select_units(session_->design, session_->entryw, 1);
    screen_->refresh();
    wire->setText(QStringLiteral("1.83"));
    emit wire->textEdited(wire->text());
    nearest->trigger();
    QCOMPARE(field("d_"), QStringLiteral("1.8"));
}

QTEST_MAIN(ExplorerTest)
#include "explorer_test.moc"
