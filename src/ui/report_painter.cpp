#include "ui/report_painter.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>

#include "ui/look.h"
#include "ui/palette16.h"

namespace hx::ui {

QFont report_font(qreal point_size) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setStyleHint(QFont::Monospace);
    font.setFixedPitch(true);
    if (point_size > 0) font.setPointSizeF(point_size);
    return font;
}

void draw_report_lines(QPainter& painter, const report::ReportDoc& doc, std::size_t first,
                       std::size_t line_count) {
    const QFont regular = painter.font();
    QFont bold = regular;
    bold.setBold(true);
    const QFontMetricsF metrics(regular, painter.device());
    const qreal cell = metrics.horizontalAdvance(QLatin1Char('0'));
    qreal y = metrics.ascent();
    const std::size_t end = std::min(doc.line_count(), first + line_count);
    for (std::size_t i = first; i < end; ++i, y += metrics.lineSpacing()) {
        int column = 0;
        for (const report::StyledRun& run : doc.runs(i)) {
            const QString text =
                QString::fromUtf8(run.text.data(), static_cast<qsizetype>(run.text.size()));
            painter.setFont(run.bold ? bold : regular);
            painter.setPen(palette16(run.color));
            painter.drawText(QPointF(column * cell, y), text);
            column += static_cast<int>(text.size());
        }
    }
    painter.setFont(regular);
}

int print_report(QPrinter& printer, const report::ReportDoc& doc, qreal point_size) {
    QPainter painter;
    if (!painter.begin(&printer)) return 0;
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    // A font too large for the page is made smaller until the widest line
    // fits its width: a line cut at the page edge loses its numbers.
    qreal size = point_size > 0 ? point_size : 12;
    qsizetype widest = 1;  // in character cells
    for (std::size_t i = 0; i < doc.line_count(); ++i) {
        const std::string_view line = doc.line(i);
        widest = std::max(
            widest, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).size());
    }
    for (int tries = 0; tries < 20; ++tries) {
        const QFontMetricsF cells(report_font(size), &printer);
        const qreal needed = static_cast<qreal>(widest) * cells.horizontalAdvance(QLatin1Char('0'));
        if (needed <= page.width() || size <= 4) break;
        size = std::max<qreal>(4, size * page.width() / needed * 0.99);
    }
    painter.setFont(report_font(size));
    const QFontMetricsF metrics(painter.font(), painter.device());
    const qreal page_height = page.height();
    const auto lines_per_page =
        std::max<std::size_t>(1, static_cast<std::size_t>(page_height / metrics.lineSpacing()));
    int pages = 1;
    for (std::size_t first = 0; first < doc.line_count(); first += lines_per_page) {
        if (first > 0) {
            printer.newPage();
            ++pages;
        }
        draw_report_lines(painter, doc, first, lines_per_page);
    }
    painter.end();
    return pages;
}

ReportPane::ReportPane(const report::ReportDoc& doc, QWidget* parent) : QWidget(parent), doc_(doc) {
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, palette16(7));
    setPalette(colors);
    // The summary grows with the rest of the screen's text.
    QFont fixed = report_font(0);
    fixed.setPointSizeF(fixed.pointSizeF() * screen_font_scale(QGuiApplication::primaryScreen()));
    setFont(fixed);
}

void ReportPane::document_changed() {
    updateGeometry();
    update();
}

namespace {

// The pane's margins round its text, in pixels.
constexpr int pane_left = 4, pane_top = 2;
constexpr qreal smallest_points = 6;

// The document's extent in character cells and lines.
QSize cells_of(const report::ReportDoc& doc) {
    qsizetype widest = 0;
    for (std::size_t i = 0; i < doc.line_count(); ++i) {
        const std::string_view line = doc.line(i);
        widest = std::max(
            widest, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size())).size());
    }
    return {static_cast<int>(widest), static_cast<int>(doc.line_count())};
}

QSizeF text_size(const QFont& font, QSize cells) {
    const QFontMetricsF metrics(font);
    return {cells.width() * metrics.horizontalAdvance(QLatin1Char('0')),
            cells.height() * metrics.lineSpacing()};
}

}  // namespace

QSize ReportPane::sizeHint() const {
    const QFontMetrics metrics(font());
    int widest = 0;
    for (std::size_t i = 0; i < doc_.line_count(); ++i)
        widest = std::max(widest, static_cast<int>(doc_.line(i).size()));
    return {(widest + 2) * metrics.horizontalAdvance(QLatin1Char('0')),
            static_cast<int>(doc_.line_count() + 1) * metrics.lineSpacing()};
}

QSize ReportPane::minimumSizeHint() const {
    QFont smallest = font();
    smallest.setPointSizeF(std::min(smallest.pointSizeF(), smallest_points));
    const QSizeF text = text_size(smallest, cells_of(doc_));
    return {static_cast<int>(std::ceil(text.width())) + 2 * pane_left,
            static_cast<int>(std::ceil(text.height())) + 2 * pane_top};
}

QFont ReportPane::fitted_font() const {
    QFont fitted = font();
    const QSize cells = cells_of(doc_);
    const QSizeF room(width() - 2 * pane_left, height() - 2 * pane_top);
    if (cells.isEmpty() || room.isEmpty()) return fitted;
    for (int tries = 0; tries < 20; ++tries) {
        const QSizeF needed = text_size(fitted, cells);
        const qreal size = fitted.pointSizeF();
        if ((needed.width() <= room.width() && needed.height() <= room.height()) ||
            size <= smallest_points)
            break;
        const qreal shrink =
            std::min(room.width() / needed.width(), room.height() / needed.height()) * 0.99;
        fitted.setPointSizeF(std::max(smallest_points, size * std::min(shrink, 0.99)));
    }
    return fitted;
}

QRect ReportPane::text_rect() const {
    const QSizeF text = text_size(fitted_font(), cells_of(doc_));
    return {pane_left, pane_top, static_cast<int>(std::ceil(text.width())),
            static_cast<int>(std::ceil(text.height()))};
}

void ReportPane::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setFont(fitted_font());
    painter.translate(pane_left, pane_top);
    draw_report_lines(painter, doc_, 0, doc_.line_count());
}

}  // namespace hx::ui
