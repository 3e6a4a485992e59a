#include "ui/look.h"

#include <QApplication>
#include <QFont>
#include <QPainter>
#include <QProxyStyle>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <algorithm>

#include "storage/settings.h"
#include "ui/palette16.h"

namespace hx::ui {

namespace {
constexpr qreal design_width = 1024;
constexpr qreal design_height = 768;
constexpr qreal largest_scale = 2;

void draw_focus_ring(QPainter& painter, const QStyleOption& option) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(option.palette.color(QPalette::Highlight), 2));
    painter.drawRoundedRect(QRectF(option.rect).adjusted(1, 1, -1, -1), 2.5, 2.5);
    painter.restore();
}

// Fusion marks a focused push button only by tinting its outline, which is
// hard to see on the grey screens. This style draws a ring of the palette's
// highlight colour, two pixels wide, inside the button's edge; the label
// is drawn over the bevel afterwards, so the ring never covers it.
class ProgramStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        if (element == CE_PushButtonBevel && option->state.testFlag(State_HasFocus) &&
            option->state.testFlag(State_Enabled))
            draw_focus_ring(*painter, *option);
    }
};

}  // namespace

QStyle* make_program_style() {
    return new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
}

qreal screen_font_scale(const QScreen* screen) {
    if (screen == nullptr) return 1;
    const QSize area = screen->availableGeometry().size();
    const qreal scale = std::min(area.width() / design_width, area.height() / design_height);
    return std::clamp(scale, qreal(1), largest_scale);
}

void apply_program_look(QApplication& app) {
    app.setStyle(make_program_style());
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
    // Greyed text halfway between the text and what it stands on: Fusion's
    // own light grey vanishes on the grey screen (a disabled English/Metric
    // frame showed no captions at all).
    const QColor text = palette16(settings.text_color_index);
    const auto halfway = [&text](const QColor& under) {
        return QColor((text.red() + under.red()) / 2, (text.green() + under.green()) / 2,
                      (text.blue() + under.blue()) / 2);
    };
    colors.setColor(QPalette::Disabled, QPalette::WindowText,
                    halfway(palette16(settings.screen_color_index)));
    colors.setColor(QPalette::Disabled, QPalette::ButtonText,
                    halfway(palette16(settings.control_color_index)));
    colors.setColor(QPalette::Disabled, QPalette::Text, halfway(palette16(15)));
    return colors;
}

}  // namespace hx::ui
