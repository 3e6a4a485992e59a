/*
 * Builds the flat spring entry window, in which a stack swaps an entry page of labelled fields for
 * a report summary while a column of material, option and request controls stays on the right.
 * Each field, label and option group is recorded in a binding list with a pointer into the
 * session's flat screen model. User edits write straight into that model, and every other change
 * runs through act(), which calls a control function and then refresh() to copy the model back
 * into the widgets. The refreshing_ flag marks that copy, so signals it raises do not run model
 * actions again. An event filter selects a field's text on focus and turns Enter into the model's
 * own field step.
 */
#include "ui/entryf.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "control/browser.h"
#include "control/entryf.h"
#include "control/entryw.h"
#include "control/menu.h"
#include "ui/design_steps.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/opened_windows.h"
#include "ui/part_browser_view.h"
#include "ui/report_output.h"
#include "ui/report_painter.h"
#include "ui/sheet_view.h"

namespace hx::ui {

namespace {

// Converts a model string to a QString, reading it as UTF-8.
QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// Each field is as wide as this many '0' characters in its own font.
constexpr int field_width_chars = 14;

}  // namespace

// The opened-windows helper gets refresh() as its callback, so changes made in those windows are
// drawn here as well.
FlatScreenView::FlatScreenView(control::Session& session, const storage::Settings& colors,
                               QWidget* parent)
    : QMainWindow(parent),
      s_(session),
      windows_(std::make_unique<OpenedWindows>(session, this, [this] { refresh(); })) {
    setWindowTitle(window_title());
    setObjectName(QStringLiteral("entryf"));
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);
    // The page order matters: refresh() shows index 1, the summary, while the PF report is
    // visible, and index 0, the fields, otherwise.
    left_ = new QStackedWidget;
    left_->addWidget(build_fields());
    left_->addWidget(build_summary());
    outer->addWidget(left_, 3);
    // The controls widen with the window up to half again their width; the
    // fields and the summary take the rest.
    QWidget* controls = build_controls();
    // For example, a size hint 200 pixels wide allows up to 300 pixels; the stretch factors 3 and
    // 2 share any width beyond that.
    controls->setMaximumWidth(controls->sizeHint().width() * 3 / 2);
    outer->addWidget(controls, 2);
    setCentralWidget(page);

    // Tab runs down the fields, then to the material list.
    QWidget* previous = nullptr;
    // Fields are found by the object name that field() gave them, so the tab chain follows the
    // order of model::flat_fields rather than the order of the grid rows.
    for (const model::FlatField& f : model::flat_fields) {
        QWidget* next = findChild<QLineEdit*>(
            QString::fromLatin1(f.name.data(), static_cast<int>(f.name.size())));
        if (previous != nullptr) QWidget::setTabOrder(previous, next);
        previous = next;
    }
    QWidget::setTabOrder(previous, wiretype2_);
    // Alt+letter, unique among the controls shown together: the controls on
    // the right stay while the summary takes the fields' place.
    set_mnemonics(this, {{"sum", 'A'},
                         {"printsum", 'Y'},
                         {"calc_", 'U'},
                         {"info", 'W'},
                         {"sal", 'F'},
                         {"menu", 'X'},
                         {"pls2", 'P'},
                         {"ref3", 'R'},
                         {"name_exit", 'I'},
                         {"M_I", 'N'},
                         {"sum_f", 'O'},
                         {"Command1", 'C'},
                         {"prt", 'T'},
                         {"exitsun", 'E'},
                         {"prt_set", 'S'},
                         {"viewdwg", 'V'},
                         // "Type Options": every letter of the frame's caption is taken
                         {"flat_op_0", 'L'},
                         {"flat_op_1", 'B'}});
    // F5 and Ctrl+Return ask for the summary, as on the wire screen; the
    // fields do not take them.
    add_keys(this, calculate_keys(), [this] { act([this] { control::flat_calc_summary(s_); }); });
    keys_for_every_control(this);
    apply_colors(colors);
    // Runs last, once every binding exists, so the first drawing shows the model's current state.
    refresh();
}

