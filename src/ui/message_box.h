#pragma once
// The program's one window title, and the icon a message box shows: help
// texts and notes inform, a refused input or a problem with the design
// warns, a file that cannot be read or written is an error.

#include <QMessageBox>
#include <QString>
#include <string_view>

namespace hx::ui {

// The title of every window and dialog of the program.
QString window_title();

QMessageBox::Icon message_icon(std::string_view text);

}  // namespace hx::ui
