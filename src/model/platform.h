#pragma once
// The one way the headless code reaches the desktop. The Qt program, the CLI
// and the tests each bring their own.

#include <string>
#include <string_view>
#include <vector>

namespace hx::report {
class ReportDoc;
}

namespace hx::model {

// What became of a request to start a program.
struct ProgramStart {
    bool found = false;    // a program was found to start
    bool started = false;  // and it started
    // The program started or tried; when none was found, the names looked
    // for, separated by ", ".
    std::string program;
};

class Platform {
  public:
    virtual ~Platform() = default;
    // A message box with an OK button.
    virtual void show_message(std::string_view text) = 0;
    // An input box with a prompt and a default answer; empty on Cancel.
    virtual std::string input_box(std::string_view prompt, std::string_view default_answer) = 0;
    // The busy pointer, around every busy request.
    virtual void set_busy(bool busy) = 0;
    // Clears the clipboard; puts plain text on it.
    virtual void clear_clipboard() = 0;
    virtual void set_clipboard_text(std::string_view text) = 0;
    // Sends a finished printer document to the printer, at a font size in points.
    virtual void print_document(const report::ReportDoc& document, float font_size) = 0;
    // The platform's printer-setup dialog; Cancel is not an error.
    virtual void printer_setup() = 0;
    // Starts the desktop's calculator, when it has one.
    [[nodiscard]] virtual ProgramStart start_calculator() = 0;
    // Opens a document with the desktop's program for it; false when the
    // desktop could not hand it to a program.
    [[nodiscard]] virtual bool open_document(const std::string& path) = 0;
    // Today as "MM-DD-YYYY".
    virtual std::string today() = 0;
};

// A platform without a desktop: messages are kept, input boxes answer with
// their default, nothing is printed, and no program or document opens. For
// the command-line tool, fuzzing and benchmarks.
class QuietPlatform : public Platform {
  public:
    std::vector<std::string> messages;
    std::string clipboard;
    std::string date = "12-16-2026";

    void show_message(std::string_view text) override { messages.emplace_back(text); }
    std::string input_box(std::string_view, std::string_view default_answer) override {
        return std::string(default_answer);
    }
    void set_busy(bool) override {}
    void clear_clipboard() override { clipboard.clear(); }
    void set_clipboard_text(std::string_view text) override { clipboard = text; }
    void print_document(const report::ReportDoc&, float) override {}
    void printer_setup() override {}
    ProgramStart start_calculator() override { return {}; }
    bool open_document(const std::string&) override { return false; }
    std::string today() override { return date; }
};

}  // namespace hx::model
