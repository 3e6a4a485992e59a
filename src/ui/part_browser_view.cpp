#include "ui/part_browser_view.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

#include "control/browser.h"
#include "control/entryw.h"
#include "ui/report_painter.h"

namespace hx::ui {

namespace {

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// Sets the items of a list widget when they differ, and its chosen row.
void show_list(QListWidget* list, const std::vector<std::string>& items, int selected) {
    bool same = list->count() == static_cast<int>(items.size());
    for (int i = 0; same && i < list->count(); ++i)
        same = list->item(i)->text() == qt_text(items[static_cast<std::size_t>(i)]);
    if (!same) {
        list->clear();
        for (const std::string& item : items) list->addItem(qt_text(item));
    }
    list->setCurrentRow(selected);
    if (selected < 0) list->clearSelection();
}

}  // namespace

PartBrowserView::PartBrowserView(control::Session& session, QWidget* parent)
    : QMainWindow(parent), s_(session) {
    setWindowTitle(QStringLiteral("Helivex 5.0"));
    setObjectName(QStringLiteral("ls"));
    setWindowModality(Qt::ApplicationModal);
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);

    // The places, the directory list and the part files.
    auto* left = new QVBoxLayout;
    outer->addLayout(left, 2);
    places_ = new QComboBox;
    places_->setObjectName(QStringLiteral("Drive1"));
    connect(places_, &QComboBox::activated, this,
            [this](int index) { act([this, index] { control::choose_place(s_, index); }); });
    left->addWidget(places_);
    dir_ = new QLabel;
    dir_->setObjectName(QStringLiteral("dir"));
    dir_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    left->addWidget(dir_);
    dirs_ = new QListWidget;
    dirs_->setObjectName(QStringLiteral("Dir1"));
    connect(dirs_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const std::string entry = item->text().toStdString();
        act([this, entry] { control::choose_directory(s_, entry); });
    });
    left->addWidget(dirs_, 1);
    files_ = new QListWidget;
    files_->setObjectName(QStringLiteral("File1"));
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = files_->row(item);
        act([this, row] { control::choose_file(s_, row); });
    });
    left->addWidget(files_, 2);

    // The chosen file, its preview and notes, the name box and the buttons.
    auto* right = new QGridLayout;
    outer->addLayout(right, 3);
    load_tb_ = new QLineEdit;
    load_tb_->setObjectName(QStringLiteral("load_tb"));
    load_tb_->setReadOnly(true);
    right->addWidget(load_tb_, 0, 0);
    right->addWidget(
        button("load_p", QStringLiteral("Open    >"), [&s] { control::open_chosen_part(s); }), 0,
        1);
    preview_ = new QListWidget;
    preview_->setObjectName(QStringLiteral("List1"));
    preview_->setFont(report_font(0));
    preview_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(preview_, 1, 0, 1, 2);
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("notes_txt"));
    notes_->setReadOnly(true);
    notes_->setMaximumHeight(notes_->fontMetrics().lineSpacing() * 5);
    right->addWidget(notes_, 2, 0, 1, 2);
    save_tb_ = new QLineEdit;
    save_tb_->setObjectName(QStringLiteral("save_tb"));
    connect(save_tb_, &QLineEdit::textEdited, this,
            [this](const QString& text) { s_.ls.save_tb = text.toStdString(); });
    right->addWidget(save_tb_, 3, 0);
    right->addWidget(
        button("save_P", QStringLiteral("Save As >"), [&s] { control::save_part_as(s); }), 3, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(
        button("remove_p", QStringLiteral("Delete"), [&s] { control::delete_chosen_part(s); }));
    bottom->addWidget(
        button("Command1", QStringLiteral("Exit"), [&s] { control::close_browser(s); }));
    right->addLayout(bottom, 4, 0, 1, 2);
    setCentralWidget(page);

    // Enter anywhere on the browser is "Save As >".
    for (const int key : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* enter = new QShortcut(QKeySequence(key), this);
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this,
                [this] { act([this] { control::browser_key(s_, control::enter_key); }); });
    }
    refresh();
}

QPushButton* PartBrowserView::button(const char* name, const QString& caption,
                                     std::function<void()> action) {
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    push->setFocusPolicy(Qt::NoFocus);
    connect(push, &QPushButton::clicked, this, [this, action] { act(action); });
    return push;
}

void PartBrowserView::act(const std::function<void()>& operation) {
    if (refreshing_) return;
    operation();
    refresh();
    if (!s_.ls.visible) {
        hide();
        emit finished();
    }
}

void PartBrowserView::closeEvent(QCloseEvent* event) {
    if (s_.ls.visible) {
        control::close_browser(s_);
        emit finished();
    }
    QMainWindow::closeEvent(event);
}

void PartBrowserView::refresh() {
    refreshing_ = true;
    const model::PartBrowser& b = s_.ls;
    if (places_->count() != static_cast<int>(b.Drive1.items.size())) {
        places_->clear();
        for (const std::string& place : b.Drive1.items) places_->addItem(qt_text(place));
    }
    // The place list shows the directory it leads to when there is one.
    int place = -1;
    for (int i = 0; i < places_->count(); ++i) {
        if (places_->itemText(i) == qt_text(b.dir)) place = i;
    }
    places_->setCurrentIndex(place);
    show_list(dirs_, b.Dir1.items, b.Dir1.selected);
    dir_->setText(qt_text(b.dir));
    show_list(files_, b.File1.items, b.File1.selected);
    load_tb_->setText(qt_text(b.load_tb));
    if (save_tb_->text() != qt_text(b.save_tb)) save_tb_->setText(qt_text(b.save_tb));
    if (notes_->toPlainText() != qt_text(b.notes_txt)) notes_->setPlainText(qt_text(b.notes_txt));
    show_list(preview_, b.List1, -1);
    if (isVisible()) {
        if (b.focus == "save_tb") save_tb_->setFocus();
        if (b.focus == "File1") files_->setFocus();
    }
    refreshing_ = false;
}

}  // namespace hx::ui
