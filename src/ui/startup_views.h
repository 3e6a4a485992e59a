#pragma once
// The screens around the entry screen: the splash screen, the main menu
// `menuw`, the about box and the metric conversion tool `Met`. Each is a thin
// view: a click calls the model's operation, then `changed` lets the
// application show the screens the model now asks for.

#include <QMainWindow>
#include <functional>

#include "control/session.h"

class QButtonGroup;
class QLineEdit;

namespace hx::ui {

using Changed = std::function<void()>;

class SplashScreen : public QMainWindow {
    Q_OBJECT
  public:
    explicit SplashScreen(QWidget* parent = nullptr);
};

class MainMenu : public QMainWindow {
    Q_OBJECT
  public:
    MainMenu(control::Session& session, Changed changed, QWidget* parent = nullptr);
    // Keeps the drawn pictures in `folder` between runs (see SpringPictureButton).
    void keep_pictures_in(const QString& folder);

  protected:
    // The window's close control does what "Exit" does.
    void closeEvent(QCloseEvent* event) override;

  private:
    void act(const std::function<void()>& operation);
    control::Session& s_;
    Changed changed_;
};

class AboutBox : public QMainWindow {
    Q_OBJECT
  public:
    AboutBox(control::Session& session, Changed changed, QWidget* parent = nullptr);

  protected:
    // Closing the box (it has no frame, but the desktop's close key reaches
    // it) leaves it as its "Exit" does, then ends the program as the menu's.
    void closeEvent(QCloseEvent* event) override;

  private:
    control::Session& s_;
    Changed changed_;
};

class MetricToolView : public QMainWindow {
    Q_OBJECT
  public:
    MetricToolView(control::Session& session, Changed changed, QWidget* parent = nullptr);
    void refresh();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close control: the tool's "Exit", then the menu's.
    void closeEvent(QCloseEvent* event) override;

  private:
    void act(const std::function<void()>& operation);
    control::Session& s_;
    Changed changed_;
    QButtonGroup* metric_ = nullptr;
    QLineEdit* metin_ = nullptr;
    QLineEdit* metout_ = nullptr;
};

}  // namespace hx::ui