// Creates an edit named after a model field and binds the two. textEdited fires only for user
// typing and not for setText, so the model gets the user's text, while refresh() can rewrite the
// edit without echoing that text back.
QLineEdit* FlatScreenView::field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                        field_width_chars);
    model::Field* bound = model::flat_field_by_name(s_.entryf, name);
    fields_.push_back({edit, bound});
    connect(edit, &QLineEdit::textEdited, this,
            [bound](const QString& text) { bound->text = text.toStdString(); });
    // The filter gives the field select-on-focus and the Enter handling in eventFilter().
    edit->installEventFilter(this);
    return edit;
}

// Registers the label so that refresh() copies the model's caption and visibility into it; the
// widget shows nothing until then.
QLabel* FlatScreenView::label(model::Label& model, const char* name) {
    auto* widget = new QLabel;
    widget->setObjectName(QString::fromLatin1(name));
    labels_.push_back({widget, &model});
    return widget;
}

// Builds one radio button per caption with id equal to its index, named "<name>_<index>" (for
// example "flat_op_1"), so mnemonics and refresh() can find them. The option's selected index
// picks the checked button.
QButtonGroup* FlatScreenView::options(model::Option& model, const char* name,
                                      const std::vector<QString>& captions,
                                      std::function<void(int)> click) {
    auto* group = new QButtonGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (std::size_t i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i]);
        radio->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i));
        group->addButton(radio, static_cast<int>(i));
    }
    options_.push_back({group, &model});
    connect(group, &QButtonGroup::idClicked, this,
            [this, click](int index) { act([&] { click(index); }); });
    return group;
}

QPushButton* FlatScreenView::button(const char* name, const QString& caption,
                                    std::function<void()> action) {
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    // Buttons never take the focus, so clicking one leaves the focus, and its selection, on the
    // field being edited.
    push->setFocusPolicy(Qt::NoFocus);
    connect(push, &QPushButton::clicked, this, [this, action] { act(action); });
    return push;
}

// Returns the edit only when the object is one of the bound fields, so focus on any other widget
// yields null.
QLineEdit* FlatScreenView::bound_edit(const QObject* widget) const {
    for (const FieldBinding& b : fields_) {
        if (b.edit == widget) return b.edit;
    }
    return nullptr;
}

void FlatScreenView::act(const std::function<void()>& operation) {
    // Widget writes made by refresh() can raise signals; skipping them here keeps a redraw from
    // starting a model action.
    if (refreshing_) return;
    operation();
    refresh();
    // An action may rewrite the field that keeps the focus (a unit switch):
    // its next key starts a new value.
    if (QLineEdit* edit = bound_edit(QApplication::focusWidget())) edit->selectAll();
    windows_->show_opened();
    // Leaving the screen is reported only when the menu is shown to return to.
    if (!s_.entryf.visible && s_.menu_visible) emit left_screen();
}

FlatScreenView::~FlatScreenView() = default;

void FlatScreenView::closeEvent(QCloseEvent* event) {
    // The model is told first, so the refresh and the closed() signal both see the window as
    // closed.
    control::close_window(s_, control::Window::entryf);
    refresh();
    emit closed();
    QMainWindow::closeEvent(event);
}

