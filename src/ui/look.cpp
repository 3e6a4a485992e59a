#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

#include "storage/settings.h"
#include "ui/palette16.h"

namespace hx::ui {

namespace {
constexpr qreal design_width = 1024;
constexpr qreal design_height = 768;
constexpr qreal largest_scale = 2;
}  // namespace

qreal screen_font_scale(const QScreen* screen) {
    if (screen == nullptr) return 1;
    const QSize area = screen->availableGeometry().size();
    const qreal scale = std::min(area.width() / design_width, area.height() / design_height);
    return std::clamp(scale, qreal(1), largest_scale);
}

void apply_program_look(QApplication& app) {
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion"))) app.setStyle(fusion);
    QFont font = QApplication::font();
    font.setPointSizeF(font.pointSizeF() * screen_font_scale(QGuiApplication::primaryScreen()));
    QApplication::setFont(font);
}

QPalette entry_palette(QPalette colors, const storage::Settings& settings) {
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::WindowText, palette16(settings.text_color_index));
        colors.setColor(group, QPalette::Text, palette16(settings.text_color_index));
        colors.setColor(group, QPalette::ButtonText, palette16(settings.text_color_index));
    }
    colors.setColor(QPalette::Window, palette16(settings.screen_color_index));
    colors.setColor(QPalette::Button, palette16(settings.control_color_index));
    colors.setColor(QPalette::Base, palette16(15));
    return colors;
}

}  // namespace hx::ui
