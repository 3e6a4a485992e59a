#pragma once
// A diagram as an SVG document: plain text, every coordinate written with two
// decimals, the same frame as the painter's (report/diagram.h), so the same
// diagram always gives the same bytes.

#include <string>

#include "report/diagram.h"

namespace hx::report {

inline constexpr double svg_width = 800, svg_height = 560;

std::string diagram_svg(const Diagram& d, double width = svg_width, double height = svg_height);

}  // namespace hx::report
