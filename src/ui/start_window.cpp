/*
 * Shows a plain window with a centred "Helivex is starting..." label at 480 by 240.
 */
#include "ui/start_window.h"

#include <QLabel>

namespace hx::ui {

StartWindow::StartWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle("Helivex 5.0");
    auto* label = new QLabel(tr("Helivex is starting..."), this);
    label->setAlignment(Qt::AlignCenter);
    setCentralWidget(label);
    resize(480, 240);
}

}  // namespace hx::ui
