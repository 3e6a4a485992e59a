#pragma once
// A user's JSON file (a case or a browser script): a regular file of at most
// 1 MiB whose arrays and objects nest at most 64 deep. The depth is checked
// on the text before it is parsed, so no copy, dump or walk of the value
// that follows can run out of stack.

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace hx::cli {

inline constexpr int json_depth_limit = 64;

// The value of `text`; nothing, with the reason in `error` ("not JSON: ...",
// "nests deeper than 64 levels"), when it cannot be taken.
std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error);

// The value of the JSON file `file` ("-": standard input); nothing, with the
// reason in `error` (a phrase after the file's name), when it cannot be read
// or taken.
std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file, std::string& error);

}  // namespace hx::cli
