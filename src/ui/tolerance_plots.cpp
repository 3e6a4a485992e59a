#include "ui/tolerance_plots.h"

#include <QPainter>
#include <QPainterPath>
#include <algorithm>

#include "control/tolerances.h"
#include "ui/qt_text.h"

namespace hx::ui {

namespace {

const QColor limit_color(200, 0, 0);
const QColor bar_color(70, 110, 170);
const QColor band_color(255, 200, 120);

}  // namespace

LotHistograms::LotHistograms(const model::TolerancesModel& m, QWidget* parent)
    : QWidget(parent), m_(m) {
    setObjectName(QStringLiteral("histograms"));
}

void LotHistograms::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor text = palette().color(QPalette::Text);
    p.setPen(text);
    const int line = fontMetrics().lineSpacing();
    if (!m_.result || m_.result->histograms.empty()) {
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("Run a lot to see its spread."));
        return;
    }
    const engine::YieldResult& r = *m_.result;
    const std::size_t n = std::min(r.histograms.size(), r.figures.size());
    const int columns = n > 1 ? 2 : 1;
    const int rows = static_cast<int>((n + 1) / 2);
    const double cell_w = width() / static_cast<double>(columns);
    const double cell_h = height() / static_cast<double>(std::max(rows, 1));
    for (std::size_t k = 0; k < n; ++k) {
        const engine::Histogram& h = r.histograms[k];
        const engine::FigureStats& f = r.figures[k];
        const double factor = control::shown_factor(m_, f.figure);
        const QRectF cell(cell_w * static_cast<double>(k % 2), cell_h * static_cast<double>(k / 2),
                          cell_w, cell_h);
        const QRectF area = cell.adjusted(8, line + 4, -8, -line - 6);
        p.setPen(text);
        p.drawText(QRectF(cell.left(), cell.top(), cell.width(), line), Qt::AlignHCenter,
                   qt_text(engine::yield_figure_name(f.figure)));
        if (h.counts.empty() || !(h.to > h.from) || area.width() < 10 || area.height() < 10)
            continue;
        const std::size_t most = *std::max_element(h.counts.begin(), h.counts.end());
        const double bin_w = area.width() / static_cast<double>(h.counts.size());
        for (std::size_t b = 0; b < h.counts.size(); ++b) {
            if (most == 0) break;
            const double bar =
                area.height() * static_cast<double>(h.counts[b]) / static_cast<double>(most);
            p.fillRect(QRectF(area.left() + bin_w * static_cast<double>(b), area.bottom() - bar,
                              std::max(bin_w - 1, 1.0), bar),
                       bar_color);
        }
        const auto x_of = [&](double v) {
            return area.left() + (v - h.from) / (h.to - h.from) * area.width();
        };
        // The nominal value, then the limits.
        p.setPen(QPen(text, 1, Qt::DashLine));
        p.drawLine(QPointF(x_of(f.nominal), area.top()), QPointF(x_of(f.nominal), area.bottom()));
        p.setPen(QPen(limit_color, 2));
        for (const std::optional<double>& limit : {f.low, f.high}) {
            if (limit)
                p.drawLine(QPointF(x_of(*limit), area.top()), QPointF(x_of(*limit), area.bottom()));
        }
        p.setPen(text);
        p.drawLine(area.bottomLeft(), area.bottomRight());
        const char* pattern = "0.000##";
        p.drawText(QRectF(area.left(), area.bottom() + 2, area.width() / 2, line), Qt::AlignLeft,
                   number(h.from * factor, pattern));
        p.drawText(QRectF(area.center().x(), area.bottom() + 2, area.width() / 2, line),
                   Qt::AlignRight, number(h.to * factor, pattern));
    }
}

ForceBand::ForceBand(const model::TolerancesModel& m, QWidget* parent) : QWidget(parent), m_(m) {
    setObjectName(QStringLiteral("band"));
}

void ForceBand::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QColor text = palette().color(QPalette::Text);
    p.setPen(text);
    const int line = fontMetrics().lineSpacing();
    if (m_.band.size() < 2) {
        p.drawText(rect(), Qt::AlignCenter | Qt::TextWordWrap,
                   QStringLiteral("The tolerance band is drawn for compression springs."));
        return;
    }
    const QRectF area = QRectF(rect()).adjusted(56, line + 6, -10, -2 * line - 6);
    if (area.width() < 10 || area.height() < 10) return;
    double x_low = m_.band.front().length, x_high = x_low, y_high = 0;
    for (const engine::LoadBand& b : m_.band) {
        x_low = std::min(x_low, b.length);
        x_high = std::max(x_high, b.length);
        y_high = std::max(y_high, b.high);
    }
    if (!(x_high > x_low) || !(y_high > 0)) return;
    double y_low = 0;
    for (const engine::LoadBand& b : m_.band) y_low = std::min(y_low, b.low);
    const auto at = [&](double length, double load) {
        return QPointF(area.left() + (length - x_low) / (x_high - x_low) * area.width(),
                       area.bottom() - (load - y_low) / (y_high - y_low) * area.height());
    };
    QPainterPath band;
    band.moveTo(at(m_.band.front().length, m_.band.front().high));
    for (const engine::LoadBand& b : m_.band) band.lineTo(at(b.length, b.high));
    for (auto b = m_.band.rbegin(); b != m_.band.rend(); ++b) band.lineTo(at(b->length, b->low));
    band.closeSubpath();
    p.fillPath(band, band_color);
    p.setPen(QPen(limit_color, 1));
    for (std::size_t i = 1; i < m_.band.size(); ++i) {
        p.drawLine(at(m_.band[i - 1].length, m_.band[i - 1].low),
                   at(m_.band[i].length, m_.band[i].low));
        p.drawLine(at(m_.band[i - 1].length, m_.band[i - 1].high),
                   at(m_.band[i].length, m_.band[i].high));
    }
    p.setPen(QPen(text, 2));
    p.drawLine(at(m_.band.front().length, m_.band.front().load),
               at(m_.band.back().length, m_.band.back().load));
    p.setPen(text);
    p.drawRect(area);
    const char* pattern = "0.0##";
    // The length's ends inside the widget: the shorter at the left, the free
    // length at the right.
    p.drawText(QRectF(area.left(), area.bottom() + 2, area.width() / 2, line), Qt::AlignLeft,
               number(x_low * m_.len_out, pattern));
    p.drawText(QRectF(area.center().x(), area.bottom() + 2, area.width() / 2, line), Qt::AlignRight,
               number(x_high * m_.len_out, pattern));
    p.drawText(QRectF(0, area.top() - line / 2.0, 52, line), Qt::AlignRight,
               number(y_high * m_.load_out, pattern));
    p.drawText(QRectF(0, area.bottom() - line / 2.0, 52, line), Qt::AlignRight,
               number(y_low * m_.load_out, pattern));
    p.drawText(QRectF(area.left(), area.bottom() + 2 + line, area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Length (%1)").arg(qt_text(m_.length_label)));
    p.drawText(QRectF(area.left(), 0, area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Load (%1) with its tolerance band").arg(qt_text(m_.load_label)));
}

}  // namespace hx::ui
