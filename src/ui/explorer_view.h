#pragma once
// The design explorer window: the ranges of wire and outside diameter, the
// chart of the grid drawn with QPainter, and the point under the pointer. A
// thin view of model::ExplorerModel; the grid is computed by the control
// layer, a click puts the point on the entry screen and runs Calc Summary.

#include <QDialog>
#include <functional>

#include "control/session.h"
#include "model/explorer.h"

class QCheckBox;
class QLabel;
class QLineEdit;

namespace hx::ui {

class ExplorerChart;

class ExplorerView : public QDialog {
    Q_OBJECT
  public:
    // `chosen` redraws the entry screen after a click put a point on it.
    ExplorerView(control::Session& session, std::function<void()> chosen, QWidget* parent);
    ~ExplorerView() override;

    // The explorer on the entry screen's design as it stands: default
    // ranges and their grid.
    void open_on_design();

    const model::ExplorerModel& model() const { return m_; }
    ExplorerChart* chart() const { return chart_; }

  private:
    void read_ranges();
    void recompute();
    void refresh();
    void choose(std::size_t index);
    void hover(std::optional<std::size_t> index);

    control::Session& s_;
    std::function<void()> chosen_;
    model::ExplorerModel m_;
    QLineEdit *d_from_, *d_to_, *d_steps_, *od_from_, *od_to_, *od_steps_;
    QLabel *d_unit_, *od_unit_;
    QCheckBox* stock_;
    QLabel* series_;
    QLabel* numbers_;
    QLabel* message_;
    ExplorerChart* chart_;
};

// The chart: one cell per point, coloured by its result, with the axes, the
// legend and the current design marked. From the keyboard the arrow keys walk
// over the cells (the first press starts at the design on the screen), Home
// and End go to the row's first and last wire, and Enter or Space chooses
// the cell, as a click does.
class ExplorerChart : public QWidget {
    Q_OBJECT
  public:
    explicit ExplorerChart(const model::ExplorerModel& m, QWidget* parent = nullptr);

    // The centre of a point's cell, in the chart's coordinates; the point
    // under a position, if any.
    QPoint point_centre(std::size_t index) const;
    std::optional<std::size_t> point_at(QPoint position) const;
    // The point whose cell holds the design on the entry screen, or the
    // nearest one to it.
    std::optional<std::size_t> point_nearest_design() const;

    QSize sizeHint() const override { return {860, 500}; }
    QSize minimumSizeHint() const override { return {480, 320}; }

  signals:
    void hovered(std::optional<std::size_t> index);
    void clicked(std::size_t index);

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    QRectF plot_area() const;
    // The cell edges of each value along an axis of `length` pixels.
    struct Cells {
        std::vector<double> low, high;  // in pixels from the axis origin
    };
    Cells cells(const std::vector<double>& values, double length) const;
    double to_pixels(const std::vector<double>& values, double value, double length) const;

    const model::ExplorerModel& m_;
};

}  // namespace hx::ui
