#pragma once
// The "Standard material" of the wire entry screen: a grade of the material
// library chosen beside the legacy material list. The legacy list, the
// summary and the part record do not see it; the engineering checks, the
// explorer and "Nearest Stock Size" use the grade's strength and stock sizes
// at the design's wire diameter. The choice is kept across runs in a side
// file beside the last-part file, so the 926-byte record does not change.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "control/session.h"
#include "core/wire_grades.h"
#include "engine/checks.h"
#include "storage/material_library.h"

namespace hx::control {

// The side file in the working directory: one line, the grade's key.
inline constexpr std::string_view standard_grade_file = "lastpart.grade";

// The grade of `key` (the design document's `standard_grade`), null when
// none is chosen or it is no longer in the library.
const core::WireGrade* chosen_grade(const storage::MaterialLibrary& library, std::string_view key);

// Chooses a grade by its key (empty: none), writes the side file (a failed
// write is told once through the platform) and refreshes the checks pane
// from the entry screen. A key the library does not hold chooses none.
void choose_standard_grade(DesignDocument& doc, const storage::MaterialLibrary& library,
                           const model::WireScreen& e, model::ChecksPane& pane,
                           model::Platform& platform, std::string_view key);

// Reads the side file at start-up; a missing file or an unknown grade
// chooses none.
void restore_standard_grade(DesignDocument& doc, const storage::MaterialLibrary& library);

// The keys of the grades whose key or description holds `filter`
// (case-insensitive; empty: every grade), in library order.
std::vector<std::string> grade_keys_matching(const storage::MaterialLibrary& library,
                                             std::string_view filter);

// The strength of the grade of `key` at a wire diameter (inch), with the
// text that names the grade and the row; none without a grade.
std::optional<engine::GradeStrength> grade_strength(const storage::MaterialLibrary& library,
                                                    std::string_view key, double wire_dia);

// The line the checks pane shows for the grade of `key`: "Standard material:
// EN 10270-1 SM, row d = 1 mm: Rm 1980-2250 N/mm2"; empty without a grade.
std::string grade_line(const storage::MaterialLibrary& library, std::string_view key,
                       double wire_dia);

// The chosen grade's stock sizes in inch, ascending; empty without a grade
// or when its standard lists none.
std::vector<double> grade_stock_sizes_inch(const core::WireGrade& g);

// The grade's wire size range, smallest and largest, in inch.
std::pair<double, double> grade_range_inch(const core::WireGrade& g);

// Whether a wire diameter (inch) lies outside a grade's size range (inch,
// grade_range_inch).
bool outside_grade_range(const std::pair<double, double>& range, double wire_dia);

}  // namespace hx::control
