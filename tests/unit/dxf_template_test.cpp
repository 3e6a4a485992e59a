// DXF export by template: how a template is read and filled, where the
// template and the output are found, what the user is told, and that the
// templates we ship keep the rules users' templates must keep.

#include "export/dxf_template.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "control/entryw.h"
#include "control/sheets.h"
#include "core/number_format.h"
#include "core/text.h"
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
    EXPECT_TRUE(
        check("0\nTEXT\n10\n0\n20\n0\n40\n0.1\n1\nCOMP-COIL\n11\n1\n21\n1\n0\nTEXT\n1\nCOMP-"
              "REVDATE2\n")
            .empty());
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
             Case{"0\nTEXT\n1\nEXTN-NAME\n", "the tag EXTN-NAME belongs to another type"},
             Case{"0\nTEXT\n40\n0.1\n1\nCOMP-COIL\n11\n1\n", "the coil frame has no second corner"},
             Case{"0\nLINE\n1\nCOMP-NOTES1\n", "the tag COMP-NOTES1 outside a TEXT value"},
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
            // Every tag but the coil, which is drawn, and the torsion end
            // type, whose value is the second leg's caption.
            std::vector<TagValue> values;
            int texts = 0;
            for (const DxfTag& t : dxf_tags(type)) {
                if (t.from == TagSource::coil || t.tag == "TORN-ENDS") continue;
                values.push_back({std::string(t.tag), "v"});
                texts += t.tag.ends_with("-TYPE") ? 2 : 1;  // under the picture and in the title
            }
            const Filled f = fill_template(read.bytes, values);
            EXPECT_EQ(f.replaced, texts);
            EXPECT_EQ(f.coils, 1);
            const std::string_view text(reinterpret_cast<const char*>(read.bytes.data()),
                                        read.bytes.size());
            EXPECT_EQ(text.find("TORN-ENDS"), std::string_view::npos);
            // A CR LF file gives itself back, blanks before the group codes aside.
            EXPECT_EQ(f.fields * 2,
                      static_cast<int>(std::count(read.bytes.begin(), read.bytes.end(), '\r') +
                                       std::count(read.bytes.begin(), read.bytes.end(), '\n')));
        }
    }
}

// The entities of DXF group code and value lines, for the drawing tests.
struct Entity {
    std::string name, layer;
    std::map<int, double> number;
    std::string text;
};

std::vector<Entity> entities_of(std::string_view dxf) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < dxf.size()) {
        const std::size_t end = dxf.find("\r\n", pos);
        if (end == std::string_view::npos) break;
        lines.emplace_back(dxf.substr(pos, end - pos));
        pos = end + 2;
    }
    std::vector<Entity> out;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        const int code = std::stoi(lines[i]);
        const std::string& value = lines[i + 1];
        if (code == 0) {
            out.push_back({value, "", {}, ""});
        } else if (!out.empty()) {
            if (code == 8) out.back().layer = value;
            if (code == 1) out.back().text = value;
            if (code >= 10 && code <= 51) out.back().number[code] = std::stod(value);
        }
    }
    return out;
}

