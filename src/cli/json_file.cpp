#include "cli/json_file.h"

#include <algorithm>

#include "storage/atomic_file.h"

namespace hx::cli {

namespace {

// The deepest nesting of arrays and objects in a JSON text, counted outside
// strings; stops counting once past `limit`.
int nesting_depth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool in_string = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (in_string) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                in_string = false;
        } else if (c == '"') {
            in_string = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > limit) return deepest;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

}  // namespace

std::optional<nlohmann::json> parse_json_text(std::string_view text, std::string& error) {
    if (nesting_depth(text, json_depth_limit) > json_depth_limit) {
        error = "nests deeper than " + std::to_string(json_depth_limit) + " levels";
        return std::nullopt;
    }
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        error = std::string("not JSON: ") + e.what();
        return std::nullopt;
    }
}

std::optional<nlohmann::json> read_json_file(const std::filesystem::path& file,
                                             std::string& error) {
    const storage::FileRead read = file == "-"
                                       ? storage::read_standard_input(storage::case_file_limit)
                                       : storage::read_whole_file(file, storage::case_file_limit);
    if (!read.ok()) {
        error = storage::read_failure_reason(read, storage::case_file_limit);
        return std::nullopt;
    }
    const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                read.bytes.size());
    return parse_json_text(text, error);
}

}  // namespace hx::cli
