#pragma once
// The spring the DXF export draws, as plain geometry: what a page or a
// printer draws of it, with no DXF in between.

#include <string>
#include <vector>

#include "export/coil_drawing.h"

namespace hx::dxf {

// The parts of a drawing, each drawn on a layer of its own.
enum class PicturePart { outline, hidden, dimension, axis };

// One entity of a drawing, in frame coordinates (drawing units, y up).
struct PictureEntity {
    enum class Kind { line, circle, text };
    Kind kind = Kind::line;
    PicturePart part = PicturePart::outline;
    // A line from (x1, y1) to (x2, y2); a circle's centre and a text's
    // point in (x1, y1).
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    double size = 0;  // a circle's radius, a text's height
    std::string text;
    double rotation = 0;   // a text's, in degrees anticlockwise
    bool centred = false;  // the text's baseline is centred on its point, else starts there
};

// The drawing of a spring in a frame as plain geometry, in the order the DXF
// export writes it, the back of the wire included: what a page or a printer
// draws of it.
struct PictureGeometry {
    std::vector<PictureEntity> entities;
    DrawingScale scale{1, "SCALE 1:1"};
};
PictureGeometry coil_geometry(const CoilShape& shape, const Frame& frame);

}  // namespace hx::dxf
