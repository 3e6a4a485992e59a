#pragma once
// Draws a diagram (report/diagram.h) with QPainter into a rectangle: the
// Checks window, a PNG file and a page of a printed report all call it. Only
// Qt GUI, no widgets, so the command-line tool may use it for PNG.

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSize>

#include "report/diagram.h"

class QPainter;

namespace hx::ui {

void paint_diagram(QPainter& painter, const report::Diagram& d, QRectF area);

// The diagram on a white image of `size` pixels.
QImage diagram_image(const report::Diagram& d, QSize size);

// The same as PNG bytes; empty when Qt could not encode it.
QByteArray diagram_png(const report::Diagram& d, QSize size);

}  // namespace hx::ui
