#pragma once
// The picture of a flat spring on its drawing sheet, as plain geometry: the
// strip bent under its load over its unloaded outline, the clamp (a
// cantilever) or the two supports (a beam), the load, and the thickness and
// the active length dimensioned with the sheet's values. It is drawn as the
// sheet draws it, not to scale: a strip is far thinner than it is long.

#include <string>

#include "export/coil_geometry.h"

namespace hx::dxf {

enum class FlatType { cantilever, beam };

struct FlatShape {
    FlatType type = FlatType::cantilever;
    std::string thickness_label, length_label;  // written as given; none when empty
};

// The picture in the middle of the frame, as large as fits with its
// dimensions; nothing for a frame without room or text height. The back of
// the picture (the unloaded strip, the hatching) is the hidden part.
PictureGeometry flat_geometry(const FlatShape& shape, const Frame& frame);

}  // namespace hx::dxf
