#include "control/browser.h"

#include <cstdlib>
#include <filesystem>
#include <string>

#include "control/entryw.h"
#include "control/last_part.h"
#include "control/recent_parts.h"
#include "control/undo.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"

namespace hx::control {

namespace fs = std::filesystem;

namespace {

// Paths are shown with "/" and without "." or ".." steps.
std::string shown_path(const fs::path& path) {
    std::error_code error;
    fs::path absolute = fs::absolute(path, error);
    if (error) absolute = path;
    std::string text = absolute.lexically_normal().string();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

std::string joined(const std::string& dir, const std::string& name) {
    return dir == "/" ? "/" + name : dir + "/" + name;
}

std::string working_directory(const DesignDocument& s) {
    return shown_path(s.workdir.empty() ? fs::path(".") : s.workdir);
}

std::string home_folder() {
    const char* home = std::getenv("HOME");
    return home != nullptr && *home != '\0' ? shown_path(home) : std::string("/");
}

// A text from the user inside a message: control characters as "?".
std::string printable(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) c = '?';
    }
    return out;
}

void show_preview(model::PartBrowser& b, const model::PartPreview& preview) {
    b.List1 = preview.lines;
    b.notes_txt = preview.notes;
}

// The current design as the last-part file holds it.
void preview_current_design(const DesignDocument& doc, model::PartBrowser& b) {
    core::Design design = doc.design;
    storage::Settings settings = doc.settings;
    storage::pass_through_record(design, settings);
    show_preview(b, model::preview_part(design, settings, b.caller));
}

void list_directory(model::PartBrowser& b, model::Platform& platform) {
    b.Dir1 = {};
    b.File1 = {};
    if (b.dir != "/") b.Dir1.items.emplace_back("..");
    const storage::FolderListing folders = storage::list_subfolders(b.dir);
    const storage::FolderListing files = storage::list_part_files(b.dir);
    b.Dir1.items.insert(b.Dir1.items.end(), folders.names.begin(), folders.names.end());
    b.File1.items = files.names;
    const std::error_code error = files.ok() ? folders.error : files.error;
    if (error) {
        platform.show_message("The folder " + b.dir + " cannot be read: " + error.message() + ".");
    }
}

// Nothing chosen, the current design previewed, the lists read again.
void start_afresh(const DesignDocument& doc, model::PartBrowser& b, model::Platform& platform) {
    list_directory(b, platform);
    b.PATH1.clear();
    b.load_tb.clear();
    preview_current_design(doc, b);
}

void change_directory(const DesignDocument& doc, model::PartBrowser& b, model::Platform& platform,
                      const std::string& dir) {
    b.dir = dir;
    start_afresh(doc, b, platform);
}

// The chosen file read into a scratch design: the kind and preview are taken
// from it, the session's design is not touched.
struct ScratchPart {
    core::Design design;
    storage::Settings settings;
    storage::PartRead read;
};

ScratchPart read_scratch(const DesignDocument& doc, const std::string& file) {
    ScratchPart part{doc.design, doc.settings, {}};
    part.read = storage::read_part_record(part.design, part.settings, file);
    return part;
}

bool is_working_last_part(const DesignDocument& s, const std::string& file) {
    return storage::is_working_last_part(file, s.workdir);
}

std::string read_failure(const storage::PartRead& read) {
    switch (read.status) {
        case storage::PartReadStatus::missing:
            return "it is no longer there";
        case storage::PartReadStatus::damaged:
            return "it is damaged";
        default:
            return read.error ? read.error.message() : std::string("it cannot be read");
    }
}

}  // namespace

std::string cannot_open_message(std::string_view path, const storage::PartRead& read) {
    return "The part file " + std::string(path) + " cannot be opened: " + read_failure(read) + ".";
}

FilePreview preview_part_file(const fs::path& file, model::BrowserCaller caller) {
    core::Design d;
    storage::Settings settings;
    FilePreview result;
    result.read = storage::read_part_record(d, settings, file);
    if (!result.read.ok()) {
        result.preview.lines = {std::string(model::damaged_preview_line)};
        return result;
    }
    result.flat = model::is_flat_part(d);
    result.design_options = d.find_mode;
    const std::size_t first = d.flat_type_name.find_first_not_of(' ');
    if (first != std::string::npos) result.type_caption = d.flat_type_name.substr(first);
    result.preview = model::preview_part(d, settings, caller);
    return result;
}

void open_browser(Session& s, const CallingScreen& caller) {
    model::PartBrowser& b = s.ls;
    s.browser_caller = &caller;
    b.caller = caller.kind();
    caller.take_screen(s);
    write_last_part(s, s.platform);
    b.Drive1.items = {working_directory(s), home_folder(), "/"};
    b.Drive1.selected = -1;
    if (b.dir.empty()) b.dir = working_directory(s);
    b.save_tb.clear();
    b.focus = "File1";
    b.visible = true;
    start_afresh(s, b, s.platform);
}

