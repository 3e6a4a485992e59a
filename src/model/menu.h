#pragma once
// Start-up and the main menu `menuw`: the last design read, the splash
// screen's hand-over, the spring type pictures, Design Options, the
// documents and Exit with saving.

#include <cstdint>
#include <string_view>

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

}  // namespace hx::model
