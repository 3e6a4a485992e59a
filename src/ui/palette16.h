#pragma once

#include <QColor>
#include <array>
#include <cstdint>

namespace hx::ui {

// The standard 16-colour palette the colour indices of the settings and the
// report runs refer to.
inline QColor palette16(int16_t index) {
    static constexpr std::array<QRgb, 16> colors = {
        0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080, 0x808000, 0xC0C0C0,
        0x808080, 0x0000FF, 0x00FF00, 0x00FFFF, 0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF,
    };
    return QColor(colors[static_cast<std::size_t>(index & 15)]);
}

}  // namespace hx::ui
