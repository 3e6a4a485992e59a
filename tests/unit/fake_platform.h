#pragma once

#include <string>
#include <vector>

#include "model/platform.h"

namespace hx::test {

// Records what the headless code asked of the desktop.
class FakePlatform : public model::Platform {
  public:
    std::vector<std::string> messages;
    void show_message(std::string_view text) override { messages.emplace_back(text); }
};

}  // namespace hx::test
