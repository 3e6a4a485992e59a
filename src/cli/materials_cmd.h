#pragma once
// `helivex-cli materials list|show`: the material library's grades, as text
// or as one JSON object with numbers as numbers and every unit named.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "storage/material_library.h"

namespace hx::cli {

// The shipped library (`dir`, else share/helivex/materials beside the
// program) and the user's file from XDG_CONFIG_HOME or HOME.
storage::MaterialLibrary cli_material_library(const std::optional<std::string>& dir);

// The library's problems, one line each on standard error; the library still
// serves the files that validate.
void report_library_problems(const storage::MaterialLibrary& library);

// The library, read (and its problems reported) only for a case that names a
// grade.
std::optional<storage::MaterialLibrary> library_for_case(const nlohmann::json& case_json,
                                                         const std::optional<std::string>& dir);

// The grades whose standard starts with `standard` (empty: all).
nlohmann::ordered_json materials_list_json(const storage::MaterialLibrary& lib,
                                           const std::string& standard);
std::string materials_list_text(const storage::MaterialLibrary& lib, const std::string& standard);

// One grade, in metric (mm, N/mm2, kg/dm3, C) or english (in, psi, lb/in3,
// F) units; with a diameter, the strength there: "rm_min", "rm_max" (null
// without a maximum), the row and whether it is within the grade's range.
struct ShowRequest {
    std::string grade;
    std::optional<double> d;     // in the request's units
    std::optional<bool> metric;  // none: the grade's own unit system
};
// Throws std::runtime_error naming an unknown grade.
nlohmann::ordered_json material_show_json(const storage::MaterialLibrary& lib,
                                          const ShowRequest& request);
std::string material_show_text(const storage::MaterialLibrary& lib, const ShowRequest& request);

}  // namespace hx::cli
