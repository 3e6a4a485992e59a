#pragma once
// The part file browser `ls` as plain data: a short list of places, the
// directory list, the part files of the chosen directory, the preview of the
// chosen file and the name box. The Qt view draws it; the operations are in
// control/browser.h.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/design.h"
#include "storage/settings.h"

namespace hx::model {

// The entry screen that opened the browser; a part opens only on the screen
// of its kind.
enum class BrowserCaller : uint8_t { wire = 1, flat = 2 };

struct ListBox {
    std::vector<std::string> items;
    int selected = -1;  // -1: nothing chosen
};

struct PartBrowser {
    bool visible = false;
    BrowserCaller caller = BrowserCaller::wire;

    // `Drive1`: the working directory, the home folder and "/".
    ListBox Drive1;
    // `Dir1`: the directory shown, kept through the run, and its entries:
    // ".." (but at "/") and the folders in it.
    std::string dir;
    ListBox Dir1;
    // `File1`: the part files of `dir`.
    ListBox File1;

    std::string PATH1;    // the chosen file, "" when none is
    std::string load_tb;  // the chosen file as shown
    std::string save_tb;  // the name to save under
    std::string notes_txt;
    std::vector<std::string> List1;  // the preview lines

    std::string focus = "File1";
};

inline constexpr std::string_view damaged_preview_line = " Damaged part file";

// Wire parts have a screen code below 85; flat parts 85 and above.
bool is_flat_part(const core::Design& d);

// The preview of a part as the browser shows it to `caller`: the lines of
// `List1` and the notes. Numbers take the part's own decimal places and
// units.
struct PartPreview {
    std::vector<std::string> lines;
    std::string notes;
};
PartPreview preview_part(const core::Design& d, const storage::Settings& s, BrowserCaller caller);

}  // namespace hx::model
