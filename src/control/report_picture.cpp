#include "control/report_picture.h"

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "control/sheets.h"
#include "core/units.h"
#include "export/coil_geometry.h"
#include "export/flat_drawing.h"
#include "model/drawing_sheet.h"

namespace hx::control {

namespace {

// Twips: the frame is the sheet's picture frame less a margin, wider above
// and below on the extension sheet for the labels it places at the frame's
// corners (the gaps and the loops' openings).
constexpr double inset_side = 120, inset_ends = 200, inset_ends_extension = 330;
constexpr double label_twips = 120;
constexpr int circle_segments = 36;

double pen_of(dxf::PicturePart part) {
    switch (part) {
        case dxf::PicturePart::outline:
            return 14;
        case dxf::PicturePart::hidden:
            return 5;
        case dxf::PicturePart::dimension:
            return 6;
        case dxf::PicturePart::axis:
            return 4;
    }
    return 10;
}

// Drawing units (y up, from the frame's bottom left) to twips of the page.
struct ToTwips {
    double left, bottom, per_unit;
    double x(double u) const { return left + u * per_unit; }
    double y(double u) const { return bottom - u * per_unit; }
};

void place(const dxf::PictureGeometry& g, const ToTwips& at, report::ReportSheet& out) {
    for (const dxf::PictureEntity& e : g.entities) {
        const double pen = pen_of(e.part);
        switch (e.kind) {
            case dxf::PictureEntity::Kind::line:
                out.picture.push_back({at.x(e.x1), at.y(e.y1), at.x(e.x2), at.y(e.y2), pen});
                break;
            case dxf::PictureEntity::Kind::circle: {
                const double step = 2 * std::numbers::pi / circle_segments;
                for (int i = 0; i < circle_segments; ++i) {
                    const double a = i * step, b = (i + 1) * step;
                    out.picture.push_back({at.x(e.x1 + e.size * std::cos(a)),
                                           at.y(e.y1 + e.size * std::sin(a)),
                                           at.x(e.x1 + e.size * std::cos(b)),
                                           at.y(e.y1 + e.size * std::sin(b)), pen});
                }
                break;
            }
            case dxf::PictureEntity::Kind::text: {
                const bool upright = std::abs(e.rotation - 90) < 1e-9;
                if (e.rotation != 0 && !upright) break;
                const double height = e.size * at.per_unit;
                // The page's face is 0.6 of its size wide a character.
                const double half =
                    e.centred ? static_cast<double>(e.text.size()) * 0.6 * height / 2 : 0;
                const double x = at.x(e.x1), y = at.y(e.y1);
                out.picture_labels.push_back(
                    {e.text, upright ? x : x - half, upright ? y + half : y, height, upright});
                break;
            }
        }
    }
}

std::string labelled(std::string_view caption, std::string value) {
    return value.empty() ? std::string() : std::string(caption) + " " + value;
}

}  // namespace

void add_sheet_picture(const DesignDocument& doc, const ScreenModels& screens,
                       bool drawing_without_loads, report::ReportSheet& out) {
    if (!screens.sheet) return;
    const model::DrawingSheet& sheet = *screens.sheet;
    const double ends = sheet.kind == model::SheetKind::dwg2 ? inset_ends_extension : inset_ends;
    const double left = sheet.picture.x - model::sheet_page.x + inset_side;
    const double top = sheet.picture.y - model::sheet_page.y + ends;
    const double width = sheet.picture.width - 2 * inset_side;
    const double height = sheet.picture.height - 2 * ends;
    if (width <= 0 || height <= 0) return;
    if (model::is_wire_sheet(sheet.kind)) {
        const std::optional<dxf::CoilShape> coil = dxf_coil(doc, screens, drawing_without_loads);
        if (!coil) return;
        // The frame in the sheet's drawing units, at the sheet's own size, so
        // the scale it notes holds for the sheet printed whole.
        const double per_unit =
            doc.design.units == core::units_metric ? 1440 / core::mm_per_inch : 1440;
        const dxf::Frame frame{0, 0, width / per_unit, height / per_unit, label_twips / per_unit};
        place(dxf::coil_geometry(*coil, frame), {left, top + height, per_unit}, out);
        return;
    }
    dxf::FlatShape shape;
    shape.type =
        sheet.kind == model::SheetKind::beam ? dxf::FlatType::beam : dxf::FlatType::cantilever;
    shape.thickness_label = labelled("THK", sheet.dimension_text(model::Dimension::thickness));
    shape.length_label =
        labelled("ACTIVE LENGTH", sheet.dimension_text(model::Dimension::active_length));
    place(dxf::flat_geometry(shape, {0, 0, width, height, label_twips}), {left, top + height, 1},
          out);
}

}  // namespace hx::control
