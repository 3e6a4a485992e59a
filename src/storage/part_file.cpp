#include "storage/part_file.h"

#include "storage/atomic_file.h"
#include "storage/part_record.h"

namespace hx::storage {

using core::Design;

std::string cut_part_file_name(std::string_view name) {
    const auto first = name.find_first_not_of(' ');
    name.remove_prefix(first == std::string_view::npos ? name.size() : first);
    const auto point = name.find('.');
    return std::string(name.substr(0, point == std::string_view::npos ? 3 : point + 4));
}

bool is_plain_file_name(std::string_view name) {
    const auto last = name.find_last_not_of(' ');
    const std::string_view trimmed = name.substr(0, last == std::string_view::npos ? 0 : last + 1);
    return !trimmed.empty() && trimmed != "." && trimmed != ".." &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos;
}

bool write_part_record(const Design& d, const Settings& s, const std::filesystem::path& dir) {
    const PartRecord record = encode_part(d, s);
    return write_file_atomically(dir / cut_part_file_name(d.part_file_name), record.bytes).ok();
}

bool read_part_record(Design& d, Settings& s, const std::filesystem::path& dir) {
    reset_colors(s);
    const std::string name = cut_part_file_name(d.part_file_name);
    if (name.empty()) return false;
    const auto bytes = read_file_start(dir / name, part_record_size);
    if (!bytes) return false;
    PartRecord record;
    std::copy(bytes->begin(), bytes->end(), record.bytes.begin());
    return decode_part(record, d, s);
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

void load_default_part(Design& d, Settings& s, model::Platform& platform,
                       const std::filesystem::path& dir) {
    platform.show_message(damaged_part_message);
    set_default_part(d, s);
    write_part_record(d, s, dir);
}

bool load_last_part(Design& d, Settings& s, model::Platform& platform,
                    const std::filesystem::path& dir) {
    d.part_file_name = last_part_file_name;
    const bool used =
        read_part_record(d, s, dir) && !s.printer_font_size.empty() && d.wire_dia >= 0.001;
    if (!used) load_default_part(d, s, platform, dir);
    repair_printer_font_size(s);
    return used;
}

}  // namespace hx::storage
