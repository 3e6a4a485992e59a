#include "control/open_part.h"

#include <string>
#include <utility>

#include "control/browser.h"
#include "control/menu.h"
#include "control/undo.h"
#include "model/part_browser.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"

namespace hx::control {

namespace fs = std::filesystem;

namespace {

// The menu choice that sets up the screen a part was last used on.
void choose_screen_of(Session& s, core::ScreenCode code) {
    using core::ScreenCode;
    switch (code) {
        case ScreenCode::cantilever:
            choose_flat_picture(s, FlatPicture::cantilever);
            break;
        case ScreenCode::beam:
            choose_flat_picture(s, FlatPicture::beam);
            break;
        case ScreenCode::conical:
            choose_picture(s, model::MenuPicture::conical);
            break;
        case ScreenCode::extension:
            choose_picture(s, model::MenuPicture::extension);
            break;
        case ScreenCode::torsion:
            choose_picture(s, model::MenuPicture::torsion);
            break;
        default:
            choose_picture(s, model::MenuPicture::compression);
            break;
    }
}

}  // namespace

void open_part_on_screen(Session& s, const CallingScreen& screen, const std::string& path) {
    // The browser's own choice, if it is open, is left as it was.
    const std::string chosen = std::exchange(s.ls.PATH1, path);
    const bool browser_shown = s.ls.visible;
    s.browser_caller = &screen;
    s.ls.caller = screen.kind();
    open_chosen_part(s);
    s.ls.PATH1 = chosen;
    s.ls.visible = browser_shown;
}

bool open_part_file(Session& s, const fs::path& file) {
    std::error_code error;
    fs::path absolute = fs::absolute(file, error);
    if (error) absolute = file;
    const std::string path = absolute.lexically_normal().string();
    core::Design part;
    storage::Settings part_settings;
    const storage::PartRead read = storage::read_part_record(part, part_settings, path);
    if (!read.ok()) {
        s.platform.show_message(cannot_open_message(path, read));
        return false;
    }
    const DesignStep step(s);
    // The working last-part file holds the design on screen already: its
    // screen is shown, nothing is copied.
    if (storage::is_working_last_part(path, s.workdir)) {
        choose_screen_of(s, s.design.screen_code);
        return true;
    }
    // The screen of the part's kind, as a menu choice sets it up; then the
    // browser's "Open    >" from that screen.
    choose_screen_of(s, part.screen_code);
    open_part_on_screen(
        s, model::is_flat_part(part) ? flat_calling_screen() : wire_calling_screen(), path);
    return true;
}

}  // namespace hx::control
