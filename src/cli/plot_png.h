#pragma once
// The PNG form of a picture for `helivex-cli plot`: the only part of the
// command-line tool that needs Qt (GUI, not widgets). It is defined in
// app/plot_png.cpp, which starts a QGuiApplication on the offscreen platform
// for the one drawing; a build without Qt has no PNG.

#include <optional>
#include <string>

#include "report/diagram.h"

namespace hx::cli {

// The PNG bytes of the diagram at 1200 x 840 pixels; none when Qt could not
// draw or encode it.
std::optional<std::string> diagram_png_bytes(const report::Diagram& d);

}  // namespace hx::cli