// Builds the entry page: a bold title bound to fn_, above a two-column grid of caption labels and
// fields, with stretch on both sides that keeps the grid centred.
QWidget* FlatScreenView::build_fields() {
    model::FlatScreen& e = s_.entryf;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    QLabel* title = label(e.fn_, "fn_");
    QFont title_font = title->font();
    title_font.setBold(true);
    // Enlarges the title by 40 percent, for example from 9 points to 12.6.
    title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
    title->setFont(title_font);
    // The title and the fields stand together in the middle of the room
    // left of the controls, however wide that is.
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    auto* centred = new QHBoxLayout;
    layout->addLayout(centred);
    auto* grid = new QGridLayout;
    centred->addStretch(1);
    centred->addLayout(grid);
    centred->addStretch(1);
    struct Row {
        model::Label& caption;
        const char* label_name;
        const char* field_name;
    };
    // Each row pairs a caption from the model with a field name; the array order sets the grid
    // rows, top to bottom.
    const Row rows[] = {
        {e.d_label, "d_label", "thk_"},
        {e.c_Label, "c_Label", "B_"},
        {e.fre, "fre", "fl"},
        {e.Label4, "Label4", "free"},
        {e.ac_label, "ac_label", "def"},
        {e.Label1, "Label1", "loadp"},
        {e.rate_label, "rate_label", "mod_"},
    };
    int at = 0;
    for (const Row& row : rows) {
        grid->addWidget(label(row.caption, row.label_name), at, 0);
        grid->addWidget(field(row.field_name), at, 1);
        ++at;
    }
    layout->addStretch(1);
    return page;
}

