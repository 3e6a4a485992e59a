#pragma once

#include <string>
#include <vector>

#include "model/platform.h"
#include "report/report_doc.h"

namespace hx::test {

// Records what the headless code asked of the desktop.
class FakePlatform : public model::Platform {
  public:
    std::vector<std::string> messages;
    std::vector<std::string> printed;  // the text of each document sent to the printer
    std::vector<float> printed_font_sizes;
    std::string clipboard;
    int busy_depth = 0;
    int busy_calls = 0;
    std::string date = "12-16-2026";

    void show_message(std::string_view text) override { messages.emplace_back(text); }
    void set_busy(bool busy) override {
        busy_depth += busy ? 1 : -1;
        ++busy_calls;
    }
    void clear_clipboard() override { clipboard.clear(); }
    void set_clipboard_text(std::string_view text) override { clipboard = text; }
    void print_document(const report::ReportDoc& document, float font_size) override {
        printed.push_back(document.text());
        printed_font_sizes.push_back(font_size);
    }
    std::string today() override { return date; }
};

}  // namespace hx::test
