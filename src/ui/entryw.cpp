#include "ui/entryw.h"

#include <QApplication>
#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyledItemDelegate>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

#include "control/browser.h"
#include "control/checks.h"
#include "control/entryw.h"
#include "control/explore.h"
#include "control/menu.h"
#include "control/optimise.h"
#include "control/sheets.h"
#include "control/standard_grade.h"
#include "storage/part_file.h"
#include "ui/checks_view.h"
#include "ui/design_steps.h"
#include "ui/explorer_view.h"
#include "ui/keyboard.h"
#include "ui/look.h"
#include "ui/message_box.h"
#include "ui/optimise_view.h"
#ifdef HELIVEX_HAS_MODEL3D
#include "ui/model_export.h"
#endif
#include "ui/opened_windows.h"
#include "ui/part_browser_view.h"
#include "ui/report_output.h"
#include "ui/report_painter.h"
#include "ui/sheet_view.h"
#include "ui/tolerances_view.h"
#include "ui/window_size.h"

namespace hx::ui {

namespace {

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int field_width_chars = 14;

// The material list in two aligned columns: the name, and at the right the
// material number. A line is the name, blanks and the two-digit number.
class MaterialColumns : public QStyledItemDelegate {
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        QStyleOptionViewItem item = option;
        initStyleOption(&item, index);
        const QString line = item.text;
        item.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &item, painter, widget);
        const QRect area =
            style->subElementRect(QStyle::SE_ItemViewItemText, &item, widget).adjusted(4, 0, -4, 0);
        const QPalette::ColorRole role =
            (option.state & QStyle::State_Selected) ? QPalette::HighlightedText : QPalette::Text;
        painter->save();
        painter->setPen(option.palette.color(role));
        painter->drawText(area, Qt::AlignLeft | Qt::AlignVCenter,
                          line.left(line.size() - 2).trimmed());
        painter->drawText(area, Qt::AlignRight | Qt::AlignVCenter, line.right(2));
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        size.setWidth(size.width() + option.fontMetrics.horizontalAdvance(QStringLiteral("0000")));
        return size;
    }
};
// The label column is as wide as its longest caption ("Coil Dia. Large"), so
// the fields keep one place whatever type and mode shows which caption.
constexpr int label_width_chars = 16;
constexpr int height_label_width_chars = 13;  // "At Height of", "At Degree of"

// A control that comes and goes inside its frame (the end coils, the rate,
// the solid height) keeps its room, so the frames around it do not move.
void keep_room_when_hidden(QWidget* widget) {
    QSizePolicy policy = widget->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    widget->setSizePolicy(policy);
}

// A label that stands left of its field, against it.
QLabel* beside(QLabel* label, QWidget* field, int width_chars) {
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    label->setMinimumWidth(label->fontMetrics().horizontalAdvance(QLatin1Char('0')) * width_chars);
    label->setBuddy(field);
    return label;
}

}  // namespace

WireScreenView::WireScreenView(control::Session& session, QWidget* parent)
    : WireScreenView(session, session.settings, parent) {}

WireScreenView::WireScreenView(control::Session& session, const storage::Settings& colors,
                               QWidget* parent)
    : QMainWindow(parent),
      s_(session),
      windows_(std::make_unique<OpenedWindows>(session, this, [this] { refresh(); })) {
    setWindowTitle(window_title());
    if (!s_.sheet_output) s_.sheet_output = &windows_->sheet_printer();
    setObjectName(QStringLiteral("entryw"));
    views_ = new QStackedWidget(this);
    views_->addWidget(build_entry_view());
    views_->addWidget(build_summary_view());
    // Both views scroll only on a display too small for them.
    setCentralWidget(scroll_when_small(views_));
    // Alt+letter, unique among the controls shown together: the frames of
    // one type share letters with those of another.
    set_mnemonics(this,
                  {{"sum", 'S'},       {"printsum", 'Y'}, {"calc_", 'U'},   {"help", 'R'},
                   {"pls", 'P'},       {"c_", 'C'},       {"Con_", 'O'},    {"e_", 'E'},
                   {"T_", 'T'},        {"f_", 'G'},       {"sal", 'V'},     {"info", 'W'},
                   {"color", 'M'},     {"Clr", 'L'},      {"menu", 'X'},    {"name_exit", 'I'},
                   {"ends", 'F'},      {"loads_0", '1'},  {"Frame2", 'A'},  {"comp_f", 'D'},
                   {"compop", 'H'},    {"loops", 'K'},    {"auto_f", 'F'},  {"extop", 'H'},
                   {"lbs_ozs_0", 'B'}, {"M_I", 'N'},      {"Find_f", 'D'},  {"copysum", 'C'},
                   {"prt_flags", 'F'}, {"prt", 'P'},      {"prt_set", 'S'}, {"dwg", 'V'},
                   {"exitsun", 'X'}});
    keys_for_every_control(this);
    apply_colors(colors);
    refresh();
}

QLineEdit* WireScreenView::field(const char* name) {
    auto* edit = new QLineEdit;
    edit->setObjectName(QString::fromLatin1(name));
    edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QLatin1Char('0')) *
                        field_width_chars);
    edit->setFrame(true);
    int number = 0;
    for (const model::NumberedField& f : model::numbered_fields) {
        if (f.name == name) number = f.number;
    }
    model::Field* bound = model::field_by_name(s_.entryw, name);
    fields_.push_back({edit, bound, number});
    connect(edit, &QLineEdit::textEdited, this,
            [bound](const QString& text) { bound->text = text.toStdString(); });
    if (number > 0 || std::string_view(name) == "non_act") edit->installEventFilter(this);
    return edit;
}

