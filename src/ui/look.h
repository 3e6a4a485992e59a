#pragma once
// The program's look: one style (Fusion) for every window, and a font that
// follows the size of the screen. The screens are laid out for a 1024x768
// display at the desktop's font; a larger display gets a proportionally
// larger font (up to twice the size), so a screen fills it instead of
// sitting small in one corner.

#include <QtGlobal>

class QApplication;
class QScreen;

namespace hx::ui {

// 1 up to a 1024x768 available area, then the smaller of the two ratios,
// at most 2.
qreal screen_font_scale(const QScreen* screen);

// Sets the style, and the font for the primary screen. Call once, before
// the first window is made.
void apply_program_look(QApplication& app);

}  // namespace hx::ui
