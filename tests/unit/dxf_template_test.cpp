// DXF export by template: how a template is read and filled, where the
// template and the output are found, what the user is told, and that the
// templates we ship keep the rules users' templates must keep.

#include "export/dxf_template.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "control/entryw.h"
#include "control/sheets.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "storage/atomic_file.h"
#include "wire_session.h"

namespace hx::dxf {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytes(std::string_view text) {
    return {text.begin(), text.end()};
}

Filled fill(std::string_view text, const std::vector<TagValue>& values) {
    return fill_template(bytes(text), values);
}

TEST(DxfFillTest, FillRules) {
    struct Case {
        const char* name;
        std::string template_text;
        std::vector<TagValue> values;
        std::string expected;
        int replaced;
    };
    const std::vector<TagValue> wd = {{"COMP-WD", "0.072"}};
    const std::vector<Case> cases = {
        {"tag", "  1\nCOMP-WD\n", wd, "1\r\n0.072\r\n", 1},
        {"lower_case_tag_untouched", "comp-wd\n", wd, "comp-wd\r\n", 0},
        {"tag_with_blanks_after_is_no_tag", "COMP-WD \n", wd, "COMP-WD \r\n", 0},
        {"leading_blanks_dropped", "  10\n", wd, "10\r\n", 0},
        {"comma_splits_the_line", "A,B\n", wd, "A\r\nB\r\n", 0},
        {"quoted_field", "\"A,B\"\n", wd, "A,B\r\n", 0},
        {"quoted_tag", "\"COMP-WD\"\n", wd, "0.072\r\n", 1},
        {"quote_to_the_line_end", "\"AB\n", wd, "AB\r\n", 0},
        {"crlf_and_lone_cr", "0\r\nCOMP-WD\r1\n", wd, "0\r\n0.072\r\n1\r\n", 1},
        {"last_line_without_end", "A\nB", wd, "A\r\nB\r\n", 0},
        {"empty_lines_kept", "A\n\n\nB\n", wd, "A\r\n\r\n\r\nB\r\n", 0},
        {"empty_value", "COMP-LD2\n", {{"COMP-LD2", ""}}, "\r\n", 1},
        {"value_with_a_line_break",
         "COMP-MAT\n",
         {{"COMP-MAT", "Music\r\nWire\nA228"}},
         "Music  Wire A228\r\n",
         1},
        {"windows_1252", "COMP-CO\n", {{"COMP-CO", "M\xC3\xBCller"}}, "M\xFCller\r\n", 1},
        {"unencodable_character", "COMP-CO\n", {{"COMP-CO", "\xE2\x88\x9E"}}, "?\r\n", 1},
        // A company typed as the part tag stays the company.
        {"value_equal_to_a_later_tag",
         "COMP-CO\nCOMP-PART\n",
         {{"COMP-CO", "COMP-PART"}, {"COMP-PART", "8572345"}},
         "COMP-PART\r\n8572345\r\n",
         2},
        {"first_equal_tag_wins", "X\n", {{"X", "first"}, {"X", "second"}}, "first\r\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Filled f = fill(c.template_text, c.values);
        EXPECT_EQ(f.status, FillStatus::filled);
        EXPECT_EQ(f.output, c.expected);
        EXPECT_EQ(f.replaced, c.replaced);
    }
}

TEST(DxfFillTest, TemplatesThatAreNotTextAreRefused) {
    const std::string nul("0\n\0\n", 4);
    const std::string binary = std::string("AutoCAD Binary DXF\r\n\x1a") + '\0';
    const std::string long_line(max_template_line + 1, 'A');
    for (const std::string& t : {nul, binary, long_line}) {
        const Filled f = fill(t, {});
        EXPECT_EQ(f.status, FillStatus::not_text);
        EXPECT_TRUE(f.output.empty());
    }
    EXPECT_EQ(fill(std::string(max_template_line, 'A'), {}).status, FillStatus::filled);
}

class DxfFolderTest : public ::testing::Test {
  protected:
    test::ScratchFolder dir;
    const std::vector<TagValue> values = {{"COMP-WD", "0.072"}};

    void put(const std::string& name, std::string_view text) {
        test::write_bytes(dir / name, bytes(text));
    }
    std::string read(const std::string& name) {
        const auto b = test::bytes_of(dir / name);
        return {b.begin(), b.end()};
    }
};

TEST_F(DxfFolderTest, TheTemplateOfTheUnitsOnlyAndTheCompletionMessage) {
    put("arx_comp.DXF", "COMP-WD\nenglish\n");
    put("arx-comp.DXF", "COMP-WD\nmetric\n");
    ExportResult r = export_in_folder(dir.path(), DxfType::compression, true, values);
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(read("COMP.DXF"), "0.072\r\nmetric\r\n");
    EXPECT_EQ(r.message, "COMP.DXF  SUCCESSFULLY CREATED IN   " + dir.path().string());
    EXPECT_EQ(r.filled.fields, 2);

    fs::remove(dir / "arx-comp.DXF");
    r = export_in_folder(dir.path(), DxfType::compression, true, values);
    EXPECT_EQ(r.status, ExportStatus::template_missing);
    EXPECT_EQ(r.message, "The DXF template arx-comp.DXF was not found in " + dir.path().string() +
                             ". No DXF file was written.");
    EXPECT_EQ(read("COMP.DXF"), "0.072\r\nmetric\r\n");  // the old output whole
}

// A template given by its path (the command-line tool's --template) that
// cannot give an export: the message names the template's own folder, not
// the output's, and the old output stays whole.
TEST_F(DxfFolderTest, TemplateFailuresNameTheTemplatesFolderAndKeepTheOutput) {
    fs::create_directories(dir / "templates");
    fs::create_directories(dir / "out");
    put("out/COMP.DXF", "old output");
    const std::string templates = (dir / "templates").string();
    test::write_bytes(dir / "templates" / "big.DXF",
                      std::vector<uint8_t>(storage::template_file_limit + 1, 'A'));
    ASSERT_EQ(::mkfifo((dir / "templates" / "fifo.DXF").c_str(), 0600), 0);
    put("templates/empty.DXF", "");
    put("templates/nul.DXF", std::string("0\n\0", 3));
    struct Case {
        std::string name;
        ExportStatus status;
        std::string message;
    };
    const Case cases[] = {
        {"missing.DXF", ExportStatus::template_missing,
         "The DXF template missing.DXF was not found in " + templates +
             ". No DXF file was written."},
        {"empty.DXF", ExportStatus::template_empty,
         "The DXF template empty.DXF in " + templates + " is empty. No DXF file was written."},
        {"big.DXF", ExportStatus::template_unreadable,
         "The DXF template big.DXF in " + templates +
             " is larger than 16 MiB. No DXF file was written."},
        {"fifo.DXF", ExportStatus::template_unreadable,
         "The DXF template fifo.DXF in " + templates +
             " is not a regular file. No DXF file was written."},
        {"nul.DXF", ExportStatus::template_not_text,
         "The DXF template nul.DXF in " + templates +
             " is not a text DXF file. No DXF file was written."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportResult r =
            export_file(dir / "templates" / c.name, dir / "out" / "COMP.DXF", values);
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(read("out/COMP.DXF"), "old output");
        EXPECT_EQ(test::names_in(dir / "out"), std::vector<std::string>{"COMP.DXF"});
    }
}

TEST_F(DxfFolderTest, ATemplateNamedInOtherCaseIsFound) {
    put("ARX_EXTN.DXF", "EXTN-WD\n");
    const ExportResult r =
        export_in_folder(dir.path(), DxfType::extension, false, {{"EXTN-WD", "0.05"}});
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(read("EXTN.dxf"), "0.05\r\n");
}

TEST_F(DxfFolderTest, FailuresLeaveNoFileAndTheOldOutputWhole) {
    put("COMP.DXF", "old output");
    put("arx_comp.DXF", std::string("0\n\0", 3));
    ExportResult r = export_in_folder(dir.path(), DxfType::compression, false, values);
    EXPECT_EQ(r.status, ExportStatus::template_not_text);
    EXPECT_NE(r.message.find("is not a text DXF file"), std::string::npos);
    EXPECT_EQ(read("COMP.DXF"), "old output");

    // An output that cannot be written: its place is a folder.
    put("arx_comp.DXF", "COMP-WD\n");
    fs::remove(dir / "COMP.DXF");
    fs::create_directories(dir / "COMP.DXF" / "inside");
    r = export_in_folder(dir.path(), DxfType::compression, false, values);
    EXPECT_EQ(r.status, ExportStatus::output_failed);
    EXPECT_EQ(r.message.rfind("COMP.DXF could not be written in " + dir.path().string(), 0), 0u)
        << r.message;
    EXPECT_EQ(test::names_in(dir.path()), (std::vector<std::string>{"COMP.DXF", "arx_comp.DXF"}));
}

TEST(DxfCheckTest, BreachesOfTheTemplateRules) {
    // A minimal template that keeps every rule.
    const std::string head =
        "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1252\n0\nENDSEC\n"
        "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLTYPE\n0\nENDTAB\n0\nTABLE\n2\nLAYER\n0\nENDTAB\n"
        "0\nTABLE\n2\nSTYLE\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nBLOCKS\n0\nENDSEC\n"
        "0\nSECTION\n2\nENTITIES\n";
    const std::string tail = "0\nENDSEC\n0\nEOF\n";
    const auto check = [&](const std::string& entities) {
        return check_template(bytes(head + entities + tail), DxfType::compression);
    };
    EXPECT_TRUE(check("0\nTEXT\n8\n0\n1\nCOMP-WD\n").empty());
    struct Case {
        const char* entities;
        const char* breach;
    };
    for (const Case& c : {
             Case{"0\nTEXT\n1\nA,B\n", "a comma"},
             Case{"0\nTEXT\n1\nA \n", "trailing blanks"},
             Case{"0\nLINE\n1\nCOMP-WD\n", "the tag COMP-WD outside a TEXT value"},
             Case{"0\nTEXT\n1\nCOMP-ODS\n", "the tag COMP-ODS belongs to another type"},
             Case{"0\nTEXT\n1\nEXTN-WD\n", "the tag EXTN-WD belongs to another type"},
             Case{"0\nMTEXT\n1\nX\n", "a MTEXT entity"},
             Case{"0\nTEXT\n1\nM\xFC\n", "a byte that is not ASCII"},
             Case{"0\nTEXT\n1\n\"Q\"\n", "a double quote"},
         }) {
        SCOPED_TRACE(c.entities);
        const std::vector<std::string> breaches = check(c.entities);
        ASSERT_EQ(breaches.size(), 1u) << (breaches.empty() ? "" : breaches[0]);
        EXPECT_NE(breaches[0].find(c.breach), std::string::npos) << breaches[0];
    }
    EXPECT_FALSE(check_template(bytes("0\nEOF\n"), DxfType::compression).empty());
}

TEST(DxfCheckTest, ShippedTemplatesKeepTheRulesAndHoldEveryTag) {
    for (DxfType type :
         {DxfType::compression, DxfType::conical, DxfType::extension, DxfType::torsion}) {
        for (bool metric : {false, true}) {
            const fs::path file = fs::path(HELIVEX_TEMPLATE_DIR) / template_name(type, metric);
            SCOPED_TRACE(file.string());
            const storage::FileRead read = storage::read_whole_file(file);
            ASSERT_TRUE(read.ok());
            EXPECT_EQ(check_template(read.bytes, type), std::vector<std::string>{});
            std::vector<TagValue> values;
            for (const DxfTag& t : dxf_tags(type)) values.push_back({std::string(t.tag), "v"});
            const Filled f = fill_template(read.bytes, values);
            EXPECT_EQ(f.replaced, static_cast<int>(values.size()));
            // A CR LF file gives itself back, blanks before the group codes aside.
            EXPECT_EQ(f.fields * 2,
                      static_cast<int>(std::count(read.bytes.begin(), read.bytes.end(), '\r') +
                                       std::count(read.bytes.begin(), read.bytes.end(), '\n')));
        }
    }
}

}  // namespace
}  // namespace hx::dxf

namespace hx::control {
namespace {

class DxfSessionTest : public test::WireSessionTest {};

TEST_F(DxfSessionTest, TheExportWritesWhatTheSheetShows) {
    test::ScratchFolder dir;
    test::write_bytes(dir / "arx_comp.DXF",
                      {'C', 'O', 'M',  'P', '-', 'W', 'D', '\n', 'C', 'O', 'M', 'P', '-', 'R',
                       'E', 'V', '\n', 'C', 'O', 'M', 'P', '-',  'W', 'I', 'N', 'D', '\n'});
    s.entryw.rev2.text = "A";
    summary();
    view_drawing(s);
    ASSERT_TRUE(s.sheet.has_value());
    s.sheet->box("d_")->text = "0.07 edited";
    s.sheet->box("rrev")->text = "B";  // the sheet's revision box, not the entry screen's
    platform.messages.clear();
    const dxf::ExportResult r = export_dxf(s, dir.path());
    ASSERT_TRUE(r.ok()) << r.message;
    const auto out = test::bytes_of(dir / "COMP.DXF");
    EXPECT_EQ(std::string(out.begin(), out.end()), "0.07 edited\r\nB\r\nOPTIONAL\r\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "COMP.DXF  SUCCESSFULLY CREATED IN   " + dir.path().string());
    EXPECT_TRUE(s.sheet.has_value());  // the sheet stays open
}

TEST_F(DxfSessionTest, ExtensionTagsTakeTheHooksAndTheEndFormText) {
    start(ActionCode::extension_screen, false);
    summary();
    view_drawing(s);
    ASSERT_TRUE(s.sheet.has_value());
    std::map<std::string, std::string> v;
    for (const dxf::TagValue& t : dxf_values(s)) v[t.tag] = t.value;
    EXPECT_EQ(v["EXTN-HK1"], s.entryw.hook1.text);
    EXPECT_EQ(v["EXTN-ENDS"], s.sheet->end_form_text);
    EXPECT_EQ(v["EXTN-G1"], "Gap1");
    EXPECT_EQ(v["EXTN-WIND"], "OPTIONAL");
    EXPECT_EQ(v.size(), dxf::dxf_tags(dxf::DxfType::extension).size());
}

}  // namespace
}  // namespace hx::control
