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
    std::vector<std::string> prompts;        // every input box asked, prompt and default
    std::vector<std::string> input_answers;  // answered in order; empty when they run out
    int printer_setups = 0;
    int calculators = 0;
    std::vector<std::string> opened;  // documents asked to open
    // What the desktop answers to those requests.
    model::ProgramStart calculator_answer{true, true, "/usr/bin/calculator"};
    bool documents_open = true;

    void show_message(std::string_view text) override { messages.emplace_back(text); }
    std::string input_box(std::string_view prompt, std::string_view default_answer) override {
        prompts.push_back(std::string(prompt) + "|" + std::string(default_answer));
        if (input_answers.empty()) return {};
        std::string answer = input_answers.front();
        input_answers.erase(input_answers.begin());
        return answer;
    }
    void printer_setup() override { ++printer_setups; }
    model::ProgramStart start_calculator() override {
        ++calculators;
        return calculator_answer;
    }
    bool open_document(const std::string& path) override {
        opened.push_back(path);
        return documents_open;
    }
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
