#pragma once
// The program's look: one style (Fusion) for every window, and a font that
// follows the size of the screen. The screens are laid out for a 1024x768
// display at the desktop's font; a larger display gets a proportionally
// larger font (up to twice the size), so a screen fills it instead of
// sitting small in one corner.

#include <QPalette>
#include <QtGlobal>

class QApplication;
class QScreen;
class QStyle;

namespace hx::storage {
struct Settings;
}

namespace hx::ui {

// 1 up to a 1024x768 available area, then the smaller of the two ratios,
// at most 2.
qreal screen_font_scale(const QScreen* screen);

// Fusion, with a clearly visible keyboard focus on push buttons: a ring of
// the highlight colour inside the button's edge. The caller owns it.
QStyle* make_program_style();

// Sets the style, and the font for the primary screen. Call once, before
// the first window is made.
void apply_program_look(QApplication& app);

// An entry screen's palette: `colors` with the user's text, screen and
// control colours; fields on white. Disabled controls show their text
// halfway between the text colour and the colour under it.
QPalette entry_palette(QPalette colors, const storage::Settings& settings);

}  // namespace hx::ui
