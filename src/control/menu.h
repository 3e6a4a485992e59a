#pragma once
// What the main menu `menuw` does: start-up with the last design, the
// splash screen's hand-over, the spring type pictures, Design Options, the
// documents and Exit with saving. A choice that leads to another screen goes
// through the controller, so it takes the session; the rest take the parts
// they touch.

#include <filesystem>
#include <string_view>

#include "control/session.h"
#include "model/menu.h"

namespace hx::control {

// Reads the last-part file into the document (or loads the defaults with
// their message) and prepares the entry screen, hidden.
void start_up(DesignDocument& doc, ScreenModels& screens, model::Platform& platform);
// A tick of the splash screen's timer; `deadline_passed` once about two
// seconds have gone since it showed. It hands over to the menu by setting
// the controller's next action, so it takes the session.
void splash_tick(Session& s, bool deadline_passed);

void choose_picture(Session& s, model::MenuPicture picture);
// The beam and cantilever pictures: the flat spring screen.
enum class FlatPicture { beam, cantilever };
void choose_flat_picture(Session& s, FlatPicture picture);
void menu_design_options(Session& s);
void menu_metric_conversion(Session& s);
// "Help", "User's Guide", "Web Links": the document `name` of the working
// directory opened by the desktop, or a message naming it and the folder.
void open_menu_document(const std::filesystem::path& workdir, model::Platform& platform,
                        std::string_view name);
void show_about(model::MenuState& menu);
void leave_about(Session& s);
// "Exit": the design saved, the program ends.
void menu_exit(Session& s);

// The windows a user can close with the window's close control.
enum class Window { menu, entryw, entryf, metric_tool, about_box };
// Closing a window: that screen's own "Exit", then the menu's, so the design
// is written as on the way out by the buttons and the program ends. Nothing
// once the program has ended.
void close_window(Session& s, Window window);

}  // namespace hx::control
