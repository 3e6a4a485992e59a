#pragma once
// The "Tolerances" window of the wire entry screen: the quality grade and
// the figure the maker holds, the deviations the maker may deliver in them,
// the force line with its tolerance band, and the yield of a simulated lot
// (sample count, seed, progress and cancel, the share inside every limit,
// each figure's spread and its histogram against its limits). The window
// draws from a `model::TolerancesModel` that the control functions fill. The
// lot runs on the window's thread in steps of a few thousand springs,
// between which the window handles its events, so it stays responsive and
// "Cancel" (or Escape) stops the lot where it is.

#include <QDialog>
#include <optional>

#include "control/session.h"
#include "engine/yield.h"
#include "model/tolerances.h"

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QSpinBox;
class QTableWidget;

namespace hx::ui {

class TolerancesView : public QDialog {
    Q_OBJECT
  public:
    TolerancesView(control::Session& session, QWidget* parent);

    // The deviations of the entry screen's design as it stands.
    void open_on_design();
    // Draws the lot, as "Run" does; returns when it ends or is cancelled.
    void run();
    void cancel() { cancel_ = true; }
    bool running() const { return running_; }

    const std::optional<engine::YieldResult>& result() const { return m_.result; }
    const model::TolerancesModel& model() const { return m_; }

  protected:
    void reject() override;

  private:
    void show_deviations();
    void show_result();

    control::Session& s_;
    model::TolerancesModel m_;
    bool running_ = false, cancel_ = false;
    QComboBox *grade_, *held_;
    QTableWidget* deviations_;
    QSpinBox *samples_, *seed_;
    QPushButton *run_, *cancel_button_, *close_;
    QProgressBar* progress_;
    QLabel *message_, *yield_;
    QTableWidget* figures_;
    QWidget *histograms_, *band_;
};

}  // namespace hx::ui
