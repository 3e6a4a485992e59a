#include "ui/window_size.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QWidget>

namespace hx::ui {

QRect available_geometry(const QWidget* widget) {
    const QScreen* screen = widget->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

void show_fitted(QWidget* window, bool maximised) {
    const QRect area = available_geometry(window);
    window->setMaximumSize(area.size());
    if (maximised) {
        // Laid out at its maximised size before it shows: shown at its
        // preferred size first, a scroll area lays out for that small window
        // and the first frame carries scroll bars the next frame takes away.
        window->setGeometry(area);
        window->showMaximized();
        return;
    }
    window->resize(window->sizeHint().boundedTo(area.size()));
    window->show();
}

QScrollArea* scroll_when_small(QWidget* content) {
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setFocusPolicy(Qt::NoFocus);  // Tab goes to the controls, not to the area
    scroll->setWidgetResizable(true);
    scroll->setWidget(content);
    // The page shows through: the scroll area keeps the window's colours.
    scroll->setBackgroundRole(QPalette::Window);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    return scroll;
}

QStringList controls_outside(const QWidget* window) {
    QStringList outside;
    const QRect inside = window->rect();
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(window)) continue;
        if (qobject_cast<const QAbstractButton*>(widget) == nullptr &&
            qobject_cast<const QLineEdit*>(widget) == nullptr &&
            qobject_cast<const QGroupBox*>(widget) == nullptr)
            continue;
        // Wholly inside the window, and inside the view of any scroll area
        // it is in: a control that can only be reached by scrolling counts
        // as outside.
        const QRect at(widget->mapTo(window, QPoint(0, 0)), widget->size());
        bool shown = inside.contains(at);
        for (const QWidget* up = widget->parentWidget(); up != nullptr && up != window;
             up = up->parentWidget()) {
            if (const auto* scroll = qobject_cast<const QScrollArea*>(up)) {
                const QWidget* view = scroll->viewport();
                shown =
                    shown && QRect(view->mapTo(window, QPoint(0, 0)), view->size()).contains(at);
            }
        }
        if (!shown) outside << widget->objectName();
    }
    return outside;
}

}  // namespace hx::ui
