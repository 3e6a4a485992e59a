#pragma once
// The spring a DXF export draws in the template's picture frame: a side view
// to the design's proportions (coil count, pitch, diameters, wire), with its
// length and diameter dimensioned and the scale it is drawn at, written as
// DXF R12 entities (LINE, CIRCLE, ARC, TEXT) that any template can hold.

#include <string>
#include <string_view>

namespace hx::dxf {

enum class DxfType { compression, conical, extension, torsion };

// The spring as the export draws it, in the template's drawing units (the
// units the sheet shows: inch for English, millimetre for Metric).
//  - compression and conical: `total_coils` turns over `free_length`, the
//    `inactive_coils` split between the two ends wound at the wire's pitch
//    when the ends are closed; conical from `small_dia` at the left to
//    `outside_dia` at the right;
//  - extension: `free_length` is measured inside the loops: the loops take
//    `hook_1` and `hook_2` of it and the body of `active_coils` turns the
//    rest, never less than its solid length of `active_coils` + 1 wire
//    diameters (the loops then give way in proportion); the outline is a
//    wire diameter longer at each loop;
//  - torsion: a close-wound body of `active_coils` + 1 wire diameters with
//    straight axial legs `arm_1`, `arm_2` along its top.
// The labels are written at the dimension lines as they are given (the
// export writes them as it writes values: one line, Windows-1252).
struct CoilShape {
    DxfType type = DxfType::compression;
    double wire_dia = 0, outside_dia = 0, small_dia = 0;
    double free_length = 0;
    double total_coils = 0, active_coils = 0, inactive_coils = 0;
    bool closed_ends = true;
    double hook_1 = 0, hook_2 = 0;
    double arm_1 = 0, arm_2 = 0;
    std::string length_label, dia_label, small_dia_label;
};

// The corners of the picture frame, in drawing units.
struct Frame {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    double text_height = 0;
};

// The scale a spring is drawn at: drawn size = true size x `factor`; the
// frame shows `text` ("SCALE 2:1").
struct DrawingScale {
    double factor;
    std::string_view text;
};

// The layers of a drawing: the outline (the front of the wire), the back of
// the wire seen through the gaps (not drawn when empty), the dimension
// lines with their labels and the scale note, and the axis.
struct CoilLayers {
    std::string_view outline, hidden, dimension, axis;
};

// The drawing of a spring in a frame, as DXF R12 group code and value lines
// (CR LF after each). The largest scale from 100:1 down to 1:100 at which the
// spring and its dimensions fit the frame is used ("NOT TO SCALE" and the
// frame's own fit when none does); nothing is drawn outside the frame (a text
// taken as one text height a character wide), and nothing at all for a
// spring without a wire or a diameter.
struct CoilDrawing {
    std::string entities;
    DrawingScale scale{1, "SCALE 1:1"};
    int count = 0;  // entities written
};
CoilDrawing draw_coil(const CoilShape& shape, const Frame& frame, const CoilLayers& layers);

}  // namespace hx::dxf
