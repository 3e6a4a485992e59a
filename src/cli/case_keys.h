#pragma once
// Reading the keys of a summary case: every wrong key, type or value ends
// in a CaseError that names the key.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <string>

namespace hx::cli {

// Refuses a value that is not an object, or an object with a key outside
// `known`. `where` is the key of the object ("" for the case itself).
void check_keys(const nlohmann::json& object, const std::string& where,
                const std::set<std::string>& known);

// The member `key`, or nullptr.
const nlohmann::json* member(const nlohmann::json& object, const char* key);

std::string text_of(const nlohmann::json& value, const std::string& key);

// A JSON whole number as it was written, before any narrowing: nothing for
// a fraction, a text, or a number beyond 64 bits.
std::optional<int64_t> whole_number(const nlohmann::json& value);

// A whole number from 0 to `largest`.
int index_of(const nlohmann::json& value, const std::string& key, int largest);

// Today as "MM-DD-YYYY".
std::string today_now();

}  // namespace hx::cli