QLabel* WireScreenView::label(model::Label& model, const char* name) {
    auto* widget = new QLabel;
    widget->setObjectName(QString::fromLatin1(name));
    labels_.push_back({widget, &model});
    return widget;
}

QLabel* WireScreenView::fixed_label(const QString& caption) {
    return new QLabel(caption);
}

QGroupBox* WireScreenView::frame(model::Frame& model, const char* name, const QString& title) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QString::fromLatin1(name));
    frames_.push_back({box, &model.visible});
    return box;
}

QButtonGroup* WireScreenView::options(model::Option& model, const char* name,
                                      const std::vector<std::pair<int, QString>>& choices,
                                      std::function<void(int)> click) {
    auto* group = new QButtonGroup(this);
    group->setObjectName(QString::fromLatin1(name));
    for (const auto& [index, caption] : choices) {
        auto* radio = new QRadioButton(caption);
        radio->setObjectName(QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(index));
        group->addButton(radio, index);
    }
    options_.push_back({group, &model});
    connect(group, &QButtonGroup::idClicked, this,
            [this, click](int index) { act([&] { click(index); }); });
    return group;
}

QPushButton* WireScreenView::button(const char* name, const QString& caption,
                                    std::function<void()> action) {
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    reach_by_tab(push);
    connect(push, &QPushButton::clicked, this, [this, action] { act(action); });
    return push;
}

void WireScreenView::act(const std::function<void()>& operation) {
    if (refreshing_) return;
    operation();
    // An action may rewrite the fields while one keeps the focus (a type
    // switch, Nearest Stock Size): its next key starts a new value.
    control::focus_control(s_.entryw, s_.entryw.focus);
    refresh();
    windows_->show_opened();
    if (!s_.entryw.visible && s_.menu_visible) emit left_screen();
}

void WireScreenView::open_explorer() {
    if (explorer_ == nullptr) {
        const auto redraw = [this] { refresh(); };
        explorer_ = new ExplorerView(s_, redraw, this);
        explorer_->setWindowFlag(Qt::Window);
    }
    explorer_->open_on_design();
    show_fitted(explorer_, false);
    explorer_->raise();
    explorer_->activateWindow();
}

void WireScreenView::open_optimiser() {
    if (optimiser_ == nullptr) {
        const auto redraw = [this] { refresh(); };
        optimiser_ = new OptimiseView(s_, redraw, this);
        optimiser_->setWindowFlag(Qt::Window);
    }
    optimiser_->open_on_design();
    show_fitted(optimiser_, false);
    optimiser_->raise();
    optimiser_->activateWindow();
}

void WireScreenView::open_tolerances() {
    if (tolerances_ == nullptr) {
        tolerances_ = new TolerancesView(s_, this);
        tolerances_->setWindowFlag(Qt::Window);
    }
    tolerances_->open_on_design();
    show_fitted(tolerances_, false);
    tolerances_->raise();
    tolerances_->activateWindow();
}

WireScreenView::~WireScreenView() = default;

void WireScreenView::closeEvent(QCloseEvent* event) {
    control::close_window(s_, control::Window::entryw);
    refresh();
    emit closed();
    QMainWindow::closeEvent(event);
}

namespace {

// The radio buttons of a group laid out in a column, in the given order.
QWidget* column_of(QButtonGroup* group, const std::vector<int>& order) {
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    for (int index : order) layout->addWidget(group->button(index));
    return box;
}

}  // namespace

