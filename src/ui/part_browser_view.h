#pragma once
// The part file browser `ls`: a thin view of its model. Every edit goes into
// the model, every click calls the browser's operation (control/browser.h),
// and then every widget is drawn again from the model.

#include <QMainWindow>
#include <functional>

#include "control/session.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace hx::ui {

class PartBrowserView : public QMainWindow {
    Q_OBJECT
  public:
    explicit PartBrowserView(control::Session& session, QWidget* parent = nullptr);

    // Draws every widget from the model.
    void refresh();

  signals:
    // The model has closed the browser: a part was opened, or it was left.
    void finished();

  protected:
    // Closing the window is "Exit".
    void closeEvent(QCloseEvent* event) override;

  private:
    QPushButton* button(const char* name, const QString& caption, std::function<void()> action);
    // Runs a model operation, then draws the result.
    void act(const std::function<void()>& operation);

    control::Session& s_;
    QComboBox* places_ = nullptr;
    QLabel* dir_ = nullptr;
    QListWidget* dirs_ = nullptr;
    QListWidget* files_ = nullptr;
    QLineEdit* load_tb_ = nullptr;
    QLineEdit* save_tb_ = nullptr;
    QPlainTextEdit* notes_ = nullptr;
    QListWidget* preview_ = nullptr;
    bool refreshing_ = false;
};

}  // namespace hx::ui
