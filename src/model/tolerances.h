#pragma once
// The Tolerances window of the wire entry screen: the grade and the figure
// the maker holds that the user chose, the deviations of the screen's design
// in them, the lot to draw and what it gave, and the force line with its
// tolerance band. Values in inch and pound; the texts in the screen's units.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/deviations.h"
#include "engine/yield.h"

namespace hx::model {

struct ToleranceRowText {
    std::string figure, nominal, deviation, source;
    // Of the nominal value and the deviation: "in", "mm", "lb", "N"; empty
    // for a figure without a public source (its deviation reads so).
    std::string unit;
};

struct TolerancesModel {
    engine::ToleranceGrade grade = engine::ToleranceGrade::medium;
    engine::HeldFigure held = engine::HeldFigure::free_length;
    std::vector<ToleranceRowText> deviations;
    std::string message;  // why a table or a lot is missing, or empty

    std::size_t samples = 100000;
    uint64_t seed = 1;
    std::optional<engine::YieldSetup> setup;  // ready when a lot can run
    std::optional<engine::YieldResult> result;

    // The compression force line and its band (empty for other types).
    std::vector<engine::LoadBand> band;

    // The screen's units.
    double len_out = 1, load_out = 1, rate_out = 1;
    std::string length_label = "in", load_label = "lb";

    bool can_run() const { return setup && setup->status == engine::YieldStatus::ready; }
};

// The bins of a histogram the window draws.
inline constexpr std::size_t histogram_bins = 40;
// The points of the force line.
inline constexpr std::size_t band_points = 41;

}  // namespace hx::model
