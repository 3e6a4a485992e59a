// The template filler on arbitrary bytes and values, with a spring to draw
// at any coil marker: no crash, no hang, and what it writes is lines each
// ended by CR LF and no other line break; without a marker, a line-for-line
// image of the fields it read.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "export/dxf_template.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The first bytes give up to three tag values: a length byte, then the
    // value; the rest is the template.
    std::vector<hx::dxf::TagValue> values;
    size_t at = 0;
    static const char* const tags[] = {"COMP-WD", "COMP-CO", "COMP-PART"};
    for (const char* tag : tags) {
        if (at >= size) break;
        const size_t asked = data[at];
        ++at;
        const size_t length = std::min(asked, size - at);
        values.push_back({tag, std::string(reinterpret_cast<const char*>(data + at), length)});
        at += length;
    }
    const std::span<const uint8_t> template_bytes(data + at, size - at);
    hx::dxf::CoilShape coil;
    coil.type = size % 2 ? hx::dxf::DxfType::extension : hx::dxf::DxfType::conical;
    coil.wire_dia = 0.072;
    coil.outside_dia = 0.872;
    coil.small_dia = 0.5;
    coil.free_length = 1.23;
    coil.total_coils = 4.25;
    coil.active_coils = 2.25;
    coil.inactive_coils = 2;
    coil.hook_1 = coil.hook_2 = 0.7;
    coil.length_label = values.empty() ? "FREE LENGTH" : values.front().value;
    const hx::dxf::Filled filled = hx::dxf::fill_template(template_bytes, values, &coil);
    (void)hx::dxf::check_template(template_bytes, hx::dxf::DxfType::compression);
    if (filled.status != hx::dxf::FillStatus::filled) {
        if (!filled.output.empty()) std::abort();
        return 0;
    }
    int line_ends = 0;
    const std::string& out = filled.output;
    for (size_t i = 0; i < out.size(); ++i) {
        if (out[i] == '\n') std::abort();  // a line feed without its carriage return
        if (out[i] == '\r') {
            if (i + 1 >= out.size() || out[i + 1] != '\n') std::abort();
            ++line_ends;
            ++i;
        }
    }
    if (filled.replaced > filled.fields) std::abort();
    if (filled.coils == 0 && line_ends != filled.fields) std::abort();
    return 0;
}
