#pragma once
// Start-up and the main menu `menuw`: the last design read, the splash
// screen's hand-over, the spring type pictures, Design Options, the
// documents and Exit with saving.

#include <cstdint>
#include <string_view>

namespace hx::core {
struct Session;
}

namespace hx::model {

struct MenuState {
    int16_t inside_dia_note = 0;  // the last part used the inside diameter: say so once
    bool wire_note_done = false;
    bool flat_note_done = false;
    bool about_visible = false;
    bool splash_visible = true;
};

enum class MenuPicture { compression, extension, conical, torsion };

// The documents of the menu, in the working directory.
inline constexpr std::string_view help_document = "read.wri";
inline constexpr std::string_view guide_document = "manual50.pdf";
inline constexpr std::string_view links_document = "webas.html";

// Reads the last-part file (or loads the defaults with their message) and
// prepares the entry screen, hidden.
void start_up(core::Session& s);
// A tick of the splash screen's timer; `deadline_passed` once about two
// seconds have gone since it showed.
void splash_tick(core::Session& s, bool deadline_passed);

void choose_picture(core::Session& s, MenuPicture picture);
void menu_design_options(core::Session& s);
void menu_metric_conversion(core::Session& s);
void open_menu_document(core::Session& s, std::string_view name);
void show_about(core::Session& s);
void leave_about(core::Session& s);
// "Exit": the design saved, the program ends.
void menu_exit(core::Session& s);

}  // namespace hx::model