// Builds the summary page: the report document in a resizable scroll area, with a row of buttons
// under it that act on the session.
QWidget* FlatScreenView::build_summary() {
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    pane_ = new ReportPane(s.entryf.PF.doc);
    pane_->setObjectName(QStringLiteral("PF"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(pane_);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 1);
    auto* buttons = new QHBoxLayout;
    layout->addLayout(buttons);
    buttons->addWidget(button("Command1", QStringLiteral("Copy"), [&s] { control::flat_copy(s); }));
    buttons->addWidget(button("prt", QStringLiteral("Print"), [&s] { control::flat_print(s); }));
    buttons->addWidget(
        button("exitsun", QStringLiteral("Exit"), [&s] { control::flat_leave_summary(s.entryf); }));
    buttons->addWidget(button("prt_set", QStringLiteral("Printer Setup"),
                              [&s] { control::printer_setup(s.settings, s.platform); }));
    buttons->addWidget(
        button("viewdwg", QStringLiteral("View Drawing"), [&s] { control::flat_view_drawing(s); }));
    // Escape on the summary goes back to the fields through act(), the same path as its Exit
    // button.
    exit_on_escape(page, [this] { act([this] { control::flat_leave_summary(s_.entryf); }); });
    return page;
}

// Builds the right-hand column, which the stack does not swap, so its controls stay shown beside
// both pages.
QWidget* FlatScreenView::build_controls() {
    model::FlatScreen& e = s_.entryf;
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);

    auto* material = new QGroupBox(QStringLiteral("Material Type"));
    wiretype2_ = new QComboBox;
    wiretype2_->setObjectName(QStringLiteral("wiretype2"));
    // The material list is editable, but typed text is never added as a row; it is kept only as
    // the model's edit text.
    wiretype2_->setEditable(true);
    wiretype2_->setInsertPolicy(QComboBox::NoInsert);
    wiretype2_->installEventFilter(this);
    // activated fires only on a user choice, not on the setCurrentIndex made by refresh().
    connect(wiretype2_, &QComboBox::activated, this, [this](int row) {
        act([this, row] { control::choose_flat_material(s_, s_.entryf, row); });
    });
    connect(wiretype2_, &QComboBox::editTextChanged, this, [this](const QString& text) {
        // The flag check keeps refresh()'s own setEditText from being written back into the model.
        if (!refreshing_) s_.entryf.wiretype2.edit_text = text.toStdString();
    });
    (new QVBoxLayout(material))->addWidget(wiretype2_);
    layout->addWidget(material);

    auto* tools = new QGridLayout;
    tools->addWidget(button("pls2", QStringLiteral("Decimal Places"),
                            [&s] { control::ask_decimal_places(s.settings, s.platform); }),
                     0, 0);
    tools->addWidget(button("calc_", QStringLiteral("Calculator"),
                            [&s] { control::start_calculator(s.platform); }),
                     0, 1);
    tools->addWidget(button("info", QStringLiteral("Drawing Info"),
                            [&s] { control::flat_show_drawing_info(s.entryf); }),
                     1, 0);
    tools->addWidget(
        button("ref3", QStringLiteral("Reference"), [&s] { control::show_rate_help(s.platform); }),
        1, 1);
    layout->addLayout(tools);

    infobox_ = new QGroupBox(QStringLiteral("Drawing Information"));
    infobox_->setObjectName(QStringLiteral("infobox"));
    auto* info = new QGridLayout(infobox_);
    info->addWidget(new QLabel(QStringLiteral("Company Name")), 0, 0);
    info->addWidget(field("dwg_name"), 0, 1);
    info->addWidget(new QLabel(QStringLiteral("DWG Part Number")), 1, 0);
    info->addWidget(field("part_no"), 1, 1);
    info->addWidget(new QLabel(QStringLiteral("Rev. Lev.")), 2, 0);
    info->addWidget(field("rev2"), 2, 1);
    info->addWidget(button("name_exit", QStringLiteral("Exit"),
                           [&s] { control::flat_hide_drawing_info(s.design, s.entryf); }),
                    3, 1);
    // Each field against its label, the spare width after them.
    info->setColumnStretch(2, 1);
    layout->addWidget(infobox_);

    auto* frames = new QGridLayout;
    auto* type = new QGroupBox(QStringLiteral("Type Options"));
    // The flat_op choice is passed to the control together with the design and the screen model.
    QButtonGroup* flat_op = options(
        e.flat_op, "flat_op", {QStringLiteral("Cantilever Spring"), QStringLiteral("Beam Spring")},
        [&s](int i) { control::click_flat_op(s.design, s.entryf, i); });
    auto* type_layout = new QVBoxLayout(type);
    for (QAbstractButton* radio : flat_op->buttons()) type_layout->addWidget(radio);
    frames->addWidget(type, 0, 0);
    // Kept as a member so that refresh() can enable or disable the unit choice from M_I_enabled.
    m_i_ = new QGroupBox(QStringLiteral("English/Metric"));
    m_i_->setObjectName(QStringLiteral("M_I"));
    QButtonGroup* units =
        options(e.Inchesf, "Inchesf", {QStringLiteral("English"), QStringLiteral("Metric")},
                [&s](int i) { control::select_flat_units(s, s.entryf, i); });
    auto* units_layout = new QVBoxLayout(m_i_);
    for (QAbstractButton* radio : units->buttons()) units_layout->addWidget(radio);
    frames->addWidget(m_i_, 0, 1);
    auto* sum_f = new QGroupBox(QStringLiteral("Summary options"));
    sum_f->setObjectName(QStringLiteral("sum_f"));
    // Its Alt letter goes to the chosen option, which Tab does not reach.
    sum_f->installEventFilter(this);
    sum_f_ = sum_f;
    QButtonGroup* l_t =
        options(e.l_t, "l_t",
                {QStringLiteral("Compute for Load"), QStringLiteral("Compute for Mat Thickness")},
                [&s](int i) { control::click_l_t(s.entryf, i); });
    auto* sum_layout = new QVBoxLayout(sum_f);
    for (QAbstractButton* radio : l_t->buttons()) sum_layout->addWidget(radio);
    // Kept so that eventFilter() can send the frame's Alt shortcut to the checked option.
    l_t_ = l_t;
    frames->addWidget(sum_f, 1, 0, 1, 2);
    layout->addLayout(frames);
    // The type and compute options are out of the tab order: Tab and Enter
    // run over the fields and the list only.
    for (QButtonGroup* group : {flat_op, l_t}) {
        // ClickFocus keeps these radios out of Tab order while a mouse click can still focus them.
        for (QAbstractButton* radio : group->buttons()) radio->setFocusPolicy(Qt::ClickFocus);
    }

    layout->addStretch(1);
    auto* requests = new QGridLayout;
    requests->addWidget(
        button("sum", QStringLiteral("Calc Summary"), [&s] { control::flat_calc_summary(s); }), 0,
        0);
    requests->addWidget(
        button("printsum", QStringLiteral("Print Summary"), [&s] { control::flat_print(s); }), 0,
        1);
    requests->addWidget(
        button("sal", QStringLiteral("Part Files"), [&s] { control::flat_part_files(s); }), 1, 0);
    // The report calculates first, as "Calc Summary" does; a refused
    // request writes nothing.
    const auto report_action = [this](bool print) {
        return [this, print] {
            s_.platform.set_busy(true);
            const bool refused = control::run_flat_summary(s_, {}).refused;
            s_.platform.set_busy(false);
            refresh();
            if (refused) return;
            if (print) {
                print_calc_report(this, s_, true);
            } else {
                // The save result is discarded.
                static_cast<void>(save_report(this, s_, true));
            }
        };
    };
    QPushButton* report = button("report", QStringLiteral("Report"), report_action(false));
    report->setToolTip(QStringLiteral("Report (Ctrl+R)"));
    requests->addWidget(report, 2, 0);
    QPushButton* print_report =
        button("print_report", QStringLiteral("Print Report"), report_action(true));
    print_report->setToolTip(QStringLiteral("Print Report (Ctrl+Shift+R)"));
    requests->addWidget(print_report, 2, 1);
    // The shortcuts sit on the page and go through act(), so they are ignored during a refresh,
    // like the buttons.
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::Key_R)},
             [this, report_action] { act(report_action(false)); });
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
             [this, report_action] { act(report_action(true)); });
    // Its visibility follows menu_visible on each refresh.
    menu_ = button("menu", QStringLiteral("Exit"),
                   [&s] { control::leave_flat_screen(s, s, s.platform); });
    requests->addWidget(menu_, 1, 1);
    // Undo, Redo and Recent; a recent part of the other kind leaves this screen.
    requests->addWidget(design_step_buttons(this, s,
                                            [this](const std::function<void()>& operation) {
                                                act(operation);
                                                if (!s_.entryf.visible) emit left_screen();
                                            }),
                        3, 0, 1, 2);
    layout->addLayout(requests);
    return page;
}

