#pragma once
// A part file opened from outside the part file browser: named when the
// program starts (`helivex FILE.hvx`, as the file manager starts it) or
// chosen among the recent parts. The part goes onto the entry screen of its
// kind by the browser's own "Open    >". A file that cannot be read gets the
// browser's message and the program goes on where it was. The file opened is
// only read, never written. Both go through the menu's choices and the
// browser's "Open    >", so they take the session.

#include <filesystem>
#include <string>

#include "control/browser.h"
#include "control/session.h"

namespace hx::control {

// From the menu: the screen of the part's kind set up as its menu choice
// does, then the part opened there. True when the part is on its entry
// screen; false, with a message, when it could not be read (the menu stays).
bool open_part_file(Session& s, const std::filesystem::path& file);

// From the entry screen `screen`, shown, with a part of its kind: "Open    >"
// with `path` chosen.
void open_part_on_screen(Session& s, const CallingScreen& screen, const std::string& path);

}  // namespace hx::control
