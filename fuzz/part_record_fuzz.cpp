// The part record reader on arbitrary bytes of any length: no crash, and a
// record it takes writes back to a record that reads and writes unchanged.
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

    // What it writes back reads as a design that writes the same bytes again.
    const hx::storage::PartRecord written = hx::storage::encode_part(design, settings);
    hx::core::Design design_again;
    hx::storage::Settings settings_again;
    if (!hx::storage::decode_part(written, design_again, settings_again)) std::abort();
    if (hx::storage::encode_part(design_again, settings_again).bytes != written.bytes) std::abort();
    return 0;
}
