#pragma once
// A session on the compression screen with the default part, as a fresh
// program shows it; fields are typed as a user types them.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "control/session.h"
#include "fake_platform.h"
#include "control/entryw.h"
#include "storage/part_file.h"

namespace hx::test {

class WireSessionTest : public ::testing::Test {
protected:
    void SetUp() override { start(control::ActionCode::compression_screen, false); }

    void start(control::ActionCode type, bool conical, int16_t units = core::units_english) {
        storage::set_default_part(s.design, s.settings);
        s.design.units = units;
        control::choose_wire_type(s, type, conical);
    }
    void type(std::string_view name, std::string text) { model::field_by_name(s.entryw, name)->text = std::move(text); }
    void summary() {
        platform.messages.clear();
        control::calc_summary(s);
    }
    std::vector<std::string> pane() const { return s.entryw.P.doc.text_lines(); }
    std::vector<std::string> notes() const { return s.entryw.P2.doc.text_lines(); }
    // The pane line that starts with `start` after its indent; empty when none.
    std::string line_starting(std::string_view start) const {
        for (const std::string& line : pane()) {
            const auto first = line.find_first_not_of(' ');
            if (first != std::string::npos && line.compare(first, start.size(), start) == 0) return line;
        }
        return {};
    }
    bool has_note(std::string_view text) const {
        const auto lines = notes();
        return std::any_of(lines.begin(), lines.end(),
                           [&](const std::string& line) { return line.find(text) != std::string::npos; });
    }

    FakePlatform platform;
    control::Session s{platform};
};

}  // namespace hx::test
