#pragma once
// Pictures of the spring types and the Helivex logo, drawn with QPainter so
// that they stay sharp at any size: the menu's picture buttons, the splash
// screen and the about box all draw from here.

#include <QWidget>

class QPainter;
class QRectF;

namespace hx::ui {

enum class SpringPicture { compression, conical, extension, torsion, cantilever, beam };

// Draws the picture centred in `area`, scaled to fit, antialiased, dark lines
// on a transparent background.
void draw_spring_picture(QPainter& painter, SpringPicture picture, const QRectF& area);

// The Helivex logo: a helical spring and the name, light on the dark blue
// (RGB 0, 0, 128) of the splash screen. The caller paints the background.
void draw_logo(QPainter& painter, const QRectF& area);

// One picture of the menu: emits clicked() when clicked.
class SpringPictureButton : public QWidget {
    Q_OBJECT
  public:
    explicit SpringPictureButton(SpringPicture picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;

  signals:
    void clicked();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;

  private:
    SpringPicture picture_;
    bool hovered_ = false;
};

}  // namespace hx::ui
