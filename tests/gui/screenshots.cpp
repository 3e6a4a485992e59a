// Writes a picture of every screen as the program shows it, maximised on the
// screen the platform offers: `helivex-screenshots DIR PREFIX`. The make
// target runs it offscreen at several screen sizes and scale factors.

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QScreen>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>
#include <string_view>

#include "../unit/fake_platform.h"
#include "app/application.h"
#include "ui/entryf.h"
#include "ui/entryw.h"
#include "ui/look.h"
#include "ui/startup_views.h"

namespace {

void settle() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
}

void click(QWidget* window, const char* name) {
    auto* button = window->findChild<QAbstractButton*>(QString::fromLatin1(name));
    if (button == nullptr) qFatal("no button %s", name);
    button->click();
    settle();
}

QWidget* shown_window(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && window->isVisible()) return window;
    }
    qFatal("window %s is not shown", name);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    hx::ui::apply_program_look(app);
    if (argc < 3) {
        std::fprintf(stderr, "usage: helivex-screenshots DIR PREFIX\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString prefix = QString::fromLocal8Bit(argv[2]);
    QDir().mkpath(out.path());
    QTemporaryDir workdir;
    hx::test::FakePlatform platform;
    hx::app::Options options;
    options.workdir = workdir.path().toStdString();
    options.splash_wait = false;
    hx::app::Application helivex(platform, options);
    helivex.start();
    settle();

    const auto grab = [&](const char* window, const char* name) {
        QWidget* shown = shown_window(window);
        settle();
        const QString file =
            out.filePath(prefix + QLatin1Char('-') + QLatin1String(name) + QStringLiteral(".png"));
        if (!shown->grab().save(file)) qFatal("cannot write %s", qPrintable(file));
        std::printf("%s %dx%d\n", qPrintable(file), shown->width(), shown->height());
    };

    grab("menuw", "menu");
    click(helivex.menu(), "Picture1");
    QWidget* entry = helivex.entryw();
    grab("entryw", "compression");
    // The focus as Tab shows it: on a green type switch, then on a plain button.
    for (const char* from : {"T_", "color"}) {
        entry->findChild<QWidget*>(QString::fromLatin1(from))->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        settle();
        grab("entryw", from == std::string_view("T_") ? "focus-type-switch" : "focus-button");
    }
    // The design explorer on the default compression design.
    click(entry, "explore");
    grab("explorer", "explorer");
    click(shown_window("explorer"), "close");
    // The Tolerances window after a small lot, with the load held.
    click(entry, "tolerances");
    QWidget* tolerances = shown_window("tolerances");
    tolerances->findChild<QComboBox*>(QStringLiteral("held"))->setCurrentIndex(1);
    tolerances->findChild<QSpinBox*>(QStringLiteral("samples"))->setValue(20000);
    click(tolerances, "run");
    grab("tolerances", "tolerances");
    click(tolerances, "close");
    click(entry, "eo_3");
    click(entry, "L_R_1");
    grab("entryw", "compression-special-rate");
    click(entry, "L_R_0");
    click(entry, "eo_2");
    click(entry, "Con_");
    grab("entryw", "conical");
    click(entry, "e_");
    grab("entryw", "extension");
    click(entry, "T_");
    grab("entryw", "torsion");
    click(entry, "info");
    grab("entryw", "torsion-drawing-info");
    click(entry, "name_exit");
    click(entry, "c_");
    click(entry, "f_");
    grab("entryw", "design-options");
    click(entry, "c_");
    // The engineering checks of the default compression design.
    click(entry, "checks");
    grab("checks_view", "checks");
    click(shown_window("checks_view"), "checks_close");
    click(entry, "sum");
    grab("entryw", "summary");
    click(entry, "dwg");
    grab("dwg", "compression-sheet");
    click(shown_window("dwg"), "ex");
    click(entry, "exitsun");
    click(entry, "sal");
    grab("ls", "part-browser");
    click(shown_window("ls"), "Command1");
    click(entry, "menu");
    click(helivex.menu(), "metric");
    grab("Met", "metric-tool");
    click(shown_window("Met"), "exit2");
    click(helivex.menu(), "about");
    grab("about_box", "about");
    click(shown_window("about_box"), "ok");
    click(helivex.menu(), "Picture6");
    grab("entryf", "cantilever");
    QWidget* flat = helivex.entryf();
    click(flat, "info");
    grab("entryf", "cantilever-drawing-info");
    click(flat, "name_exit");
    click(flat, "sum");
    grab("entryf", "cantilever-summary");
    click(flat, "viewdwg");
    grab("cant", "cantilever-sheet");
    return 0;
}
