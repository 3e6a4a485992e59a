#pragma once
// The recent parts: the last ten part files opened or saved, newest first,
// kept beside the design in the working directory and shown as "Recent" on
// the menu and the entry screens. A file that is gone is dropped when the
// list is read and when it is chosen.

#include <cstddef>
#include <string>
#include <vector>

#include "control/session.h"

namespace hx::control {

// The list the design document's working directory keeps, at start-up;
// without a working directory the list is empty.
void restore_recent_parts(const DesignDocument& doc, std::vector<std::string>& recent_parts);

// A part file just opened or saved goes to the front of the list, and the
// list is kept in the working directory.
void note_recent_part(const DesignDocument& doc, std::vector<std::string>& recent_parts,
                      const std::string& path);

// A recent part chosen on the menu or an entry screen: opened on the screen
// of its kind (leaving the screen shown when that is the other kind), as
// "Open    >" opens it. A file no longer readable is named in a message and
// dropped from the list; the design stays. It goes through the screens and
// the browser, so it takes the session.
void open_recent_part(Session& s, std::size_t index);

}  // namespace hx::control
