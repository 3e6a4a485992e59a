// The JSON a user gives the tool (a case, a browser script) is refused
// before it is parsed when it nests too deep: a copy or a dump of 100,000
// levels runs out of stack.

#include "cli/json_file.h"

#include <gtest/gtest.h>

#include <string>

#include "file_faults.h"
#include "storage/atomic_file.h"

namespace hx::cli {
namespace {

// Builds `depth` copies of `open`, then `inside`, then `depth` copies of `close`: nested(2, "[",
// "]") gives "[[1]]". An empty `close` leaves the text unbalanced, so nested(3, "[", "") gives
// "[[[1".
std::string nested(int depth, const std::string& open, const std::string& close,
                   const std::string& inside = "1") {
    std::string text;
    for (int i = 0; i < depth; ++i) text += open;
    text += inside;
    for (int i = 0; i < depth; ++i) text += close;
    return text;
}

TEST(JsonFile, DepthIsLimitedBeforeParsing) {
    // The expected error is matched as a prefix, so the real message may go on after these words.
    const std::string too_deep = "nests deeper than 64 levels";
    struct Case {
        std::string name;
        std::string text;
        std::string error;  // empty: taken
    };
    // 64 is the deepest nesting accepted and 65 the first refused. Object levels count like array
    // levels. The 100000-level cases sit under a "case" or "fields" key, so the limit also applies
    // below those keys.
    const Case cases[] = {
        {"64 arrays", nested(64, "[", "]"), ""},
        {"65 arrays", nested(65, "[", "]"), too_deep},
        {"64 objects", nested(64, "{\"a\":", "}"), ""},
        {"65 objects", nested(65, "{\"a\":", "}"), too_deep},
        {"100000 in a case", "{\"case\": " + nested(100000, "[", "]") + "}", too_deep},
        {"100000 in fields", "{\"fields\": {\"d_\": " + nested(100000, "{\"x\":", "}") + "}}",
         too_deep},
        // Brackets inside texts are not nesting, escaped quotes included.
        {"brackets in a text", "{\"a\": \"" + std::string(1000, '[') + "\"}", ""},
        {"escaped quote", "{\"a\": \"\\\"" + std::string(1000, '{') + "\"}", ""},
        {"unclosed", nested(3, "[", ""), "not JSON"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        const std::optional<nlohmann::json> value = parse_json_text(c.text, error);
        // A value comes back exactly when the case expects no error.
        EXPECT_EQ(value.has_value(), c.error.empty());
        // Only the first c.error.size() characters are compared. For accepted cases the expected
        // text is empty, so the error text is not checked at all.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
    }
}

TEST(JsonFile, OnlyARegularFileOfAtMostOneMebibyteIsRead) {
    const test::ScratchFolder dir;
    // The text is case_file_limit x's plus the four bytes of `["` and `"]`, so it is four bytes
    // over the limit.
    const std::string big = "[\"" + std::string(storage::case_file_limit, 'x') + "\"]";
    test::write_bytes(dir / "big.json", std::vector<uint8_t>(big.begin(), big.end()));
    test::write_bytes(dir / "ok.json", {'{', '}'});
    struct Case {
        std::filesystem::path file;
        std::string error;
    };
    // /dev/zero is a character device and the scratch folder is a directory, so each reaches a
    // different refusal before any read.
    const Case cases[] = {
        {dir / "ok.json", ""},
        {dir / "big.json", "is larger than 1 MiB"},
        {"/dev/zero", "is not a regular file"},
        {dir.path(), "is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file.string());
        std::string error;
        EXPECT_EQ(read_json_file(c.file, error).has_value(), c.error.empty());
        // Unlike the depth test, this compares the whole error text.
        EXPECT_EQ(error, c.error);
    }
}

}  // namespace
}  // namespace hx::cli