QWidget* WireScreenView::build_entry_view() {
    model::WireScreen& e = s_.entryw;
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);

    auto* form = new QWidget;
    auto* left = new QVBoxLayout(form);
    left->setContentsMargins(0, 0, 0, 0);
    // On a screen larger than the form needs, the form takes most of the
    // room, up to half again its natural width: its option frames widen, and
    // the margins at either side take the rest.
    outer->addStretch(1);
    outer->addWidget(form, 6);
    outer->addSpacing(24);
    QLabel* title = label(e.sprtyp, "sprtyp");
    QFont title_font = title->font();
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
    title->setFont(title_font);
    title->setAlignment(Qt::AlignCenter);
    left->addWidget(title);

    // The numbered fields in their rows: wire, coil diameters, free length,
    // then the two load rows of load, tolerance and height. The drawing
    // information box stands at their right when it is shown.
    auto* top = new QHBoxLayout;
    left->addLayout(top);
    auto* grid = new QGridLayout;
    top->addLayout(grid);
    const auto row = [&](int at, model::Label& caption, const char* label_name,
                         const char* field_name) {
        QLineEdit* edit = field(field_name);
        grid->addWidget(beside(label(caption, label_name), edit, label_width_chars), at, 0);
        grid->addWidget(edit, at, 1);
    };
    row(0, e.d_label, "d_label", "d_");
    // "Nearest Stock Size" in the wire field's context menu.
    {
        QLineEdit* wire = fields_.back().edit;
        auto* nearest = new QAction(QStringLiteral("Nearest Stock Size"), wire);
        nearest->setObjectName(QStringLiteral("nearest_stock"));
        connect(nearest, &QAction::triggered, this, [this] {
            act([this] { control::nearest_stock_wire(s_, s_.material_library, s_.entryw); });
        });
        wire->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(wire, &QWidget::customContextMenuRequested, this, [wire, nearest](QPoint at) {
            std::unique_ptr<QMenu> menu(wire->createStandardContextMenu());
            menu->addSeparator();
            menu->addAction(nearest);
            menu->exec(wire->mapToGlobal(at));
        });
    }
    wiretype_ = new QComboBox;
    wiretype_->setObjectName(QStringLiteral("wiretype"));
    wiretype_->setItemDelegate(new MaterialColumns(wiretype_));
    wiretype_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    wiretype_->setMinimumContentsLength(30);
    grid->addWidget(wiretype_, 0, 2, 1, 4, Qt::AlignLeft);
    connect(wiretype_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_) s_.entryw.wiretype.selected = index;
    });
    // "Standard material": a grade of the material library beside the legacy
    // list, searchable by typing any part of its name or description. The
    // legacy list and its summary are not touched by it.
    {
        grade_ = new QComboBox;
        grade_->setObjectName(QStringLiteral("standard_grade"));
        grade_->setEditable(true);
        grade_->setInsertPolicy(QComboBox::NoInsert);
        grade_->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        grade_->setMinimumContentsLength(22);
        grade_->addItem(QStringLiteral("(none)"), QString());
        for (const core::WireGrade& g : s_.material_library.grades) {
            grade_->addItem(qt_text(g.key()), qt_text(g.key()));
            grade_->setItemData(grade_->count() - 1, qt_text(g.description), Qt::ToolTipRole);
        }
        auto* completer = new QCompleter(grade_->model(), grade_);
        completer->setCaseSensitivity(Qt::CaseInsensitive);
        completer->setFilterMode(Qt::MatchContains);
        completer->setCompletionMode(QCompleter::PopupCompletion);
        grade_->setCompleter(completer);
        QLabel* caption = fixed_label(QStringLiteral("Standard material"));
        caption->setBuddy(grade_);
        grid->addWidget(caption, 1, 2, 1, 2, Qt::AlignRight);
        grid->addWidget(grade_, 1, 4, 1, 2, Qt::AlignLeft);
        // Choosing a grade moves no focus: the user may go on with Tab.
        connect(grade_, &QComboBox::currentIndexChanged, this, [this](int index) {
            if (refreshing_ || index < 0) return;
            control::choose_standard_grade(s_, s_.material_library, s_.entryw, s_.checks,
                                           s_.platform,
                                           grade_->itemData(index).toString().toStdString());
            show_checks();
        });
        // A typed grade's name chooses it; a text that names none goes back
        // to the choice.
        connect(grade_->lineEdit(), &QLineEdit::editingFinished, this, [this] {
            const int found = grade_->findText(grade_->currentText(), Qt::MatchFixedString);
            if (found >= 0 && found != grade_->currentIndex()) {
                grade_->setCurrentIndex(found);
                return;
            }
            const int chosen = grade_->findData(qt_text(s_.standard_grade));
            refreshing_ = true;
            grade_->setCurrentIndex(chosen >= 0 ? chosen : 0);
            grade_->setEditText(grade_->itemText(grade_->currentIndex()));
            refreshing_ = false;
        });
    }
    row(1, e.c_Label, "c_Label", "od_");
    row(2, e.smalldia, "smalldia", "od_s");
    row(3, e.largedia, "largedia", "od_l");
    row(4, e.fre, "fre", "fl_");
    row(5, e.ac_label, "ac_label", "f1_");
    row(6, e.rate_label, "rate_label", "f2_");
    grid->setRowStretch(7, 1);  // the rows keep their height beside a taller info box
    for (const auto& [at, tolerance, height_label, height_model, height] :
         {std::tuple(5, "lt1_", "at1", &e.at1, "lh1_"),
          std::tuple(6, "lt2_", "at2", &e.at2, "lh2_")}) {
        QLineEdit* tolerance_edit = field(tolerance);
        QLabel* sign = fixed_label(QStringLiteral("+/-"));
        tolerance_signs_.push_back({sign, model::field_by_name(e, tolerance)});
        grid->addWidget(beside(sign, tolerance_edit, 3), at, 2);
        grid->addWidget(tolerance_edit, at, 3);
        QLineEdit* height_edit = field(height);
        grid->addWidget(
            beside(label(*height_model, height_label), height_edit, height_label_width_chars), at,
            4);
        grid->addWidget(height_edit, at, 5);
    }
    top->addSpacing(24);

    // Each field of the drawing information under its label.
    QGroupBox* info = frame(e.infobox, "infobox", QStringLiteral("Drawing Information"));
    auto* info_layout = new QVBoxLayout(info);
    info_layout->setSpacing(2);
    for (const auto& [caption, name] :
         {std::pair("Company Name", "dwg_name"), std::pair("DWG Part Number", "part_no"),
          std::pair("Rev. Lev.", "rev2")}) {
        QLabel* over = fixed_label(QString::fromLatin1(caption));
        QLineEdit* edit = field(name);
        over->setBuddy(edit);
        info_layout->addWidget(over);
        info_layout->addWidget(edit);
        info_layout->addSpacing(4);
    }
    info_layout->addWidget(button("name_exit", QStringLiteral("Exit"),
                                  [&s] { control::hide_drawing_info(s.entryw); }));
    // Its room is kept while it is hidden: showing it moves nothing.
    keep_room_when_hidden(info);
    // At the form's right edge, over the frames.
    top->addStretch(1);
    top->addWidget(info, 0, Qt::AlignTop);
    exit_on_escape(info, [this] { act([this] { control::hide_drawing_info(s_.entryw); }); });

    // The option frames. Each cell of the first two columns holds the frames
    // of one type (compression, extension, torsion) or of Design Options;
    // the frames every type shows stand in the last column.
    auto* frames_row = new QHBoxLayout;
    auto* frames = new QGridLayout;

    QGroupBox* ends = frame(e.ends, "ends", QStringLiteral("Type of Ends"));
    auto* ends_layout = new QVBoxLayout(ends);
    QButtonGroup* eo = options(e.eo, "eo",
                               {{1, QStringLiteral("Closed/Square")},
                                {2, QStringLiteral("Closed/Ground")},
                                {0, QStringLiteral("Plain/Open")},
                                {3, QStringLiteral("Special Ends")}},
                               [&s](int i) { control::click_eo(s.entryw, i); });
    ends_layout->addWidget(column_of(eo, {1, 2, 0, 3}));
    QGroupBox* non_actf = frame(e.non_actf, "non_actf", QStringLiteral("Number  of End Coils"));
    (new QVBoxLayout(non_actf))->addWidget(field("non_act"));
    keep_room_when_hidden(non_actf);
    ends_layout->addWidget(non_actf);
    ends_layout->addStretch(1);
    frames->addWidget(ends, 0, 0);

    QGroupBox* comp_f = frame(e.comp_f, "comp_f", QStringLiteral("Load/Rate"));
    auto* comp_layout = new QVBoxLayout(comp_f);
    QButtonGroup* l_r =
        options(e.L_R, "L_R", {{0, QStringLiteral("From Loads")}, {1, QStringLiteral("From Rate")}},
                [&s](int i) { control::click_L_R(s.entryw, i); });
    comp_layout->addWidget(column_of(l_r, {0, 1}));
    QLabel* rate_l = label(e.rate_l, "rate_l");
    QLineEdit* rate = field("rate_");
    rate_l->setBuddy(rate);
    for (QWidget* shown_with_rate : std::initializer_list<QWidget*>{rate_l, rate}) {
        keep_room_when_hidden(shown_with_rate);
        comp_layout->addWidget(shown_with_rate);
    }
    comp_layout->addStretch(1);
    frames->addWidget(comp_f, 0, 1);

    QGroupBox* compop = frame(e.compop, "compop", QStringLiteral("  Active Coils/Solid Height"));
    auto* compop_layout = new QVBoxLayout(compop);
    QButtonGroup* ac_sh = options(e.ac_sh, "ac_sh",
                                  {{0, QStringLiteral("Compute for Active Coils")},
                                   {1, QStringLiteral("Compute for Max Solid Height")}},
                                  [&s](int i) { control::click_ac_sh(s.entryw, i); });
    compop_layout->addWidget(column_of(ac_sh, {0, 1}));
    QLabel* sh = label(e.sh_, "sh_");
    QLineEdit* maxsolid = field("maxsolid");
    sh->setBuddy(maxsolid);
    for (QWidget* shown_with_height : std::initializer_list<QWidget*>{sh, maxsolid}) {
        keep_room_when_hidden(shown_with_height);
        compop_layout->addWidget(shown_with_height);
    }
    frames->addWidget(compop, 1, 0);

    QGroupBox* loops = frame(e.loops, "loops", QStringLiteral("Loop/Hook Opt."));
    auto* loops_layout = new QGridLayout(loops);
    QButtonGroup* looptyp = options(e.looptyp, "looptyp",
                                    {{0, QStringLiteral("Half Loops")},
                                     {1, QStringLiteral("Full Loops")},
                                     {2, QStringLiteral("Hooks")}},
                                    [&s](int i) { control::click_looptyp(s, i); });
    loops_layout->addWidget(column_of(looptyp, {0, 1, 2}), 0, 0, 2, 1);
    QLineEdit* hook1 = field("hook1");
    loops_layout->addWidget(beside(label(e.hooklabel, "hooklabel"), hook1, 0), 0, 1);
    loops_layout->addWidget(hook1, 0, 2);
    QLineEdit* hook2 = field("hook2");
    loops_layout->addWidget(beside(label(e.hooklabel2, "hooklabel2"), hook2, 0), 1, 1);
    loops_layout->addWidget(hook2, 1, 2);
    frames->addWidget(loops, 0, 0);

    QGroupBox* auto_f =
        frame(e.auto_f, "auto_f", QStringLiteral("Auto Find /User Initial Tension"));
    auto* auto_layout = new QVBoxLayout(auto_f);
    QButtonGroup* init_o = options(e.init_o, "init_o",
                                   {{1, QStringLiteral("Auto find Average Initial Tension")},
                                    {0, QStringLiteral("Supply Initial Tension Value")}},
                                   [&s](int i) { control::click_init_o(s.entryw, i); });
    auto_layout->addWidget(column_of(init_o, {1, 0}));
    QLabel* init_l = label(e.init_l, "init_l");
    QLineEdit* init = field("init_");
    init_l->setBuddy(init);
    auto_layout->addWidget(init_l);
    auto_layout->addWidget(init);
    frames->addWidget(auto_f, 0, 1);

    QGroupBox* extop =
        frame(e.extop, "extop", QStringLiteral("Active Coils/Free Length Wire Dia."));
    QButtonGroup* d_c = options(e.d_c, "d_c",
                                {{0, QStringLiteral("Compute for Active Coils")},
                                 {1, QStringLiteral("Compute for  Free Length_Wire Dia.")}},
                                [&s](int i) { control::click_d_c(s.entryw, i); });
    (new QVBoxLayout(extop))->addWidget(column_of(d_c, {0, 1}));
    frames->addWidget(extop, 1, 0);

    QGroupBox* t_fr2 = frame(e.t_fr2, "t_fr2", QString());
    auto* t_fr2_layout = new QVBoxLayout(t_fr2);
    QLabel* shaft_l = label(e.shaft_l, "shaft_l");
    shaft_l->setWordWrap(true);
    QLineEdit* shaft = field("shaft");
    shaft_l->setBuddy(shaft);
    t_fr2_layout->addWidget(shaft_l);
    t_fr2_layout->addWidget(shaft);
    frames->addWidget(t_fr2, 0, 0);

    QGroupBox* find_f = frame(e.Find_f, "Find_f", QStringLiteral("Design Options"));
    auto* find_layout = new QHBoxLayout(find_f);
    QGroupBox* find_frame1 = frame(e.Find_frame1, "Find_frame1", QString());
    QButtonGroup* find_t = options(e.Find_t, "Find_t",
                                   {{0, QStringLiteral("Compression ")},
                                    {2, QStringLiteral("Extension")},
                                    {1, QStringLiteral("Torsion")}},
                                   [&s](int i) { control::click_Find_t(s, i); });
    (new QVBoxLayout(find_frame1))->addWidget(column_of(find_t, {0, 2, 1}));
    find_layout->addWidget(find_frame1, 0, Qt::AlignTop);
    QButtonGroup* find_o = options(e.find_o, "find_o",
                                   {{0, QStringLiteral("Wire Dia")},
                                    {1, QStringLiteral("Mean Dia")},
                                    {2, QStringLiteral("Active Coils")},
                                    {3, QStringLiteral("Rate")},
                                    {4, QStringLiteral("Solid Height")},
                                    {5, QStringLiteral("Max Load")}},
                                   [&s](int i) { control::click_find_o(s.design, s.entryw, i); });
    find_layout->addWidget(column_of(find_o, {0, 1, 2, 3, 4, 5}));
    frames->addWidget(find_f, 1, 1);

    QGroupBox* t_fr1 = frame(e.t_fr1, "t_fr1", QString());
    auto* t_fr1_layout = new QVBoxLayout(t_fr1);
    QGroupBox* tor_f = frame(e.tor_f, "tor_f", QStringLiteral("Moment Arm Lengths"));
    auto* tor_layout = new QGridLayout(tor_f);
    QLineEdit* ll1 = field("LL1_");
    tor_layout->addWidget(beside(fixed_label(QStringLiteral("Moment Arm 1 Length")), ll1, 0), 0, 0);
    tor_layout->addWidget(ll1, 0, 1);
    QLineEdit* ll2 = field("LL2_");
    tor_layout->addWidget(beside(fixed_label(QStringLiteral("Moment Arm 2 Length")), ll2, 0), 1, 0);
    tor_layout->addWidget(ll2, 1, 1);
    tor_layout->addWidget(label(e.Label5, "Label5"), 2, 0, 1, 2);
    tor_layout->setColumnStretch(2, 1);
    t_fr1_layout->addWidget(tor_f);
    t_fr1_layout->addWidget(label(e.values, "values"));
    frames->addWidget(t_fr1, 2, 0, 1, 2);

    // The frames of every type.
    auto* common = new QVBoxLayout;
    QGroupBox* frame3 = frame(e.Frame3, "Frame3", QStringLiteral("Load Option"));
    QButtonGroup* loads =
        options(e.loads, "loads", {{0, QStringLiteral("1 Load")}, {1, QStringLiteral("2 Loads")}},
                [&s](int i) { control::click_loads(s.entryw, i); });
    (new QVBoxLayout(frame3))->addWidget(column_of(loads, {0, 1}));
    common->addWidget(frame3);

    QGroupBox* frame2 = frame(e.Frame2, "Frame2", QStringLiteral("Coil Diameter"));
    auto* frame2_layout = new QVBoxLayout(frame2);
    op_od_ = new QRadioButton(QStringLiteral("Outside"));
    op_od_->setObjectName(QStringLiteral("Op_od"));
    op_id_ = new QRadioButton(QStringLiteral("Inside"));
    op_id_->setObjectName(QStringLiteral("Op_id"));
    keep_room_when_hidden(op_id_);
    frame2_layout->addWidget(op_od_);
    frame2_layout->addWidget(op_id_);
    connect(op_od_, &QAbstractButton::clicked, this,
            [this] { act([this] { control::click_Op_od(s_); }); });
    connect(op_id_, &QAbstractButton::clicked, this,
            [this] { act([this] { control::click_Op_id(s_); }); });
    common->addWidget(frame2);

    QGroupBox* frame1 = frame(e.Frame1, "Frame1", QStringLiteral("Display Format"));
    QButtonGroup* lbs_ozs = options(
        e.lbs_ozs, "lbs_ozs", {{0, QStringLiteral("Lbs.- ")}, {1, QStringLiteral("Lbs.- Ozs")}},
        [&s](int i) { control::click_lbs_ozs(s.design, s.entryw, i); });
    (new QVBoxLayout(frame1))->addWidget(column_of(lbs_ozs, {0, 1}));
    common->addWidget(frame1);

    auto* m_i = new QGroupBox(QStringLiteral("English/Metric"));
    m_i->setObjectName(QStringLiteral("M_I"));
    QButtonGroup* inches =
        options(e.Inches, "Inches", {{0, QStringLiteral("English")}, {1, QStringLiteral("Metric")}},
                [&s](int i) { control::select_units(s.design, s.entryw, i); });
    (new QVBoxLayout(m_i))->addWidget(column_of(inches, {0, 1}));
    common->addWidget(m_i);
    // The frames share the form's width, each at the height its options
    // need: the two columns of the types' frames and the column every type
    // shows.
    common->addStretch(1);
    frames->setRowStretch(3, 1);
    for (int column : {0, 1}) frames->setColumnStretch(column, 2);
    frames_row->addLayout(frames, 2);
    frames_row->addLayout(common, 1);
    left->addLayout(frames_row);
    left->addStretch(1);
    // Undo, Redo and Recent under the frames, where the smallest display has
    // room; a recent part of the other kind leaves this screen.
    left->addWidget(design_step_buttons(this, s,
                                        [this](const std::function<void()>& operation) {
                                            act(operation);
                                            if (!s_.entryw.visible) emit left_screen();
                                        }),
                    0, Qt::AlignLeft);

    // The button column: requests, tools, and the green type switches.
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    outer->addStretch(1);
    right->addWidget(
        button("sum", QStringLiteral("Calc Summary"), [&s] { control::calc_summary(s); }));
    right->addWidget(button("printsum", QStringLiteral("Print Summary"),
                            [&s] { control::print_summary_request(s); }));
    right->addWidget(button("calc_", QStringLiteral("Calculator"),
                            [&s] { control::start_calculator(s.platform); }));
    right->addWidget(
        button("help", QStringLiteral("Ref."), [&s] { control::show_rate_help(s.platform); }));
    right->addWidget(button("pls", QStringLiteral("Decimal Places"),
                            [&s] { control::ask_decimal_places(s.settings, s.platform); }));
    right->addSpacing(12);
    const QString green = QStringLiteral(
        "QPushButton { background-color: rgb(0, 128, 0); color: white; border: 1px solid "
        "rgb(0, 80, 0); border-radius: 3px; padding: 4px 8px; }"
        "QPushButton:hover { background-color: rgb(0, 150, 0); }"
        "QPushButton:pressed { background-color: rgb(0, 100, 0); }"
        "QPushButton:focus { border: 2px solid palette(highlight); }");
    for (QPushButton* type :
         {button("c_", QStringLiteral("Compression"), [&s] { control::click_c_(s); }),
          button("Con_", QStringLiteral("Conical"), [&s] { control::click_Con_(s); }),
          button("e_", QStringLiteral("Extension"), [&s] { control::click_e_(s); }),
          button("T_", QStringLiteral("Torsion"), [&s] { control::click_T_(s); }),
          button("f_", QStringLiteral("Design Options"), [&s] { control::click_f_(s); })}) {
        type->setStyleSheet(green);
        right->addWidget(type);
    }
    right->addSpacing(12);
    right->addWidget(button("sal", QStringLiteral("Save/Load Parts"),
                            [&s] { control::open_browser(s, control::wire_calling_screen()); }));
    right->addWidget(button("info", QStringLiteral("Drawing Info"),
                            [&s] { control::show_drawing_info(s.entryw); }));
    right->addWidget(button("color", QStringLiteral("M > E  Conv."),
                            [&s] { control::show_suffix_help(s.platform); }));
    right->addWidget(button("Clr", QStringLiteral("Clear"), [&s] { control::clear_screen(s); }));
    // Every letter of "Explore" is taken on this screen: it has Ctrl+E.
    explore_ = button("explore", QStringLiteral("Explore"), [this] { open_explorer(); });
    explore_->setToolTip(QStringLiteral("Explore (Ctrl+E)"));
    right->addWidget(explore_);
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::Key_E)}, [this] {
        if (explore_->isVisible()) act([this] { open_explorer(); });
    });
    // Ctrl+O is the desktop's "Open": the optimiser has Ctrl+Shift+O.
    optimise_ = button("optimise", QStringLiteral("Optimise"), [this] { open_optimiser(); });
    optimise_->setToolTip(QStringLiteral("Optimise (Ctrl+Shift+O)"));
    right->addWidget(optimise_);
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_O)}, [this] {
        if (optimise_->isVisible()) act([this] { open_optimiser(); });
    });
    // Every letter of "Checks" is taken on this screen: the button has the
    // key Ctrl+K instead of an Alt letter, named in its tool tip.
    QPushButton* checks =
        button("checks", QStringLiteral("Checks"), [&s] { control::open_checks(s); });
    checks->setToolTip(QStringLiteral("Checks (Ctrl+K)"));
    right->addWidget(checks);
    add_keys(this, {QKeySequence(Qt::CTRL | Qt::Key_K)},
             [this] { act([this] { control::open_checks(s_); }); });
