// The spring pictures drawn into images as the menu and the drawing sheets
// draw them, at several sizes and at a device pixel ratio of 2: every spring
// lies wholly inside the area it is given, and no part of a coil is cut off
// by a straight edge. A picture button takes a click on its picture only.

#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>
#include <algorithm>

#include "ui/spring_pictures.h"

using hx::ui::SpringPicture;

namespace {

// The picture drawn into a transparent image of `size` logical pixels.
QImage drawn(SpringPicture picture, QSize size, qreal ratio) {
    QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    hx::ui::draw_spring_picture(painter, picture, QRectF(QPointF(0, 0), QSizeF(size)));
    painter.end();
    return image;
}

// Pixels with any ink on the outermost row or column of the image.
int ink_on_border(const QImage& image) {
    int found = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const bool border =
                x == 0 || y == 0 || x == image.width() - 1 || y == image.height() - 1;
            if (border && qAlpha(image.pixel(x, y)) != 0) ++found;
        }
    }
    return found;
}

// The longest straight vertical edge of the dark wire: rows in a row where
// a solid dark pixel stands next to an empty one in the same column. A wire
// that ends in its round cap or bends away has a soft, antialiased edge
// there; one cut by a clip has a hard edge as long as the wire is wide.
int longest_cut_edge(const QImage& image) {
    const auto solid_dark = [&](int x, int y) {
        const QRgb p = image.pixel(x, y);
        return qAlpha(p) == 255 && qGray(p) < 80;
    };
    const auto empty = [&](int x, int y) { return qAlpha(image.pixel(x, y)) == 0; };
    int longest = 0;
    for (int x = 1; x + 1 < image.width(); ++x) {
        for (const int side : {-1, 1}) {
            int run = 0;
            for (int y = 0; y < image.height(); ++y) {
                run = solid_dark(x, y) && empty(x + side, y) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    }
    return longest;
}

}  // namespace

class SpringPicturesTest : public QObject {
    Q_OBJECT

  private slots:
    void springLiesWhollyInside_data();
    void springLiesWhollyInside();
    void onlyThePictureTakesAClick();
};

void SpringPicturesTest::springLiesWhollyInside_data() {
    QTest::addColumn<int>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    const std::pair<const char*, SpringPicture> pictures[] = {
        {"compression", SpringPicture::compression}, {"conical", SpringPicture::conical},
        {"extension", SpringPicture::extension},     {"torsion", SpringPicture::torsion},
        {"cantilever", SpringPicture::cantilever},   {"beam", SpringPicture::beam},
    };
    // The menu's size, a sheet's, one as wide as the spring and one much
    // taller or wider than the picture's frame.
    const std::pair<QSize, qreal> areas[] = {
        {QSize(160, 100), 1}, {QSize(182, 96), 2},  {QSize(640, 400), 1},
        {QSize(150, 300), 2}, {QSize(700, 120), 1}, {QSize(97, 61), 2},
    };
    for (const auto& [name, picture] : pictures) {
        for (const auto& [size, ratio] : areas) {
            QTest::addRow("%s %dx%d @%g", name, size.width(), size.height(), ratio)
                << int(picture) << size << ratio;
        }
    }
}

void SpringPicturesTest::springLiesWhollyInside() {
    QFETCH(int, picture);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    const QImage image = drawn(SpringPicture(picture), size, ratio);
    QCOMPARE(ink_on_border(image), 0);
    // The flat springs' clamp and supports are straight by design.
    if (SpringPicture(picture) == SpringPicture::cantilever ||
        SpringPicture(picture) == SpringPicture::beam)
        return;
    QVERIFY2(longest_cut_edge(image) < 4, qPrintable(QString::number(longest_cut_edge(image))));
}

// In a wide, low cell the picture stands in the middle, drawn once for the
// size, and the empty sides take no click.
void SpringPicturesTest::onlyThePictureTakesAClick() {
    hx::ui::SpringPictureButton button(SpringPicture::compression);
    const QSize hint = button.sizeHint();
    button.resize(hint.width() * 4, hint.height());
    button.show();
    QVERIFY(QTest::qWaitForWindowExposed(&button));
    const int drawn = button.pictures_drawn();
    button.repaint();
    QCOMPARE(button.pictures_drawn(), drawn);
    QSignalSpy clicked(&button, &QAbstractButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(4, hint.height() / 2));
    QCOMPARE(clicked.count(), 0);
    QTest::mouseClick(&button, Qt::LeftButton, {}, button.rect().center());
    QCOMPARE(clicked.count(), 1);
}

QTEST_MAIN(SpringPicturesTest)
#include "spring_pictures_test.moc"
