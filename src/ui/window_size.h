#pragma once
// The size rules every screen follows: it opens maximised on the screen it
// is shown on, and nothing makes it wider or taller than that screen's
// available area. A screen's content goes into a scroll area that only
// scrolls where the screen is smaller than the content (a 1024x768 display
// at a scale factor of 2), so the window itself never grows past the screen
// and its buttons stay on it.

#include <QRect>
#include <QStringList>

class QScrollArea;
class QWidget;

namespace hx::ui {

// The desktop area (without panels) of the screen the widget is on.
QRect available_geometry(const QWidget* widget);

// Caps the window at the available area of its screen and shows it maximised
// (or at its preferred size, bounded the same way, when `maximised` is off).
void show_fitted(QWidget* window, bool maximised);

// A frameless scroll area around `content`, which takes the whole area when
// there is room and scrolls only when the screen is smaller.
QScrollArea* scroll_when_small(QWidget* content);

// The visible buttons, fields and option groups of the window that do not lie
// wholly inside its rectangle, by name: empty on a screen that fits.
QStringList controls_outside(const QWidget* window);

}  // namespace hx::ui
