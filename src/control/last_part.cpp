#include "control/last_part.h"

namespace hx::control {

namespace {

// Shows a failed save unless one was shown in this run already, and notes
// whether the file now holds the design.
void note_save(DesignDocument& doc, model::Platform& platform, const storage::WriteResult& saved) {
    doc.last_part_current = saved.ok();
    if (saved.ok() || doc.save_failure_shown) return;
    doc.save_failure_shown = true;
    platform.show_message(save_failure_message(saved));
}

void report_defaults(DesignDocument& doc, model::Platform& platform,
                     const storage::LastPartLoad& load) {
    doc.last_part_current = load.saved.ok();
    if (!load.saved.ok()) doc.save_failure_shown = true;  // said in the one message
    platform.show_message(default_part_message(load));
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

void read_last_part_at_start(DesignDocument& doc, model::Platform& platform) {
    if (!doc.uses_last_part_file()) {
        storage::set_default_part(doc.design, doc.settings);
        return;
    }
    const storage::LastPartLoad load =
        storage::load_last_part(doc.design, doc.settings, doc.workdir);
    if (!load.used()) report_defaults(doc, platform, load);
}

void write_last_part(DesignDocument& doc, model::Platform& platform) {
    if (!doc.uses_last_part_file()) return;
    note_save(
        doc, platform,
        storage::write_part_record(doc.design, doc.settings, storage::last_part_path(doc.workdir)));
}

void read_back_last_part(DesignDocument& doc, model::Platform& platform) {
    if (!doc.uses_last_part_file()) return;
    if (doc.last_part_current) {
        const storage::PartRead read = storage::read_part_record(
            doc.design, doc.settings, storage::last_part_path(doc.workdir));
        if (read.ok()) return;
        report_defaults(doc, platform,
                        storage::load_default_part(doc.design, doc.settings, doc.workdir, read));
    }
    // The defaults just written, or a design the file could not take: as a
    // read of the file would give them.
    storage::pass_through_record(doc.design, doc.settings);
}

}  // namespace hx::control
