#include "ui/spring_pictures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QStyle>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <numbers>
#include <vector>

#include "ui/keyboard.h"

namespace hx::ui {

namespace {

// Every picture is drawn in a frame of 160 x 100 units, its size in pixels on
// the menu; the painter's scale fits it to any other size.
constexpr QRectF picture_frame(0, 0, 160, 100);
constexpr QRectF logo_frame(0, 0, 330, 120);

constexpr QColor line_color(28, 30, 36);
constexpr QColor hidden_line_color(140, 145, 155);  // the back halves of coil turns
constexpr QColor strip_fill(200, 208, 220);
constexpr QColor clamp_fill(232, 234, 238);
constexpr QColor load_color(176, 28, 28);
constexpr QColor logo_front(255, 255, 255);
constexpr QColor logo_back(110, 150, 235);
constexpr QColor logo_light_blue(160, 200, 255);

constexpr double two_pi = 2 * std::numbers::pi;

QPen round_pen(const QColor& color, double width) {
    return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Sets the painter to draw `frame` into the middle of `area`, as large as fits.
void fit_frame(QPainter& painter, const QRectF& frame, const QRectF& area) {
    const double scale = std::min(area.width() / frame.width(), area.height() / frame.height());
    painter.translate(area.center());
    painter.scale(scale, scale);
    painter.translate(-frame.center());
}

double smoothstep(double x) {
    const double t = std::clamp(x, 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// A helical coil seen from the side, its axis horizontal and turned a little
// towards the viewer, so that each turn shows as an ellipse: the front half
// of a turn is drawn full, the back half thin and grey. The wire starts at the
// top of the coil at `left` and winds to the right.
struct Coil {
    double left = 0;
    double length = 100;  // from the start of the wire to its end, along the axis
    double axis_y = 50;
    double start_radius = 30;
    double end_radius = 30;
    double turns = 8;
    double wire = 3;           // wire diameter: the pitch of touching turns
    double pen = 3;            // line width of the wire's front halves
    double closed_turns = 0;   // turns at each end wound with no gap
    bool close_wound = false;  // every turn touches the next; `length` is ignored
    double tilt = 0.3;         // half width of a turn's ellipse per unit of radius
    QColor front = line_color;
    QColor back = hidden_line_color;
};

constexpr int samples_per_turn = 24;
constexpr int samples_per_half_turn = samples_per_turn / 2;

// The wire's centre line, `samples_per_turn` points a turn.
std::vector<QPointF> coil_points(const Coil& coil) {
    const int count = std::max(2, static_cast<int>(std::lround(coil.turns * samples_per_turn)));
    const double du = coil.turns / count;
    // The gap between turns opens smoothly after the closed end turns.
    std::vector<double> open(static_cast<std::size_t>(count) + 1);
    double open_turns = 0;
    for (int i = 0; i <= count; ++i) {
        const double u = i * du;
        double s = 1;
        if (coil.close_wound) {
            s = 0;
        } else if (coil.closed_turns > 0) {
            s = smoothstep((u - coil.closed_turns) / 0.6) *
                smoothstep((coil.turns - coil.closed_turns - u) / 0.6);
        }
        open[static_cast<std::size_t>(i)] = s;
        if (i > 0) open_turns += s * du;
    }
    const double solid = coil.wire * coil.turns;
    const double gap = open_turns > 0 ? std::max(0.0, coil.length - solid) / open_turns : 0;
    const double length = solid + gap * open_turns;

    std::vector<QPointF> points;
    points.reserve(static_cast<std::size_t>(count) + 1);
    double axial = 0;
    for (int i = 0; i <= count; ++i) {
        const double u = i * du;
        if (i > 0) axial += (coil.wire + gap * open[static_cast<std::size_t>(i)]) * du;
        const double radius =
            coil.start_radius + (coil.end_radius - coil.start_radius) * axial / length;
        const double angle = two_pi * u;
        points.emplace_back(coil.left + axial + coil.tilt * radius * std::sin(angle),
                            coil.axis_y - radius * std::cos(angle));
    }
    return points;
}

// Draws the coil, back halves first, and returns the wire's centre line.
std::vector<QPointF> draw_coil(QPainter& painter, const Coil& coil) {
    const std::vector<QPointF> points = coil_points(coil);
    const auto half_turn = [&](std::size_t first) {
        const std::size_t last = std::min(points.size() - 1, first + samples_per_half_turn);
        return QPolygonF(QList<QPointF>(points.begin() + static_cast<std::ptrdiff_t>(first),
                                        points.begin() + static_cast<std::ptrdiff_t>(last) + 1));
    };
    const auto draw_halves = [&](std::size_t first, const QPen& pen) {
        painter.setPen(pen);
        for (; first + 1 < points.size(); first += samples_per_turn)
            painter.drawPolyline(half_turn(first));
    };
    painter.setBrush(Qt::NoBrush);
    // A half turn bends a few degrees at each point: bevelled joins look the
    // same there as round ones and cost the stroker far less (the menu draws
    // its six pictures before it first shows).
    const auto wire_pen = [](const QColor& color, double width) {
        QPen pen = round_pen(color, width);
        pen.setJoinStyle(Qt::BevelJoin);
        return pen;
    };
    // Even half turns are in front, where the wire comes towards the viewer.
    draw_halves(samples_per_half_turn, wire_pen(coil.back, coil.pen * 0.6));
    draw_halves(0, wire_pen(coil.front, coil.pen));
    return points;
}

// A dash-dot centre line, as on a drawing.
void draw_centre_line(QPainter& painter, QPointF from, QPointF to) {
    QPen pen(hidden_line_color, 0.7);
    pen.setDashPattern({10, 3, 2, 3});
    painter.setPen(pen);
    painter.drawLine(from, to);
}

// An arrow from above whose tip touches `tip`.
void draw_load_arrow(QPainter& painter, QPointF tip, double length) {
    constexpr double head_length = 8;
    constexpr double head_half_width = 3.5;
    painter.setPen(round_pen(load_color, 1.8));
    painter.drawLine(tip - QPointF(0, length), tip - QPointF(0, head_length - 1));
    painter.setPen(Qt::NoPen);
    painter.setBrush(load_color);
    painter.drawPolygon(QPolygonF({tip, tip + QPointF(-head_half_width, -head_length),
                                   tip + QPointF(head_half_width, -head_length)}));
}

// Diagonal hatching inside `rect`, as a section or a fixed body is drawn.
void draw_hatching(QPainter& painter, const QRectF& rect, double spacing) {
    painter.save();
    painter.setClipRect(rect);
    painter.setPen(QPen(line_color, 0.8));
    for (double x = rect.left() - rect.height(); x < rect.right(); x += spacing)
        painter.drawLine(QPointF(x, rect.bottom()), QPointF(x + rect.height(), rect.top()));
    painter.restore();
}

// Ground under a support: a line with short hatch strokes below it.
void draw_ground(QPainter& painter, QPointF centre, double half_width) {
    draw_hatching(painter, QRectF(centre.x() - half_width, centre.y(), 2 * half_width, 4.5), 3.5);
    painter.setPen(round_pen(line_color, 1.4));
    painter.drawLine(centre - QPointF(half_width, 0), centre + QPointF(half_width, 0));
}

// A flat strip of `thickness` along the centre line, filled and outlined.
void draw_strip(QPainter& painter, const std::vector<QPointF>& centre, double thickness) {
    QPolygonF outline;
    for (const QPointF& p : centre) outline << p - QPointF(0, thickness / 2);
    for (auto p = centre.rbegin(); p != centre.rend(); ++p)
        outline << *p + QPointF(0, thickness / 2);
    QPen pen = round_pen(line_color, 1.4);
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    painter.setBrush(strip_fill);
    painter.drawPolygon(outline);
}

// Closed ends: the end turns touch the next. `coil.left` and `coil.length`
// give the span the whole spring takes, its end turns included. A turn seen
// at the tilt reaches `tilt * radius` beyond its place on the axis, so the
// wire's axis is that much shorter at each end; cutting the picture at the
// span instead would slice the front of the last turn, as a ground end is
// not seen from this angle.
void draw_closed_coil(QPainter& painter, Coil coil) {
    draw_centre_line(painter, {4, coil.axis_y}, {156, coil.axis_y});
    const double start_reach = coil.tilt * coil.start_radius;
    const double end_reach = coil.tilt * coil.end_radius;
    coil.left += start_reach;
    coil.length -= start_reach + end_reach;
    draw_coil(painter, coil);
}

void draw_compression(QPainter& painter) {
    Coil coil;
    coil.left = 14;
    coil.length = 132;
    coil.start_radius = coil.end_radius = 32;
    coil.turns = 7;
    coil.wire = coil.pen = 3.4;
    coil.closed_turns = 1;
    coil.tilt = 0.25;
    draw_closed_coil(painter, coil);
}

void draw_conical(QPainter& painter) {
    Coil coil;
    coil.left = 16;
    coil.length = 128;
    coil.start_radius = 16;
    coil.end_radius = 40;
    coil.turns = 7;
    coil.wire = coil.pen = 3.4;
    coil.closed_turns = 1;
    coil.tilt = 0.25;
    draw_closed_coil(painter, coil);
}

void draw_extension(QPainter& painter) {
    constexpr double radius = 19;
    Coil coil;
    coil.wire = 3.2;
    coil.pen = 2.4;
    coil.turns = 19;
    coil.close_wound = true;
    coil.start_radius = coil.end_radius = radius;
    coil.tilt = 0.22;
    coil.left = 80 - coil.wire * coil.turns / 2;
    const std::vector<QPointF> wire = draw_coil(painter, coil);

    // A full loop at each end, bent up from the end turn over the centre and
    // standing in the plane of the axis.
    constexpr double loop_radius = radius - 1;
    painter.setPen(round_pen(line_color, coil.pen));
    painter.setBrush(Qt::NoBrush);
    QPainterPath loops;
    for (const int side : {-1, 1}) {
        const QPointF end = side < 0 ? wire.front() : wire.back();
        const double centre_x = end.x() + side * (loop_radius + 2);
        const QRectF circle(centre_x - loop_radius, coil.axis_y - loop_radius, 2 * loop_radius,
                            2 * loop_radius);
        loops.moveTo(end);
        loops.quadTo(QPointF(end.x() + side * 2, end.y()),
                     QPointF(centre_x, coil.axis_y - loop_radius));
        // Just short of a full circle: the loop's end stops beside its start.
        loops.arcTo(circle, 90, side * 355);
    }
    painter.drawPath(loops);
}

void draw_torsion(QPainter& painter) {
    Coil coil;
    coil.wire = 4.4;
    coil.pen = 3.4;
    coil.turns = 6;
    coil.close_wound = true;
    coil.start_radius = coil.end_radius = 26;
    coil.axis_y = 62;
    coil.tilt = 0.25;
    coil.left = 80 - coil.wire * coil.turns / 2;
    const std::vector<QPointF> wire = draw_coil(painter, coil);

    // The legs, the moment arms, leave the end turns along their tangent at
    // an angle to each other.
    constexpr double leg = 60;
    constexpr double degree = std::numbers::pi / 180;
    painter.setPen(round_pen(line_color, coil.pen));
    for (const auto& [from, angle] :
         {std::pair{wire.front(), 165 * degree}, std::pair{wire.back(), 30 * degree}})
        painter.drawLine(from, from + QPointF(leg * std::cos(angle), -leg * std::sin(angle)));
}

void draw_cantilever(QPainter& painter) {
    constexpr QRectF clamp(8, 26, 24, 48);
    constexpr double fixed_x = 32;
    constexpr double free_x = 150;
    constexpr double strip_y = 46;
    constexpr double deflection = 14;
    constexpr double thickness = 5;

    // The unloaded strip, dashed.
    QPen pen(hidden_line_color, 0.8);
    pen.setDashPattern({4, 3});
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(fixed_x, strip_y - thickness / 2, free_x - fixed_x, thickness));

    // A beam loaded at its free end bends as a cubic.
    std::vector<QPointF> centre;
    for (int i = 0; i <= 40; ++i) {
        const double xi = i / 40.0;
        centre.emplace_back(fixed_x + xi * (free_x - fixed_x),
                            strip_y + deflection * xi * xi * (3 - xi) / 2);
    }
    draw_strip(painter, centre, thickness);

    painter.setPen(Qt::NoPen);
    painter.setBrush(clamp_fill);
    painter.drawRect(clamp);
    draw_hatching(painter, clamp, 5);
    painter.setPen(round_pen(line_color, 1.4));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(clamp);

    draw_load_arrow(painter, centre.back() - QPointF(0, thickness / 2 + 0.5), 30);
}

void draw_beam(QPainter& painter) {
    constexpr double left_support = 24;
    constexpr double right_support = 136;
    constexpr double strip_y = 54;
    constexpr double deflection = 8;
    constexpr double thickness = 5;
    constexpr double overhang = 12;
    constexpr double support_height = 16;

    // A beam loaded at mid span between two supports; past the supports the
    // ends rise along the slope they have there.
    const double span = right_support - left_support;
    const auto sag = [&](double x) {
        const double xi = (x - left_support) / span;
        const double slope = deflection * std::numbers::pi / span;
        if (xi < 0) return -slope * (left_support - x);
        if (xi > 1) return -slope * (x - right_support);
        return deflection * std::sin(std::numbers::pi * xi);
    };
    std::vector<QPointF> centre;
    for (int i = 0; i <= 60; ++i) {
        const double x = left_support - overhang + i * (span + 2 * overhang) / 60;
        centre.emplace_back(x, strip_y + sag(x));
    }
    draw_strip(painter, centre, thickness);

    for (const double x : {left_support, right_support}) {
        const QPointF top(x, strip_y + thickness / 2 + 0.6);
        const QPointF base = top + QPointF(0, support_height);
        painter.setPen(round_pen(line_color, 1.4));
        painter.setBrush(clamp_fill);
        painter.drawPolygon(QPolygonF({top, base + QPointF(-8, 0), base + QPointF(8, 0)}));
        draw_ground(painter, base, 12);
    }

    draw_load_arrow(painter, QPointF(80, strip_y + deflection - thickness / 2 - 0.5), 34);
}

}  // namespace

void draw_spring_picture(QPainter& painter, SpringPicture picture, const QRectF& area) {
    if (area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fit_frame(painter, picture_frame, area);
    switch (picture) {
        case SpringPicture::compression:
            draw_compression(painter);
            break;
        case SpringPicture::conical:
            draw_conical(painter);
            break;
        case SpringPicture::extension:
            draw_extension(painter);
            break;
        case SpringPicture::torsion:
            draw_torsion(painter);
            break;
        case SpringPicture::cantilever:
            draw_cantilever(painter);
            break;
        case SpringPicture::beam:
            draw_beam(painter);
            break;
    }
    painter.restore();
}

void draw_logo(QPainter& painter, const QRectF& area) {
    if (area.width() <= 0 || area.height() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    fit_frame(painter, logo_frame, area);

    // The spring, its axis rising to the right.
    painter.save();
    painter.translate(62, 60);
    painter.rotate(-30);
    Coil coil;
    coil.left = -42;
    coil.length = 84;
    coil.axis_y = 0;
    coil.start_radius = coil.end_radius = 21;
    coil.turns = 6;
    coil.wire = coil.pen = 5;
    coil.closed_turns = 0.75;
    coil.tilt = 0.32;
    coil.front = logo_front;
    coil.back = logo_back;
    draw_coil(painter, coil);
    painter.restore();

    // The name, fitted to the space right of the spring.
    QFont font;
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Bold);
    font.setPixelSize(100);
    QPainterPath name;
    name.addText(0, 0, font, QStringLiteral("Helivex"));
    const QRectF bounds = name.boundingRect();
    const QRectF space(128, 30, 196, 60);
    const double scale = std::min(space.width() / bounds.width(), space.height() / bounds.height());
    QTransform place;
    place.translate(space.left(), space.center().y());
    place.scale(scale, scale);
    place.translate(-bounds.left(), -bounds.center().y());
    const QPainterPath placed = place.map(name);
    QLinearGradient shade(placed.boundingRect().topLeft(), placed.boundingRect().bottomLeft());
    shade.setColorAt(0, logo_front);
    shade.setColorAt(1, logo_light_blue);
    painter.setPen(Qt::NoPen);
    painter.setBrush(shade);
    painter.drawPath(placed);

    // A rule under the name, as long as the name.
    const QRectF text = placed.boundingRect();
    painter.setPen(round_pen(logo_light_blue, 2.5));
    painter.drawLine(QPointF(text.left() + 2, text.bottom() + 10),
                     QPointF(text.right(), text.bottom() + 10));
    painter.restore();
}

namespace {

struct PictureCaption {
    SpringPicture picture;
    const char* caption;
    char mnemonic;
};

// The menu's captions, with mnemonics that no other menu control uses.
constexpr PictureCaption picture_captions[] = {
    {SpringPicture::compression, "Compression", 'C'}, {SpringPicture::conical, "Conical", 'N'},
    {SpringPicture::extension, "Extension", 'E'},     {SpringPicture::torsion, "Torsion", 'T'},
    {SpringPicture::cantilever, "Cantilever", 'A'},   {SpringPicture::beam, "Beam", 'B'},
};

QString caption_of(SpringPicture picture) {
    for (const PictureCaption& entry : picture_captions) {
        if (entry.picture == picture)
            return with_mnemonic(QString::fromLatin1(entry.caption), QLatin1Char(entry.mnemonic));
    }
    return {};
}

}  // namespace

SpringPictureButton::SpringPictureButton(SpringPicture picture, QWidget* parent)
    : QAbstractButton(parent), picture_(picture) {
    setText(caption_of(picture));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_Hover);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

QSize SpringPictureButton::sizeHint() const {
    return {200, 110 + fontMetrics().height()};
}

QSize SpringPictureButton::minimumSizeHint() const {
    return {140, 70 + fontMetrics().height()};
}

const QPixmap& SpringPictureButton::picture_for(QSize size) {
    const double ratio = devicePixelRatioF();
    const QSize pixels = (QSizeF(size) * ratio).toSize();
    if (drawn_.size() == pixels && drawn_.devicePixelRatio() == ratio &&
        drawn_enabled_ == isEnabled())
        return drawn_;
    drawn_enabled_ = isEnabled();
    if (!size.isEmpty() && !kept_in_.isEmpty() && read_kept(pixels, ratio)) return drawn_;
    drawn_ = QPixmap(pixels);
    drawn_.setDevicePixelRatio(ratio);
    drawn_.fill(Qt::transparent);
    ++pictures_drawn_;
    if (size.isEmpty()) return drawn_;
    {
        QPainter painter(&drawn_);
        painter.setRenderHint(QPainter::Antialiasing);
        if (!drawn_enabled_) painter.setOpacity(0.45);
        draw_spring_picture(painter, picture_, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    if (!kept_in_.isEmpty()) write_kept(pixels, ratio);
    return drawn_;
}

// A kept picture: this header, then the premultiplied ARGB pixels row by
// row, as the machine that wrote them stores a 32-bit word. It is read only
// at the size and on the machine it was written for.
namespace {
struct KeptHeader {
    char magic[8] = {'H', 'X', 'P', 'I', 'C', '1', '\n', '\0'};
    qint32 width = 0;
    qint32 height = 0;
};
static_assert(sizeof(KeptHeader) == 16);

KeptHeader kept_header(QSize pixels) {
    KeptHeader header;
    header.width = pixels.width();
    header.height = pixels.height();
    return header;
}
}  // namespace

QString SpringPictureButton::kept_file(QSize pixels, double ratio) const {
    return QStringLiteral("%1/picture%2-%3x%4-r%5%6.argb")
        .arg(kept_in_)
        .arg(static_cast<int>(picture_))
        .arg(pixels.width())
        .arg(pixels.height())
        .arg(std::lround(ratio * 1000))
        .arg(drawn_enabled_ ? QString() : QStringLiteral("-disabled"));
}

bool SpringPictureButton::read_kept(QSize pixels, double ratio) {
    QFile file(kept_file(pixels, ratio));
    if (!file.open(QIODevice::ReadOnly)) return false;
    const qint64 bytes = qint64(pixels.width()) * pixels.height() * 4;
    if (file.size() != qint64(sizeof(KeptHeader)) + bytes) return false;
    KeptHeader header;
    const KeptHeader expected = kept_header(pixels);
    if (file.read(reinterpret_cast<char*>(&header), sizeof header) != qint64(sizeof header) ||
        std::memcmp(&header, &expected, sizeof header) != 0)
        return false;
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.sizeInBytes() != bytes) return false;
    if (file.read(reinterpret_cast<char*>(image.bits()), bytes) != bytes) return false;
    image.setDevicePixelRatio(ratio);
    drawn_ = QPixmap::fromImage(std::move(image));
    return true;
}

void SpringPictureButton::write_kept(QSize pixels, double ratio) const {
    const QImage image = drawn_.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.size() != pixels || image.bytesPerLine() != pixels.width() * 4) return;
    if (!QDir().mkpath(kept_in_)) return;
    // Written whole under a temporary name and renamed: a run that reads it
    // at the same time finds the old file or the new one, never a part. It is
    // not synced to the disk, which would hold up the first start: a file a
    // crash leaves short is not read, and drawn again.
    const QString target = kept_file(pixels, ratio);
    QFile file(target + QStringLiteral(".%1.new").arg(QCoreApplication::applicationPid()));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    const KeptHeader header = kept_header(pixels);
    const bool written = file.write(reinterpret_cast<const char*>(&header), sizeof header) ==
                             qint64(sizeof header) &&
                         file.write(reinterpret_cast<const char*>(image.constBits()),
                                    image.sizeInBytes()) == image.sizeInBytes() &&
                         file.flush();
    file.close();
    std::error_code failed;
    if (written && file.error() == QFileDevice::NoError)
        std::filesystem::rename(file.fileName().toStdString(), target.toStdString(), failed);
    if (!written || failed) file.remove();
}

QRect SpringPictureButton::content_rect() const {
    // The margins around the picture, and the caption under it.
    const int text_height = fontMetrics().height();
    const QSize margins(18, text_height + 15);
    const QSize room = size() - margins;
    if (room.width() <= 0 || room.height() <= 0) return rect();
    // The picture in its frame's proportions, as large as the room allows;
    // never narrower than its caption.
    const QSize picture = picture_frame.size().scaled(QSizeF(room), Qt::KeepAspectRatio).toSize();
    const int caption = fontMetrics().horizontalAdvance(text()) + 8;
    QRect content(QPoint(0, 0),
                  QSize(std::min(width(), std::max(picture.width() + margins.width(), caption)),
                        picture.height() + margins.height()));
    content.moveCenter(rect().center());
    return content;
}

bool SpringPictureButton::hitButton(const QPoint& pos) const {
    return content_rect().contains(pos);
}

void SpringPictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect content = content_rect();
    const QRectF area = QRectF(content).adjusted(1, 1, -1, -1);
    const bool lit = isEnabled() && (underMouse() || isDown());
    if (lit || hasFocus()) {
        QColor edge = palette().color(QPalette::Highlight);
        QColor fill = edge;
        edge.setAlpha(hasFocus() ? 255 : 150);
        fill.setAlpha(lit ? 28 : 0);
        painter.setPen(QPen(edge, hasFocus() ? 2.0 : 1.2));
        painter.setBrush(fill);
        painter.drawRoundedRect(area, 6, 6);
    }
    const int text_height = fontMetrics().height();
    // Whole pixels, so the kept picture lands on the screen's pixel grid.
    const QRect picture = content.adjusted(9, 6, -9, -(text_height + 9));
    if (picture.isValid()) painter.drawPixmap(picture.topLeft(), picture_for(picture.size()));
    const QRect caption(content.left(), picture.bottom() + 3, content.width(), text_height + 4);
    style()->drawItemText(&painter, caption, Qt::AlignCenter | Qt::TextShowMnemonic, palette(),
                          isEnabled(), text(), QPalette::WindowText);
}

}  // namespace hx::ui
