#pragma once
// `helivex-cli tolerances` and `helivex-cli yield`: the manufacturing
// deviations of a summary case in a quality grade, and the yield of a lot
// drawn around it, in the case's units.

#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "core/design.h"
#include "core/units.h"
#include "engine/grade_tolerance.h"
#include "engine/yield.h"
#include "storage/settings.h"

namespace hx::cli {

struct Deviation {
    std::string figure;
    double nominal = 0, deviation = 0;  // the case's units
    std::string source;
    bool load = false;  // a load's deviation (N or lb), else a length's
};

// A figure the standard gives a deviation for that no public source states.
struct Unsourced {
    std::string figure, standard;
};

struct ToleranceTable {
    int grade = 2;
    engine::HeldFigure held = engine::HeldFigure::free_length;
    bool metric = false;
    std::vector<Deviation> deviations;
    std::vector<Unsourced> unsourced;
};

// Throws CaseError for a case that cannot be read, a spring type without a
// table (conical, Design Options, flat), a request the summary cannot
// compute or a design off the grade's table. The coil diameter always; a
// compression spring within EN 15800's scope adds the free length (held
// length) or the loads at their lengths (held load), the squareness and the
// parallelism; an extension spring adds the free length inside the loops
// where its grade is published. The figures without a public source (an
// extension spring's loads and loop position, a torsion spring's free angle
// and torques, ...) are listed apart; JSON names them under
// "no_public_source", the text says "no public source" on their lines.
ToleranceTable run_tolerances_case(const nlohmann::json& case_json, const core::Design& design,
                                   const storage::Settings& settings, engine::ToleranceGrade grade,
                                   engine::HeldFigure held = engine::HeldFigure::free_length);
nlohmann::ordered_json tolerances_json(const ToleranceTable& table);
std::string tolerances_text(const ToleranceTable& table);

struct YieldReport {
    engine::YieldResult result;
    core::Units units;  // the case's
    bool metric = false;
};

// A compression, extension or torsion case. Throws CaseError as above.
YieldReport run_yield_case(const nlohmann::json& case_json, const core::Design& design,
                           const storage::Settings& settings, engine::ToleranceGrade grade,
                           std::size_t samples, uint64_t seed);
nlohmann::ordered_json yield_json(const YieldReport& report);
std::string yield_text(const YieldReport& report);

}  // namespace hx::cli
