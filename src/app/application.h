#pragma once
// The running program: one session, its screens, and the hand-over from the
// splash screen to the menu. main() makes one; the screen tests make several
// in turn, as restarts.

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <filesystem>
#include <memory>

#include "control/session.h"

namespace hx::ui {
class AboutBox;
class WireScreenView;
class FlatScreenView;
class MainMenu;
class MetricToolView;
class SplashScreen;
}  // namespace hx::ui

namespace hx::app {

struct Options {
    std::filesystem::path workdir;
    std::filesystem::path
        shipped;              // the documents and templates to copy into the working directory
    bool splash_wait = true;  // off in tests and benchmarks: the menu follows at once
    bool maximised = true;
    // Where the menu's pictures are kept between runs, for one build of the
    // program; empty: drawn at every start.
    std::filesystem::path pictures;
    // A part file to open on its entry screen once the menu shows; empty: none.
    std::filesystem::path open_file;
};

class Application : public QObject {
    Q_OBJECT
  public:
    Application(model::Platform& platform, Options options);
    ~Application() override;

    // Reads the last design, shows the splash screen and starts its timer.
    void start();
    control::Session& session() { return session_; }
    ui::MainMenu* menu() const { return menu_.get(); }
    // The entry screen, made on first use with the colours read at start-up.
    ui::WireScreenView* entryw();
    // The flat spring screen, made on first use as the entry screen is.
    ui::FlatScreenView* entryf();
    ui::MetricToolView* metric_tool();

  signals:
    // The menu is shown for the first time.
    void menu_shown();
    // "Exit", or closing a window, has saved the design: the program ends.
    void finished();

  private:
    // Shows the screens the model asks for and hides the others.
    void show_screens();
    void tick();

    model::Platform& platform_;
    Options options_;
    control::Session session_;
    std::unique_ptr<ui::SplashScreen> splash_;
    std::unique_ptr<ui::MainMenu> menu_;
    std::unique_ptr<ui::WireScreenView> entry_;
    std::unique_ptr<ui::FlatScreenView> flat_;
    std::unique_ptr<ui::MetricToolView> metric_;
    std::unique_ptr<ui::AboutBox> about_;
    storage::Settings start_up_colors_;
    QTimer timer_;
    QElapsedTimer since_shown_;
    bool menu_was_shown_ = false;
};

}  // namespace hx::app
