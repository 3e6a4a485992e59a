#include "cli/browser_script.h"

#include <optional>
#include <set>
#include <string_view>

#include "cli/flat_case.h"
#include "cli/part_dump.h"
#include "cli/summary_case.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/last_part.h"
#include "storage/atomic_file.h"
#include "storage/part_record.h"

namespace hx::cli {

namespace fs = std::filesystem;
using nlohmann::json;
using nlohmann::ordered_json;

namespace {

// A text as a JSON string: quoted, escaped, and safe to print even when it
// is not valid UTF-8.
std::string quoted(const std::string& text) {
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

std::string kind_of(const control::FilePreview& p) {
    if (!p.read.ok()) return "damaged";
    return p.flat ? "flat" : "wire";
}

// The message "Open    >" gives a part of the other kind; empty when it
// opens here.
std::string other_screen(const control::FilePreview& p, model::BrowserCaller caller) {
    if (!p.read.ok()) return {};
    if (p.flat && caller == model::BrowserCaller::wire) return "Open file in Flat Entry Screen";
    if (!p.flat && caller == model::BrowserCaller::flat) return "Open file in Wire Entry Screen";
    return {};
}

// What the browser shows after a step.
ordered_json step_json(const control::Session& s, const std::vector<std::string>& messages) {
    const model::PartBrowser& b = s.ls;
    ordered_json out;
    out["visible"] = b.visible;
    out["dir"] = b.dir;
    out["chosen"] = b.PATH1;
    out["save_tb"] = b.save_tb;
    out["focus"] = b.focus;
    out["preview"] = b.List1;
    out["notes"] = b.notes_txt;
    out["folders"] = b.Dir1.items;
    out["files"] = b.File1.items;
    out["messages"] = messages;
    return out;
}

std::string step_text(const ordered_json& step) {
    const auto text = [&](const char* key) { return step[key].get<std::string>(); };
    std::string out = "-- browser --\n";
    out += std::string("visible ") + (step["visible"].get<bool>() ? "true" : "false") + '\n';
    out += "dir " + quoted(text("dir")) + '\n';
    out += "chosen " + quoted(text("chosen")) + '\n';
    out += "save_tb " + quoted(text("save_tb")) + '\n';
    out += "focus " + quoted(text("focus")) + '\n';
    out += "-- preview --\n";
    for (const auto& line : step["preview"]) out += line.get<std::string>() + '\n';
    out += "-- notes --\n" + quoted(text("notes")) + '\n';
    out += "-- folders --\n";
    for (const auto& name : step["folders"]) out += quoted(name.get<std::string>()) + '\n';
    out += "-- files --\n";
    for (const auto& name : step["files"]) out += quoted(name.get<std::string>()) + '\n';
    out += "-- messages --\n";
    for (const auto& message : step["messages"]) out += quoted(message.get<std::string>()) + '\n';
    return out;
}

const std::set<std::string, std::less<>> action_names = {
    "Drive1", "Dir1", "File1", "save_tb", "load_p", "save_P", "remove_p", "Command1", "key", "sal"};

std::string text_value(const json& value, const std::string& where) {
    if (!value.is_string()) throw CaseError(where + " must be a text");
    return value.get<std::string>();
}

int whole_value(const json& value, const std::string& where) {
    if (!value.is_number_integer()) throw CaseError(where + " must be a whole number");
    constexpr int64_t largest = 1 << 20;
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= static_cast<uint64_t>(largest)
                          : value.get<int64_t>() >= -largest && value.get<int64_t>() <= largest;
    if (!fits) throw CaseError(where + " is out of range");
    return static_cast<int>(value.get<int64_t>());
}

// One action of the script on the session.
void play(control::Session& s, const control::CallingScreen& caller, const std::string& name,
          const json& value, const std::string& where) {
    if (name == "sal") {
        control::open_browser(s, caller);
        return;
    }
    if (!s.ls.visible) throw CaseError(where + ": the browser is closed");
    if (name == "Drive1") {
        control::choose_place(s, s.ls, s.platform, whole_value(value, where));
    } else if (name == "Dir1") {
        control::choose_directory(s, s.ls, s.platform, text_value(value, where));
    } else if (name == "File1") {
        const std::string file = text_value(value, where);
        if (!control::choose_file_named(s.ls, file))
            throw CaseError(where + ": " + quoted(file) + " is not in the file list");
    } else if (name == "save_tb") {
        s.ls.save_tb = text_value(value, where);
    } else if (name == "load_p") {
        control::open_chosen_part(s);
    } else if (name == "save_P") {
        control::save_part_as(s);
    } else if (name == "remove_p") {
        control::delete_chosen_part(s, s.ls, s.platform);
    } else if (name == "Command1") {
        control::close_browser(s, s.ls, s.platform);
    } else if (name == "key") {
        control::browser_key(s, whole_value(value, where));
    }
}

// The last-part file as "part dump" shows it; null when it is no part file.
ordered_json last_part_json(const fs::path& workdir) {
    const storage::FileRead head =
        storage::read_file_head(storage::last_part_path(workdir), storage::part_record_size);
    if (!head.ok()) return nullptr;
    storage::PartRecord record;
    std::copy(head.bytes.begin(), head.bytes.end(), record.bytes.begin());
    return dump_part_record(record);
}

}  // namespace

BrowserRun run_browser_script(const json& script, const fs::path& workdir,
                              const core::Design& design, const storage::Settings& settings) {
    if (!script.is_object()) throw CaseError("the script must be a JSON object");
    for (const auto& [key, value] : script.items()) {
        if (key != "caller" && key != "case" && key != "actions")
            throw CaseError("unknown key \"" + key + "\"");
    }
    bool flat = false;
    if (const auto at = script.find("caller"); at != script.end()) {
        const std::string caller = text_value(*at, "key \"caller\"");
        if (caller != "wire" && caller != "flat")
            throw CaseError("key \"caller\" must be wire or flat");
        flat = caller == "flat";
    }
    const control::CallingScreen& caller =
        flat ? control::flat_calling_screen() : control::wire_calling_screen();
    const auto actions = script.find("actions");
    if (actions != script.end() && !actions->is_array())
        throw CaseError("key \"actions\" must be a list");

    model::QuietPlatform platform;
    // The screen is filled as the summary fills it, before the working
    // directory is known; then the design on screen becomes the last-part
    // file, as the program keeps it.
    control::Session s(platform);
    s.design = design;
    s.settings = settings;
    const auto the_case = script.find("case");
    const json typed = the_case == script.end() ? json::object() : *the_case;
    if (flat) {
        // The flat screen as the flat summary case types it.
        type_flat_case(s, platform, typed, design, settings);
        if (the_case != script.end()) {
            control::flat_calc_summary(s);
            control::flat_leave_summary(s.entryf);
        }
    } else {
        fill_wire_screen(s, typed);
        if (the_case != script.end()) {
            control::calc_summary(s);
            control::leave_summary_view(s.entryw);
        }
    }
    s.workdir = workdir;
    control::write_last_part(s, s.platform);

    BrowserRun run;
    std::size_t shown = 0;
    const auto step = [&](int number, const std::string& name, const json& value) {
        const std::vector<std::string> messages(
            platform.messages.begin() + static_cast<std::ptrdiff_t>(shown),
            platform.messages.end());
        shown = platform.messages.size();
        ordered_json taken = step_json(s, messages);
        taken["number"] = number;
        taken["action"] = name;
        taken["value"] = value;
        run.steps.push_back(std::move(taken));
    };
    control::open_browser(s, caller);
    step(0, "sal", nullptr);
    if (actions != script.end()) {
        int number = 0;
        for (const json& action : *actions) {
            ++number;
            const std::string where = "action " + std::to_string(number);
            if (!action.is_object() || action.size() != 1)
                throw CaseError(where + " must be an object with one control name");
            const std::string name = action.begin().key();
            if (!action_names.contains(name))
                throw CaseError(where + ": unknown control \"" + name + "\"");
            play(s, caller, name, action.begin().value(), where);
            step(number, name, action.begin().value());
        }
    }

    if (flat)
        take_flat_screen_state(s, run.screen);
    else
        take_screen_state(s, run.screen);
    run.screen.messages = platform.messages;
    run.last_part = last_part_json(workdir);
    return run;
}

std::string browser_script_text(const BrowserRun& run) {
    std::string out;
    for (const ordered_json& step : run.steps) {
        const ordered_json& value = step["value"];
        const std::string shown_value =
            value.is_null() ? std::string()
                            : " " + value.dump(-1, ' ', false, json::error_handler_t::replace);
        out += "== " + std::to_string(step["number"].get<int>()) + " " +
               step["action"].get<std::string>() + shown_value + '\n' + step_text(step);
    }
    out += "== screen\n" + screen_state_text(run.screen);
    out += "== last-part file\n" +
           (run.last_part.is_null()
                ? std::string("(not a part file)\n")
                : run.last_part.dump(2, ' ', false, json::error_handler_t::replace) + '\n');
    return out;
}

ordered_json browser_script_json(const BrowserRun& run) {
    ordered_json out;
    out["steps"] = ordered_json::array();
    for (const ordered_json& step : run.steps) {
        ordered_json ordered;
        for (const char* key : {"number", "action", "value"}) ordered[key] = step[key];
        for (const auto& [key, value] : step.items())
            if (!ordered.contains(key)) ordered[key] = value;
        out["steps"].push_back(std::move(ordered));
    }
    ordered_json screen;
    screen["fields"] = run.screen.fields;
    screen["options"] = run.screen.options;
    screen["material"] = run.screen.material;
    screen["units"] = run.screen.units;
    screen["decimal_places"] = run.screen.decimal_places;
    screen["messages"] = run.screen.messages;
    out["screen"] = std::move(screen);
    out["last_part"] = run.last_part;
    return out;
}

ordered_json part_list_json(const fs::path& folder, const storage::FolderListing& listing,
                            model::BrowserCaller caller) {
    ordered_json out;
    out["dir"] = folder.string();
    out["files"] = ordered_json::array();
    for (const std::string& name : listing.names) {
        const control::FilePreview p = control::preview_part_file(folder / name, caller);
        ordered_json file;
        file["name"] = name;
        file["kind"] = kind_of(p);
        file["type"] = p.type_caption;
        file["design_options"] = p.design_options;
        file["opens"] = p.read.ok() && other_screen(p, caller).empty();
        file["other_screen"] = other_screen(p, caller);
        out["files"].push_back(std::move(file));
    }
    return out;
}

std::string part_list_text(const ordered_json& list) {
    std::string out;
    for (const auto& file : list["files"]) {
        out += file["name"].get<std::string>() + '\t' + file["kind"].get<std::string>();
        if (file["design_options"].get<bool>()) {
            out += "\tDesign Options";
        } else if (file["kind"] != "damaged") {
            out += '\t' + file["type"].get<std::string>();
        }
        if (!file["other_screen"].get<std::string>().empty())
            out += '\t' + file["other_screen"].get<std::string>();
        out += '\n';
    }
    return out;
}

ordered_json part_preview_json(const fs::path& file, const control::FilePreview& preview) {
    ordered_json out;
    out["file"] = file.string();
    out["kind"] = kind_of(preview);
    out["lines"] = preview.preview.lines;
    out["notes"] = preview.preview.notes;
    return out;
}

std::string part_preview_text(const control::FilePreview& preview) {
    std::string out;
    for (const std::string& line : preview.preview.lines) out += line + '\n';
    out += "-- notes --\n" + preview.preview.notes + '\n';
    return out;
}

}  // namespace hx::cli
