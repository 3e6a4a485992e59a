#include "ui/sheet_view.h"
#ifdef HELIVEX_HAS_MODEL3D
#include "ui/model_export.h"
#endif

#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <QStyle>
#include <QTransform>
#include <algorithm>
#include <cmath>

#include "control/sheets.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/spring_pictures.h"

namespace hx::ui {

namespace {

using model::BoxRole;
using model::DrawingSheet;
using model::SheetBox;
using model::SheetKind;

constexpr QColor ink(20, 22, 28);
constexpr QColor frame_ink(60, 64, 72);
constexpr QColor dimension_ink(30, 90, 160);
constexpr QColor marker_ink(176, 28, 28);
constexpr QColor edit_border(200, 208, 220);

// Text height of a box, in twips: a little more than half its height, as a
// 10-point font sits in a 285-twip box.
constexpr double text_twips = 165;
// The small type that names the title block's boxes.
constexpr double label_twips = 90;

QRectF page_rect() {
    const model::TwipRect& p = model::sheet_page;
    return {static_cast<qreal>(p.x), static_cast<qreal>(p.y), static_cast<qreal>(p.width),
            static_cast<qreal>(p.height)};
}

QRectF rect_of(const model::TwipRect& r) {
    return {static_cast<qreal>(r.x), static_cast<qreal>(r.y), static_cast<qreal>(r.width),
            static_cast<qreal>(r.height)};
}

// A box's pixels: both corners rounded, so that boxes that meet on the page
// meet on the screen, neither over the other nor apart.
QRect pixel_rect(const QTransform& t, const model::TwipRect& r) {
    const QPointF from = t.map(QPointF(r.x, r.y));
    const QPointF to = t.map(QPointF(r.x + r.width, r.y + r.height));
    return {QPoint(qRound(from.x()), qRound(from.y())),
            QPoint(qRound(to.x()) - 1, qRound(to.y()) - 1)};
}

// Twips to the coordinates of `area`: uniform scale, the page centred.
QTransform page_transform(const QRectF& area) {
    const QRectF page = page_rect();
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(scale, scale);
    t.translate(-page.center().x(), -page.center().y());
    return t;
}

QFont sheet_font(double twips, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(twips)));
    font.setBold(bold);
    // Without shaping the font's ligatures stay off, so "fi" stays two
    // letters that a PDF reader finds as text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

// The font made smaller, when need be, so that `text` fits `room` pixels.
QFont fitted(QFont font, const QString& text, double room) {
    const double advance = QFontMetricsF(font).horizontalAdvance(text);
    if (advance > room && advance > 0 && room > 0)
        font.setPixelSize(std::max(1, static_cast<int>(font.pixelSize() * room / advance)));
    return font;
}

// The room for text in a line edit of the sheet: its 1-pixel border and the
// edit's own margins of 2 pixels, and a pixel to spare each side.
constexpr int edit_margins = 8;

SpringPicture picture_of(SheetKind kind) {
    switch (kind) {
        case SheetKind::dwgc:
            return SpringPicture::conical;
        case SheetKind::dwg2:
            return SpringPicture::extension;
        case SheetKind::dwg3:
            return SpringPicture::torsion;
        case SheetKind::cant:
            return SpringPicture::cantilever;
        case SheetKind::beam:
            return SpringPicture::beam;
        default:
            return SpringPicture::compression;
    }
}

void arrow_head(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0) return;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    constexpr double size = 70;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * size + n * size * 0.35);
    head.lineTo(tip - u * size - n * size * 0.35);
    head.closeSubpath();
    p.fillPath(head, dimension_ink);
}

void dimension_line(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    arrow_head(p, a, b);
    arrow_head(p, b, a);
}

// Text height of a dimension's value, in twips.
constexpr double dimension_twips = 150;

