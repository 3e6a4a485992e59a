#pragma once
// The "Optimise" window: the problem as a table (each input fixed or free
// within bounds, the limits in use with their bounds, the objective), Run
// with a progress dialog that can cancel, and the ranked results. A thin
// view of model::OptimiserModel; choosing a result (Enter, a double click
// or "Use Result") puts it on the entry screen and runs Calc Summary.

#include <QDialog>
#include <functional>
#include <vector>

#include "control/session.h"
#include "model/optimiser.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace hx::ui {

class OptimiseView : public QDialog {
    Q_OBJECT
  public:
    // `chosen` redraws the entry screen after a result was put on it.
    OptimiseView(control::Session& session, std::function<void()> chosen, QWidget* parent);

    // The window on the entry screen's design as it stands.
    void open_on_design();
    // Run: the search with its progress dialog.
    void run();
    // Puts result `index` on the entry screen.
    void choose(int index);

    const model::OptimiserModel& model() const { return m_; }

  private:
    struct LimitWidgets {
        QCheckBox* used;
        QLineEdit *min, *max, *at;
    };
    void read_texts();
    void refresh();

    control::Session& s_;
    std::function<void()> chosen_;
    model::OptimiserModel m_;
    QCheckBox *d_free_, *od_free_, *coils_free_;
    QLineEdit *d_from_, *d_to_, *od_from_, *od_to_, *coils_from_, *coils_to_;
    std::vector<QLabel*> unit_labels_;
    std::vector<LimitWidgets> limits_;
    QComboBox* objective_;
    QCheckBox* maximise_;
    QPushButton *run_, *use_;
    QLabel* message_;
    QListWidget* results_;
    QLabel* advice_;
};

}  // namespace hx::ui
