// The part record reader on arbitrary bytes of any length: no crash, the
// texts it takes hold none of the record's blank padding, and a record it
// takes writes back to a record that reads and writes unchanged.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "storage/part_record.h"

namespace {

bool ends_in_blank(const std::string& text) {
    return !text.empty() && text.back() == ' ';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hx::storage::PartRecord record;
    std::copy_n(data, std::min(size, record.bytes.size()), record.bytes.begin());
    hx::core::Design design;
    hx::storage::Settings settings;
    if (!hx::storage::decode_part(record, design, settings)) return 0;

    const hx::core::Design& d = design;
    const hx::storage::Settings& s = settings;
    for (const std::string* text :
         {&d.material_text, &d.flat_material_text, &d.end_form_text,  &d.part_no_w,
          &d.rev_w,         &d.company_w,          &d.company_f,      &d.part_no_f,
          &d.rev_f,         &s.printer_font_size,  &d.rev_level1,     &d.rev_level2,
          &d.rev_text1,     &d.rev_text2,          &d.rev_date1,      &d.rev_date2,
          &d.dwg_notes,     &d.part_file_name,     &d.flat_type_name, &d.part_name}) {
        if (ends_in_blank(*text)) std::abort();
    }

    // What it writes back reads as a design that writes the same bytes again.
    const hx::storage::PartRecord written = hx::storage::encode_part(design, settings);
    hx::core::Design design_again;
    hx::storage::Settings settings_again;
    if (!hx::storage::decode_part(written, design_again, settings_again)) std::abort();
    if (design_again != design) std::abort();
    if (hx::storage::encode_part(design_again, settings_again).bytes != written.bytes) std::abort();
    return 0;
}