// A dimension's value in `r`, made smaller when it is wider than `r`.
void dimension_value(QPainter& p, const QRectF& r, const std::string& value, Qt::Alignment align) {
    if (value.empty()) return;
    const QString text = QString::fromStdString(value);
    p.setFont(fitted(sheet_font(dimension_twips), text, r.width()));
    p.drawText(r, align | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// The places of a picture's parts: the picture is drawn in a frame of
// 160 x 100 units (spring_pictures.cpp), scaled to fit an area of the page.
struct PictureUnits {
    QPointF origin;
    double scale = 1;
    QPointF operator()(double x, double y) const { return origin + QPointF(x, y) * scale; }
};

// How the dimensions sit on one picture, in its units: the body the
// diameter and length lines measure, the point a leader of the wire (or
// strip) touches and where its value stands.
struct PictureLayout {
    double left, right, top, bottom;  // the body
    double length_left, length_right;
    QPointF wire_at, wire_text;       // the leader's point and its value's centre
    bool diameter_by_leader = false;  // extension: the loops stand where the line would
    QPointF diameter_at, diameter_text;
};

PictureLayout layout_of(SheetKind kind) {
    switch (kind) {
        case SheetKind::dwgc:
            return {16, 144, 10, 90, 16, 144, {96, 14}, {110, -6}, false, {}, {}};
        case SheetKind::dwg2:
            return {49.6, 110.4, 31, 69, 12, 148, {}, {}, true, {100, 31}, {112, 12}};
        case SheetKind::dwg3:
            return {66.8, 93.2, 36, 88, 0, 0, {80, 88}, {80, 100}, false, {}, {}};
        case SheetKind::cant:
            return {32, 150, 43.5, 74, 32, 150, {70, 43.5}, {60, 14}, false, {}, {}};
        case SheetKind::beam:
            return {24, 136, 51.5, 78, 24, 136, {44, 53}, {30, 22}, false, {}, {}};
        default:
            return {14, 146, 18, 82, 14, 146, {96, 18}, {110, -2}, false, {}, {}};
    }
}

void leader(QPainter& p, QPointF at, QPointF text_centre, const std::string& value) {
    if (value.empty()) return;
    const QRectF text(text_centre.x() - 700, text_centre.y() - 95, 1400, 190);
    const QPointF from(text_centre.x(), at.y() < text_centre.y() ? text.top() : text.bottom());
    p.drawLine(from, at);
    arrow_head(p, at, from);
    dimension_value(p, text, value, Qt::AlignCenter);
}

// The dimension lines of the picture with the values they carry.
void draw_dimensions(QPainter& p, const DrawingSheet& sheet, const QRectF& frame,
                     const PictureUnits& at) {
    using model::Dimension;
    const PictureLayout l = layout_of(sheet.kind);
    const auto value = [&](Dimension what) { return sheet.dimension_text(what); };
    p.save();
    p.setPen(QPen(dimension_ink, 10));
    const auto has = [&](Dimension what) {
        return std::any_of(sheet.dimensions.begin(), sheet.dimensions.end(),
                           [&](const model::PictureDimension& d) { return d.what == what; });
    };
    // A length under the body, its value under the line.
    for (const Dimension what : {Dimension::free_length, Dimension::active_length}) {
        if (!has(what)) continue;
        const QPointF a = at(l.length_left, l.bottom), b = at(l.length_right, l.bottom);
        const double y = a.y() + 220;
        p.drawLine(QPointF(a.x(), a.y() + 40), QPointF(a.x(), y + 60));
        p.drawLine(QPointF(b.x(), b.y() + 40), QPointF(b.x(), y + 60));
        dimension_line(p, {a.x(), y}, {b.x(), y});
        dimension_value(p, QRectF(a.x(), y + 20, b.x() - a.x(), 190), value(what),
                        Qt::AlignHCenter | Qt::AlignTop);
    }
    // The outside diameter left of the body, the conical small end right of it.
    const auto diameter = [&](Dimension what, double x_body, double top, double bottom, bool left) {
        const QPointF a = at(x_body, top), b = at(x_body, bottom);
        const double x = left ? a.x() - 250 : a.x() + 250;
        p.drawLine(QPointF(x + (left ? -60 : 60), a.y()), QPointF(a.x(), a.y()));
        p.drawLine(QPointF(x + (left ? -60 : 60), b.y()), QPointF(b.x(), b.y()));
        dimension_line(p, {x, a.y()}, {x, b.y()});
        const double mid = (a.y() + b.y()) / 2;
        const QRectF text =
            left ? QRectF(frame.left() + 40, mid - 95, x - 60 - frame.left() - 40, 190)
                 : QRectF(x + 60, mid - 95, frame.right() - 40 - x - 60, 190);
        dimension_value(p, text, "OD " + value(what),
                        Qt::AlignVCenter | (left ? Qt::AlignRight : Qt::AlignLeft));
    };
    if (has(Dimension::outside_dia)) {
        if (l.diameter_by_leader) {
            leader(p, at(l.diameter_at.x(), l.diameter_at.y()),
                   at(l.diameter_text.x(), l.diameter_text.y()),
                   "OD " + value(Dimension::outside_dia));
        } else if (sheet.kind == SheetKind::dwgc) {
            diameter(Dimension::outside_dia, l.right, 10, 90, false);
        } else {
            diameter(Dimension::outside_dia, l.left, l.top, l.bottom, true);
        }
    }
    if (has(Dimension::small_dia)) diameter(Dimension::small_dia, l.left, 34, 66, true);
    if (has(Dimension::wire_dia) && !value(Dimension::wire_dia).empty())
        leader(p, at(l.wire_at.x(), l.wire_at.y()), at(l.wire_text.x(), l.wire_text.y()),
               "Wire " + value(Dimension::wire_dia));
    if (has(Dimension::thickness) && !value(Dimension::thickness).empty())
        leader(p, at(l.wire_at.x(), l.wire_at.y()), at(l.wire_text.x(), l.wire_text.y()),
               "Thk " + value(Dimension::thickness));
    if (has(Dimension::free_angle)) {
        // The free angle between the legs, round the coil's centre.
        const QPointF c = at(80, 62);
        const double r = 46 * at.scale;
        p.drawArc(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 30 * 16, 135 * 16);
        dimension_value(p, QRectF(c.x() - 700, c.y() - r - 230, 1400, 190),
                        value(Dimension::free_angle), Qt::AlignCenter);
    }
    // The legs' lengths at their ends.
    if (has(Dimension::leg1) && !value(Dimension::leg1).empty()) {
        const QPointF end = at(8.8, 20.5);
        dimension_value(p,
                        QRectF(frame.left() + 40, end.y() - 300, end.x() + 400 - frame.left(), 190),
                        "Leg 1 " + value(Dimension::leg1), Qt::AlignLeft | Qt::AlignVCenter);
    }
    if (has(Dimension::leg2) && !value(Dimension::leg2).empty()) {
        const QPointF end = at(145.2, 6);
        dimension_value(
            p, QRectF(end.x() - 400, end.y() - 260, frame.right() - 40 - end.x() + 400, 190),
            "Leg 2 " + value(Dimension::leg2), Qt::AlignRight | Qt::AlignVCenter);
    }
    p.restore();
}

// The picture of the type with the dimension lines a drawing of it carries.
void draw_picture(QPainter& p, const DrawingSheet& sheet) {
    const QRectF frame = rect_of(sheet.picture);
    // The spring right of the middle, leaving room for the dimension lines
    // and their values: the diameter's on the left, the length's below.
    const QRectF spring = frame.adjusted(1000, 350, -700, -650);
    // The picture's own clipping is exact only without the page's large
    // scale, so it is drawn in device coordinates.
    p.save();
    const QRectF device = p.transform().mapRect(spring);
    p.resetTransform();
    draw_spring_picture(p, picture_of(sheet.kind), device);
    p.restore();
    const double scale = std::min(spring.width() / 160, spring.height() / 100);
    draw_dimensions(p, sheet, frame,
                    PictureUnits{spring.center() - QPointF(80, 50) * scale, scale});
}

void draw_frames(QPainter& p) {
    p.setPen(QPen(ink, 20));
    p.setBrush(Qt::NoBrush);
    p.drawRect(page_rect());
    p.setPen(QPen(frame_ink, 10));
    // The revision table: its header and two rows.
    p.drawRect(QRectF(4920, 120, 4575, 360));
    p.drawRect(QRectF(4920, 480, 4575, 480));
    p.drawLine(QPointF(4920, 720), QPointF(9495, 720));
    for (const double x : {5880.0, 8400.0}) p.drawLine(QPointF(x, 120), QPointF(x, 960));
    // The notes box and the title block.
    p.drawRect(QRectF(120, 5640, 5295, 1095));
    p.drawRect(QRectF(5460, 5600, 4095, 1160));
    for (const double y : {5980.0, 6340.0}) p.drawLine(QPointF(5460, y), QPointF(9555, y));
    p.drawLine(QPointF(8460, 6340), QPointF(8460, 6760));
    p.drawLine(QPointF(9060, 6340), QPointF(9060, 6760));
}

void draw_box(QPainter& p, const SheetBox& box) {
    const QRectF r = rect_of(box.at);
    if (box.role == BoxRole::marker) {
        p.setPen(QPen(marker_ink, 15));
        p.drawRect(r);
        p.setFont(sheet_font(text_twips, true));
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(box.text));
        p.setPen(ink);
        return;
    }
    if (box.role == BoxRole::label) {
        p.setFont(sheet_font(label_twips));
        p.drawText(rect_of(box.at).adjusted(-30, 0, 0, 0),
                   Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                   QString::fromStdString(box.text));
        return;
    }
    const bool title = box.role == BoxRole::title;
    QFont font = sheet_font(title ? text_twips * 1.25 : text_twips, title && box.name == "co_name");
    const QRectF inner = r.adjusted(30, 0, -30, 0);
    const QString text = QString::fromStdString(box.text);
    // A one-line text wider than its box ("(N-mm) +/-" in Metric) is drawn
    // smaller rather than over its neighbour.
    if (box.role != BoxRole::notes) font = fitted(font, text, inner.width());
    p.setFont(font);
    if (box.role == BoxRole::notes) {
        p.drawText(r.adjusted(60, 40, -60, -40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   text);
        return;
    }
    // A title-block text stands low in its box, under the box's name.
    const Qt::Alignment align = (title ? Qt::AlignBottom : Qt::AlignVCenter) |
                                (box.role == BoxRole::value ? Qt::AlignRight : Qt::AlignLeft);
    p.drawText(inner, align | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Each button's Alt letter, unique on every sheet that shows it.
struct SheetButtonLetter {
    const char* button;
    char letter;
};
constexpr SheetButtonLetter sheet_button_letters[] = {
    {"dxf", 'E'},    {"Command1", 'P'}, {"prt", 'P'},     {"prtt", 'P'},
    {"clip_c", 'C'}, {"ex", 'X'},       {"setgaps", 'G'}, {"setlegs", 'L'},
};

}  // namespace

void paint_sheet(QPainter& painter, const DrawingSheet& sheet, const QRectF& area,
                 bool texts_of_edits) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(page_transform(area), true);
    painter.fillRect(page_rect(), Qt::white);
    draw_frames(painter);
    draw_picture(painter, sheet);
    painter.setPen(ink);
    for (const SheetBox& box : sheet.boxes) {
        if (!box.visible || (!texts_of_edits && box.editable())) continue;
        draw_box(painter, box);
    }
    painter.restore();
}

SheetPrinter::SheetPrinter(ProgramPrinter* program)
    : own_(program ? nullptr : std::make_unique<ProgramPrinter>()),
      printer_(program ? *program : *own_) {}
SheetPrinter::~SheetPrinter() = default;

void SheetPrinter::print_to_pdf(const QString& file) {
    printer_.choose_pdf(file);
}

model::SheetPrint SheetPrinter::print_sheet(const DrawingSheet& sheet) {
    if (!printer_.chosen() && !printer_.ask(window_)) {
        // Cancel: nothing to say, unless there was nothing to choose.
        return ProgramPrinter::any_installed() ? model::SheetPrint::cancelled
                                               : model::SheetPrint::no_printer;
    }
    QPrinter& printer = printer_.printer();
    // The sheet lies across its page; the summaries keep the page as it was.
    const QPageLayout::Orientation before = printer.pageLayout().orientation();
    printer.setPageOrientation(QPageLayout::Landscape);
    last_print_ = print_pdf_safely(printer, [&] {
        QPainter painter;
        if (!painter.begin(&printer)) return false;
        paint_sheet(painter, sheet, QRectF(0, 0, printer.width(), printer.height()));
        return painter.end();
    });
    printer.setPageOrientation(before);
    return last_print_.ok() ? model::SheetPrint::printed : model::SheetPrint::failed;
}

QImage SheetPrinter::sheet_image(const DrawingSheet& sheet) const {
    const QSize size = window_ && !window_->size().isEmpty() ? window_->size() : QSize(1187, 857);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_sheet(painter, sheet, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

bool SheetPrinter::copy_sheet_image(const DrawingSheet& sheet) {
    const QImage image = sheet_image(sheet);
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

SheetView::SheetView(control::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setWindowTitle(window_title());
    setObjectName(QString::fromStdString(std::string(model::sheet_name(sheet().kind))));
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(236, 238, 242));
    setPalette(colors);
    for (SheetBox& box : sheet().boxes) {
        if (!box.editable()) continue;
        const std::string name = box.name;
        QWidget* widget = nullptr;
        if (box.role == BoxRole::notes) {
            auto* edit = new QPlainTextEdit(this);
            // Tab leaves the notes for the next box, as it leaves every
            // other box of the sheet.
            edit->setTabChangesFocus(true);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, name] {
                if (refreshing_ || !s_.sheet) return;
                if (SheetBox* b = sheet().box(name)) b->text = edit->toPlainText().toStdString();
            });
            widget = edit;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setAlignment(box.role == BoxRole::value   ? Qt::AlignRight
                               : box.role == BoxRole::title ? Qt::AlignLeft | Qt::AlignBottom
                                                            : Qt::AlignLeft);
            connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (!s_.sheet) return;
                if (SheetBox* b = sheet().box(name)) b->text = text.toStdString();
                place_widgets();
                update();  // the picture shows the values of its boxes
            });
            widget = edit;
        }
        widget->setObjectName(QString::fromStdString(name));
        // The title block's lines frame its boxes, whose names stand in
        // their top corners.
        widget->setStyleSheet(box.role == BoxRole::title
                                  ? QStringLiteral("background: transparent; border: none;")
                                  : QStringLiteral("background: transparent; border: 1px solid %1;")
                                        .arg(edit_border.name()));
        boxes_.push_back({widget, name});
    }
    const auto operation_of =
        [](const std::string& name) -> std::function<void(control::Session&)> {
        if (name == "dxf")
            return [](control::Session& s) {
                (void)control::export_dxf(s, s, s.drawing_without_loads, s.platform);
            };
        if (name == "prt" || name == "prtt" || name == "Command1")
            return [](control::Session& s) {
                control::print_sheet(s.sheet, s.sheet_output, s.platform);
            };
        if (name == "clip_c")
            return [](control::Session& s) {
                control::copy_sheet(s.sheet, s.sheet_output, s.platform);
            };
        if (name == "setgaps")
            return [](control::Session& s) { control::ask_gaps(s.sheet, s.platform); };
        if (name == "setlegs")
            return [](control::Session& s) { control::ask_legs(s.sheet, s.platform); };
        return [](control::Session& s) { (void)control::exit_sheet(s); };
    };
    std::vector<QWidget*> tab_order;
    for (const BoxBinding& b : boxes_) tab_order.push_back(b.widget);
    // The buttons stand in two columns: Tab goes through them row by row.
    std::vector<const model::SheetButton*> reading_order;
    for (const model::SheetButton& b : sheet().buttons) reading_order.push_back(&b);
    std::stable_sort(reading_order.begin(), reading_order.end(), [](const auto* a, const auto* b) {
        return std::pair(a->at.y, a->at.x) < std::pair(b->at.y, b->at.x);
    });
    for (const model::SheetButton* b : reading_order) {
        auto* push = new QPushButton(QString::fromStdString(b->caption), this);
        push->setObjectName(QString::fromStdString(b->name));
        reach_by_tab(push);
        const auto operation = operation_of(b->name);
        connect(push, &QPushButton::clicked, this,
                [this, operation] { act([&] { operation(s_); }); });
        buttons_.push_back({push, b->name});
        tab_order.push_back(push);
    }
    set_button_mnemonics();
#ifdef HELIVEX_HAS_MODEL3D
    // "Export 3D model" above "Export to DXF file" on the wire sheets: the
    // design's model as the last calculation left it.
    if (sheet().button("dxf")) {
        model3d_ = new QPushButton(QStringLiteral("Export &3D model"), this);
        model3d_->setObjectName(QStringLiteral("model3d"));
        reach_by_tab(model3d_);
        connect(model3d_, &QPushButton::clicked, this,
                [this] { act([this] { open_model_export(s_, this); }); });
        tab_order.push_back(model3d_);
    }
#endif
    chain_tab_order(tab_order);
    // Escape is the sheet's "Exit".
    exit_on_escape(this, [this] { act([this] { (void)control::exit_sheet(s_); }); });
    keys_for_every_control(this);
    refresh();
}

