#include "cli/part_dump.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

namespace hx::cli {

using storage::RecordField;
using storage::Slot;

namespace {

// A single-precision number as JSON: its shortest decimal form, so 0.072f is
// 0.072 and not 0.07199999690055847. Not finite gives null.
nlohmann::ordered_json json_of(float value) {
    if (!std::isfinite(value)) return nullptr;
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    double shortest = 0;
    std::from_chars(buffer, end, shortest);
    return shortest;
}

std::string trim_right(std::string text) {
    const auto last = text.find_last_not_of(std::string_view(" \0", 2));
    text.erase(last == std::string::npos ? 0 : last + 1);
    return text;
}

std::string hex_of(std::span<const uint8_t> bytes) {
    std::string out;
    for (const uint8_t b : bytes) {
        char pair[3];
        std::snprintf(pair, sizeof pair, "%02x", b);
        out += pair;
    }
    return out;
}

}  // namespace

nlohmann::ordered_json dump_part_record(const storage::PartRecord& record) {
    nlohmann::ordered_json out = nlohmann::ordered_json::object();
    for (const RecordField& f : storage::part_layout) {
        const std::string name(f.name);
        switch (f.slot) {
            case Slot::int16:
                out[name] = record.int16(f);
                break;
            case Slot::real:
                out[name] = json_of(record.real(f));
                break;
            case Slot::text:
                out[name] = trim_right(record.text(f));
                break;
            case Slot::raw:
                out[name] = hex_of(record.raw(f));
                break;
            case Slot::unused:
                break;
        }
    }
    return out;
}

}  // namespace hx::cli
