#pragma once
// The program's one window title, the icon a message box shows (help texts,
// notes and finished exports inform, a refused input or a problem with the
// design warns, a file that cannot be read or written is an error), and how
// long a window's status line speaks.

#include <QMessageBox>
#include <QString>
#include <string_view>

class QMainWindow;

namespace hx::ui {

// The title of every window and dialog of the program.
QString window_title();

QMessageBox::Icon message_icon(std::string_view text);

// A status line ("Printed 1 page to ...") speaks of the screen it was written
// on: when `now` (what the window shows: its type, its view) differs from
// `shown`, the line is cleared and `shown` becomes `now`.
void clear_status_on_change(QMainWindow* window, QString& shown, const QString& now);

}  // namespace hx::ui