#ifdef HELIVEX_HAS_MODEL3D
    // The model is built from the calculated design: the button calculates
    // first, as "Calc Summary" does, and a refused request opens nothing.
    right->addWidget(button("model3d", QStringLiteral("Export &3D model"), [this] {
        control::calc_summary(s_);
        refresh();
        if (!s_.request_refused) open_model_export(s_, this);
    }));
#endif
    tolerances_button_ =
        button("tolerances", QStringLiteral("Tolerances"), [this] { open_tolerances(); });
    tolerances_button_->setToolTip(QStringLiteral("Tolerances (Ctrl+T)"));
    right->addWidget(tolerances_button_);
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::Key_T)}, [this] {
        if (tolerances_button_->isVisible()) act([this] { open_tolerances(); });
    });
    // The report calculates first, as "Calc Summary" does; a refused
    // request writes nothing.
    const auto report_action = [this](bool print) {
        return [this, print] {
            control::calc_summary(s_);
            refresh();
            if (s_.request_refused) return;
            // The lot drawn in the Tolerances window, if it is the design's.
            const model::TolerancesModel* lot =
                tolerances_ != nullptr ? &tolerances_->model() : nullptr;
            if (print) {
                print_calc_report(this, s_, false, lot);
            } else {
                static_cast<void>(save_report(this, s_, false, lot));
            }
        };
    };
    QPushButton* report = button("report", QStringLiteral("Report"), report_action(false));
    report->setToolTip(QStringLiteral("Report (Ctrl+R)"));
    right->addWidget(report);
    QPushButton* print_report =
        button("print_report", QStringLiteral("Print Report"), report_action(true));
    print_report->setToolTip(QStringLiteral("Print Report (Ctrl+Shift+R)"));
    right->addWidget(print_report);
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::Key_R)},
             [this, report_action] { act(report_action(false)); });
    add_keys(page, {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_R)},
             [this, report_action] { act(report_action(true)); });
    right->addStretch(1);
    right->addWidget(button("menu", QStringLiteral("Exit"), [&s] { control::leave_screen(s); }));

    // F5 and Ctrl+Return ask for the summary from anywhere on the entry view.
    add_keys(page, calculate_keys(), [this] { act([this] { control::calc_summary(s_); }); });

    // Tab follows the Enter chain of the fields, then the material, the
    // frames in reading order (each frame's options, then its field), the
    // drawing information and the buttons top to bottom.
    const auto named = [page](const char* name) {
        QWidget* found = page->findChild<QWidget*>(QString::fromLatin1(name));
        if (found == nullptr) qFatal("no control %s", name);
        return found;
    };
    std::vector<QWidget*> order;
    for (const char* name :
         {"d_",        "od_",       "od_s",     "od_l",      "fl_",       "f1_",       "lt1_",
          "lh1_",      "f2_",       "lt2_",     "lh2_",      "wiretype",  "eo_1",      "eo_2",
          "eo_0",      "eo_3",      "non_act",  "looptyp_0", "looptyp_1", "looptyp_2", "hook1",
          "hook2",     "shaft",     "L_R_0",    "L_R_1",     "rate_",     "init_o_1",  "init_o_0",
          "init_",     "ac_sh_0",   "ac_sh_1",  "maxsolid",  "d_c_0",     "d_c_1",     "Find_t_0",
          "Find_t_2",  "Find_t_1",  "find_o_0", "find_o_1",  "find_o_2",  "find_o_3",  "find_o_4",
          "find_o_5",  "LL1_",      "LL2_",     "loads_0",   "loads_1",   "Op_od",     "Op_id",
          "lbs_ozs_0", "lbs_ozs_1", "Inches_0", "Inches_1",  "dwg_name",  "part_no",   "rev2",
          "name_exit", "sum",       "printsum", "calc_",     "help",      "pls",       "c_",
          "Con_",      "e_",        "T_",       "f_",        "sal",       "info",      "color",
          "Clr",       "explore",   "optimise", "checks",    "menu"})
        order.push_back(named(name));
    // The standard material follows the legacy material list.
    order.insert(std::find(order.begin(), order.end(), wiretype_) + 1, grade_);
