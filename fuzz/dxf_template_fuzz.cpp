// The template filler on arbitrary bytes and values: no crash, no hang, and
// what it writes is a line-for-line image of the fields it read: one CR LF
// after every field and no other line break.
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
    const hx::dxf::Filled filled = hx::dxf::fill_template(template_bytes, values);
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
    if (line_ends != filled.fields || filled.replaced > filled.fields) std::abort();
    return 0;
}
