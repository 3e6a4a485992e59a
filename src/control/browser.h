#pragma once
// The part file browser `ls`: what a user can do on it. The Qt view, the
// CLI and the tests call exactly these. Moving about the folders takes the
// browser, the design it previews and the platform; opening and saving a
// part go through the calling screen, so they take the session.
//
// A click in the file list previews only: the chosen file is read into a
// scratch design, and neither the design nor the last-part file changes.
// Only "Open    >" replaces the design, and only with a part of the calling
// screen's kind. Every file written goes through a temporary file and a
// rename; the working last-part file can be neither opened nor deleted.

#include <filesystem>
#include <string>
#include <string_view>

#include "control/session.h"
#include "model/part_browser.h"
#include "storage/part_file.h"

namespace hx::control {

// What the browser needs from the entry screen that opened it.
class CallingScreen {
  public:
    virtual ~CallingScreen() = default;
    virtual model::BrowserCaller kind() const = 0;
    // The screen's texts and choices into the design record, so that what is
    // saved is what the user sees.
    virtual void take_screen(Session& s) const = 0;
    // The design record, just opened, onto the screen.
    virtual void put_part(Session& s) const = 0;
};

// A part file as the browser previews it to `caller`. A file that is short,
// damaged or cannot be read previews as the one line " Damaged part file".
struct FilePreview {
    storage::PartRead read;
    bool flat = false;            // a flat part (when it could be read)
    bool design_options = false;  // stored in Design Options
    std::string type_caption;     // the part's type caption without its blanks
    model::PartPreview preview;
};
FilePreview preview_part_file(const std::filesystem::path& file, model::BrowserCaller caller);

// "The part file PATH cannot be opened: REASON." for a read that failed.
std::string cannot_open_message(std::string_view path, const storage::PartRead& read);

// The wire spring entry screen `entryw`.
const CallingScreen& wire_calling_screen();
// The flat spring entry screen `entryf`.
const CallingScreen& flat_calling_screen();

// "Save/Load Parts": the screen into the record, the last-part file written,
// the browser shown in the directory last used (at first the working
// directory) with the current design previewed.
void open_browser(Session& s, const CallingScreen& caller);

// `Drive1`: a place chosen.
void choose_place(const DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform,
                  int index);
// `Dir1`: an entry of the directory list (".." or a folder in it), or a path.
void choose_directory(const DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform,
                      std::string_view entry);
// `File1`: a file chosen by its position or its name; the preview shows it.
void choose_file(model::PartBrowser& ls, int index);
// False, choosing nothing, when the list has no such name.
bool choose_file_named(model::PartBrowser& ls, std::string_view name);

// "Open    >", "Save As >", "Delete".
void open_chosen_part(Session& s);
void save_part_as(Session& s);
void delete_chosen_part(const DesignDocument& doc, model::PartBrowser& ls,
                        model::Platform& platform);
// A key anywhere on the browser: Enter (13) is "Save As >".
void browser_key(Session& s, int key);
// "Exit", or the window closed: the design written to the last-part file.
void close_browser(DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform);

}  // namespace hx::control