#ifdef HELIVEX_HAS_MODEL3D
    // After "Checks", before "Exit".
    order.insert(order.end() - 1, named("model3d"));
#endif
    order.insert(std::find(order.begin(), order.end(), named("menu")), tolerances_button_);
    order.insert(std::find(order.begin(), order.end(), named("menu")), named("report"));
    order.insert(std::find(order.begin(), order.end(), named("menu")), named("print_report"));
    chain_tab_order(order);
    // Every type's frames are shown at this point, so the limit is the same
    // for all of them and the field column does not move between types.
    form->setMaximumWidth(form->sizeHint().width() * 3 / 2);
    return page;
}

QWidget* WireScreenView::build_summary_view() {
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* layout = new QHBoxLayout(page);
    pane_ = new ReportPane(s.entryw.P.doc);
    pane_->setObjectName(QStringLiteral("P"));
    auto* scroll = new QScrollArea;
    scroll->setWidget(pane_);
    scroll->setWidgetResizable(true);
    layout->addWidget(scroll, 7);

    auto* right = new QVBoxLayout;
    layout->addLayout(right, 3);
    notes_ = new ReportPane(s.entryw.P2.doc);
    notes_->setObjectName(QStringLiteral("P2"));
    auto* notes_scroll = new QScrollArea;
    notes_scroll->setWidget(notes_);
    notes_scroll->setWidgetResizable(true);
    right->addWidget(notes_scroll, 1);
    right->addWidget(button("copysum", QStringLiteral("Copy"), [&s] { control::copy_summary(s); }));
    prt_flags_ = button("prt_flags", QStringLiteral("Print with Flags"),
                        [&s] { control::print_with_flags(s); });
    right->addWidget(prt_flags_);
    right->addWidget(button("prt", QStringLiteral("Print"), [&s] { control::print(s); }));
    right->addWidget(button("prt_set", QStringLiteral("Printer Setup"),
                            [&s] { control::printer_setup(s.settings, s.platform); }));
    right->addWidget(
        button("dwg", QStringLiteral("View Drawing"), [&s] { control::view_drawing(s); }));
    right->addWidget(
        button("exitsun", QStringLiteral("Exit"), [&s] { control::leave_summary_view(s.entryw); }));
    exit_on_escape(page, [this] { act([this] { control::leave_summary_view(s_.entryw); }); });
    return page;
}

