// The part record reader on arbitrary bytes of any length: no crash, and a
// record it takes writes back to a record that reads as the same design.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "storage/part_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    hx::storage::PartRecord record;
    std::copy_n(data, std::min(size, record.bytes.size()), record.bytes.begin());
    hx::core::Design design;
    hx::storage::Settings settings;
    if (!hx::storage::decode_part(record, design, settings)) return 0;

    const hx::storage::PartRecord again = hx::storage::encode_part(design, settings);
    hx::core::Design design_again = design;
    hx::storage::Settings settings_again = settings;
    if (!hx::storage::decode_part(again, design_again, settings_again)) std::abort();
    if (!(design_again == design)) std::abort();
    if (settings_again.decimal_places != settings.decimal_places ||
        settings_again.printer_font_size != settings.printer_font_size) {
        std::abort();
    }
    return 0;
}
