// Helivex: the program a spring designer starts.

#include <QApplication>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QStandardPaths>
#include <QTimer>
#include <QWidget>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/render_sheet.h"
#include "control/entryw.h"
#include "storage/workdir.h"
#include "ui/entryw.h"
#include "ui/look.h"
#include "ui/qt_platform.h"
#include "ui/startup_views.h"

namespace {

struct CommandLine {
    std::optional<std::string> workdir;
    bool splash_wait = true;
    bool quit_after_start = false;
    bool quit_after_summary = false;
    // --render-sheet CASE.json OUT: the case's drawing sheet to a file.
    QString render_case, render_output;
    // helivex FILE.hvx: the part opened on its entry screen once the menu shows.
    QString open_file;
};

// The options, read before any window can open: --help and --version answer
// and end here.
CommandLine read_command_line(int argc, char** argv) {
    QCoreApplication probe(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("helivex"));
    QCoreApplication::setApplicationVersion(QStringLiteral("5.0"));
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Helivex 5.0: design mechanical springs"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption workdir(
        QStringLiteral("workdir"),
        QStringLiteral("The working directory (else $HELIVEX_WORKDIR, else "
                       "~/.local/share/helivex)."),
        QStringLiteral("DIR"));
    const QCommandLineOption no_splash_wait(
        QStringLiteral("no-splash-wait"),
        QStringLiteral("Show the menu at once (for tests and timing)."));
    const QCommandLineOption quit_after_start(
        QStringLiteral("quit-after-start"),
        QStringLiteral("End once the menu shows (for timing)."));
    const QCommandLineOption quit_after_summary(
        QStringLiteral("quit-after-summary"),
        QStringLiteral("Compute one summary of the last design, then end (for measuring memory)."));
    const QCommandLineOption render_sheet(
        QStringLiteral("render-sheet"),
        QStringLiteral("Render the drawing sheet of a case (as helivex-cli sheet takes it) "
                       "to OUT: a .pdf through the sheet's Print, else a PNG of its Copy image; "
                       "runs without a display, then ends."),
        QStringLiteral("CASE.json"));
    parser.addOptions(
        {workdir, no_splash_wait, quit_after_start, quit_after_summary, render_sheet});
    parser.addPositionalArgument(
        QStringLiteral("FILE"),
        QStringLiteral("A part file (.hvx) to open on its entry screen; with --render-sheet, "
                       "the file it writes."),
        QStringLiteral("[FILE]"));
    parser.process(probe);
    CommandLine line;
    if (parser.isSet(workdir)) line.workdir = parser.value(workdir).toStdString();
    line.splash_wait = !parser.isSet(no_splash_wait);
    line.quit_after_start = parser.isSet(quit_after_start);
    line.quit_after_summary = parser.isSet(quit_after_summary);
    if (parser.isSet(render_sheet)) {
        if (parser.positionalArguments().size() != 1) parser.showHelp(2);
        line.render_case = parser.value(render_sheet);
        line.render_output = parser.positionalArguments().front();
    } else if (parser.positionalArguments().size() > 1) {
        parser.showHelp(2);
    } else if (parser.positionalArguments().size() == 1) {
        line.open_file = parser.positionalArguments().front();
    }
    return line;
}

// The first start of a new build removes the pictures that earlier builds
// kept, so they do not pile up in the cache (about 400 KB a build). Later
// starts find their own folder and list nothing.
void forget_other_pictures(const std::filesystem::path& cache, const std::filesystem::path& own) {
    std::error_code failed;
    if (std::filesystem::exists(own, failed) || failed) return;
    std::vector<std::filesystem::path> earlier;
    for (std::filesystem::directory_iterator it(cache, failed), end; !failed && it != end;
         it.increment(failed)) {
        if (it->path().filename().string().starts_with("pictures-")) earlier.push_back(it->path());
    }
    for (const std::filesystem::path& folder : earlier) std::filesystem::remove_all(folder, failed);
}

// The menu's pictures drawn by this build of the program, kept between runs
// in the per-user cache (~/.cache/helivex): a folder named after the program
// file's size and time, so that a rebuilt or updated program draws its own.
// (The file's time is read as a count, not as a local date and time, which
// would read the time zone at every start.)
QString pictures_folder() {
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    const std::filesystem::path program = QCoreApplication::applicationFilePath().toStdString();
    std::error_code failed;
    const std::uintmax_t size = std::filesystem::file_size(program, failed);
    if (cache.isEmpty() || failed) return {};
    const auto time = std::filesystem::last_write_time(program, failed);
    if (failed) return {};
    const QString folder =
        QStringLiteral("%1/pictures-%2-%3")
            .arg(cache)
            .arg(static_cast<qulonglong>(size), 0, 16)
            .arg(static_cast<qulonglong>(time.time_since_epoch().count()), 0, 16);
    forget_other_pictures(cache.toStdString(), folder.toStdString());
    return folder;
}

}  // namespace

int main(int argc, char** argv) {
    const CommandLine line = read_command_line(argc, argv);
    if (!line.render_case.isEmpty()) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
        QApplication app(argc, argv);
        return hx::app::render_sheet(line.render_case, line.render_output);
    }
    QApplication app(argc, argv);
    hx::ui::apply_program_look(app);
    QApplication::setApplicationName(QStringLiteral("helivex"));
    QApplication::setApplicationVersion(QStringLiteral("5.0"));

    const QString environment = qEnvironmentVariable("HELIVEX_WORKDIR");
    hx::app::Options options;
    options.workdir = hx::storage::resolve_workdir(
        line.workdir,
        environment.isEmpty() ? std::nullopt : std::optional(environment.toStdString()),
        QDir::homePath().toStdString());
    // The shipped documents: share/helivex beside bin/, installed or in the build tree.
    options.shipped = (QCoreApplication::applicationDirPath() + QStringLiteral("/../share/helivex"))
                          .toStdString();
    options.splash_wait = line.splash_wait;
    options.pictures = pictures_folder().toStdString();
    options.open_file = line.open_file.toStdString();

    hx::ui::QtPlatform platform;
    // A measuring run ends on its own: a message box at start-up (a damaged
    // last-part file) would wait for a click that never comes.
    if (line.quit_after_start || line.quit_after_summary) platform.write_messages_to_stderr();
    // The printer chosen in Printer Setup, kept from run to run.
    platform.program_printer().keep_in(options.workdir);
    hx::app::Application helivex(platform, options);
    QObject::connect(&helivex, &hx::app::Application::finished, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    QObject::connect(&helivex, &hx::app::Application::menu_shown, &app, [&] {
        platform.set_parent_window(helivex.menu());
        // These measuring runs end without closing the windows: closing one
        // would write the last-part file as Exit does. They are hidden, as
        // closing hides them, so that the run ends where a plain Qt window
        // that quits once shown ends: after its first frame, without drawing
        // the repaint Qt queues behind it.
        const auto end_run = [] {
            for (QWidget* window : QApplication::topLevelWidgets()) window->hide();
            QCoreApplication::exit(0);
        };
        if (line.quit_after_start) QTimer::singleShot(0, &app, end_run);
        if (line.quit_after_summary) {
            hx::control::choose_wire_type(helivex.session(),
                                          hx::control::ActionCode::compression_screen, false);
            hx::control::calc_summary(helivex.session());
            helivex.entryw()->refresh();
            QTimer::singleShot(0, &app, end_run);
        }
    });
    helivex.start();
    return QApplication::exec();
}