void WireScreenView::apply_colors(const storage::Settings& settings) {
    setPalette(entry_palette(palette(), settings));
}

void WireScreenView::refresh() {
    refreshing_ = true;
    const model::WireScreen& e = s_.entryw;
    for (const FieldBinding& b : fields_) {
        const QString text = qt_text(b.field->text);
        if (b.edit->text() != text) b.edit->setText(text);
        b.edit->setVisible(b.field->visible);
    }
    for (const LabelBinding& b : labels_) {
        b.label->setText(qt_text(b.model->caption));
        b.label->setVisible(b.model->visible);
    }
    for (const auto& [sign, tolerance] : tolerance_signs_) sign->setVisible(tolerance->visible);
    for (const FrameBinding& b : frames_) b.widget->setVisible(*b.visible);
    for (const OptionBinding& b : options_) {
        QAbstractButton* chosen = b.group->button(b.option->selected);
        if (chosen != nullptr) {
            chosen->setChecked(true);
        } else if (QAbstractButton* checked = b.group->checkedButton()) {
            b.group->setExclusive(false);
            checked->setChecked(false);
            b.group->setExclusive(true);
        }
        for (QAbstractButton* radio : b.group->buttons()) radio->setVisible(b.option->visible);
        tab_to_chosen_option(b.group->buttons());
    }
    (e.Op_id ? op_id_ : op_od_)->setChecked(true);
    op_id_->setVisible(e.Op_id_visible);
    tab_to_chosen_option({op_od_, op_id_});
    if (wiretype_->count() != static_cast<int>(e.wiretype.lines.size())) {
        wiretype_->clear();
        for (const core::MaterialLine& line : e.wiretype.lines)
            wiretype_->addItem(qt_text(line.text), line.item_data);
    }
    wiretype_->setCurrentIndex(e.wiretype.selected);
    {
        const int chosen = grade_->findData(qt_text(s_.standard_grade));
        grade_->setCurrentIndex(chosen >= 0 ? chosen : 0);
    }
    prt_flags_->setVisible(e.prt_flags_visible);
    explore_->setVisible(control::explorer_offered(s_));
    optimise_->setVisible(control::optimiser_offered(s_));
    tolerances_button_->setVisible(control::explorer_offered(s_));
    pane_->document_changed();
    notes_->document_changed();
    show_checks();
    views_->setCurrentIndex(e.P.visible || e.P2.visible ? 1 : 0);
    clear_status_on_change(this, shown_screen_,
                           qt_text(e.sprtyp.caption) + QString::number(views_->currentIndex()) +
                               QString::number(e.visible));
    for (const FieldBinding& b : fields_) {
        if (b.edit->objectName().toStdString() == e.focus && !b.edit->hasFocus() &&
            b.edit->isVisible()) {
            b.edit->setFocus();
        }
    }
    refresh_design_steps(this, s_);
    refreshing_ = false;
}

