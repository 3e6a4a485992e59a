#pragma once
// The windows an entry screen opens over itself after a request: the part
// file browser ("Save/Load Parts", "Part Files") and the drawing sheet
// ("View Drawing") with the sheet's printer. The wire and flat entry screens
// each own one and call `show_opened` after every request, so both open
// these windows the same way.

#include <functional>
#include <memory>

class QWidget;

namespace hx::control {
struct Session;
}
namespace hx::model {
class SheetOutput;
}

namespace hx::ui {

class PartBrowserView;
class SheetPrinter;
class SheetView;

class OpenedWindows {
  public:
    // `refresh` redraws the owning screen when a window it opened closes.
    OpenedWindows(control::Session& session, QWidget* owner, std::function<void()> refresh);
    ~OpenedWindows();
    OpenedWindows(const OpenedWindows&) = delete;
    OpenedWindows& operator=(const OpenedWindows&) = delete;

    // Shows the browser while the model has it open, and the sheet the model
    // opened when no sheet window shows it yet.
    void show_opened();

    // The browser, null before it was first opened.
    PartBrowserView* part_browser() const { return browser_; }
    // The sheet's window while one is open, and its printer.
    SheetView* sheet_view() const { return sheet_view_.get(); }
    SheetPrinter& sheet_printer() { return *sheet_printer_; }

  private:
    void show_browser();
    void show_sheet();
    // Gives the session's printer back to the one it had before the sheet.
    void give_back_output();

    control::Session& s_;
    QWidget* owner_;
    std::function<void()> refresh_;
    std::unique_ptr<SheetPrinter> sheet_printer_;
    std::unique_ptr<SheetView> sheet_view_;
    PartBrowserView* browser_ = nullptr;  // a child of the owner
    bool took_output_ = false;
    model::SheetOutput* output_before_ = nullptr;
};

}  // namespace hx::ui
