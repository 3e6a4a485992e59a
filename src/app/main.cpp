#include <QApplication>

#include "ui/start_window.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("Helivex");
    QApplication::setApplicationVersion("5.0");
    hx::ui::StartWindow window;
    window.show();
    return QApplication::exec();
}