void WireScreenView::show_checks() {
    // The window goes with the summary it checks: hidden on the entry view
    // and off the screen, back with the next summary while the pane is open.
    const model::WireScreen& e = s_.entryw;
    if (!s_.checks.visible || !e.visible || !(e.P.visible || e.P2.visible)) {
        if (checks_view_ != nullptr && checks_view_->isVisible()) checks_view_->hide();
        return;
    }
    if (checks_view_ == nullptr) {
        checks_view_ = new ChecksView(s_, this);
        connect(checks_view_, &ChecksView::closed, this, [this] { refresh(); });
    }
    checks_view_->refresh();
    if (!checks_view_->isVisible()) {
        // Beside the summary: over the lower part of the screen, where the
        // summary's head stays in view.
        const QRect frame = geometry();
        checks_view_->move(frame.left() + (frame.width() - checks_view_->width()) / 2,
                           frame.bottom() - checks_view_->height() - 40);
        checks_view_->show();
    }
}

bool WireScreenView::eventFilter(QObject* watched, QEvent* event) {
    const auto binding =
        std::find_if(fields_.begin(), fields_.end(),
                     [watched](const FieldBinding& b) { return b.edit == watched; });
    if (binding == fields_.end()) return QMainWindow::eventFilter(watched, event);
    const std::string name = binding->edit->objectName().toStdString();
    // However the focus arrives (Enter, Tab, a click, a redraw that hands it
    // back, the window becoming active again), the field's first key replaces
    // its text; a context menu closing over the field is not an arrival.
    if (event->type() == QEvent::FocusIn) {
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        control::focus_control(s_.entryw, name);
        if (binding->number == 0) binding->edit->selectAll();
        return false;
    }
    if (refreshing_) return false;
    if (event->type() != QEvent::KeyPress) return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    int code = 0;
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        code = control::enter_key;
    } else if (key->key() == Qt::Key_Backspace) {
        code = 8;
    } else if (!key->text().isEmpty() && key->text().at(0).isPrint()) {
        code = key->text().at(0).unicode();
    }
    if (code == 0) return false;
    if (binding->number == 0) {
        if (code != control::enter_key) return false;
        act([this] { control::enter_in_non_act(s_.entryw); });
        return true;
    }
    const bool goes_on = control::key_in_field(s_.design, s_.entryw, binding->number, code);
    // The first key may have emptied the field.
    const QString text = qt_text(binding->field->text);
    if (binding->edit->text() != text) binding->edit->setText(text);
    if (goes_on) return false;
    refresh();
    return true;
}

}  // namespace hx::ui
