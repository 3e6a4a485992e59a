#pragma once
// Text from the layers below into Qt: their strings are UTF-8, and numbers
// go through the one pattern formatter, as every summary writes them.

#include <QString>
#include <string_view>

#include "core/number_format.h"

namespace hx::ui {

inline QString qt_text(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// `value` written by `core::format_pattern` ("0.000##" and the like).
inline QString number(double value, const char* pattern) {
    return qt_text(core::format_pattern(value, pattern));
}

}  // namespace hx::ui
