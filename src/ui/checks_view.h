#pragma once
// The "Checks" window beside the wire summary: a thin view of the checks pane
// model (model/checks_pane.h). One row per check with its value, limit,
// verdict (coloured pass / warning / fail), a one-line hint and what it
// compares with its method and source; the operating frequency and impact
// speed fields of the dynamics checks; a line for each check that disagrees
// with the summary; the pictures (force-deflection, fatigue, torque-angle)
// in tabs, each saved as SVG or PNG by the file name's extension. Escape or
// "Close" closes it.

#include <QDialog>

#include "control/session.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QTabWidget;
class QTableWidget;

namespace hx::ui {

class ChecksView : public QDialog {
    Q_OBJECT
  public:
    ChecksView(control::Session& session, QWidget* parent);

    // Draws every widget from the model.
    void refresh();

    // Writes the shown picture to the file named in the picture file field,
    // as SVG or PNG by its extension, through the atomic writer; the message
    // line says what happened. False when nothing was written.
    bool save_picture();
    QString picture_message() const;

    // The model has closed the pane (Escape, "Close", the window's close
    // control); the owner redraws.
  signals:
    void closed();

  protected:
    void done(int result) override;

  private:
    control::Session& s_;
    QLineEdit* frequency_ = nullptr;
    QLineEdit* impact_speed_ = nullptr;
    QLabel* impact_label_ = nullptr;
    QLabel* explanations_ = nullptr;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* grade_ = nullptr;  // the standard grade and the row the checks used
    QCheckBox* shot_peened_ = nullptr;
    QTabWidget* pictures_ = nullptr;
    QLineEdit* picture_file_ = nullptr;
    QLabel* picture_message_ = nullptr;
};

}  // namespace hx::ui