void choose_place(const DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform,
                  int index) {
    const model::ListBox& places = ls.Drive1;
    if (index < 0 || index >= static_cast<int>(places.items.size())) return;
    ls.Drive1.selected = index;
    change_directory(doc, ls, platform, places.items[static_cast<std::size_t>(index)]);
}

void choose_directory(const DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform,
                      std::string_view entry) {
    if (entry.empty()) return;
    // No folder name holds a NUL: the system would read the path only up
    // to it, and every save there would go elsewhere or nowhere.
    if (entry.find('\0') != std::string_view::npos) {
        platform.show_message("Not a folder name: " + printable(entry));
        return;
    }
    const fs::path dir(ls.dir);
    if (entry == "..") {
        change_directory(doc, ls, platform, shown_path(dir.parent_path()));
    } else {
        change_directory(doc, ls, platform, shown_path(dir / fs::path(entry)));
    }
}

void choose_file(model::PartBrowser& ls, int index) {
    if (index < 0 || index >= static_cast<int>(ls.File1.items.size())) return;
    ls.File1.selected = index;
    ls.PATH1 = joined(ls.dir, ls.File1.items[static_cast<std::size_t>(index)]);
    ls.load_tb = ls.PATH1;
    show_preview(ls, preview_part_file(ls.PATH1, ls.caller).preview);
}

bool choose_file_named(model::PartBrowser& ls, std::string_view name) {
    const std::vector<std::string>& files = ls.File1.items;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (files[i] == name) {
            choose_file(ls, static_cast<int>(i));
            return true;
        }
    }
    return false;
}

void open_chosen_part(Session& s) {
    model::PartBrowser& b = s.ls;
    if (b.PATH1.empty()) {
        b.focus = "File1";
        return;
    }
    if (is_working_last_part(s, b.PATH1)) {
        s.platform.show_message("The working file " + std::string(storage::last_part_file_name) +
                                " is the design on the screen already: choose another part to "
                                "open.");
        return;
    }
    if (s.browser_caller == nullptr) return;
    // The kind comes first: a part of the other kind changes nothing.
    ScratchPart part = read_scratch(s, b.PATH1);
    if (!part.read.ok()) {
        s.platform.show_message(cannot_open_message(b.PATH1, part.read));
        return;
    }
    const bool flat = model::is_flat_part(part.design);
    if (flat && b.caller == model::BrowserCaller::wire) {
        s.platform.show_message("Open file in Flat Entry Screen");
        return;
    }
    if (!flat && b.caller == model::BrowserCaller::flat) {
        s.platform.show_message("Open file in Wire Entry Screen");
        return;
    }
    const DesignStep step(s);
    s.design = std::move(part.design);
    s.settings = std::move(part.settings);
    write_last_part(s, s.platform);
    note_recent_part(s, s.recent_parts, shown_path(b.PATH1));
    b.visible = false;
    s.browser_caller->put_part(s);
}

void save_part_as(Session& s) {
    model::PartBrowser& b = s.ls;
    if (s.browser_caller != nullptr) s.browser_caller->take_screen(s);
    write_last_part(s, s.platform);
    if (b.save_tb.empty()) {
        b.focus = "save_tb";
        return;
    }
    const std::optional<std::string> name = storage::part_save_name(b.save_tb);
    if (!name) {
        const bool too_long =
            storage::part_save_name_length(b.save_tb) > storage::longest_file_name;
        s.platform.show_message("Not a file name: " +
                                (too_long
                                     ? "longer than " + std::to_string(storage::longest_file_name) +
                                           " bytes with its extension"
                                     : printable(b.save_tb)));
        b.focus = "save_tb";
        return;
    }
    const std::string target = joined(b.dir, *name);
    // The working last-part file holds the design already.
    if (!is_working_last_part(s, target)) {
        const storage::WriteResult written =
            storage::write_part_record(s.design, s.settings, target);
        if (!written.ok()) {
            s.platform.show_message(save_failure_message(written));
            b.focus = "save_tb";
            return;
        }
        note_recent_part(s, s.recent_parts, target);
    }
    b.save_tb.clear();
    start_afresh(s, b, s.platform);
}

void delete_chosen_part(const DesignDocument& doc, model::PartBrowser& ls,
                        model::Platform& platform) {
    if (ls.PATH1.empty()) {
        ls.focus = "File1";
        return;
    }
    if (is_working_last_part(doc, ls.PATH1)) {
        platform.show_message("The working file " + std::string(storage::last_part_file_name) +
                              " holds the design on the screen: it cannot be deleted. Choose "
                              "another part to delete.");
        return;
    }
    if (const std::error_code error = storage::delete_part_file(ls.PATH1)) {
        platform.show_message("The part file " + ls.PATH1 +
                              " could not be deleted: " + error.message() + ".");
        return;
    }
    start_afresh(doc, ls, platform);
}

void browser_key(Session& s, int key) {
    if (key == enter_key) save_part_as(s);
}

void close_browser(DesignDocument& doc, model::PartBrowser& ls, model::Platform& platform) {
    write_last_part(doc, platform);
    ls.visible = false;
}

}  // namespace hx::control
