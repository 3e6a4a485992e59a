#include "app/application.h"

#include <QWidget>
#include <QtGlobal>
#include <utility>

#include "control/menu.h"
#include "control/open_part.h"
#include "control/recent_parts.h"
#include "control/standard_grade.h"
#include "storage/material_library.h"
#include "storage/workdir.h"
#include "ui/entryf.h"
#include "ui/entryw.h"
#include "ui/startup_views.h"
#include "ui/window_size.h"

namespace hx::app {

namespace {
constexpr int splash_milliseconds = 2000;  // measured on a monotonic clock
constexpr int tick_milliseconds = 1000;

void show(QWidget* window, bool visible, bool maximised) {
    if (visible && !window->isVisible()) {
        ui::show_fitted(window, maximised);
    } else if (!visible && window->isVisible()) {
        window->hide();
    }
}
}  // namespace

Application::Application(model::Platform& platform, Options options)
    : platform_(platform), options_(std::move(options)), session_(platform, options_.workdir) {
    connect(&timer_, &QTimer::timeout, this, &Application::tick);
}

Application::~Application() = default;

void Application::start() {
    // The folder and the documents are not worth a message box of their own:
    // a folder that cannot be written is shown by the first save, and a
    // missing document when it is opened. The details go to the log.
    const storage::PreparedWorkdir prepared =
        storage::prepare_workdir(options_.workdir, options_.shipped);
    if (prepared.create_error) {
        qWarning("helivex: %s cannot be made: %s", options_.workdir.c_str(),
                 prepared.create_error.message().c_str());
    }
    for (const storage::SeedFailure& failed : prepared.failed) {
        qWarning("helivex: %s could not be copied (%s: %s)", failed.name.c_str(),
                 failed.folder.c_str(), failed.error.message().c_str());
    }
    control::start_up(session_, session_, session_.platform);
    // The material library: the shipped grades and the user's own. A file
    // that does not validate is named once; the others still load.
    session_.material_library = storage::load_material_library(
        options_.shipped / "materials",
        storage::user_materials_path(qEnvironmentVariable("XDG_CONFIG_HOME").toStdString().c_str(),
                                     qEnvironmentVariable("HOME").toStdString().c_str()));
    if (!session_.material_library.problems.empty()) {
        std::string text = "Some material files were left out:";
        for (const storage::LibraryProblem& problem : session_.material_library.problems)
            text += "\n" + problem.text();
        platform_.show_message(text);
    }
    control::restore_standard_grade(session_, session_.material_library);
    control::restore_recent_parts(session_, session_.recent_parts);
    // The entry screen is coloured from the part read now, though it is made
    // when first shown; the splash timer then resets the colour indices.
    start_up_colors_ = session_.settings;
    if (options_.splash_wait) splash_ = std::make_unique<ui::SplashScreen>();
    menu_ = std::make_unique<ui::MainMenu>(session_, [this] { show_screens(); });
    if (!options_.pictures.empty())
        menu_->keep_pictures_in(QString::fromStdString(options_.pictures.string()));
    show_screens();
    since_shown_.start();
    timer_.start(options_.splash_wait ? tick_milliseconds : 0);
}

void Application::tick() {
    control::splash_tick(session_,
                         !options_.splash_wait || since_shown_.elapsed() >= splash_milliseconds);
    if (session_.menu_visible) timer_.stop();
    show_screens();
}

ui::WireScreenView* Application::entryw() {
    if (!entry_) {
        entry_ = std::make_unique<ui::WireScreenView>(session_, start_up_colors_);
        connect(entry_.get(), &ui::WireScreenView::left_screen, this, [this] { show_screens(); });
        connect(entry_.get(), &ui::WireScreenView::closed, this, [this] { show_screens(); });
    }
    return entry_.get();
}

ui::FlatScreenView* Application::entryf() {
    if (!flat_) {
        flat_ = std::make_unique<ui::FlatScreenView>(session_, start_up_colors_);
        connect(flat_.get(), &ui::FlatScreenView::left_screen, this, [this] { show_screens(); });
        connect(flat_.get(), &ui::FlatScreenView::closed, this, [this] { show_screens(); });
    }
    return flat_.get();
}

ui::MetricToolView* Application::metric_tool() {
    if (!metric_)
        metric_ = std::make_unique<ui::MetricToolView>(session_, [this] { show_screens(); });
    return metric_.get();
}

void Application::show_screens() {
    const model::MenuState& menu = session_.menu;
    const bool maximised = options_.maximised;
    // Without the wait the splash would show for no time: there is none.
    if (splash_) show(splash_.get(), menu.splash_visible, maximised);
    if (session_.entryw.visible || entry_) {
        entryw()->refresh();
        show(entry_.get(), session_.entryw.visible, maximised);
    }
    if (session_.entryf.visible || flat_) {
        entryf()->refresh();
        show(flat_.get(), session_.entryf.visible, maximised);
    }
    if (session_.met.visible || metric_) {
        metric_tool()->refresh();
        show(metric_.get(), session_.met.visible, maximised);
    }
    if (menu.about_visible && !about_)
        about_ = std::make_unique<ui::AboutBox>(session_, [this] { show_screens(); });
    if (about_) show(about_.get(), menu.about_visible, maximised);
    show(menu_.get(), session_.menu_visible && !menu.about_visible, maximised);
    if (session_.menu_visible && !menu_was_shown_) {
        menu_was_shown_ = true;
        emit menu_shown();
        if (!options_.open_file.empty()) {
            const std::filesystem::path file = std::exchange(options_.open_file, {});
            control::open_part_file(session_, file);
            show_screens();
            return;
        }
    }
    if (session_.program_ended) emit finished();
}

}  // namespace hx::app
