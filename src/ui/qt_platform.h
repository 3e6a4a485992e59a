#pragma once
// The desktop of the Qt program: message and input boxes, the busy pointer,
// the clipboard, the printer and the calculator.

#include <QString>
#include <memory>

#include "model/platform.h"

class QPrinter;
class QWidget;

namespace hx::ui {

// The clipboard form of a copied text: the platform's line ends (LF on
// Linux) in place of the carriage returns the summary writes.
QString clipboard_text(std::string_view text);

// The file a desktop viewer should open for the document at `path`: the
// document itself, or, when its name says another type than its content
// (the read-me "read.wri" holds RTF), a copy in the per-user cache named
// for its content, so the viewer is chosen by what the file holds.
QString viewable_copy(const QString& path);

class QtPlatform : public model::Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;

    // The window dialogs belong to.
    void set_parent_window(QWidget* window) { parent_ = window; }
    // Prints to this PDF file from now on, as choosing it in Printer Setup does.
    void print_to_pdf(const QString& file);
    // For a run no one watches (--quit-after-start): a message goes to
    // standard error instead of a box that would wait for a click.
    void write_messages_to_stderr() { messages_to_stderr_ = true; }

    void show_message(std::string_view text) override;
    std::string input_box(std::string_view prompt, std::string_view default_answer) override;
    void set_busy(bool busy) override;
    void clear_clipboard() override;
    void set_clipboard_text(std::string_view text) override;
    void print_document(const report::ReportDoc& document, float font_size) override;
    void printer_setup() override;
    model::ProgramStart start_calculator() override;
    bool open_document(const std::string& path) override;
    std::string today() override;

  private:
    QPrinter& printer();
    QWidget* parent_ = nullptr;
    std::unique_ptr<QPrinter> printer_;
    bool printer_chosen_ = false;
    bool messages_to_stderr_ = false;
};

}  // namespace hx::ui
