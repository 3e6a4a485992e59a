#include "storage/part_file.h"

#include <algorithm>

#include "storage/part_record.h"

namespace hx::storage {

namespace fs = std::filesystem;
using core::Design;

namespace {

PartReadStatus status_of(ReadStatus read) {
    switch (read) {
        case ReadStatus::read:
            return PartReadStatus::read;
        case ReadStatus::missing:
            return PartReadStatus::missing;
        case ReadStatus::too_short:
            return PartReadStatus::damaged;
        case ReadStatus::not_permitted:
            return PartReadStatus::not_permitted;
        case ReadStatus::not_a_file:
        case ReadStatus::too_large:
        case ReadStatus::unreadable:
            break;
    }
    return PartReadStatus::unreadable;
}

// The read, with the record itself for the start-up checks.
PartRead read_record(Design& d, Settings& s, const fs::path& file, PartRecord& record) {
    reset_colors(s);
    const FileRead head = read_file_head(file, part_record_size);
    if (!head.ok()) return {status_of(head.status), head.error};
    std::copy(head.bytes.begin(), head.bytes.end(), record.bytes.begin());
    if (!decode_part(record, d, s)) return {PartReadStatus::damaged, {}};
    return {};
}

}  // namespace

fs::path last_part_path(const fs::path& dir) {
    return dir / last_part_file_name;
}

WriteResult write_part_record(const Design& d, const Settings& s, const fs::path& file) {
    const PartRecord record = encode_part(d, s);
    return write_file_atomically(file, record.bytes);
}

PartRead read_part_record(Design& d, Settings& s, const fs::path& file) {
    PartRecord record;
    return read_record(d, s, file, record);
}

void set_default_part(Design& d, Settings& s) {
    const Design kept = d;
    d = Design{};
    // Values the defaults leave as they are.
    d.conical = kept.conical;
    d.find_mode = kept.find_mode;
    d.find_type = kept.find_type;
    d.find_what = kept.find_what;
    d.from_rate = kept.from_rate;
    d.free_length = kept.free_length;
    d.end_form_text = kept.end_form_text;
    d.show_ounces = kept.show_ounces;
    d.arm_1_length = kept.arm_1_length;
    d.arm_2_length = kept.arm_2_length;
    d.flat_free_typed = kept.flat_free_typed;
    d.flat_type_name = kept.flat_type_name;
    d.part_name = kept.part_name;
    d.reserved.real_574 = kept.reserved.real_574;
    s = Settings{};
}

void pass_through_record(Design& d, Settings& s) {
    // A record the codec wrote always reads: every real in it is finite and
    // every count fits.
    decode_part(encode_part(d, s), d, s);
}

LastPartLoad load_default_part(Design& d, Settings& s, const fs::path& dir,
                               const PartRead& failed) {
    LastPartLoad load{failed.status, failed.error, false, {}, {}};
    const fs::path file = last_part_path(dir);
    set_default_part(d, s);
    if (failed.status != PartReadStatus::missing) {
        // The first free backup name; an older backup is never replaced.
        for (int n = 0; n < most_kept_last_part_files; ++n) {
            std::string name(kept_last_part_file_name);
            if (n > 0) name += "." + std::to_string(n);
            load.saved = rename_without_replacing(file, dir / name);
            if (load.saved.error != std::errc::file_exists) {
                if (load.saved.ok()) load.kept_name = name;
                break;
            }
        }
        // Without a copy of the old file the defaults must not replace it.
        if (!load.saved.ok()) return load;
        load.kept_as_bad = true;
    }
    load.saved = write_part_record(d, s, file);
    return load;
}

LastPartLoad load_last_part(Design& d, Settings& s, const fs::path& dir) {
    d.part_file_name = last_part_file_name;
    PartRecord record;
    PartRead read = read_record(d, s, dir / last_part_file_name, record);
    // The signs of a file that holds no design: never-written font bytes, or
    // no wire.
    if (read.ok() && (record.text(field("printer_font_size")).empty() || d.wire_dia < 0.001)) {
        read = {PartReadStatus::damaged, {}};
    }
    LastPartLoad load = read.ok() ? LastPartLoad{} : load_default_part(d, s, dir, read);
    repair_printer_font_size(s);
    return load;
}

}  // namespace hx::storage
