#pragma once
// The desktop of the Qt program: message and input boxes, the busy pointer,
// the clipboard, the printer and the calculator.

#include <QString>
#include <filesystem>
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

// The program's printer: the one Printer Setup chooses, on the wire screen
// or the flat screen, kept for the rest of the run. The summaries and the
// drawing sheets all print on it.
class ProgramPrinter {
  public:
    ProgramPrinter();
    ~ProgramPrinter();
    ProgramPrinter(const ProgramPrinter&) = delete;
    ProgramPrinter& operator=(const ProgramPrinter&) = delete;

    // The printer, made when first needed: setting one up costs more than
    // starting the whole program.
    QPrinter& printer();
    // A printer (or a PDF file) was chosen in Printer Setup or in a print
    // dialog.
    bool chosen() const { return chosen_; }
    // Prints to this PDF file from now on, as choosing it in Printer Setup does.
    void choose_pdf(const QString& file);
    // Printer Setup: the platform's dialog; OK chooses, Cancel keeps the
    // choice there was.
    void setup(QWidget* parent);
    // The print dialog, offering every printer and Print to File (PDF);
    // OK chooses its printer for the rest of the run. False on Cancel.
    bool ask(QWidget* parent);
    // Whether the desktop has a printer at all.
    static bool any_installed();
    // Keeps the chosen printer in `workdir` from now on, and takes the one
    // an earlier run kept there when the desktop still has it.
    void keep_in(const std::filesystem::path& workdir);

  private:
    // After a dialog chose: a printer (not a PDF file) is kept for the next run.
    void keep_choice();

    std::unique_ptr<QPrinter> printer_;
    bool chosen_ = false;
    std::filesystem::path kept_in_;
};

class QtPlatform : public model::Platform {
  public:
    QtPlatform();
    ~QtPlatform() override;

    // The window dialogs belong to.
    void set_parent_window(QWidget* window) { parent_ = window; }
    // Prints to this PDF file from now on, as choosing it in Printer Setup does.
    void print_to_pdf(const QString& file) { printer_.choose_pdf(file); }
    ProgramPrinter& program_printer() { return printer_; }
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
    QWidget* parent_ = nullptr;
    ProgramPrinter printer_;
    bool messages_to_stderr_ = false;
};

// The program's printer of a session on the Qt desktop; none for another
// platform (a test's), whose sheets keep a printer of their own.
ProgramPrinter* program_printer_of(model::Platform& platform);

}  // namespace hx::ui
