// The material library: the shipped tables reproduce their published rows,
// the rule between rows, the validator's messages, and the user's file
// merged beside the shipped one.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/wire_grades.h"
#include "storage/material_library.h"

namespace {

using hx::core::DiameterUnit;
using hx::storage::load_material_library;
using hx::storage::MaterialLibrary;
using hx::storage::read_material_text;

const std::filesystem::path shipped = HELIVEX_MATERIALS_DIR;

const MaterialLibrary& library() {
    static const MaterialLibrary lib = load_material_library(shipped, std::nullopt);
    return lib;
}

TEST(MaterialLibrary, ShippedFilesValidate) {
    for (const auto& p : library().problems) ADD_FAILURE() << p.text();
    for (const char* key :
         {"EN 10270-1 SM", "EN 10270-1 DM", "EN 10270-1 SH", "EN 10270-1 DH", "EN 10270-2 FDSiCr",
          "EN 10270-2 TDSiCr", "EN 10270-2 VDSiCr", "EN 10270-2 VDSiCrV", "EN 10270-3 1.4310",
          "EN 10270-3 1.4401", "EN 10270-3 1.4568", "ASTM A228", "ASTM A227", "ASTM A229",
          "ASTM A232", "ASTM A401", "ASTM A313 302"}) {
        EXPECT_NE(library().find(key), nullptr) << key;
    }
}

// Published rows, each with its source:
//  EN 10270-1 SM and DM: Mollificio Modenese's EN 10270-1 SM table (the DM
//    column equal, Hengming Steel Wire's EN 10270-1 table); the issue's own
//    four rows among them.
//  EN 10270-1 DH: Hengming Steel Wire's EN 10270-1 table, d <= 0.20: 2800-3110.
//  EN 10270-1 SH and DH above 0.45 mm (minima only): the SH/DH table the
//    public script 'ressort.py' transcribes from Mollificio Modenese; 1.0 mm
//    2230, 2.0 mm 1980, 10 mm 1410, 20 mm 1160.
//  EN 10270-2: Metalle Schmidt's EN 10270-2 table, 0.50-0.70 mm; above it
//    (minima only) the Lemetal table the same script transcribes: FDC 1.0 mm
//    1860, 17 mm 1250; FDSiCr 2.0 mm 2000; VDSiCr 1.3 mm 2080, 10 mm 1670.
//  EN 10270-2 VDSiCrV above 0.70 mm: the maker's data sheet PENTHOR 964
//    (edition 04/2016, wire conforming to VDSiCrV): "> 1.30 to 1.40" 2210-2360,
//    "> 1.60 to 2.00" 2160-2310, "> 2.00 to 2.50" 2100-2250, "> 2.50 to 2.70"
//    2060-2210 MPa.
//  EN 10270-3 1.4310: molla.it's AISI 302 EN 10270-3 table; 1.4568: the
//    GARBA 177 PH sheet, drawn condition.
//  ASTM A313 302: InterWire's A313 table (ksi, inch).
//  ASTM A228: Shigley Table 10-4, 201 / d^0.145 ksi.
//  ASTM A231: Jiechen's A231 tensile requirements (ksi, inch), 0.020 in
//    300-325, 0.062 in 265-290, 0.105 in 245-265, 0.500 in 190-210.
//  ASTM B159: InterWire's B159 table, H08 spring temper C51000 (ksi minima,
//    inch): 0.025 and under 145, to 0.0625 135, to 0.125 130, to 0.500 105.
struct Row {
    const char* grade;
    double d;
    DiameterUnit unit;
    double rm_min;
    double rm_max;  // 0: none
    bool in_range;
};

TEST(MaterialLibrary, PublishedRowsReproduce) {
    const Row rows[] = {
        {"EN 10270-1 SM", 1.0, DiameterUnit::mm, 1980, 2250, true},
        {"EN 10270-1 SM", 2.0, DiameterUnit::mm, 1760, 1970, true},
        {"EN 10270-1 SM", 5.0, DiameterUnit::mm, 1460, 1650, true},
        {"EN 10270-1 SM", 10.0, DiameterUnit::mm, 1240, 1400, true},
        {"EN 10270-1 DM", 1.0, DiameterUnit::mm, 1980, 2250, true},
        {"EN 10270-1 DM", 2.0, DiameterUnit::mm, 1760, 1970, true},
        {"EN 10270-1 DM", 5.0, DiameterUnit::mm, 1460, 1650, true},
        {"EN 10270-1 DM", 10.0, DiameterUnit::mm, 1240, 1400, true},
        // both ends of the range
        {"EN 10270-1 SM", 0.3, DiameterUnit::mm, 2370, 2650, true},
        {"EN 10270-1 SM", 20.0, DiameterUnit::mm, 1020, 1150, true},
        // between two rows (2.1 and 2.4): the next larger diameter's row
        {"EN 10270-1 SM", 2.2, DiameterUnit::mm, 1700, 1910, true},
        // just over a row takes the next one, not the row itself
        {"EN 10270-1 SM", 1.0001, DiameterUnit::mm, 1950, 2190, true},
        {"EN 10270-1 DH", 0.2, DiameterUnit::mm, 2800, 3110, true},
        {"EN 10270-1 DH", 0.45, DiameterUnit::mm, 2510, 2780, true},
        {"EN 10270-1 SH", 1.0, DiameterUnit::mm, 2230, 0, true},
        {"EN 10270-1 SH", 2.0, DiameterUnit::mm, 1980, 0, true},
        {"EN 10270-1 SH", 10.0, DiameterUnit::mm, 1410, 0, true},
        {"EN 10270-1 SH", 20.0, DiameterUnit::mm, 1160, 0, true},
        // between the last row with a maximum (0.45) and the first without
        {"EN 10270-1 SH", 0.47, DiameterUnit::mm, 2480, 0, true},
        {"EN 10270-1 DH", 2.2, DiameterUnit::mm, 1940, 0, true},
        {"EN 10270-1 DH", 20.0, DiameterUnit::mm, 1160, 0, true},
        {"EN 10270-1 DH", 21.0, DiameterUnit::mm, 1160, 0, false},
        {"EN 10270-2 FDSiCr", 0.5, DiameterUnit::mm, 2100, 2300, true},
        {"EN 10270-2 FDSiCr", 2.0, DiameterUnit::mm, 2000, 0, true},
        {"EN 10270-2 FDSiCr", 17.0, DiameterUnit::mm, 1550, 0, true},
        {"EN 10270-2 FDC", 0.7, DiameterUnit::mm, 1900, 2100, true},
        {"EN 10270-2 FDC", 1.0, DiameterUnit::mm, 1860, 0, true},
        {"EN 10270-2 FDC", 9.0, DiameterUnit::mm, 1360, 0, true},
        {"EN 10270-2 FDC", 17.0, DiameterUnit::mm, 1250, 0, true},
        {"EN 10270-2 VDSiCr", 1.3, DiameterUnit::mm, 2080, 0, true},
        {"EN 10270-2 VDSiCr", 3.0, DiameterUnit::mm, 1910, 0, true},
        {"EN 10270-2 VDSiCr", 10.0, DiameterUnit::mm, 1670, 0, true},
        {"EN 10270-2 VDSiCr", 0.6, DiameterUnit::mm, 2080, 2230, true},
        {"EN 10270-2 TDSiCr", 0.7, DiameterUnit::mm, 2080, 2230, true},
        {"EN 10270-2 VDSiCrV", 0.5, DiameterUnit::mm, 2230, 2380, true},
        {"EN 10270-2 VDSiCrV", 2.0, DiameterUnit::mm, 2160, 2310, true},
        {"EN 10270-2 VDSiCrV", 2.7, DiameterUnit::mm, 2060, 2210, true},
        // just over 1.30 and between 1.6 and 2.0: the next larger row
        {"EN 10270-2 VDSiCrV", 1.35, DiameterUnit::mm, 2210, 2360, true},
        {"EN 10270-2 VDSiCrV", 1.8, DiameterUnit::mm, 2160, 2310, true},
        {"EN 10270-2 VDSiCrV", 2.2, DiameterUnit::mm, 2100, 2250, true},
        // the sheet's larger rows were not at hand: past 2.70 is outside
        {"EN 10270-2 VDSiCrV", 3.0, DiameterUnit::mm, 2060, 2210, false},
        {"EN 10270-3 1.4310", 0.2, DiameterUnit::mm, 2200, 2350, true},
        {"EN 10270-3 1.4310", 1.1, DiameterUnit::mm, 1850, 2000, true},
        {"EN 10270-3 1.4310", 10.0, DiameterUnit::mm, 1250, 0, true},
        {"EN 10270-3 1.4568", 8.0, DiameterUnit::mm, 1250, 1437, true},
        {"ASTM A313 302", 0.009, DiameterUnit::inch, 325, 355, true},
        {"ASTM A313 302", 0.030, DiameterUnit::inch, 285, 315, true},
        {"ASTM A313 302", 0.080, DiameterUnit::inch, 246, 275, true},
        {"ASTM A231", 0.020, DiameterUnit::inch, 300, 325, true},
        {"ASTM A231", 0.062, DiameterUnit::inch, 265, 290, true},
        // between 0.080 and 0.105: the 0.105 row, not an interpolation
        {"ASTM A231", 0.1, DiameterUnit::inch, 245, 265, true},
        {"ASTM A231", 0.500, DiameterUnit::inch, 190, 210, true},
        // a table of minima only; its first row has no smaller neighbour
        {"ASTM B159", 0.025, DiameterUnit::inch, 145, 0, true},
        {"ASTM B159", 0.0625, DiameterUnit::inch, 135, 0, true},
        {"ASTM B159", 0.1, DiameterUnit::inch, 130, 0, true},
        {"ASTM B159", 0.5, DiameterUnit::inch, 105, 0, true},
        {"ASTM B159", 0.01, DiameterUnit::inch, 145, 0, false},
        // outside the range: the nearest end's row, marked
        {"EN 10270-1 SM", 25.0, DiameterUnit::mm, 1020, 1150, false},
        {"EN 10270-1 SM", 0.1, DiameterUnit::mm, 2370, 2650, false},
        // a diameter typed in inch against a metric table: 0.03937 in = 1.0 mm
        {"EN 10270-1 SM", 1.0 / 25.4, DiameterUnit::inch, 1980, 2250, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(std::string(r.grade) + " at " + std::to_string(r.d));
        const hx::core::WireGrade* g = library().find(r.grade);
        ASSERT_NE(g, nullptr);
        const auto s = hx::core::strength_at(*g, r.d, r.unit);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->rm_min, r.rm_min);
        if (r.rm_max > 0) {
            ASSERT_TRUE(s->rm_max);
            EXPECT_EQ(*s->rm_max, r.rm_max);
        } else {
            EXPECT_FALSE(s->rm_max);
        }
        EXPECT_EQ(s->in_range, r.in_range);
    }
}

TEST(MaterialLibrary, SizeRelationAndItsNote) {
    const hx::core::WireGrade* a228 = library().find("ASTM A228");
    ASSERT_NE(a228, nullptr);
    const auto s = hx::core::strength_at(*a228, 0.05, DiameterUnit::inch);
    ASSERT_TRUE(s);
    EXPECT_DOUBLE_EQ(s->rm_min_psi, 1000 * 201 / std::pow(0.05, 0.145));
    EXPECT_FALSE(s->rm_max);
    EXPECT_EQ(hx::core::strength_note(*a228, *s), "ASTM A228, Rm,min = 201/d^0.145 ksi (d in in)");
    const hx::core::WireGrade* sm = library().find("EN 10270-1 SM");
    const auto at_2 = hx::core::strength_at(*sm, 2.0, DiameterUnit::mm);
    EXPECT_EQ(hx::core::strength_note(*sm, *at_2),
              "EN 10270-1 SM, row d = 2 mm: Rm 1760-1970 N/mm2");
    const auto past = hx::core::strength_at(*sm, 21, DiameterUnit::mm);
    EXPECT_EQ(hx::core::strength_note(*sm, *past),
              "EN 10270-1 SM, row d = 20 mm: Rm 1020-1150 N/mm2, outside 0.3-20 mm");
    EXPECT_FALSE(hx::core::strength_at(*sm, 0, DiameterUnit::mm));
    EXPECT_FALSE(hx::core::strength_at(*sm, std::nan(""), DiameterUnit::mm));
}

TEST(MaterialLibrary, GradesByKeyOrUniqueName) {
    EXPECT_EQ(library().find("A228"), library().find("ASTM A228"));
    EXPECT_EQ(library().find("EN 10270-9 XX"), nullptr);
}

// A good one-grade file; each validator case breaks one line of it.
const std::string good = R"({
  "schema": "helivex-materials-1",
  "grades": [
    {
      "standard": "Mine",
      "name": "W1",
      "units": {"diameter": "mm", "strength": "N/mm2", "modulus": "N/mm2", "density": "kg/dm3", "temperature": "C"},
      "shear_modulus": 81500,
      "youngs_modulus": 206000,
      "density": 7.85,
      "max_temperature": 100,
      "diameter_range": [1.0, 3.0],
      "strength": {"rule": "next_row", "source": "my own tests",
        "rows": [
          [1.0, 2000, 2200],
          [2.0, 1800, 2000],
          [3.0, 1600, 1800]
        ]}
    }
  ]
})";

