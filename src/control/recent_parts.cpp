#include "control/recent_parts.h"

#include <algorithm>

#include "control/browser.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/open_part.h"
#include "control/undo.h"
#include "storage/settings.h"

namespace hx::control {

namespace {

void keep_list(const DesignDocument& doc, const std::vector<std::string>& recent_parts) {
    if (!doc.uses_last_part_file()) return;
    const storage::WriteResult written = storage::write_recent_parts(doc.workdir, recent_parts);
    // The list is a convenience: a folder that cannot be written is shown by
    // the design's own save, not a second time here.
    static_cast<void>(written);
}

}  // namespace

void restore_recent_parts(const DesignDocument& doc, std::vector<std::string>& recent_parts) {
    recent_parts.clear();
    if (doc.uses_last_part_file()) recent_parts = storage::read_recent_parts(doc.workdir);
}

void note_recent_part(const DesignDocument& doc, std::vector<std::string>& recent_parts,
                      const std::string& path) {
    // One path a line: a name with a line end in it cannot be listed.
    if (path.empty() || path.find_first_of("\r\n") != std::string::npos) return;
    storage::remember_recent_part(recent_parts, path);
    keep_list(doc, recent_parts);
}

void open_recent_part(Session& s, std::size_t index) {
    if (index >= s.recent_parts.size()) return;
    const std::string path = s.recent_parts[index];
    core::Design part;
    storage::Settings settings;
    const storage::PartRead read = storage::read_part_record(part, settings, path);
    if (!read.ok()) {
        s.platform.show_message(cannot_open_message(path, read));
        std::erase(s.recent_parts, path);
        keep_list(s, s.recent_parts);
        return;
    }
    const DesignStep step(s);
    const bool flat = model::is_flat_part(part);
    // On the entry screen of the part's kind: "Open    >" from that screen.
    const CallingScreen* here = s.entryw.visible   ? &wire_calling_screen()
                                : s.entryf.visible ? &flat_calling_screen()
                                                   : nullptr;
    if (here != nullptr && (here->kind() == model::BrowserCaller::flat) == flat) {
        open_part_on_screen(s, *here, path);
        return;
    }
    // From the other kind's screen: back to the menu, as its Exit goes.
    if (s.entryw.visible) leave_screen(s);
    if (s.entryf.visible) leave_flat_screen(s, s, s.platform);
    if (s.menu_visible) open_part_file(s, path);
}

}  // namespace hx::control
