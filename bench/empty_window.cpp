// An empty Qt Widgets window that ends once shown: the yardstick for the
// program's start-up time and memory.
// With `--widgets N` the window holds N push buttons with captions in a grid,
// as many controls as the menu shows. With or without, it is shown as the
// program shows its menu: from the running event loop, ending on the next
// turn of it, so that it is painted (fonts, style, layout) before it ends,
// as the menu is. Quitting closes (hides) the window, so the repaint Qt
// queues behind the first frame is not drawn; the program's measuring runs
// hide their windows before they end for the same reason.

#include <QApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QStringList>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QStringList arguments = QApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--widgets"));
    const int widgets = at >= 0 && at + 1 < arguments.size() ? arguments[at + 1].toInt() : 0;
    QWidget window;
    window.setWindowTitle(QStringLiteral("empty"));
    if (widgets > 0) {
        auto* layout = new QGridLayout(&window);
        for (int i = 0; i < widgets; ++i)
            layout->addWidget(new QPushButton(QStringLiteral("Button %1").arg(i + 1)), i / 3, i % 3);
    }
    QTimer::singleShot(0, &window, [&] {
        window.showMaximized();
        QTimer::singleShot(0, &app, &QApplication::quit);
    });
    return QApplication::exec();
}
