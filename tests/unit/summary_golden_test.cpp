// The summaries of the cases in tests/golden/summary, compared byte for byte
// with the texts checked by hand. On a mismatch the actual text is written
// beside the golden file as .out for diffing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "cli/summary_case.h"
#include "storage/part_file.h"

namespace hx::cli {
namespace {

namespace fs = std::filesystem;

const fs::path golden_dir = fs::path(HELIVEX_GOLDEN_DIR) / "summary";

std::string read_all(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void expect_golden(const fs::path& golden, const std::string& actual) {
    const std::string expected = read_all(golden);
    if (actual != expected) {
        std::ofstream(fs::path(golden).concat(".out"), std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, expected) << "actual text written to " << golden.filename().string() << ".out";
}

SummaryResult run_case(const fs::path& case_file) {
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    return run_summary_case(nlohmann::json::parse(read_all(case_file)), design, settings);
}

TEST(SummaryGolden, EveryCaseMatchesItsText) {
    std::vector<fs::path> cases;
    for (const auto& entry : fs::directory_iterator(golden_dir)) {
        if (entry.path().extension() == ".json") cases.push_back(entry.path());
    }
    ASSERT_GE(cases.size(), 10u);
    for (const fs::path& case_file : cases) {
        SCOPED_TRACE(case_file.filename().string());
        const SummaryResult result = run_case(case_file);
        expect_golden(fs::path(case_file).replace_extension(".txt"), summary_text(result));
        const fs::path copy = fs::path(case_file).replace_extension(".copy");
        if (fs::exists(copy)) expect_golden(copy, result.copy_text);
    }
}

TEST(SummaryGolden, CopyTextIsThePaneWithCarriageReturns) {
    const SummaryResult result = run_case(golden_dir / "default.json");
    std::string pane;
    for (const std::string& line : result.pane) pane += line + '\r';
    EXPECT_EQ(result.copy_text, pane);
}

TEST(SummaryGolden, MaxSolidSearchWritesTheWireFound) {
    const SummaryResult result = run_case(golden_dir / "max_solid_search.json");
    EXPECT_EQ(result.fields["d_"], ".0818");
    EXPECT_TRUE(result.messages.empty());
}

TEST(SummaryCase, BadCasesNameTheKey) {
    struct Case {
        std::string json, error;
    };
    const Case cases[] = {
        {R"({"colour": 1})", "unknown key \"colour\""},
        {R"({"fields": {"x_": "1"}})", "unknown key \"fields.x_\""},
        {R"({"fields": {"d_": 1}})", "key \"fields.d_\" must be a text"},
        {R"({"options": {"eo": 7}})", "key \"options.eo\" is out of range"},
        {R"({"options": {"eo": "2"}})", "key \"options.eo\" must be a whole number"},
        {R"({"units": "imperial"})", "key \"units\" must be english or metric"},
        {R"({"material": "Unobtainium"})", "key \"material\": no such material"},
    };
    core::Design design;
    storage::Settings settings;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            run_summary_case(nlohmann::json::parse(c.json), design, settings);
            ADD_FAILURE() << "accepted";
        } catch (const CaseError& e) {
            EXPECT_EQ(e.what(), c.error);
        }
    }
}

TEST(SummaryCase, FieldTextsAreNeverRejected) {
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    const SummaryResult result = run_summary_case(
        nlohmann::json::parse(R"({"fields": {"d_": "????", "od_": "", "f1_": "12abc"}, "date": "12-16-2026"})"), design,
        settings);
    for (const std::string& line : result.pane) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace hx::cli
