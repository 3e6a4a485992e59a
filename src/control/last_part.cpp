#include "control/last_part.h"

namespace hx::control {

namespace {

// Shows a failed save unless one was shown in this run already, and notes
// whether the file now holds the design.
void note_save(Session& s, const storage::WriteResult& saved) {
    s.last_part_current = saved.ok();
    if (saved.ok() || s.save_failure_shown) return;
    s.save_failure_shown = true;
    s.platform.show_message(save_failure_message(saved));
}

void report_defaults(Session& s, const storage::LastPartLoad& load) {
    s.last_part_current = load.saved.ok();
    if (!load.saved.ok()) s.save_failure_shown = true;  // said in the one message
    s.platform.show_message(default_part_message(load));
}

}  // namespace

std::string save_failure_message(const storage::WriteResult& failed) {
    return "The design could not be saved in " + failed.folder.string() + ": " +
           failed.error.message() + ".";
}

std::string default_part_message(const storage::LastPartLoad& load) {
    using storage::PartReadStatus;
    std::string message;
    switch (load.status) {
        case PartReadStatus::read:
            return {};
        case PartReadStatus::missing:
        case PartReadStatus::damaged:
            message = storage::damaged_part_message;
            break;
        case PartReadStatus::not_permitted:
        case PartReadStatus::unreadable:
            message = "User Data file cannot be read (" + load.read_error.message() +
                      ")!  Loading Default Data";
            break;
    }
    if (load.kept_as_bad) {
        message += "\nThe old file was kept as ";
        message += load.kept_name;
        message += ".";
    }
    if (!load.saved.ok()) message += "\n" + save_failure_message(load.saved);
    return message;
}

void read_last_part_at_start(Session& s) {
    if (!s.uses_last_part_file()) {
        storage::set_default_part(s.design, s.settings);
        return;
    }
    const storage::LastPartLoad load = storage::load_last_part(s.design, s.settings, s.workdir);
    if (!load.used()) report_defaults(s, load);
}

void write_last_part(Session& s) {
    if (!s.uses_last_part_file()) return;
    note_save(s,
              storage::write_part_record(s.design, s.settings, storage::last_part_path(s.workdir)));
}

void read_back_last_part(Session& s) {
    if (!s.uses_last_part_file()) return;
    if (s.last_part_current) {
        const storage::PartRead read =
            storage::read_part_record(s.design, s.settings, storage::last_part_path(s.workdir));
        if (read.ok()) return;
        report_defaults(s, storage::load_default_part(s.design, s.settings, s.workdir, read));
    }
    // The defaults just written, or a design the file could not take: as a
    // read of the file would give them.
    storage::pass_through_record(s.design, s.settings);
}

}  // namespace hx::control
