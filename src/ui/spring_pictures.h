#pragma once
// Pictures of the spring types and the Helivex logo, drawn with QPainter so
// that they stay sharp at any size: the menu's picture buttons, the splash
// screen and the about box all draw from here.

#include <QAbstractButton>
#include <QPixmap>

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
// The picture keeps its proportions and grows with the room it is given;
// its frame hugs it and its caption, centred, and only that area takes a
// click.
// The picture is drawn once into a pixmap at the screen's pixel ratio and
// reused by every repaint (hover, focus, the window uncovered); it is drawn
// again only when the button's size, the pixel ratio or its enabled state
// changes. With a folder to keep them in, the pictures drawn are also kept
// between runs, and a later start reads them instead of drawing them.
class SpringPictureButton : public QAbstractButton {
    Q_OBJECT
  public:
    explicit SpringPictureButton(SpringPicture picture, QWidget* parent = nullptr);
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    // Keeps the pictures drawn in `folder` (made when first written), one
    // file a kind, size, pixel ratio and state: a picture found there is
    // read, not drawn. The folder belongs to one build of the drawing code.
    // A file that cannot be read or written is drawn, as without a folder.
    void keep_in(const QString& folder) { kept_in_ = folder; }
    // How many times the picture has been drawn (not merely copied or read).
    int pictures_drawn() const { return pictures_drawn_; }

  protected:
    void paintEvent(QPaintEvent* event) override;
    bool hitButton(const QPoint& pos) const override;

  private:
    // The area the picture, its caption and its frame take.
    QRect content_rect() const;
    // The picture for an area of `size` logical pixels, drawn if the one
    // kept does not fit it.
    const QPixmap& picture_for(QSize size);
    // The kept file of the picture for `pixels` at `ratio` in the current state.
    QString kept_file(QSize pixels, double ratio) const;
    bool read_kept(QSize pixels, double ratio);
    void write_kept(QSize pixels, double ratio) const;

    SpringPicture picture_;
    QString kept_in_;
    QPixmap drawn_;
    bool drawn_enabled_ = true;
    int pictures_drawn_ = 0;
};

}  // namespace hx::ui
