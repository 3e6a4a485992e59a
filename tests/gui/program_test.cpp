// The program as a user starts it: a fresh working directory, the menu, a
// design typed and summarised, Exit, and a restart that finds the design.

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "../unit/fake_platform.h"
#include "app/application.h"
#include "model/menu.h"
#include "ui/entry_screen.h"
#include "ui/report_painter.h"
#include "ui/spring_pictures.h"
#include "ui/startup_views.h"

class ProgramTest : public QObject {
    Q_OBJECT

  private slots:
    void designSurvivesExitAndRestart();

  private:
    std::unique_ptr<hx::app::Application> start(hx::test::FakePlatform& platform,
                                                const QString& workdir) {
        hx::app::Options options;
        options.workdir = workdir.toStdString();
        options.shipped = QStringLiteral(HELIVEX_SHIPPED_DIR).toStdString();
        options.splash_wait = false;
        options.maximised = false;
        auto app = std::make_unique<hx::app::Application>(platform, options);
        app->start();
        return app;
    }
};

void ProgramTest::designSurvivesExitAndRestart() {
    QTemporaryDir workdir;
    QVERIFY(workdir.isValid());
    hx::test::FakePlatform first;
    auto app = start(first, workdir.path());
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    QCOMPARE(first.messages,
             std::vector<std::string>{"User Data file missing or damaged!  Loading Default Data"});
    QVERIFY(QFile::exists(workdir.filePath(QStringLiteral("manual50.pdf"))));

    auto* compression =
        app->menu()->findChild<hx::ui::SpringPictureButton*>(QStringLiteral("Picture1"));
    QTest::mouseClick(compression, Qt::LeftButton);
    hx::ui::EntryScreen* entry = app->entry_screen();
    QTRY_VERIFY(entry->isVisible());
    QVERIFY(!app->menu()->isVisible());
    auto* wire = entry->findChild<QLineEdit*>(QStringLiteral("d_"));
    wire->setFocus();
    QTest::keyClicks(wire, QStringLiteral(".085"));
    QTest::keyClick(wire, Qt::Key_Return);
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("sum")), Qt::LeftButton);
    QVERIFY(entry->summary_pane()->isVisible());
    QVERIFY(app->session().entryw.P.doc.text().find("   Wire Diameter 0.085 ") !=
            std::string::npos);
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("exitsun")), Qt::LeftButton);
    QTest::mouseClick(entry->findChild<QPushButton*>(QStringLiteral("menu")), Qt::LeftButton);
    QTRY_VERIFY(app->menu()->isVisible());
    QSignalSpy finished(app.get(), &hx::app::Application::finished);
    QTest::mouseClick(app->menu()->findChild<QPushButton*>(QStringLiteral("exit_")),
                      Qt::LeftButton);
    QCOMPARE(finished.count(), 1);
    app.reset();

    hx::test::FakePlatform second;
    app = start(second, workdir.path());
    QTRY_VERIFY(app->menu() != nullptr && app->menu()->isVisible());
    QVERIFY(second.messages.empty());
    QTest::mouseClick(
        app->menu()->findChild<hx::ui::SpringPictureButton*>(QStringLiteral("Picture1")),
        Qt::LeftButton);
    QTRY_VERIFY(app->entry_screen()->isVisible());
    QCOMPARE(app->entry_screen()->findChild<QLineEdit*>(QStringLiteral("d_"))->text(),
             QStringLiteral(".085"));
}

QTEST_MAIN(ProgramTest)
#include "program_test.moc"
