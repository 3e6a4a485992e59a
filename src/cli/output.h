#pragma once
// What every command writes to standard output: JSON as one indented object,
// and the end of the output checked, so a full disk or a closed pipe is a
// failure and not a silent success.

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace hx::cli {

// The value indented by two blanks, invalid UTF-8 replaced, with a newline.
std::string json_text(const nlohmann::ordered_json& value);

// 0 when standard output took everything; otherwise 2, with "the WHAT
// cannot be written to standard output" on standard error.
int written(std::string_view what);

}  // namespace hx::cli
