#pragma once
// The one way the headless code reaches the desktop. The Qt program, the CLI
// and the tests each bring their own.

#include <string_view>

namespace hx::model {

class Platform {
  public:
    virtual ~Platform() = default;
    // A message box with an OK button.
    virtual void show_message(std::string_view text) = 0;
};

}  // namespace hx::model