void FlatScreenView::apply_colors(const storage::Settings& settings) {
    setPalette(entry_palette(palette(), settings));
}

// Copies the whole model into the widgets with refreshing_ set, so signals raised by these writes
// are ignored by act() and by the edit-text handler.
void FlatScreenView::refresh() {
    refreshing_ = true;
    const model::FlatScreen& e = s_.entryf;
    for (const FieldBinding& b : fields_) {
        const QString text = qt_text(b.field->text);
        // Text is rewritten only when it differs, so a field that already matches keeps its cursor
        // and selection.
        if (b.edit->text() != text) b.edit->setText(text);
        b.edit->setVisible(b.field->visible);
    }
    for (const LabelBinding& b : labels_) {
        b.label->setText(qt_text(b.model->caption));
        b.label->setVisible(b.model->visible);
    }
    for (const OptionBinding& b : options_) {
        // A selected index with no matching button leaves the group's current check as it is.
        if (QAbstractButton* chosen = b.group->button(b.option->selected)) chosen->setChecked(true);
    }
    // The list is rebuilt only when its row count differs from the model's; each row carries its
    // material number as item data.
    if (wiretype2_->count() != static_cast<int>(e.wiretype2.rows.size())) {
        wiretype2_->clear();
        for (const core::FlatMaterialRow& row : e.wiretype2.rows)
            wiretype2_->addItem(qt_text(row.text), row.number);
    }
    wiretype2_->setCurrentIndex(e.wiretype2.selected);
    // Setting the index replaces the edit text with that row's text, so the model's typed text is
    // put back after it.
    if (wiretype2_->currentText() != qt_text(e.wiretype2.edit_text))
        wiretype2_->setEditText(qt_text(e.wiretype2.edit_text));
    infobox_->setVisible(e.infobox.visible);
    m_i_->setEnabled(e.M_I_enabled);
    menu_->setVisible(e.menu_visible);
    pane_->document_changed();
    left_->setCurrentIndex(e.PF.visible ? 1 : 0);
    // The key joins the title, the shown page and the screen's visibility, for example "Title" +
    // "1" + "1" becomes "Title11", so a change in any of the three gives a different key.
    clear_status_on_change(this, shown_screen_,
                           qt_text(e.fn_.caption) + QString::number(left_->currentIndex()) +
                               QString::number(e.visible));
    // The model names its focus by a field's object name, or by flat_after_fields for the material
    // list. Focus is moved only where it is not already, and only onto a visible field.
    if (e.focus == model::flat_after_fields) {
        if (!wiretype2_->hasFocus()) wiretype2_->setFocus();
    } else {
        for (const FieldBinding& b : fields_) {
            if (b.edit->objectName().toStdString() == e.focus && !b.edit->hasFocus() &&
                b.edit->isVisible()) {
                b.edit->setFocus();
            }
        }
    }
    refresh_design_steps(this, s_);
    refreshing_ = false;
}