std::string replaced(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

TEST(MaterialLibrary, ValidatorNamesLineAndKey) {
    const auto ok = read_material_text(good, "mine.json", true);
    ASSERT_TRUE(ok.problems.empty()) << ok.problems[0].text();
    ASSERT_EQ(ok.grades.size(), 1u);
    EXPECT_TRUE(ok.grades[0].user);

    struct Case {
        const char* what;
        std::string text;
        std::string message;
    };
    const std::string second_grade = replaced(
        good, "\n  ]\n}",
        ",\n" + good.substr(good.find("    {"), good.find("\n  ]\n}") - good.find("    {")) +
            "\n  ]\n}");
    const Case cases[] = {
        {"missing key", replaced(good, "      \"density\": 7.85,\n", ""),
         "mine.json:4: grades[0].density: missing"},
        {"non-monotone diameters", replaced(good, "[2.0, 1800, 2000]", "[0.9, 1800, 2000]"),
         "mine.json:16: grades[0].strength.rows[1]: diameter 0.9 not above the row before (1): the "
         "diameters must ascend"},
        {"minimum above maximum", replaced(good, "[3.0, 1600, 1800]", "[3.0, 1900, 1800]"),
         "mine.json:17: grades[0].strength.rows[2]: minimum 1900 above its maximum 1800"},
        {"unit typo", replaced(good, "\"strength\": \"N/mm2\"", "\"strength\": \"N/mm\""),
         "mine.json:7: grades[0].units.strength: unknown unit \"N/mm\" (one of \"N/mm2\", "
         "\"MPa\", \"ksi\", \"psi\")"},
        {"duplicate grade", second_grade,
         "mine.json:20: grades[1].name: duplicate grade \"Mine W1\""},
        {"misspelt key", replaced(good, "\"max_temperature\"", "\"max_temprature\""),
         "mine.json:11: grades[0].max_temprature: unknown key"},
        {"not JSON", replaced(good, "\"youngs_modulus\": 206000,", "\"youngs_modulus\": 206000"),
         "mine.json:10: not JSON: ',' or '}' expected"},
        {"wrong schema", replaced(good, "helivex-materials-1", "helivex-materials-2"),
         "mine.json:2: schema: \"helivex-materials-2\" is not \"helivex-materials-1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = read_material_text(c.text, "mine.json", true);
        ASSERT_FALSE(file.problems.empty());
        EXPECT_EQ(file.problems[0].text(), c.message);
        EXPECT_TRUE(file.grades.empty()) << "a file with a problem is left out whole";
    }
}

TEST(MaterialLibrary, UsersBadFileLeavesTheShippedLibrary) {
    const auto dir = std::filesystem::temp_directory_path() / "helivex-materials-test";
    std::filesystem::create_directories(dir);
    const auto user = dir / "materials.json";
    {
        std::ofstream out(user);
        out << replaced(good, "\"modulus\": \"N/mm2\"", "\"modulus\": \"GPa\"");
    }
    const MaterialLibrary bad = load_material_library(shipped, user);
    ASSERT_EQ(bad.problems.size(), 1u);
    EXPECT_EQ(bad.problems[0].text(),
              user.string() +
                  ":7: grades[0].units.modulus: unknown unit \"GPa\" (one of \"N/mm2\", \"MPa\", "
                  "\"ksi\", \"psi\")");
    EXPECT_EQ(bad.grades.size(), library().grades.size());

    {
        std::ofstream out(user);
        out << good;
    }
    const MaterialLibrary merged = load_material_library(shipped, user);
    EXPECT_TRUE(merged.problems.empty());
    ASSERT_EQ(merged.grades.size(), library().grades.size() + 1);
    const hx::core::WireGrade* mine = merged.find("Mine W1");
    ASSERT_NE(mine, nullptr);
    EXPECT_TRUE(mine->user);

    // A user's grade may not replace a standard's table.
    {
        std::ofstream out(user);
        out << replaced(replaced(good, "\"Mine\"", "\"EN 10270-1\""), "\"W1\"", "\"SM\"");
    }
    const MaterialLibrary clash = load_material_library(shipped, user);
    ASSERT_EQ(clash.problems.size(), 1u);
    EXPECT_EQ(clash.problems[0].text(),
              user.string() +
                  ":4: grades[0].name: duplicate grade \"EN 10270-1 SM\": already in the library");
    EXPECT_EQ(clash.find("EN 10270-1 SM")->user, false);
    std::filesystem::remove_all(dir);
}

TEST(MaterialLibrary, UserFilePath) {
    EXPECT_EQ(hx::storage::user_materials_path("/x/cfg", "/home/u"),
              std::filesystem::path("/x/cfg/helivex/materials.json"));
    EXPECT_EQ(hx::storage::user_materials_path("", "/home/u"),
              std::filesystem::path("/home/u/.config/helivex/materials.json"));
    EXPECT_FALSE(hx::storage::user_materials_path(nullptr, nullptr));
}

}  // namespace
