#pragma once
// The "Optimise" window: the problem as the user typed it (which inputs are
// free and their ranges, the limits in use and their bounds, the
// objective), and the ranked results of the last run. Texts are in the
// screen's units; results in inch, as the engine gives them.

#include <string>
#include <vector>

#include "engine/optimise.h"

namespace hx::model {

struct OptimiserLimitRow {
    engine::LimitKind kind = engine::LimitKind::stress_fraction;
    std::string caption;  // "Outside dia. (bore)"
    bool used = false;
    std::string min, max;
    std::string at;  // the length of a load at length
};

struct OptimiserModel {
    std::string length_label = "in";
    double len_out = 1;
    // The inputs: free with a range, or fixed at the screen's value.
    bool d_free = true;  // the stock sizes between the bounds
    std::string d_from, d_to;
    bool od_free = true;
    std::string od_from, od_to;
    bool coils_free = false;  // compression with one load only
    bool coils_offered = false;
    std::string coils_from = "2", coils_to = "40";
    std::vector<OptimiserLimitRow> limits;
    int objective = 0;  // engine::ObjectiveKind
    bool maximise = false;

    // The last run.
    engine::OptimiseResult result;
    std::vector<std::string> result_lines;  // one per result, best first
    std::vector<std::string> advice_lines;
    std::string message;  // why the problem cannot run, or what the run found
    bool coils_in_results = false;
};

}  // namespace hx::model
