#include "cli/case_keys.h"

#include <ctime>
#include <limits>

#include "cli/summary_case.h"

namespace hx::cli {

using nlohmann::json;

void check_keys(const json& object, const std::string& where, const std::set<std::string>& known) {
    if (!object.is_object()) {
        throw CaseError(where.empty() ? "the case must be a JSON object"
                                      : "key \"" + where + "\" must be an object");
    }
    for (const auto& [key, value] : object.items()) {
        if (!known.contains(key))
            throw CaseError("unknown key \"" + (where.empty() ? "" : where + ".") + key + "\"");
    }
}

const json* member(const json& object, const char* key) {
    const auto at = object.find(key);
    return at == object.end() ? nullptr : &*at;
}

std::string text_of(const json& value, const std::string& key) {
    if (!value.is_string()) throw CaseError("key \"" + key + "\" must be a text");
    return value.get<std::string>();
}

// A JSON whole number as it was written, before any narrowing: nothing for
// a fraction, a text, or a number beyond 64 bits.
std::optional<int64_t> whole_number(const json& value) {
    if (value.is_number_unsigned()) {
        const uint64_t number = value.get<uint64_t>();
        if (number > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()))
            return std::nullopt;
        return static_cast<int64_t>(number);
    }
    if (value.is_number_integer()) return value.get<int64_t>();
    return std::nullopt;
}

int index_of(const json& value, const std::string& key, int largest) {
    if (!value.is_number_integer()) throw CaseError("key \"" + key + "\" must be a whole number");
    const std::optional<int64_t> index = whole_number(value);
    if (!index || *index < 0 || *index > largest)
        throw CaseError("key \"" + key + "\" is out of range");
    return static_cast<int>(*index);
}

std::string today_now() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[16];
    std::strftime(text, sizeof text, "%m-%d-%Y", &local);
    return text;
}

}  // namespace hx::cli
