#pragma once
// A stock catalogue of ready-made springs, read from CSV. The first line
// that is not a comment ("#") names the columns, in any order:
//
//   part_number, type, d, od, l0, coils, ends, grade, units
//
// type: compression, extension or torsion; d, od, l0 (the free length) in
// `units` (in or mm); coils: the active coils; ends: plain_open,
// closed_squared or closed_ground (compression; empty otherwise); grade:
// the material's number (1..15) or name as the material list shows it.
// A row that cannot be taken is reported with its line number and left
// out; the good rows still load.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "core/modes.h"

namespace hx::storage {

struct CatalogueSpring {
    std::string part_number;
    core::SpringType type = core::SpringType::compression;
    double wire_dia = 0, outside_dia = 0, free_length = 0;  // inch
    double active_coils = 0;
    core::EndType ends = core::EndType::closed_ground;
    std::string grade;
    int line = 0;  // where in the file
};

struct CatalogueProblem {
    int line = 0;
    std::string message;
    std::string text() const { return "row " + std::to_string(line) + ": " + message; }
};

struct SpringCatalogue {
    std::vector<CatalogueSpring> springs;
    std::vector<CatalogueProblem> problems;
};

// The catalogue in `text`. A missing column in the header is one problem
// on the header's line, and no row loads.
SpringCatalogue read_spring_catalogue(std::string_view text);

// A catalogue file: a regular file of at most 4 MiB. Nothing loads, with
// one problem on line 0, when it cannot be read.
SpringCatalogue read_spring_catalogue_file(const std::string& path);

}  // namespace hx::storage
