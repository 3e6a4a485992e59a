// The "Checks" window of the wire entry screen through its real widgets, on a
// 1024x768 display (offscreen): Ctrl+K and the button open it beside the
// summary, the lines follow the model with their verdict colours, the
// operating frequency gives the natural frequency its limit, the line below
// explains the summary's life class, Escape closes it, and it fits.

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "control/entryw.h"
#include "control/session.h"
#include "storage/part_file.h"
#include "ui/checks_view.h"
#include "ui/entryw.h"
#include "ui/window_size.h"

class ChecksViewTest : public QObject {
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

    void ctrlKOpensTheChecksBesideTheSummary();
    void theButtonOpensThemToo();
    void theOperatingFrequencyGivesTheResonanceLimit();
    void thePicturesShowAndSave();
    void escapeClosesTheWindow();
    void goesWithTheSummary();
    void fitsTheDisplay();

  private:
    hx::ui::ChecksView* open_by_key() {
        QApplication::setActiveWindow(screen_.get());
        QTest::keyClick(screen_.get(), Qt::Key_K, Qt::ControlModifier);
        QCoreApplication::processEvents();
        return screen_->checks_view();
    }
    QTableWidget* table(hx::ui::ChecksView* view) {
        return view->findChild<QTableWidget*>(QStringLiteral("check_lines"));
    }
    int row_of(QTableWidget* t, const QString& name) {
        for (int row = 0; row < t->rowCount(); ++row) {
            if (t->item(row, 0)->text() == name) return row;
        }
        return -1;
    }

    hx::test::FakePlatform fake_;
    std::unique_ptr<hx::control::Session> session_;
    std::unique_ptr<hx::ui::WireScreenView> screen_;
};

void ChecksViewTest::ctrlKOpensTheChecksBesideTheSummary() {
    hx::ui::ChecksView* view = open_by_key();
    QVERIFY(view != nullptr);
    QVERIFY(view->isVisible());
    QVERIFY(session_->entryw.P.visible);  // the summary shows behind it
    QTableWidget* t = table(view);
    QCOMPARE(t->rowCount(), 4);  // stress at solid, buckling, fatigue, natural frequency
    const int solid = row_of(t, QStringLiteral("Stress at solid"));
    QVERIFY(solid >= 0);
    QCOMPARE(t->item(solid, 1)->text(), QStringLiteral("179883"));
    QCOMPARE(t->item(solid, 2)->text(), QStringLiteral("138360"));
    QCOMPARE(t->item(solid, 4)->text(), QStringLiteral("fail"));
    QVERIFY(t->item(solid, 5)->text().startsWith(QStringLiteral("Sets at solid")));
    const int buckling = row_of(t, QStringLiteral("Buckling"));
    QCOMPARE(t->item(buckling, 4)->text(), QStringLiteral("pass"));
    // Fail and pass are told apart by colour, not only by the word.
    const QColor fail = t->item(solid, 4)->background().color();
    const QColor pass = t->item(buckling, 4)->background().color();
    QVERIFY(fail.red() > fail.green());
    QVERIFY(pass.green() > pass.red());
    // The criterion is on the line's tool tip.
    QVERIFY(t->item(buckling, 0)->toolTip().startsWith(QStringLiteral("EN 13906-1")));
    // What it compares, its method and its source are in words on the line.
    QVERIFY2(
        t->item(buckling, 6)
            ->text()
            .startsWith(QStringLiteral("critical deflection none, working deflection 0.580 in; ")),
        qPrintable(t->item(buckling, 6)->text()));
    QVERIFY(t->item(buckling, 6)
                ->text()
                .endsWith(QStringLiteral("(EN 13906-1, buckling of compression springs)")));
    // The default part's hard drawn wire fails Zimmerli's 10^7 figures while
    // the summary says "Long Life": the line below the table says why.
    const int fatigue = row_of(t, QStringLiteral("Fatigue"));
    QCOMPARE(t->item(fatigue, 1)->text(), QStringLiteral("0.90"));
    QCOMPARE(t->item(fatigue, 4)->text(), QStringLiteral("fail"));
    QVERIFY2(t->item(fatigue, 5)->text().startsWith(QStringLiteral("Finite life (0.90, ")),
             qPrintable(t->item(fatigue, 5)->text()));
    QVERIFY(t->item(fatigue, 0)
                ->toolTip()
                .startsWith(QStringLiteral(
                    "10^7 cycles, Zimmerli, not shot-peened, Hard Drawn MB A227, ")));
    auto* explanations = view->findChild<QLabel*>(QStringLiteral("checks_explanations"));
    QVERIFY(explanations != nullptr && explanations->isVisible());
    QVERIFY2(explanations->text().startsWith(
                 QStringLiteral("The summary's \"Long Life\" rates the largest load")),
             qPrintable(explanations->text()));
    QVERIFY(!explanations->text().contains(QLatin1Char('\n')));  // one line
}

