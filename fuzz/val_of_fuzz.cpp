// val_of and field_text on arbitrary text: no crash, and every finite number
// reads back from its field text to the same 15 significant digits.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double value = hx::core::val_of(text);
    if (std::isnan(value)) std::abort();
    if (!std::isfinite(value)) return 0;
    const std::string written = hx::core::field_text(value);
    if (written.empty() || written.find_first_of("naifNAIF") != std::string::npos) std::abort();
    const double back = hx::core::val_of(written);
    if (!std::isfinite(back)) return 0;  // 15 digits of the largest doubles round past the range
    if (hx::core::field_text(back) != written) std::abort();
    return 0;
}
