#pragma once

#include <QMainWindow>

namespace hx::ui {

// The window the program shows while it starts.
class StartWindow : public QMainWindow {
    Q_OBJECT
  public:
    explicit StartWindow(QWidget* parent = nullptr);
};

}  // namespace hx::ui