void SheetView::set_button_mnemonics() {
    // Torsion has two Print buttons: the second keeps its legacy name "prt"
    // and takes the second letter.
    const bool second_print = sheet().button("Command1") != nullptr;
    for (const ButtonBinding& b : buttons_) {
        const auto entry =
            std::find_if(std::begin(sheet_button_letters), std::end(sheet_button_letters),
                         [&](const SheetButtonLetter& e) { return b.name == e.button; });
        if (entry == std::end(sheet_button_letters))
            qFatal("no mnemonic for the sheet button %s", b.name.c_str());
        const char letter = b.name == "prt" && second_print ? 'R' : entry->letter;
        b.button->setText(with_mnemonic(b.button->text(), QLatin1Char(letter)));
    }
}

void SheetView::act(const std::function<void()>& operation) {
    if (refreshing_ || !s_.sheet) return;
    operation();
    if (!s_.sheet) {
        emit closed();
        return;
    }
    refresh();
}

void SheetView::refresh() {
    if (!s_.sheet) return;
    refreshing_ = true;
    for (const BoxBinding& b : boxes_) {
        const SheetBox* box = sheet().box(b.name);
        const QString text = QString::fromStdString(box->text);
        if (auto* line = qobject_cast<QLineEdit*>(b.widget)) {
            if (line->text() != text) line->setText(text);
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(b.widget)) {
            if (notes->toPlainText() != text) notes->setPlainText(text);
        }
        b.widget->setVisible(box->visible);
    }
    for (const ButtonBinding& b : buttons_) {
        const model::SheetButton* button = sheet().button(b.name);
        b.button->setVisible(button && button->visible);
    }
    if (model3d_) {
        // Hidden with the other buttons while the sheet is printed or copied.
        const model::SheetButton* dxf = sheet().button("dxf");
        model3d_->setVisible(dxf && dxf->visible);
    }
    place_widgets();
    refreshing_ = false;
    update();
}

