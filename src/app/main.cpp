// Helivex: the program a spring designer starts.

#include <QApplication>
#include <QDir>
#include <QStandardPaths>

#include "core/session.h"
#include "model/entryw.h"
#include "storage/part_file.h"
#include "ui/entry_screen.h"
#include "ui/qt_platform.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("helivex"));
    QApplication::setApplicationVersion(QStringLiteral("5.0"));

    // The working directory holds the last-part file.
    QString workdir = qEnvironmentVariable("HELIVEX_WORKDIR");
    if (workdir.isEmpty()) workdir = QDir::homePath() + QStringLiteral("/.local/share/helivex");
    QDir().mkpath(workdir);

    hx::ui::QtPlatform platform;
    hx::core::Session session(platform, workdir.toStdString());
    hx::storage::load_last_part(session.design, session.settings, platform, session.workdir);

    hx::ui::EntryScreen screen(session);
    platform.set_parent_window(&screen);
    const bool conical = session.design.screen_code == 80;
    const auto type = session.design.spring_type == 2   ? hx::core::ActionCode::extension_screen
                      : session.design.spring_type == 3 ? hx::core::ActionCode::torsion_screen
                                                        : hx::core::ActionCode::compression_screen;
    hx::model::choose_wire_type(session, type, conical);
    screen.refresh();
    QObject::connect(&screen, &hx::ui::EntryScreen::left_screen, &app, &QApplication::quit);
    screen.showMaximized();
    return QApplication::exec();
}
