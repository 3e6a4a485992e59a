#include "ui/diagram_painter.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QPolygonF>
#include <algorithm>

namespace hx::ui {

namespace {

QColor qcolour(const report::Rgb& c, int alpha = 255) {
    return QColor(c.r, c.g, c.b, alpha);
}

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QPolygonF polygon(const std::vector<report::DiagramPoint>& points, const report::DiagramFrame& f,
                  QPointF origin) {
    QPolygonF out;
    for (const report::DiagramPoint& p : points) out << origin + QPointF(f.px(p.x), f.py(p.y));
    return out;
}

// The translucency of a band, as in the SVG (fill-opacity 0.18).
constexpr int band_alpha = 46;

}  // namespace

void paint_diagram(QPainter& painter, const report::Diagram& d, QRectF area) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.fillRect(area, Qt::white);
    const report::DiagramFrame f = report::diagram_frame(d, area.width(), area.height());
    const QPointF o = area.topLeft();
    const QRectF plot(o + QPointF(f.left, f.top), QSizeF(f.width, f.height));

    QFont font = painter.font();
    font.setPixelSize(12);
    painter.setFont(font);
    QFont title_font = font;
    title_font.setPixelSize(16);
    title_font.setBold(true);
    painter.setPen(Qt::black);
    painter.setFont(title_font);
    painter.drawText(QRectF(o.x(), o.y() + 4, area.width(), 22),
                     Qt::AlignHCenter | Qt::AlignVCenter, qt(d.title));
    painter.setFont(font);
    double note_y = o.y() + 26;
    for (const std::string& note : d.notes) {
        painter.drawText(QRectF(o.x(), note_y, area.width(), 18),
                         Qt::AlignHCenter | Qt::AlignVCenter, qt(note));
        note_y += 18;
    }

    const std::vector<double> xt = report::axis_ticks(f.x_min, f.x_max);
    const std::vector<double> yt = report::axis_ticks(f.y_min, f.y_max);
    const double x_step = xt.size() > 1 ? xt[1] - xt[0] : 1;
    const double y_step = yt.size() > 1 ? yt[1] - yt[0] : 1;
    painter.setPen(QPen(QColor(220, 220, 220), 1));
    for (double x : xt)
        painter.drawLine(QPointF(o.x() + f.px(x), plot.top()),
                         QPointF(o.x() + f.px(x), plot.bottom()));
    for (double y : yt)
        painter.drawLine(QPointF(plot.left(), o.y() + f.py(y)),
                         QPointF(plot.right(), o.y() + f.py(y)));
    painter.setPen(Qt::black);
    for (double x : xt)
        painter.drawText(QRectF(o.x() + f.px(x) - 40, plot.bottom() + 4, 80, 16), Qt::AlignHCenter,
                         qt(report::tick_text(x, x_step)));
    for (double y : yt)
        painter.drawText(QRectF(plot.left() - 76, o.y() + f.py(y) - 8, 70, 16),
                         Qt::AlignRight | Qt::AlignVCenter, qt(report::tick_text(y, y_step)));
    painter.drawRect(plot);
    QFont caption_font = font;
    caption_font.setPixelSize(13);
    painter.setFont(caption_font);
    painter.drawText(QRectF(plot.left(), plot.bottom() + 26, plot.width(), 20), Qt::AlignHCenter,
                     qt(report::axis_caption(d.x)));
    painter.save();
    painter.translate(o.x() + 18, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, -10, plot.height(), 20), Qt::AlignCenter,
                     qt(report::axis_caption(d.y)));
    painter.restore();
    painter.setFont(font);

    painter.save();
    painter.setClipRect(plot);
    for (const report::Band& b : d.bands) {
        QPolygonF outline = polygon(b.upper, f, o);
        std::vector<report::DiagramPoint> back(b.lower.rbegin(), b.lower.rend());
        outline << polygon(back, f, o);
        painter.setPen(Qt::NoPen);
        painter.setBrush(qcolour(b.colour, band_alpha));
        painter.drawPolygon(outline);
        // Its two edges, as the SVG draws them.
        painter.setPen(QPen(qcolour(b.colour), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(polygon(b.lower, f, o));
        painter.drawPolyline(polygon(b.upper, f, o));
    }
    painter.setBrush(Qt::NoBrush);
    for (const report::Polyline& l : d.lines) {
        QPen pen(qcolour(l.colour), 2);
        if (l.stroke == report::Stroke::dashed) pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        painter.drawPolyline(polygon(l.points, f, o));
    }
    for (const report::LimitLine& l : d.limits) {
        QPen pen(qcolour(l.colour), 2);
        pen.setStyle(Qt::DashLine);
        painter.setPen(pen);
        if (l.vertical)
            painter.drawLine(QPointF(o.x() + f.px(l.at), plot.top()),
                             QPointF(o.x() + f.px(l.at), plot.bottom()));
        else
            painter.drawLine(QPointF(plot.left(), o.y() + f.py(l.at)),
                             QPointF(plot.right(), o.y() + f.py(l.at)));
    }
    painter.restore();
    for (const report::Marker& m : d.markers) {
        const QPointF at = o + QPointF(f.px(m.at.x), f.py(m.at.y));
        painter.setPen(Qt::NoPen);
        painter.setBrush(qcolour(m.colour));
        painter.drawEllipse(at, 4, 4);
        painter.setPen(Qt::black);
        painter.drawText(at + QPointF(7, -7), qt(m.label));
    }

    const std::vector<report::LegendEntry> entries = report::legend(d);
    if (!entries.empty()) {
        const QFontMetricsF metrics(font);
        double longest = 0;
        for (const report::LegendEntry& e : entries)
            longest = std::max(longest, metrics.horizontalAdvance(qt(e.label)));
        const QRectF box(plot.left() + 10, plot.top() + 10, 40 + longest,
                         8 + 18.0 * static_cast<double>(entries.size()));
        painter.setPen(QColor(160, 160, 160));
        painter.setBrush(QColor(255, 255, 255, 230));
        painter.drawRect(box);
        double y = box.top() + 17;
        for (const report::LegendEntry& e : entries) {
            switch (e.kind) {
                case report::LegendKind::line:
                case report::LegendKind::dashed_line: {
                    QPen pen(qcolour(e.colour), 2);
                    if (e.kind == report::LegendKind::dashed_line) pen.setStyle(Qt::DashLine);
                    painter.setPen(pen);
                    painter.drawLine(QPointF(box.left() + 6, y - 4),
                                     QPointF(box.left() + 28, y - 4));
                    break;
                }
                case report::LegendKind::band:
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(qcolour(e.colour, band_alpha));
                    painter.drawRect(QRectF(box.left() + 6, y - 10, 22, 10));
                    break;
                case report::LegendKind::marker:
                    painter.setPen(Qt::NoPen);
                    painter.setBrush(qcolour(e.colour));
                    painter.drawEllipse(QPointF(box.left() + 17, y - 4), 4, 4);
                    break;
            }
            painter.setPen(Qt::black);
            painter.drawText(QPointF(box.left() + 34, y), qt(e.label));
            y += 18;
        }
    }
    painter.restore();
}

QImage diagram_image(const report::Diagram& d, QSize size) {
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_diagram(painter, d, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

QByteArray diagram_png(const report::Diagram& d, QSize size) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!diagram_image(d, size).save(&buffer, "PNG")) return {};
    return bytes;
}

}  // namespace hx::ui