namespace {

// The pixels of an image that are not white.
int inked_pixels(const QImage& image) {
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) ++inked;
    return inked;
}

}  // namespace

void ChecksViewTest::thePicturesShowAndSave() {
    hx::ui::ChecksView* view = open_by_key();
    auto* tabs = view->findChild<QTabWidget*>(QStringLiteral("check_pictures"));
    QVERIFY(tabs != nullptr);
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("&Force - deflection"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Fati&gue"));
    QWidget* picture = tabs->currentWidget();
    QVERIFY(picture->width() >= 360 && picture->height() >= 240);
    const QImage drawn = picture->grab().toImage();
    QVERIFY(inked_pixels(drawn) > drawn.width() * drawn.height() / 100);

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    auto* file = view->findChild<QLineEdit*>(QStringLiteral("picture_file"));
    auto* save = view->findChild<QPushButton*>(QStringLiteral("picture_save"));
    QVERIFY(file != nullptr && save != nullptr);
    QVERIFY(save->text().contains(QLatin1Char('&')));  // reachable by its key

    const QString svg = folder.filePath(QStringLiteral("force.svg"));
    file->setText(svg);
    QTest::mouseClick(save, Qt::LeftButton);
    QCOMPARE(view->picture_message(), QStringLiteral("Saved ") + svg);
    QFile svg_file(svg);
    QVERIFY(svg_file.open(QIODevice::ReadOnly));
    const QByteArray svg_text = svg_file.readAll();
    QVERIFY(svg_text.startsWith("<?xml"));
    QVERIFY(svg_text.contains("data-label=\"Load 2\""));

    // The fatigue tab as PNG: a picture, not a blank page.
    tabs->setCurrentIndex(1);
    const QString png = folder.filePath(QStringLiteral("fatigue.png"));
    file->setText(png);
    QVERIFY(view->save_picture());
    QImage written(png);
    QVERIFY(!written.isNull());
    QCOMPARE(written.size(), QSize(1200, 840));
    QVERIFY(inked_pixels(written) > written.width() * written.height() / 100);

    file->setText(folder.filePath(QStringLiteral("fatigue.jpg")));
    QVERIFY(!view->save_picture());
    QVERIFY(
        view->picture_message().startsWith(QStringLiteral("A picture is saved as .svg or .png")));
    QVERIFY(!QFile::exists(folder.filePath(QStringLiteral("fatigue.jpg"))));

    // Shot-peening follows the box into the model and the fatigue line.
    auto* peened = view->findChild<QCheckBox*>(QStringLiteral("shot_peened"));
    QVERIFY(peened != nullptr);
    QTest::mouseClick(peened, Qt::LeftButton);
    QVERIFY(session_->checks.shot_peened);
    QTableWidget* t = table(view);
    QVERIFY(t->item(row_of(t, QStringLiteral("Fatigue")), 0)
                ->toolTip()
                .startsWith(QStringLiteral("10^7 cycles, Zimmerli, shot-peened, ")));
}

void ChecksViewTest::theButtonOpensThemToo() {
    auto* button = screen_->findChild<QPushButton*>(QStringLiteral("checks"));
    QVERIFY(button != nullptr);
    QCOMPARE(button->toolTip(), QStringLiteral("Checks (Ctrl+K)"));
    QTest::mouseClick(button, Qt::LeftButton);
    QCoreApplication::processEvents();
    QVERIFY(screen_->checks_view() != nullptr && screen_->checks_view()->isVisible());

    // A request the input check refuses opens nothing.
    screen_->checks_view()->reject();
    session_->entryw.d_.text = "0";
    fake_.messages.clear();
    QVERIFY(open_by_key() != nullptr);
    QVERIFY(!screen_->checks_view()->isVisible());
    QCOMPARE(fake_.messages, std::vector<std::string>{"Wire Dia. must be from 0.001 to 3 in."});
}

void ChecksViewTest::theOperatingFrequencyGivesTheResonanceLimit() {
    hx::ui::ChecksView* view = open_by_key();
    auto* frequency = view->findChild<QLineEdit*>(QStringLiteral("operating_frequency"));
    auto* note = view->findChild<QLabel*>(QStringLiteral("checks_note"));
    QVERIFY(frequency != nullptr && note != nullptr);
    QVERIFY(note->isVisible());  // asks for the frequency
    QTest::keyClicks(frequency, QStringLiteral("60"));
    QTableWidget* t = table(view);
    const int natural = row_of(t, QStringLiteral("Natural frequency"));
    QVERIFY(natural >= 0);
    QCOMPARE(t->item(natural, 2)->text(), QStringLiteral("900.0"));  // 15 x 60 Hz
    QCOMPARE(t->item(natural, 4)->text(), QStringLiteral("warning"));
    QVERIFY(!note->isVisible());
    QCOMPARE(frequency->text(), QStringLiteral("60"));

    QTest::keyClick(frequency, Qt::Key_Backspace);
    QTest::keyClick(frequency, Qt::Key_Backspace);
    QTest::keyClicks(frequency, QStringLiteral("x"));
    QCOMPARE(t->item(row_of(t, QStringLiteral("Natural frequency")), 2)->text(),
             QStringLiteral("none"));
    QCOMPARE(note->text(),
             QStringLiteral("The operating frequency must be a number above 0 (Hz)."));

    // The impact speed adds its line: 1000 in/s x 130.637 psi per in/s.
    auto* speed = view->findChild<QLineEdit*>(QStringLiteral("impact_speed"));
    QVERIFY(speed != nullptr);
    QTest::keyClicks(speed, QStringLiteral("1000"));
    const int impact = row_of(t, QStringLiteral("Impact stress"));
    QVERIFY(impact >= 0);
    QCOMPARE(t->item(impact, 1)->text(), QStringLiteral("130637"));
}

void ChecksViewTest::escapeClosesTheWindow() {
    hx::ui::ChecksView* view = open_by_key();
    QApplication::setActiveWindow(view);
    QTest::keyClick(view, Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!view->isVisible());
    QVERIFY(!session_->checks.visible);
    // Open again: the same window comes back.
    QCOMPARE(open_by_key(), view);
    QVERIFY(view->isVisible());
}

void ChecksViewTest::goesWithTheSummary() {
    hx::ui::ChecksView* view = open_by_key();
    QVERIFY(view->isVisible());
    // Back to the entry view: the window goes, the pane stays open.
    QApplication::setActiveWindow(screen_.get());
    QTest::keyClick(screen_.get(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QVERIFY(!session_->entryw.P.visible);
    QVERIFY(!view->isVisible());
    QVERIFY(session_->checks.visible);
    // The next summary brings it back with that summary's figures.
    session_->entryw.f2_.text = "19.74";
    session_->entryw.lh2_.text = ".721";
    QApplication::setActiveWindow(screen_.get());
    QTest::keyClick(screen_.get(), Qt::Key_F5);
    QCoreApplication::processEvents();
    QVERIFY(view->isVisible());
    QCOMPARE(table(view)->item(0, 1)->text(), QStringLiteral("246920"));
}

void ChecksViewTest::fitsTheDisplay() {
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
    if (area.size() != QSize(1024, 768))
        QSKIP("run with QT_QPA_PLATFORM=offscreen:configfile=tests/gui/screens/1024x768.json");
    hx::ui::ChecksView* view = open_by_key();
    // The widest line: a conical spring with every check and both typed figures.
    session_->checks.operating_frequency.text = "52";
    session_->checks.impact_speed.text = "500";
    QApplication::setActiveWindow(screen_.get());
    QTest::keyClick(screen_.get(), Qt::Key_Escape);  // back from the summary to the entry view
    QTest::mouseClick(screen_->findChild<QPushButton*>(QStringLiteral("Con_")), Qt::LeftButton);
    QTest::keyClick(screen_.get(), Qt::Key_K, Qt::ControlModifier);
    QCoreApplication::processEvents();
    QCOMPARE(table(view)->rowCount(), 7);
    QVERIFY2(area.contains(view->frameGeometry()), "the window lies inside the display");
    // The picture has room to be read.
    QWidget* picture =
        view->findChild<QTabWidget*>(QStringLiteral("check_pictures"))->currentWidget();
    QVERIFY2(picture->width() >= 600 && picture->height() >= 240,
             qPrintable(QStringLiteral("%1 x %2").arg(picture->width()).arg(picture->height())));
    QCOMPARE(hx::ui::controls_outside(view), QStringList());
}

QTEST_MAIN(ChecksViewTest)
#include "checks_view_test.moc"
