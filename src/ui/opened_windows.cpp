#include "ui/opened_windows.h"

#include <QObject>
#include <QWidget>

#include "control/session.h"
#include "ui/part_browser_view.h"
#include "ui/qt_platform.h"
#include "ui/sheet_view.h"
#include "ui/window_size.h"

namespace hx::ui {

OpenedWindows::OpenedWindows(control::Session& session, QWidget* owner,
                             std::function<void()> refresh)
    : s_(session),
      owner_(owner),
      refresh_(std::move(refresh)),
      // The program's printer when the session runs on the Qt desktop: the
      // one Printer Setup chose on either entry screen.
      sheet_printer_(std::make_unique<SheetPrinter>(program_printer_of(session.platform))) {}

OpenedWindows::~OpenedWindows() {
    if (s_.sheet_output == sheet_printer_.get())
        s_.sheet_output = took_output_ ? output_before_ : nullptr;
}

void OpenedWindows::show_opened() {
    if (s_.ls.visible) show_browser();
    if (s_.sheet && !sheet_view_) show_sheet();
}

void OpenedWindows::show_browser() {
    if (browser_ == nullptr) {
        browser_ = new PartBrowserView(s_, owner_);
        QObject::connect(browser_, &PartBrowserView::finished, owner_, [this] { refresh_(); });
    }
    browser_->refresh();
    // Maximised over the entry screen when that is, and never past the display.
    if (!browser_->isVisible()) show_fitted(browser_, owner_->isMaximized());
    browser_->raise();
    browser_->activateWindow();
}

void OpenedWindows::show_sheet() {
    if (s_.sheet_output != sheet_printer_.get()) {
        output_before_ = s_.sheet_output;
        s_.sheet_output = sheet_printer_.get();
        took_output_ = true;
    }
    sheet_view_ = std::make_unique<SheetView>(s_);
    sheet_printer_->set_window(sheet_view_.get());
    QObject::connect(sheet_view_.get(), &SheetView::closed, owner_, [this] {
        sheet_printer_->set_window(nullptr);
        give_back_output();
        sheet_view_.release()->deleteLater();
        refresh_();
    });
    sheet_view_->showMaximized();
}

void OpenedWindows::give_back_output() {
    if (!took_output_) return;
    if (s_.sheet_output == sheet_printer_.get()) s_.sheet_output = output_before_;
    took_output_ = false;
}

}  // namespace hx::ui
