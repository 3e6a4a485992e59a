// The pattern formatter on an arbitrary value and pattern: no crash, no
// "nan" or "inf", and only digits, the sign and the pattern's own characters.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core/number_format.h"
#include "core/text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < sizeof(double)) return 0;
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    // Patterns of the program are short; a long one only spends the run.
    const std::string_view pattern(reinterpret_cast<const char*>(data) + sizeof value,
                                   std::min<size_t>(size - sizeof value, 64));
    const std::string out = hx::core::format_pattern(value, pattern);
    const std::string field = hx::core::field_text(value);
    if (!std::isfinite(value)) {
        if (!out.empty() || !field.empty()) std::abort();
        return 0;
    }
    for (const char c : out) {
        const bool digit = c >= '0' && c <= '9';
        if (!digit && c != '-' && pattern.find(c) == std::string_view::npos) std::abort();
    }
    if (field.empty() || (field[0] != ' ' && field[0] != '-')) std::abort();
    return 0;
}
