#include "ui/design_steps.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPoint>
#include <QPushButton>
#include <filesystem>

#include "control/recent_parts.h"
#include "control/undo.h"
#include "ui/keyboard.h"

namespace hx::ui {

namespace {

QPushButton* step_button(const char* name, const QString& caption, const QString& tip) {
    auto* button = new QPushButton(caption);
    button->setObjectName(QString::fromLatin1(name));
    button->setToolTip(tip);
    reach_by_tab(button);
    return button;
}

}  // namespace

QString recent_part_caption(int position, const std::string& path) {
    const std::filesystem::path file(path);
    // "&1 spring.hvx  (/home/me/parts)": the number is the entry's key; a
    // '&' in a name is shown, not taken as a key.
    QString name = QString::fromStdString(file.filename().string());
    name.replace(QLatin1Char('&'), QStringLiteral("&&"));
    QString folder = QString::fromStdString(file.parent_path().string());
    folder.replace(QLatin1Char('&'), QStringLiteral("&&"));
    const QString key =
        position < 9 ? QStringLiteral("&%1 ").arg(position + 1) : QStringLiteral("1&0 ");
    return key + name + QStringLiteral("  (") + folder + QLatin1Char(')');
}

QPushButton* recent_parts_button(QWidget* owner, control::Session& s, const Act& act) {
    QPushButton* button =
        step_button("recent", QStringLiteral("Recent"), QStringLiteral("Recent (Ctrl+Shift+E)"));
    // The menu is made when first asked for, and filled from the session's
    // list each time it opens; the arrow keys and Enter choose in it.
    const auto show_menu = [button, &s, act] {
        auto* menu = button->findChild<QMenu*>(QStringLiteral("recent_menu"));
        if (menu == nullptr) {
            menu = new QMenu(button);
            menu->setObjectName(QStringLiteral("recent_menu"));
        }
        menu->clear();
        if (s.recent_parts.empty())
            menu->addAction(QStringLiteral("No recent parts"))->setEnabled(false);
        for (std::size_t i = 0; i < s.recent_parts.size(); ++i) {
            QAction* entry =
                menu->addAction(recent_part_caption(static_cast<int>(i), s.recent_parts[i]));
            QObject::connect(entry, &QAction::triggered, menu,
                             [&s, act, i] { act([&s, i] { control::open_recent_part(s, i); }); });
        }
        menu->popup(button->mapToGlobal(QPoint(0, button->height())));
    };
    QObject::connect(button, &QPushButton::clicked, button, show_menu);
    add_keys(owner, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E)}, [button, show_menu] {
        if (button->isVisible()) show_menu();
    });
    return button;
}

QWidget* design_step_buttons(QWidget* owner, control::Session& s, const Act& act) {
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* undo =
        step_button("undo", QStringLiteral("Undo"), QStringLiteral("Undo (Ctrl+Z)"));
    QPushButton* redo =
        step_button("redo", QStringLiteral("Redo"), QStringLiteral("Redo (Ctrl+Shift+Z)"));
    const auto undo_step = [&s, act] { act([&s] { control::undo_design(s); }); };
    const auto redo_step = [&s, act] { act([&s] { control::redo_design(s); }); };
    QObject::connect(undo, &QPushButton::clicked, row, undo_step);
    QObject::connect(redo, &QPushButton::clicked, row, redo_step);
    // The keys work in the summary view too, where the buttons are hidden.
    add_keys(owner, {QKeySequence(Qt::CTRL | Qt::Key_Z)}, undo_step);
    add_keys(owner, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)}, redo_step);
    layout->addWidget(undo);
    layout->addWidget(redo);
    layout->addWidget(recent_parts_button(owner, s, act));
    undo->setEnabled(s.history.can_undo());
    redo->setEnabled(s.history.can_redo());
    return row;
}

void refresh_design_steps(QWidget* screen, const control::Session& s) {
    if (auto* undo = screen->findChild<QPushButton*>(QStringLiteral("undo")))
        undo->setEnabled(s.history.can_undo());
    if (auto* redo = screen->findChild<QPushButton*>(QStringLiteral("redo")))
        redo->setEnabled(s.history.can_redo());
}

}  // namespace hx::ui