void SheetView::place_widgets() {
    if (!s_.sheet) return;
    const QTransform t = page_transform(QRectF(rect()));
    const double scale = t.m11();
    const QFont font = sheet_font(text_twips * scale);
    for (const BoxBinding& b : boxes_) {
        const SheetBox* box = sheet().box(b.name);
        const QRect at = pixel_rect(t, box->at);
        b.widget->setGeometry(at);
        QFont f = font;
        if (box->role == BoxRole::title)
            f.setPixelSize(std::max(1, static_cast<int>(text_twips * 1.25 * scale)));
        // A one-line text wider than its box (ten decimals) is shown smaller,
        // as it is printed, rather than cut.
        if (box->role != BoxRole::notes)
            f = fitted(f, QString::fromStdString(box->text), at.width() - edit_margins);
        if (b.widget->font() != f) b.widget->setFont(f);
    }
    for (const ButtonBinding& b : buttons_) {
        const model::SheetButton* button = sheet().button(b.name);
        if (!button) continue;
        const QRect at = pixel_rect(t, button->at);
        b.button->setGeometry(at);
        QString caption = b.button->text();
        caption.remove(QLatin1Char('&'));
        const QStyle* style = b.button->style();
        const int margins = 2 * (style->pixelMetric(QStyle::PM_ButtonMargin) +
                                 style->pixelMetric(QStyle::PM_DefaultFrameWidth) + 1);
        b.button->setFont(fitted(font, caption, at.width() - margins));
    }
    if (model3d_) {
        const model::SheetButton* dxf = sheet().button("dxf");
        if (!dxf) return;
        // In the free space between the picture and the DXF button.
        model::TwipRect at = dxf->at;
        at.y -= 330;
        model3d_->setGeometry(pixel_rect(t, at));
        model3d_->setFont(font);
    }
}

void SheetView::paintEvent(QPaintEvent*) {
    if (!s_.sheet) return;
    QPainter painter(this);
    paint_sheet(painter, sheet(), QRectF(rect()), false);
}

void SheetView::resizeEvent(QResizeEvent*) {
    place_widgets();
}

void SheetView::closeEvent(QCloseEvent* event) {
    // Closing the window leaves the sheet as "Exit" does.
    if (s_.sheet) {
        (void)control::exit_sheet(s_);
        emit closed();
    }
    event->accept();
}

}  // namespace hx::ui
