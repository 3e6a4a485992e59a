#pragma once
// The last-part file as the user meets it. It is read at start-up and when
// the screens are restored, and written after most actions (see `Session`).
// These functions touch only the design document and tell the user through
// the platform. A write that fails is shown once per run, with the folder,
// and the design on screen is kept: it is never replaced by an older file or
// the defaults.

#include <string>

#include "control/session.h"
#include "storage/atomic_file.h"
#include "storage/part_file.h"

namespace hx::control {

// "The design could not be saved in FOLDER: REASON."
std::string save_failure_message(const storage::WriteResult& failed);

// What the user is told when the defaults took the place of the last-part
// file: why, that the old file was kept, and a save that failed. Empty when
// the file was used.
std::string default_part_message(const storage::LastPartLoad& load);

// The start-up read: the last-part file or the defaults, with their message.
// Without a working directory the defaults are taken silently.
void read_last_part_at_start(DesignDocument& doc, model::Platform& platform);

// Writes the design to the last-part file; a failure is shown once per run.
void write_last_part(DesignDocument& doc, model::Platform& platform);

// Reads the design back from the last-part file. When the last write failed
// the file holds something else, so the design goes through the record in
// memory instead; a file that cannot be read loads the defaults with their
// message, as at start-up.
void read_back_last_part(DesignDocument& doc, model::Platform& platform);

}  // namespace hx::control
