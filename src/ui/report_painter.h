#pragma once
// Drawing report documents: in a pane on screen and on printer pages. Both
// use a fixed-pitch font, so column n of a line is character cell n.

#include <QFont>
#include <QWidget>

#include "report/report_doc.h"

class QPainter;
class QPrinter;

namespace hx::ui {

QFont report_font(qreal point_size);

// Draws the lines from `first` on, `line_count` of them, from the top left.
void draw_report_lines(QPainter& painter, const report::ReportDoc& doc, std::size_t first,
                       std::size_t line_count);

// Prints a document on pages of the printer at the font size; returns the
// number of pages printed, 0 when the printer could not be started.
int print_report(QPrinter& printer, const report::ReportDoc& doc, qreal point_size);

// A summary pane: draws its report document, light grey.
class ReportPane : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPane(const report::ReportDoc& doc, QWidget* parent = nullptr);
    // Call after the document changed.
    void document_changed();
    QSize sizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const report::ReportDoc& doc_;
};

}  // namespace hx::ui
