#pragma once
// The one way the headless code reaches the desktop. The Qt program, the CLI
// and the tests each bring their own.

#include <string>
#include <string_view>

namespace hx::report {
class ReportDoc;
}

namespace hx::model {

class Platform {
  public:
    virtual ~Platform() = default;
    // A message box with an OK button.
    virtual void show_message(std::string_view text) = 0;
    // The busy pointer, around every busy request.
    virtual void set_busy(bool busy) = 0;
    // Clears the clipboard; puts plain text on it.
    virtual void clear_clipboard() = 0;
    virtual void set_clipboard_text(std::string_view text) = 0;
    // Sends a finished printer document to the printer, at a font size in points.
    virtual void print_document(const report::ReportDoc& document, float font_size) = 0;
    // Today as "MM-DD-YYYY".
    virtual std::string today() = 0;
};

}  // namespace hx::model
