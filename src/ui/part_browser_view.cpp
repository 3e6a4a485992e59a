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
#include <QScrollArea>
#include <QShortcut>
#include <QVBoxLayout>

#include "control/browser.h"
#include "control/entryw.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/report_painter.h"
#include "ui/window_size.h"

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

// A caption just over the list or box it names; its Alt letter focuses it.
QLabel* over(QWidget* named, const char* name, const QString& caption) {
    auto* label = new QLabel(caption);
    label->setObjectName(QString::fromLatin1(name));
    label->setBuddy(named);
    return label;
}

}  // namespace

PartBrowserView::PartBrowserView(control::Session& session, QWidget* parent)
    : QMainWindow(parent), s_(session) {
    setWindowTitle(window_title());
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
    connect(places_, &QComboBox::activated, this, [this](int index) {
        act([this, index] { control::choose_place(s_, s_.ls, s_.platform, index); });
    });
    left->addWidget(over(places_, "places_label", QStringLiteral("Places")));
    left->addWidget(places_);
    dir_ = new QLabel;
    dir_->setObjectName(QStringLiteral("dir"));
    dir_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    dirs_ = new QListWidget;
    dirs_->setObjectName(QStringLiteral("Dir1"));
    connect(dirs_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const std::string entry = item->text().toStdString();
        act([this, entry] { control::choose_directory(s_, s_.ls, s_.platform, entry); });
    });
    left->addWidget(dir_);
    left->addWidget(over(dirs_, "folders_label", QStringLiteral("Folders")));
    left->addWidget(dirs_, 1);
    files_ = new QListWidget;
    files_->setObjectName(QStringLiteral("File1"));
    connect(files_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        const int row = files_->row(item);
        act([this, row] { control::choose_file(s_.ls, row); });
    });
    left->addWidget(over(files_, "files_label", QStringLiteral("Part files")));
    left->addWidget(files_, 2);

    // The chosen file, its preview and notes, the name box and the buttons.
    auto* right = new QGridLayout;
    outer->addLayout(right, 3);
    load_tb_ = new QLineEdit;
    load_tb_->setObjectName(QStringLiteral("load_tb"));
    load_tb_->setReadOnly(true);
    right->addWidget(over(load_tb_, "load_label", QStringLiteral("Chosen part")), 0, 0);
    right->addWidget(load_tb_, 1, 0);
    QPushButton* open =
        button("load_p", QStringLiteral("Open    >"), [&s] { control::open_chosen_part(s); });
    right->addWidget(open, 1, 1);
    preview_ = new QListWidget;
    preview_->setObjectName(QStringLiteral("List1"));
    preview_->setFont(report_font(0));
    preview_->setFocusPolicy(Qt::NoFocus);
    right->addWidget(preview_, 2, 0, 1, 2);
    notes_ = new QPlainTextEdit;
    notes_->setObjectName(QStringLiteral("notes_txt"));
    notes_->setReadOnly(true);
    notes_->setTabChangesFocus(true);
    notes_->setMaximumHeight(notes_->fontMetrics().lineSpacing() * 5);
    right->addWidget(over(notes_, "notes_label", QStringLiteral("Notes")), 3, 0);
    right->addWidget(notes_, 4, 0, 1, 2);
    save_tb_ = new QLineEdit;
    save_tb_->setObjectName(QStringLiteral("save_tb"));
    connect(save_tb_, &QLineEdit::textEdited, this,
            [this](const QString& text) { s_.ls.save_tb = text.toStdString(); });
    right->addWidget(over(save_tb_, "save_label", QStringLiteral("Save under")), 5, 0);
    right->addWidget(save_tb_, 6, 0);
    QPushButton* save_as =
        button("save_P", QStringLiteral("Save As >"), [&s] { control::save_part_as(s); });
    right->addWidget(save_as, 6, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    QPushButton* remove = button("remove_p", QStringLiteral("Delete"),
                                 [&s] { control::delete_chosen_part(s, s.ls, s.platform); });
    QPushButton* exit = button("Command1", QStringLiteral("Exit"),
                               [&s] { control::close_browser(s, s.ls, s.platform); });
    bottom->addWidget(remove);
    bottom->addWidget(exit);
    right->addLayout(bottom, 7, 0, 1, 2);
    right->setRowStretch(2, 1);
    setCentralWidget(scroll_when_small(page));

    // Tab: the lists, the boxes, then the buttons from top to bottom.
    chain_tab_order(
        {places_, dirs_, files_, load_tb_, notes_, save_tb_, open, save_as, remove, exit});
    set_mnemonics(this, {{"places_label", 'P'},
                         {"folders_label", 'F'},
                         {"files_label", 'A'},
                         {"load_label", 'C'},
                         {"notes_label", 'N'},
                         {"save_label", 'U'},
                         {"load_p", 'O'},
                         {"save_P", 'S'},
                         {"remove_p", 'D'},
                         {"Command1", 'X'}});
    exit_on_escape(this,
                   [this] { act([this] { control::close_browser(s_, s_.ls, s_.platform); }); });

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
    reach_by_tab(push);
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
        control::close_browser(s_, s_.ls, s_.platform);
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