struct Box {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    void add(double x, double y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
    double width() const { return x1 - x0; }
    double height() const { return y1 - y0; }
};

// The room an entity takes; a text one text height a character wide, with
// its descender, as a reader that knows no font would take it.
Box room_of(const Entity& e) {
    Box b;
    const auto n = [&](int code) { return e.number.count(code) ? e.number.at(code) : 0.0; };
    if (e.name == "LINE") {
        b.add(n(10), n(20));
        b.add(n(11), n(21));
    } else if (e.name == "CIRCLE") {
        b.add(n(10) - n(40), n(20) - n(40));
        b.add(n(10) + n(40), n(20) + n(40));
    } else if (e.name == "TEXT") {
        const double h = n(40), w = static_cast<double>(e.text.size()) * h;
        const bool centred = e.number.count(11) > 0;
        const double x = centred ? n(11) : n(10), y = centred ? n(21) : n(20);
        const double start = centred ? -w / 2 : 0;
        if (n(50) == 90) {  // along y, the letters to the left of the baseline
            b.add(x - h, y + start);
            b.add(x + h / 3, y + start + w);
        } else {
            b.add(x + start, y - h / 3);
            b.add(x + start + w, y + h);
        }
    }
    return b;
}

TEST(DxfCoilTest, TheOutlineSpansTheDesignAtTheScaleItStates) {
    const Frame frame{7.2, 4.6, 16.5, 8.2, 0.12};
    struct Case {
        const char* name;
        CoilShape shape;
        double width, height;  // of the outline, true size
        std::string_view scale;
    };
    CoilShape compression;
    compression.wire_dia = 0.072;
    compression.outside_dia = 0.872;
    compression.free_length = 1.23;
    compression.total_coils = 4.25;
    compression.active_coils = 2.25;
    compression.inactive_coils = 2;
    compression.length_label = "FREE LENGTH 1.230";
    compression.dia_label = "OD 0.872";
    CoilShape open = compression;
    open.closed_ends = false;
    CoilShape metric = compression;  // the same spring in millimetres
    for (double* v : {&metric.wire_dia, &metric.outside_dia, &metric.free_length}) *v *= 25.4;
    CoilShape conical = compression;
    conical.type = DxfType::conical;
    conical.small_dia = 0.5;
    conical.outside_dia = 1.5;
    conical.small_dia_label = "OD SMALL 0.500";
    CoilShape extension = compression;
    extension.type = DxfType::extension;
    extension.active_coils = 7.545;
    extension.free_length = 2.5;
    extension.hook_1 = extension.hook_2 = 0.728;
    CoilShape short_loops = extension;  // less room than the body's solid length
    short_loops.free_length = 1.703;
    CoilShape no_hooks = extension;
    no_hooks.hook_1 = no_hooks.hook_2 = 0;
    CoilShape torsion = compression;
    torsion.type = DxfType::torsion;
    torsion.active_coils = 11.73;
    torsion.arm_1 = 1;
    torsion.arm_2 = 1.5;
    torsion.length_label.clear();
    CoilShape long_spring = compression;
    long_spring.free_length = 2000;
    long_spring.total_coils = 300;
    const std::vector<Case> cases = {
        {"compression", compression, 1.23, 0.872, "SCALE 2:1"},
        {"open_ends", open, 1.23, 0.872, "SCALE 2:1"},
        {"metric", metric, 1.23 * 25.4, 0.872 * 25.4, "SCALE 1:10"},
        {"conical_large_end", conical, 1.23, 1.5, "SCALE 1:1"},
        {"extension_loops_outside", extension, 2.5 + 2 * 0.072, 0.872, "SCALE 2:1"},
        {"extension_short_loops", short_loops, 1.703 + 2 * 0.072, 0.872, "SCALE 2:1"},
        {"extension_without_hooks", no_hooks, 2.5, 0.872, "SCALE 2:1"},
        {"torsion_body_and_legs", torsion, 1 + 12.73 * 0.072 + 1.5, 0.872, "SCALE 2:1"},
        {"too_long_for_any_scale", long_spring, 2000, 0.872, "NOT TO SCALE"},
    };
    const CoilLayers layers{"SPRING", "HIDDEN", "DIMENSION", "CENTER"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CoilDrawing drawing = draw_coil(c.shape, frame, layers);
        EXPECT_EQ(drawing.scale.text, c.scale);
        const std::vector<Entity> all = entities_of(drawing.entities);
        EXPECT_EQ(static_cast<int>(all.size()), drawing.count);
        Box outline;
        bool scale_note = false;
        for (const Entity& e : all) {
            const Box b = room_of(e);
            EXPECT_GE(b.x0, frame.x0 - 1e-9) << e.name << " " << e.layer << " " << e.text;
            EXPECT_LE(b.x1, frame.x1 + 1e-9) << e.name << " " << e.layer << " " << e.text;
            EXPECT_GE(b.y0, frame.y0 - 1e-9) << e.name << " " << e.layer << " " << e.text;
            EXPECT_LE(b.y1, frame.y1 + 1e-9) << e.name << " " << e.layer << " " << e.text;
            if (e.layer == "SPRING") {
                EXPECT_NE(e.name, "TEXT");
                outline.add(b.x0, b.y0);
                outline.add(b.x1, b.y1);
            }
            if (e.name == "TEXT" && e.text == c.scale) scale_note = true;
        }
        EXPECT_TRUE(scale_note);
        // Coordinates are written to 6 decimals.
        const double k = drawing.scale.factor;
        EXPECT_NEAR(outline.width() / k, c.width, 2e-6 / k);
        EXPECT_NEAR(outline.height() / k, c.height, 2e-6 / k);
    }
    // Coils, turn by turn: the compression spring of 4.25 turns shows the
    // wire's section at the top and the bottom of each half turn.
    const std::vector<Entity> drawn = entities_of(draw_coil(compression, frame, layers).entities);
    EXPECT_EQ(std::count_if(drawn.begin(), drawn.end(),
                            [](const Entity& e) { return e.name == "CIRCLE"; }),
              10);
    // No wire or no diameter: nothing is drawn.
    CoilShape none = compression;
    none.wire_dia = 0;
    EXPECT_EQ(draw_coil(none, frame, layers).count, 0);
    none = compression;
    none.outside_dia = std::numeric_limits<double>::quiet_NaN();
    EXPECT_TRUE(draw_coil(none, frame, layers).entities.empty());
}

TEST(DxfCoilTest, ClosedEndsLieAtTheWiresPitch) {
    CoilShape shape;
    shape.wire_dia = 0.1;
    shape.outside_dia = 1;
    shape.free_length = 3;
    shape.total_coils = 8;
    shape.inactive_coils = 2;
    const CoilLayers layers{"SPRING", "", "SPRING", "SPRING"};
    const Frame frame{0, 0, 20, 10, 0.2};
    const auto section_xs = [&](const CoilShape& s) {
        std::vector<double> xs;
        for (const Entity& e : entities_of(draw_coil(s, frame, layers).entities))
            if (e.name == "CIRCLE") xs.push_back(e.number.at(10));
        return xs;
    };
    const double k = draw_coil(shape, frame, layers).scale.factor;
    EXPECT_EQ(k, 5);
    const std::vector<double> closed = section_xs(shape);
    ASSERT_EQ(closed.size(), 17u);
    // One dead coil at each end: two half turns of half the wire's pitch.
    EXPECT_NEAR(closed[2] - closed[0], k * 0.1, 1e-6);
    EXPECT_NEAR(closed[16] - closed[14], k * 0.1, 1e-6);
    EXPECT_NEAR(closed[8] - closed[6], k * (3 - 0.1 - 2 * 0.1) / 6, 1e-6);
    shape.closed_ends = false;
    const std::vector<double> open = section_xs(shape);
    EXPECT_NEAR(open[2] - open[0], k * (3 - 0.1) / 8, 1e-6);
    // The back of the wire, from each bottom section to the next top one, is
    // drawn only on a layer of its own.
    EXPECT_EQ(draw_coil(shape, frame, {"SPRING", "HIDDEN", "SPRING", "SPRING"}).count,
              draw_coil(shape, frame, layers).count + 8);
}

TEST(DxfNotesTest, NotesWrapIntoTheTemplatesLines) {
    struct Case {
        const char* name;
        std::string notes;
        std::vector<std::string> lines;
    };
    const std::string sixty(60, 'x');
    const std::vector<Case> cases = {
        {"short", " Notes:", {" Notes:", "", "", ""}},
        {"user_breaks", "A\r\nB\nC", {"A", "B", "C", ""}},
        {"wrapped_at_a_blank",
         "aaaa bbbb cccc",
         {"aaaa bbbb", "cccc", "", ""}},  // at a width of 10
        {"long_word_split", sixty + "yy", {sixty, "yy", "", ""}},
        {"too_many_breaks_read_as_blanks", "a\nb\nc\nd\ne", {"a b c d e", "", "", ""}},
        {"cut_at_four_lines", std::string(300, 'x'), {sixty, sixty, sixty, sixty}},
        {"trailing_blanks_go", "A   \nB", {"A", "B", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t width = std::string_view(c.name) == "wrapped_at_a_blank" ? 10 : 60;
        EXPECT_EQ(notes_lines(c.notes, 4, width), c.lines);
    }
    // The part record's 90 characters of notes always fit.
    std::string record;
    while (record.size() < 90) record += "word ";
    const std::vector<std::string> lines = notes_lines(record.substr(0, 90));
    std::string joined;
    for (const std::string& l : lines) joined += l.empty() ? "" : l + " ";
    EXPECT_EQ(joined.substr(0, 89), record.substr(0, 89));
}

// The template of a user who knows only the original tags: every byte of the
// output is what the fill always gave, whatever the sheet now carries.
TEST(DxfFillTest, ALegacyTemplateFillsAsBefore) {
    std::string legacy =
        "  0\r\nSECTION\r\n  2\r\nENTITIES\r\n  0\r\nTEXT\r\n  8\r\nSPRING\r\n 10\r\n1.0\r\n"
        " 20\r\n2.0\r\n 40\r\n0.12\r\n  1\r\nCOMPRESSION SPRING\r\n";
    std::string expected =
        "0\r\nSECTION\r\n2\r\nENTITIES\r\n0\r\nTEXT\r\n8\r\nSPRING\r\n10\r\n1.0\r\n20\r\n2.0\r\n"
        "40\r\n0.12\r\n1\r\nCOMPRESSION SPRING\r\n";
    // The newer tags follow "COMP-REV" in the table: the legacy template has
    // none of them, yet the sheet gives them values.
    std::vector<TagValue> values;
    bool newer = false;
    for (const DxfTag& t : dxf_tags(DxfType::compression)) {
        if (t.from == TagSource::coil) continue;
        const std::string value = "value of " + std::string(t.tag);
        values.push_back({std::string(t.tag), value});
        if (newer) continue;
        legacy += "  0\r\nTEXT\r\n  1\r\n" + std::string(t.tag) + "\r\n";
        expected += "0\r\nTEXT\r\n1\r\n" + value + "\r\n";
        newer = t.tag == "COMP-REV";
    }
    ASSERT_GT(values.size(), 20u);
    legacy += "  0\r\nENDSEC\r\n  0\r\nEOF\r\n";
    expected += "0\r\nENDSEC\r\n0\r\nEOF\r\n";
    CoilShape coil;
    coil.wire_dia = 0.072;
    coil.outside_dia = 0.872;
    coil.free_length = 1.23;
    coil.total_coils = 4.25;
    const Filled f = fill_template(bytes(legacy), values, &coil);
    EXPECT_EQ(f.output, expected);
    EXPECT_EQ(f.coils, 0);
    EXPECT_EQ(f.output, fill_template(bytes(legacy), values).output);
}

TEST(DxfFillTest, TheCoilMarkerBecomesTheDrawing) {
    const std::string layers =
        "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nSPRING\n0\nLAYER\n2\nDIMENSION\n0\nENDTAB\n";
    const std::string before = "0\nLINE\n8\nOUTLINE\n10\n0\n20\n0\n11\n1\n21\n1\n";
    const std::string marker =
        "0\nTEXT\n8\nSPRING\n10\n7.2\n20\n4.6\n40\n0.12\n1\nCOMP-COIL\n11\n16.5\n21\n8.2\n";
    const std::string after = "0\nTEXT\n8\nTEXT\n1\nCOMP-WD\n0\nEOF\n";
    CoilShape coil;
    coil.wire_dia = 0.072;
    coil.outside_dia = 0.872;
    coil.free_length = 1.23;
    coil.total_coils = 4.25;
    coil.length_label = "FREE LENGTH";
    const std::vector<TagValue> wd = {{"COMP-WD", "0.072"}};
    const auto crlf = [](std::string text) {
        std::string out;
        for (const char c : text) out += c == '\n' ? std::string("\r\n") : std::string(1, c);
        return out;
    };

    const Filled f = fill_template(bytes(layers + before + marker + after), wd, &coil);
    const CoilDrawing drawing =
        draw_coil(coil, {7.2, 4.6, 16.5, 8.2, 0.12}, {"SPRING", "", "DIMENSION", "SPRING"});
    EXPECT_EQ(f.output, crlf(layers + before) + drawing.entities + crlf("0\nTEXT\n8\nTEXT\n1\n") +
                            "0.072\r\n0\r\nEOF\r\n");
    EXPECT_EQ(f.coils, 1);
    EXPECT_EQ(f.replaced, 1);

    // Without a coil, or with a marker that has no second corner, the
    // marker's place stays empty.
    EXPECT_EQ(fill_template(bytes(before + marker + after), wd).output,
              crlf(before) + crlf("0\nTEXT\n8\nTEXT\n1\n") + "0.072\r\n0\r\nEOF\r\n");
    const std::string cornerless = "0\nTEXT\n8\nSPRING\n10\n7.2\n20\n4.6\n40\n0.12\n1\nCOMP-COIL\n";
    EXPECT_EQ(fill_template(bytes(before + cornerless + after), wd, &coil).output,
              crlf(before) + crlf("0\nTEXT\n8\nTEXT\n1\n") + "0.072\r\n0\r\nEOF\r\n");
    // A label typed on the sheet is written as a value is: one line,
    // Windows-1252.
    CoilShape typed = coil;
    typed.dia_label = "OD\n\xC3\xB8 22";
    const std::string written = fill_template(bytes(before + marker), wd, &typed).output;
    EXPECT_NE(written.find("\r\n1\r\nOD \xF8 22\r\n"), std::string::npos);
    // The marker last in the file.
    EXPECT_EQ(fill_template(bytes(before + marker), wd, &coil).output,
              crlf(before) +
                  draw_coil(coil, {7.2, 4.6, 16.5, 8.2, 0.12}, {"SPRING", "", "SPRING", "SPRING"})
                      .entities);
}

}  // namespace
}  // namespace hx::dxf

namespace hx::control {
namespace {

namespace fs = std::filesystem;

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
    const dxf::ExportResult r = export_dxf(s, s, s.drawing_without_loads, s.platform, dir.path());
    ASSERT_TRUE(r.ok()) << r.message;
    const auto out = test::bytes_of(dir / "COMP.DXF");
    EXPECT_EQ(std::string(out.begin(), out.end()), "0.07 edited\r\nB\r\nOPTIONAL\r\n");
    ASSERT_EQ(platform.messages.size(), 1u);
    EXPECT_EQ(platform.messages[0], "COMP.DXF  SUCCESSFULLY CREATED IN   " + dir.path().string());
    EXPECT_TRUE(s.sheet.has_value());  // the sheet stays open
}

TEST_F(DxfSessionTest, TheNewerTagsCarryTheSheetsTitleBlockNotesAndRevisions) {
    for (const bool conical : {false, true}) {
        SCOPED_TRACE(conical ? "conical" : "compression");
        start(ActionCode::compression_screen, conical);
        summary();
        view_drawing(s);
        ASSERT_TRUE(s.sheet.has_value());
        for (const auto& [box, text] : std::vector<std::pair<std::string, std::string>>{
                 {"pt_name", "Valve spring"},
                 {"notes", " Notes: shot peen\nstress relieve"},
                 {"level1", "A"},
                 {"rev1", "First issue"},
                 {"date1", "12-01-2026"},
                 {"level2", "B"},
                 {"rev2", "Wire changed"},
                 {"date2", "12-16-2026"}}) {
            s.sheet->box(box)->text = text;
        }
        std::map<std::string, std::string> v;
        for (const dxf::TagValue& t : dxf_values(s)) v[t.tag] = t.value;
        const std::map<std::string, std::string> expected = {
            {"COMP-TYPE", conical ? "CONICAL SPRING" : "COMPRESSION SPRING"},
            {"COMP-NAME", "Valve spring"},
            {"COMP-NOTES1", " Notes: shot peen"},
            {"COMP-NOTES2", "stress relieve"},
            {"COMP-NOTES3", ""},
            {"COMP-NOTES4", ""},
            {"COMP-REVLEVEL1", "A"},
            {"COMP-REVTEXT1", "First issue"},
            {"COMP-REVDATE1", "12-01-2026"},
            {"COMP-REVLEVEL2", "B"},
            {"COMP-REVTEXT2", "Wire changed"},
            {"COMP-REVDATE2", "12-16-2026"},
        };
        for (const auto& [tag, value] : expected) EXPECT_EQ(v[tag], value) << tag;
        EXPECT_EQ(v.count("COMP-COIL"), 0u);  // drawn, not written
        s.sheet.reset();
    }
}

TEST_F(DxfSessionTest, TheSpringIsDrawnFromTheDesignAsTheSheetShowsIt) {
    summary();
    view_drawing(s);
    ASSERT_TRUE(s.sheet.has_value());
    const std::optional<dxf::CoilShape> coil = dxf_coil(s, s, s.drawing_without_loads);
    ASSERT_TRUE(coil.has_value());
    EXPECT_EQ(coil->type, dxf::DxfType::compression);
    EXPECT_EQ(core::format_pattern(coil->free_length, "0.000"), s.sheet->text("fl_"));
    EXPECT_EQ(core::format_pattern(coil->outside_dia, "0.000"), s.sheet->text("od_"));
    EXPECT_EQ(core::format_pattern(coil->wire_dia, "0.000"), s.sheet->text("d_"));
    EXPECT_EQ(core::format_pattern(coil->total_coils, "0.0#"), s.sheet->text("tc_"));
    EXPECT_EQ(coil->length_label, "FREE LENGTH " + s.sheet->text("fl_"));

    // Metric: millimetres, the template's units.
    s.sheet.reset();
    start(ActionCode::compression_screen, false, core::units_metric);
    summary();
    view_drawing(s);
    ASSERT_TRUE(s.sheet.has_value());
    const std::optional<dxf::CoilShape> metric = dxf_coil(s, s, s.drawing_without_loads);
    ASSERT_TRUE(metric.has_value());
    EXPECT_EQ(core::format_pattern(metric->outside_dia, "0.000"), s.sheet->text("od_"));

    // The shipped template: the marker is drawn over.
    test::ScratchFolder dir;
    fs::copy_file(fs::path(HELIVEX_TEMPLATE_DIR) / "arx-comp.DXF", dir / "arx-comp.DXF");
    const dxf::ExportResult r = export_dxf(s, s, s.drawing_without_loads, s.platform, dir.path());
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.filled.coils, 1);
    const auto out = test::bytes_of(dir / "COMP.DXF");
    const std::string text(out.begin(), out.end());
    EXPECT_EQ(text.find("COMP-COIL"), std::string::npos);
    EXPECT_NE(text.find("\r\nCIRCLE\r\n8\r\nSPRING\r\n"), std::string::npos);
    EXPECT_NE(text.find("\r\nCOMPRESSION SPRING\r\n"), std::string::npos);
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
    EXPECT_EQ(v["EXTN-TYPE"], "EXTENSION SPRING");
    // Every tag but the coil, which is drawn.
    EXPECT_EQ(v.size() + 1, dxf::dxf_tags(dxf::DxfType::extension).size());
    const std::optional<dxf::CoilShape> coil = dxf_coil(s, s, s.drawing_without_loads);
    ASSERT_TRUE(coil.has_value());
    EXPECT_EQ(coil->hook_1, core::val_of(s.entryw.hook1.text));
}

}  // namespace
}  // namespace hx::control
