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

// A summary pane: draws its report document, light grey. Its text is made
// smaller, down to a smallest size, until the widest line fits the pane's
// width and the lines its height: a line cut at the pane's edge loses its
// numbers. Past the smallest size the pane asks its scroll area for room.
class ReportPane : public QWidget {
    Q_OBJECT
  public:
    explicit ReportPane(const report::ReportDoc& doc, QWidget* parent = nullptr);
    // Call after the document changed.
    void document_changed();
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // The font the lines are drawn in, at the pane's size.
    QFont fitted_font() const;
    // Where the lines' characters lie in the pane, in that font.
    QRect text_rect() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    const report::ReportDoc& doc_;
};

}  // namespace hx::ui
