#include "ui/message_box.h"

#include <QMainWindow>
#include <QStatusBar>
#include <array>

namespace hx::ui {

QString window_title() {
    return QStringLiteral("Helivex 5.0");
}

namespace {

bool starts_with(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

// The messages that only tell the user something: the help texts of the
// entry screen and the inside-diameter note.
constexpr std::array information_starts = {
    std::string_view(" Rate=Lbs/Def."),
    std::string_view("Metric to English   Entry Conversion"),
    std::string_view(" Note: "),
};

// Messages that report a finished task ("COMP.DXF  SUCCESSFULLY CREATED IN ...").
constexpr std::array information_parts = {
    std::string_view("  SUCCESSFULLY CREATED IN   "),
};

// A file that cannot be read or written.
constexpr std::array error_parts = {
    std::string_view("could not be saved"),
    std::string_view("cannot be read"),
};

}  // namespace

void clear_status_on_change(QMainWindow* window, QString& shown, const QString& now) {
    if (now == shown) return;
    shown = now;
    // A window that never spoke has no status line to clear.
    if (auto* status = window->findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly))
        status->clearMessage();
}

QMessageBox::Icon message_icon(std::string_view text) {
    for (std::string_view start : information_starts) {
        if (starts_with(text, start)) return QMessageBox::Information;
    }
    for (std::string_view part : information_parts) {
        if (text.find(part) != std::string_view::npos) return QMessageBox::Information;
    }
    for (std::string_view part : error_parts) {
        if (text.find(part) != std::string_view::npos) return QMessageBox::Critical;
    }
    return QMessageBox::Warning;
}

}  // namespace hx::ui