// Handles focus-in and the Enter key for the bound fields and the material list, and sends the
// Summary options frame's shortcut to its checked option.
bool FlatScreenView::eventFilter(QObject* watched, QEvent* event) {
    // However the focus arrives (Enter, Tab, a click, a redraw that hands it
    // back, the window becoming active again), the field's whole text is
    // selected, so the first key replaces it.
    if (event->type() == QEvent::FocusIn) {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        QLineEdit* edit = bound_edit(watched);
        // Focus coming back after a popup closes is left alone, so the field does not lose the
        // cursor position it had.
        if (edit != nullptr && reason != Qt::PopupFocusReason) {
            control::focus_flat_control(s_.entryf, edit->objectName().toStdString());
            edit->selectAll();
            // Again after the click that placed the cursor.
            if (reason == Qt::MouseFocusReason) QTimer::singleShot(0, edit, &QLineEdit::selectAll);
            // Returning false lets the edit process the focus event itself.
            return false;
        }
    }
    if (watched == sum_f_ && event->type() == QEvent::Shortcut) {
        if (QAbstractButton* chosen = l_t_->checkedButton())
            chosen->setFocus(Qt::ShortcutFocusReason);
        // The shortcut is consumed even when no option is checked.
        return true;
    }
    // The focus and shortcut handling above also runs during a refresh; the Enter handling below
    // does not.
    if (refreshing_) return QMainWindow::eventFilter(watched, event);
    const bool enter = event->type() == QEvent::KeyPress &&
                       (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Return ||
                        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Enter);
    // Focus on the list is recorded in the model, and Enter moves to the next control instead of
    // reaching the combo box.
    if (watched == wiretype2_) {
        if (event->type() == QEvent::FocusIn) control::focus_flat_control(s_.entryf, "wiretype2");
        if (!enter) return false;
        focusNextChild();
        return true;
    }
    const auto binding =
        std::find_if(fields_.begin(), fields_.end(),
                     [watched](const FieldBinding& b) { return b.edit == watched; });
    if (binding == fields_.end()) return QMainWindow::eventFilter(watched, event);
    const std::string name = binding->edit->objectName().toStdString();
    if (!enter) return false;
    // Enter in a drawing-information field, or in a field the model does not know, only moves the
    // focus. In every other field it runs the model's enter step, whose focus change refresh()
    // then applies.
    if (model::flat_field_by_name(s_.entryf, name) == nullptr || name == "dwg_name" ||
        name == "part_no" || name == "rev2") {
        focusNextChild();
        return true;
    }
    act([this, &name] { control::flat_enter(s_.entryf, name); });
    return true;
}

}  // namespace hx::ui
