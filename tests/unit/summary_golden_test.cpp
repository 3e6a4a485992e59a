// The summaries of the cases in tests/golden/summary, compared byte for byte
// with the texts checked by hand. On a mismatch the actual text is written
// beside the golden file as .out for diffing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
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
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void expect_golden(const fs::path& golden, const std::string& actual) {
    const std::string expected = read_all(golden);
    if (actual != expected) {
        std::ofstream(fs::path(golden).concat(".out"), std::ios::binary) << actual;
    }
    EXPECT_EQ(actual, expected) << "actual text written to " << golden.filename().string()
                                << ".out";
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
        expect_golden(fs::path(case_file).replace_extension(".fields.txt"),
                      screen_state_text(result));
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
        {"[1]", "the case must be a JSON object"},
        {R"({"info": "ACME"})", "key \"info\" must be an object"},
        // Numbers are checked as written, before they are narrowed: 2^32 + 1
        // must not pass as 1, nor 2^32 + 4 as material 4.
        {R"({"options": {"eo": 4294967297}})", "key \"options.eo\" is out of range"},
        {R"({"options": {"eo": 18446744073709551615}})", "key \"options.eo\" is out of range"},
        {R"({"options": {"eo": -1}})", "key \"options.eo\" is out of range"},
        {R"({"options": {"eo": -4294967295}})", "key \"options.eo\" is out of range"},
        {R"({"options": {"eo": 1.5}})", "key \"options.eo\" must be a whole number"},
        {R"({"options": {"eo": 1e30}})", "key \"options.eo\" must be a whole number"},
        {R"({"options": {"loads": null}})", "key \"options.loads\" must be a whole number"},
        {R"({"design_options": {"find_o": 4294967296}})",
         "key \"design_options.find_o\" is out of range"},
        {R"({"material": 4294967300})", "key \"material\": no such material"},
        {R"({"material": -4})", "key \"material\": no such material"},
        {R"({"material": 4.0})", "key \"material\" must be a material name or a whole number"},
        {R"({"material": [4]})", "key \"material\" must be a material name or a whole number"},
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

// The case clicks only what the screen of its type and mode offers: an
// option the screen hides, or a value it does not let the user choose,
// describes a design no user can make.
TEST(SummaryCase, OptionsTheScreenDoesNotOfferAreRefused) {
    struct Case {
        std::string json, error;
    };
    const Case cases[] = {
        {R"({"type": "conical", "options": {"Op_id": true}})",
         R"(key "options.Op_id": "Inside" cannot be chosen on the conical screen)"},
        {R"({"design_options": {"type": "compression", "find_o": 0}, "options": {"Op_id": true}})",
         R"(key "options.Op_id": "Inside" cannot be chosen on the Design Options screen )"
         R"((compression, "Wire Dia" sought))"},
        {R"({"type": "extension", "design_options": {"find_o": 1}, "options": {"Op_id": true}})",
         R"(key "options.Op_id": "Inside" cannot be chosen on the Design Options screen )"
         R"((extension, "Mean Dia" sought))"},
        {R"({"design_options": {"type": "compression", "find_o": 2}, "options": {"ac_sh": 1}})",
         R"(key "options.ac_sh": "Compute for Max Solid Height" cannot be chosen on the )"
         R"(Design Options screen (compression, "Active Coils" sought))"},
        {R"({"options": {"L_R": 1, "ac_sh": 1}})",
         R"(key "options.ac_sh": "Compute for Max Solid Height" cannot be chosen on the )"
         R"(compression screen with "From Rate")"},
        // The From Rate pass would run after the extension or torsion summary.
        {R"({"type": "extension", "options": {"L_R": 1}})",
         R"(key "options.L_R": "From Rate" cannot be chosen on the extension screen, which )"
         R"(hides "Load/Rate")"},
        {R"({"type": "torsion", "options": {"L_R": 1}})",
         R"(key "options.L_R": "From Rate" cannot be chosen on the torsion screen, which hides )"
         R"("Load/Rate")"},
        {R"({"design_options": {"type": "compression"}, "options": {"L_R": 1}})",
         R"(key "options.L_R": "From Rate" cannot be chosen on the Design Options screen )"
         R"((compression), which hides "Load/Rate")"},
        {R"({"type": "torsion", "options": {"eo": 3}})",
         R"(key "options.eo": "Special Ends" cannot be chosen on the torsion screen, which )"
         R"(hides "Type of Ends")"},
        {R"({"type": "extension", "options": {"ac_sh": 0}})",
         R"(key "options.ac_sh": "Compute for Active Coils" cannot be chosen on the extension )"
         R"(screen, which hides "Active Coils/Solid Height")"},
        {R"({"type": "conical", "options": {"looptyp": 2}})",
         R"(key "options.looptyp": "Hooks" cannot be chosen on the conical screen, which hides )"
         R"("Loop/Hook Opt.")"},
        {R"({"type": "extension", "design_options": {}, "options": {"looptyp": 0}})",
         R"(key "options.looptyp": "Half Loops" cannot be chosen on the Design Options screen )"
         R"((extension), which hides "Loop/Hook Opt.")"},
        {R"({"type": "torsion", "options": {"init_o": 0}})",
         R"(key "options.init_o": "Supply Initial Tension Value" cannot be chosen on the )"
         R"(torsion screen, which hides "Auto Find /User Initial Tension")"},
        {R"({"options": {"d_c": 1}})",
         R"(key "options.d_c": "Compute for  Free Length_Wire Dia." cannot be chosen on the )"
         R"(compression screen, which hides "Active Coils/Free Length Wire Dia.")"},
        {R"({"design_options": {"type": "torsion", "find_o": 3}, "options": {"lbs_ozs": 1}})",
         R"(key "options.lbs_ozs": "Lbs.- Ozs" cannot be chosen on the Design Options screen )"
         R"((torsion, "Rate" sought), which hides "Display Format")"},
        {R"({"design_options": {"type": "torsion", "find_o": 3}, "options": {"loads": 1}})",
         R"(key "options.loads": "2 Loads" cannot be chosen on the Design Options screen )"
         R"((torsion, "Rate" sought), which hides "Load Option")"},
    };
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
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

// What each screen does offer still runs, including the value a screen
// keeps and the options Design Options leaves on its type's screen.
TEST(SummaryCase, OptionsTheScreenOffersRun) {
    const char* const cases[] = {
        R"({"type": "conical", "options": {"Op_id": false, "L_R": 1, "eo": 3}, "fields": {"rate_": "20", "non_act": "2"}})",
        R"({"options": {"L_R": 1, "ac_sh": 0}, "fields": {"rate_": "20"}})",
        R"({"design_options": {"type": "compression", "find_o": 2}, "options": {"Op_id": true, "eo": 0, "ac_sh": 0}, "fields": {"f1_": "20"}})",
        R"({"design_options": {"type": "extension", "find_o": 3}, "options": {"init_o": 0, "d_c": 0}, "fields": {"fl_": "5", "init_": ".5"}})",
        R"({"design_options": {"type": "torsion", "find_o": 0}, "options": {"Op_id": false}, "fields": {"fl_": "5", "f1_": ".02"}})",
        R"({"type": "extension", "options": {"looptyp": 2, "init_o": 0, "d_c": 0, "Op_id": true}, "fields": {"init_": ".5", "lh1_": "2", "lh2_": "2.5"}})",
        R"({"type": "torsion", "units": "metric", "options": {"loads": 1, "lbs_ozs": 1}, "fields": {"lh1_": "90", "lh2_": "180"}})",
    };
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    for (const char* c : cases) {
        SCOPED_TRACE(c);
        const SummaryResult result = run_summary_case(nlohmann::json::parse(c), design, settings);
        EXPECT_FALSE(result.pane.empty());
        EXPECT_TRUE(result.messages.empty() || result.messages[0].find("must") == std::string::npos)
            << result.messages[0];
    }
}

TEST(SummaryCase, BadFlatCasesNameTheKey) {
    struct Case {
        std::string json, error;
    };
    const Case cases[] = {
        {R"({"type": "beam", "design_options": {}})", "unknown key \"design_options\""},
        {R"({"type": "beam", "fields": {"d_": "1"}})", "unknown key \"fields.d_\""},
        {R"({"type": "beam", "fields": {"dwg_name": "x"}})", "unknown key \"fields.dwg_name\""},
        {R"({"type": "beam", "options": {"eo": 1}})", "unknown key \"options.eo\""},
        {R"({"type": "beam", "options": {"l_t": 2}})", "key \"options.l_t\" is out of range"},
        {R"({"type": "beam", "options": {"l_t": "1"}})",
         "key \"options.l_t\" must be a whole number"},
        {R"({"type": "beam", "material": 15})", "key \"material\": no such material"},
        {R"({"type": "beam", "material": "Spring Steel 1095 -01"})",
         "key \"material\": no such material"},
        {R"({"type": "beam", "material": 1.0})",
         "key \"material\" must be a material name or a whole number"},
        {R"({"type": "beam", "wiretype2": 3})", "key \"wiretype2\" must be a text"},
        {R"({"type": "cantilever", "units": "si"})", "key \"units\" must be english or metric"},
        {R"({"type": "cantilever", "info": {"company": "x"}})", "unknown key \"info.company\""},
        {R"({"type": "flat"})",
         "key \"type\" must be compression, conical, extension, torsion, cantilever or beam"},
    };
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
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

// The material typed into the list's edit text is the summary's material
// line; the number chosen still gives E.
TEST(SummaryCase, FlatEditTextIsTheMaterialLine) {
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    const SummaryResult result = run_summary_case(
        nlohmann::json::parse(
            R"({"type": "beam", "material": 10, "wiretype2": "Bronze as typed", "date": "12-16-2026"})"),
        design, settings);
    EXPECT_EQ(result.pane.at(6), "   Bronze as typedFull Hard");
    EXPECT_EQ(result.pane.at(13), "   Modulus (E) 15000000.0   PSI  ");
    EXPECT_EQ(result.fields["mod_"], " 15000000");
    EXPECT_TRUE(result.notes.empty());
}

TEST(SummaryCase, FieldTextsAreNeverRejected) {
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    const SummaryResult result = run_summary_case(
        nlohmann::json::parse(
            R"({"fields": {"d_": "????", "od_": "", "f1_": "12abc"}, "date": "12-16-2026"})"),
        design, settings);
    for (const std::string& line : result.pane) {
        EXPECT_EQ(line.find("nan"), std::string::npos) << line;
        EXPECT_EQ(line.find("inf"), std::string::npos) << line;
    }
}

}  // namespace
}  // namespace hx::cli
