#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <algorithm>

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

}  // namespace hx::ui
