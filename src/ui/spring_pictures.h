#pragma once
// Pictures of the spring types and the Helivex logo, drawn with QPainter so
// that they stay sharp at any size: the menu's picture buttons, the splash
// screen and the about box all draw from here.

#include <QAbstractButton>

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

// One picture of the menu with its caption under it ("Compression", ...):
// a button, so Tab, Space and its Alt mnemonic reach it as they reach any
// other button, and the focus shows as a frame around it.
class SpringPictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SpringPictureButton(SpringPicture picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    SpringPicture picture_;
};

}  // namespace hx::ui
