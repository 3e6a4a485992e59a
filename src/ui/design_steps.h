#pragma once
// The desktop's ways through designs on the screens: "Recent", a menu of the
// part files last opened or saved, and "Undo" and "Redo" of whole designs
// with Ctrl+Z and Ctrl+Shift+Z. Every letter of their captions is taken on
// the wire entry screen, so they carry keys named in their tool tips.

#include <QString>
#include <functional>

#include "control/session.h"

class QPushButton;
class QWidget;

namespace hx::ui {

// How a screen runs an operation on the session and redraws itself.
using Act = std::function<void(const std::function<void()>&)>;

// "Recent" (Ctrl+R, on `owner`): a menu of the recent parts, newest first;
// choosing one opens it on the screen of its kind.
QPushButton* recent_parts_button(QWidget* owner, control::Session& s, const Act& act);

// "Undo" and "Redo" side by side with "Recent", and the keys Ctrl+Z and
// Ctrl+Shift+Z on `owner`, for an entry screen.
QWidget* design_step_buttons(QWidget* owner, control::Session& s, const Act& act);

// Greys out "Undo" and "Redo" on `screen` when there is no step to take
// back or forward; a screen calls it each time it redraws.
void refresh_design_steps(QWidget* screen, const control::Session& s);

// The entry in the "Recent" menu for a part file: its name, then its folder.
QString recent_part_caption(int position, const std::string& path);

}  // namespace hx::ui
