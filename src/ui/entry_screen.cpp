#include "ui/entry_screen.h"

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
#include <QVBoxLayout>
#include <algorithm>

#include "control/entryw.h"
#include "control/menu.h"
#include "control/sheets.h"
#include "storage/part_file.h"
#include "ui/palette16.h"
#include "ui/report_painter.h"
#include "ui/sheet_view.h"

namespace hx::ui {

namespace {

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

constexpr int field_width_chars = 14;

}  // namespace

EntryScreen::EntryScreen(control::Session& session, QWidget* parent)
    : EntryScreen(session, session.settings, parent) {}

EntryScreen::EntryScreen(control::Session& session, const storage::Settings& colors, QWidget* parent)
    : QMainWindow(parent), s_(session), sheet_printer_(std::make_unique<SheetPrinter>()) {
    setWindowTitle(QStringLiteral("Helivex 5.0"));
    if (!s_.sheet_output) s_.sheet_output = sheet_printer_.get();
    setObjectName(QStringLiteral("entryw"));
    views_ = new QStackedWidget(this);
    views_->addWidget(build_entry_view());
    views_->addWidget(build_summary_view());
    setCentralWidget(views_);
    apply_colors(colors);
    refresh();
}

QLineEdit* EntryScreen::field(const char* name) {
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

QLabel* EntryScreen::label(model::Label& model, const char* name) {
    auto* widget = new QLabel;
    widget->setObjectName(QString::fromLatin1(name));
    labels_.push_back({widget, &model});
    return widget;
}

QLabel* EntryScreen::fixed_label(const QString& caption) {
    return new QLabel(caption);
}

QGroupBox* EntryScreen::frame(model::Frame& model, const char* name, const QString& title) {
    auto* box = new QGroupBox(title);
    box->setObjectName(QString::fromLatin1(name));
    frames_.push_back({box, &model.visible});
    return box;
}

QButtonGroup* EntryScreen::options(model::Option& model, const char* name,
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

QPushButton* EntryScreen::button(const char* name, const QString& caption,
                                 std::function<void()> action) {
    auto* push = new QPushButton(caption);
    push->setObjectName(QString::fromLatin1(name));
    push->setFocusPolicy(Qt::NoFocus);
    connect(push, &QPushButton::clicked, this, [this, action] { act(action); });
    return push;
}

void EntryScreen::act(const std::function<void()>& operation) {
    if (refreshing_) return;
    operation();
    refresh();
    if (s_.sheet && !sheet_view_) show_sheet();
    if (!s_.entryw.visible && s_.menu_visible) emit left_screen();
}

EntryScreen::~EntryScreen() {
    if (s_.sheet_output == sheet_printer_.get()) s_.sheet_output = nullptr;
}

void EntryScreen::show_sheet() {
    sheet_view_ = std::make_unique<SheetView>(s_);
    sheet_printer_->set_window(sheet_view_.get());
    connect(sheet_view_.get(), &SheetView::closed, this, [this] {
        sheet_printer_->set_window(nullptr);
        sheet_view_.release()->deleteLater();
        refresh();
    });
    sheet_view_->showMaximized();
}

void EntryScreen::closeEvent(QCloseEvent* event) {
    control::close_window(s_, control::Window::entry_screen);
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

QWidget* EntryScreen::build_entry_view() {
    model::WireScreen& e = s_.entryw;
    control::Session& s = s_;
    auto* page = new QWidget;
    auto* outer = new QHBoxLayout(page);

    auto* left = new QVBoxLayout;
    outer->addLayout(left, 1);
    QLabel* title = label(e.sprtyp, "sprtyp");
    QFont title_font = title->font();
    title_font.setBold(true);
    title_font.setPointSizeF(title_font.pointSizeF() * 1.4);
    title->setFont(title_font);
    title->setAlignment(Qt::AlignCenter);
    left->addWidget(title);

    // The numbered fields in their rows: wire, coil diameters, free length,
    // then the two load rows of load, tolerance and height.
    auto* grid = new QGridLayout;
    left->addLayout(grid);
    grid->addWidget(label(e.d_label, "d_label"), 0, 0);
    grid->addWidget(field("d_"), 0, 1);
    wiretype_ = new QComboBox;
    wiretype_->setObjectName(QStringLiteral("wiretype"));
    grid->addWidget(wiretype_, 0, 2, 1, 4, Qt::AlignLeft);
    connect(wiretype_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!refreshing_) s_.entryw.wiretype.selected = index;
    });
    grid->addWidget(label(e.c_Label, "c_Label"), 1, 0);
    grid->addWidget(field("od_"), 1, 1);
    grid->addWidget(label(e.smalldia, "smalldia"), 2, 0);
    grid->addWidget(field("od_s"), 2, 1);
    grid->addWidget(label(e.largedia, "largedia"), 3, 0);
    grid->addWidget(field("od_l"), 3, 1);
    grid->addWidget(label(e.fre, "fre"), 4, 0);
    grid->addWidget(field("fl_"), 4, 1);
    grid->addWidget(label(e.ac_label, "ac_label"), 5, 0);
    grid->addWidget(field("f1_"), 5, 1);
    grid->addWidget(fixed_label(QStringLiteral("+/-")), 5, 2);
    grid->addWidget(field("lt1_"), 5, 3);
    grid->addWidget(label(e.at1, "at1"), 5, 4);
    grid->addWidget(field("lh1_"), 5, 5);
    grid->addWidget(label(e.rate_label, "rate_label"), 6, 0);
    grid->addWidget(field("f2_"), 6, 1);
    grid->addWidget(fixed_label(QStringLiteral("+/-")), 6, 2);
    grid->addWidget(field("lt2_"), 6, 3);
    grid->addWidget(label(e.at2, "at2"), 6, 4);
    grid->addWidget(field("lh2_"), 6, 5);
    grid->setColumnStretch(6, 1);

    // The option frames of the types.
    auto* frames = new QGridLayout;
    left->addLayout(frames);

    QGroupBox* ends = frame(e.ends, "ends", QStringLiteral("Type of Ends"));
    auto* ends_layout = new QVBoxLayout(ends);
    QButtonGroup* eo = options(e.eo, "eo",
                               {{1, QStringLiteral("Closed/Square")},
                                {2, QStringLiteral("Closed/Ground")},
                                {0, QStringLiteral("Plain/Open")},
                                {3, QStringLiteral("Special Ends")}},
                               [&s](int i) { control::click_eo(s, i); });
    ends_layout->addWidget(column_of(eo, {1, 2, 0, 3}));
    QGroupBox* non_actf = frame(e.non_actf, "non_actf", QStringLiteral("Number  of End Coils"));
    (new QVBoxLayout(non_actf))->addWidget(field("non_act"));
    ends_layout->addWidget(non_actf);
    frames->addWidget(ends, 0, 0, 2, 1);

    QGroupBox* frame3 = frame(e.Frame3, "Frame3", QStringLiteral("Load Option"));
    QButtonGroup* loads =
        options(e.loads, "loads", {{0, QStringLiteral("1 Load")}, {1, QStringLiteral("2 Loads")}},
                [&s](int i) { control::click_loads(s, i); });
    (new QVBoxLayout(frame3))->addWidget(column_of(loads, {0, 1}));
    frames->addWidget(frame3, 0, 1);

    QGroupBox* frame2 = frame(e.Frame2, "Frame2", QStringLiteral("Coil Diameter"));
    auto* frame2_layout = new QVBoxLayout(frame2);
    op_od_ = new QRadioButton(QStringLiteral("Outside"));
    op_od_->setObjectName(QStringLiteral("Op_od"));
    op_id_ = new QRadioButton(QStringLiteral("Inside"));
    op_id_->setObjectName(QStringLiteral("Op_id"));
    frame2_layout->addWidget(op_od_);
    frame2_layout->addWidget(op_id_);
    connect(op_od_, &QAbstractButton::clicked, this,
            [this] { act([this] { control::click_Op_od(s_); }); });
    connect(op_id_, &QAbstractButton::clicked, this,
            [this] { act([this] { control::click_Op_id(s_); }); });
    frames->addWidget(frame2, 1, 1);

    QGroupBox* comp_f = frame(e.comp_f, "comp_f", QStringLiteral("Load/Rate"));
    auto* comp_layout = new QVBoxLayout(comp_f);
    QButtonGroup* l_r =
        options(e.L_R, "L_R", {{0, QStringLiteral("From Loads")}, {1, QStringLiteral("From Rate")}},
                [&s](int i) { control::click_L_R(s, i); });
    comp_layout->addWidget(column_of(l_r, {0, 1}));
    comp_layout->addWidget(label(e.rate_l, "rate_l"));
    comp_layout->addWidget(field("rate_"));
    frames->addWidget(comp_f, 0, 2);

    QGroupBox* compop = frame(e.compop, "compop", QStringLiteral("  Active Coils/Solid Height"));
    auto* compop_layout = new QVBoxLayout(compop);
    QButtonGroup* ac_sh = options(e.ac_sh, "ac_sh",
                                  {{0, QStringLiteral("Compute for Active Coils")},
                                   {1, QStringLiteral("Compute for Max Solid Height")}},
                                  [&s](int i) { control::click_ac_sh(s, i); });
    compop_layout->addWidget(column_of(ac_sh, {0, 1}));
    compop_layout->addWidget(label(e.sh_, "sh_"));
    compop_layout->addWidget(field("maxsolid"));
    frames->addWidget(compop, 1, 2);

    QGroupBox* loops = frame(e.loops, "loops", QStringLiteral("Loop/Hook Opt."));
    auto* loops_layout = new QGridLayout(loops);
    QButtonGroup* looptyp = options(e.looptyp, "looptyp",
                                    {{0, QStringLiteral("Half Loops")},
                                     {1, QStringLiteral("Full Loops")},
                                     {2, QStringLiteral("Hooks")}},
                                    [&s](int i) { control::click_looptyp(s, i); });
    loops_layout->addWidget(column_of(looptyp, {0, 1, 2}), 0, 0, 2, 1);
    loops_layout->addWidget(label(e.hooklabel, "hooklabel"), 0, 1);
    loops_layout->addWidget(field("hook1"), 0, 2);
    loops_layout->addWidget(label(e.hooklabel2, "hooklabel2"), 1, 1);
    loops_layout->addWidget(field("hook2"), 1, 2);
    frames->addWidget(loops, 0, 0);

    QGroupBox* auto_f =
        frame(e.auto_f, "auto_f", QStringLiteral("Auto Find /User Initial Tension"));
    auto* auto_layout = new QVBoxLayout(auto_f);
    QButtonGroup* init_o = options(e.init_o, "init_o",
                                   {{1, QStringLiteral("Auto find Average Initial Tension")},
                                    {0, QStringLiteral("Supply Initial Tension Value")}},
                                   [&s](int i) { control::click_init_o(s, i); });
    auto_layout->addWidget(column_of(init_o, {1, 0}));
    auto_layout->addWidget(label(e.init_l, "init_l"));
    auto_layout->addWidget(field("init_"));
    frames->addWidget(auto_f, 1, 0);

    QGroupBox* extop =
        frame(e.extop, "extop", QStringLiteral("Active Coils/Free Length Wire Dia."));
    QButtonGroup* d_c = options(e.d_c, "d_c",
                                {{0, QStringLiteral("Compute for Active Coils")},
                                 {1, QStringLiteral("Compute for  Free Length_Wire Dia.")}},
                                [&s](int i) { control::click_d_c(s, i); });
    (new QVBoxLayout(extop))->addWidget(column_of(d_c, {0, 1}));
    frames->addWidget(extop, 2, 0);

    QGroupBox* t_fr2 = frame(e.t_fr2, "t_fr2", QString());
    auto* t_fr2_layout = new QVBoxLayout(t_fr2);
    t_fr2_layout->addWidget(label(e.shaft_l, "shaft_l"));
    t_fr2_layout->addWidget(field("shaft"));
    frames->addWidget(t_fr2, 0, 3);

    QGroupBox* t_fr1 = frame(e.t_fr1, "t_fr1", QString());
    auto* t_fr1_layout = new QVBoxLayout(t_fr1);
    QGroupBox* tor_f = frame(e.tor_f, "tor_f", QStringLiteral("Moment Arm Lengths"));
    auto* tor_layout = new QGridLayout(tor_f);
    tor_layout->addWidget(fixed_label(QStringLiteral("Moment Arm 1 Length")), 0, 0);
    tor_layout->addWidget(field("LL1_"), 0, 1);
    tor_layout->addWidget(fixed_label(QStringLiteral("Moment Arm 2 Length")), 1, 0);
    tor_layout->addWidget(field("LL2_"), 1, 1);
    tor_layout->addWidget(label(e.Label5, "Label5"), 2, 0, 1, 2);
    t_fr1_layout->addWidget(tor_f);
    t_fr1_layout->addWidget(label(e.values, "values"));
    frames->addWidget(t_fr1, 1, 3);

    QGroupBox* frame1 = frame(e.Frame1, "Frame1", QStringLiteral("Display Format"));
    QButtonGroup* lbs_ozs = options(
        e.lbs_ozs, "lbs_ozs", {{0, QStringLiteral("Lbs.- ")}, {1, QStringLiteral("Lbs.- Ozs")}},
        [&s](int i) { control::click_lbs_ozs(s, i); });
    (new QVBoxLayout(frame1))->addWidget(column_of(lbs_ozs, {0, 1}));
    frames->addWidget(frame1, 2, 1);

    auto* m_i = new QGroupBox(QStringLiteral("English/Metric"));
    m_i->setObjectName(QStringLiteral("M_I"));
    QButtonGroup* inches =
        options(e.Inches, "Inches", {{0, QStringLiteral("English")}, {1, QStringLiteral("Metric")}},
                [&s](int i) { control::select_units(s, i); });
    (new QVBoxLayout(m_i))->addWidget(column_of(inches, {0, 1}));
    frames->addWidget(m_i, 2, 2);

    QGroupBox* find_f = frame(e.Find_f, "Find_f", QStringLiteral("Design Options"));
    auto* find_layout = new QHBoxLayout(find_f);
    QGroupBox* find_frame1 = frame(e.Find_frame1, "Find_frame1", QString());
    QButtonGroup* find_t = options(e.Find_t, "Find_t",
                                   {{0, QStringLiteral("Compression ")},
                                    {2, QStringLiteral("Extension")},
                                    {1, QStringLiteral("Torsion")}},
                                   [&s](int i) { control::click_Find_t(s, i); });
    (new QVBoxLayout(find_frame1))->addWidget(column_of(find_t, {0, 2, 1}));
    find_layout->addWidget(find_frame1);
    QButtonGroup* find_o = options(e.find_o, "find_o",
                                   {{0, QStringLiteral("Wire Dia")},
                                    {1, QStringLiteral("Mean Dia")},
                                    {2, QStringLiteral("Active Coils")},
                                    {3, QStringLiteral("Rate")},
                                    {4, QStringLiteral("Solid Height")},
                                    {5, QStringLiteral("Max Load")}},
                                   [&s](int i) { control::click_find_o(s, i); });
    find_layout->addWidget(column_of(find_o, {0, 1, 2, 3, 4, 5}));
    frames->addWidget(find_f, 2, 3);
    frames->setColumnStretch(4, 1);

    QGroupBox* info = frame(e.infobox, "infobox", QStringLiteral("Drawing Information"));
    auto* info_layout = new QGridLayout(info);
    info_layout->addWidget(fixed_label(QStringLiteral("Company Name")), 0, 0);
    info_layout->addWidget(field("dwg_name"), 0, 1);
    info_layout->addWidget(fixed_label(QStringLiteral("DWG Part Number")), 1, 0);
    info_layout->addWidget(field("part_no"), 1, 1);
    info_layout->addWidget(fixed_label(QStringLiteral("Rev. Lev.")), 2, 0);
    info_layout->addWidget(field("rev2"), 2, 1);
    info_layout->addWidget(
        button("name_exit", QStringLiteral("Exit"), [&s] { control::hide_drawing_info(s); }), 3, 1);
    left->addWidget(info);
    left->addStretch(1);

    // The button column: requests, tools, and the green type switches.
    auto* right = new QVBoxLayout;
    outer->addLayout(right);
    right->addWidget(
        button("sum", QStringLiteral("Calc Summary"), [&s] { control::calc_summary(s); }));
    right->addWidget(button("printsum", QStringLiteral("Print Summary"),
                            [&s] { control::print_summary_request(s); }));
    right->addWidget(
        button("calc_", QStringLiteral("Calculator"), [&s] { control::start_calculator(s); }));
    right->addWidget(button("help", QStringLiteral("Ref."), [&s] { control::show_rate_help(s); }));
    right->addWidget(
        button("pls", QStringLiteral("Decimal Places"), [&s] { control::ask_decimal_places(s); }));
    right->addSpacing(12);
    const QString green =
        QStringLiteral("QPushButton { background-color: rgb(0, 128, 0); color: white; }");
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
    QPushButton* sal = button("sal", QStringLiteral("Save/Load Parts"), [] {});
    sal->setEnabled(false);
    right->addWidget(sal);
    right->addWidget(
        button("info", QStringLiteral("Drawing Info"), [&s] { control::show_drawing_info(s); }));
    right->addWidget(
        button("color", QStringLiteral("M > E  Conv."), [&s] { control::show_suffix_help(s); }));
    right->addWidget(button("Clr", QStringLiteral("Clear"), [&s] { control::clear_screen(s); }));
    right->addStretch(1);
    right->addWidget(button("menu", QStringLiteral("Exit"), [&s] { control::leave_screen(s); }));

    // Tab follows the Enter chain.
    const auto edit_named = [this](const char* name) {
        return std::find_if(fields_.begin(), fields_.end(),
                            [name](const FieldBinding& b) {
                                return b.edit->objectName() == QLatin1String(name);
                            })
            ->edit;
    };
    const char* const chain[] = {"d_",   "od_",  "od_s", "od_l", "fl_", "f1_",
                                 "lt1_", "lh1_", "f2_",  "lt2_", "lh2_"};
    for (std::size_t i = 0; i + 1 < std::size(chain); ++i) {
        QWidget::setTabOrder(edit_named(chain[i]), edit_named(chain[i + 1]));
    }
    return page;
}

QWidget* EntryScreen::build_summary_view() {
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
    right->addWidget(
        button("prt_set", QStringLiteral("Printer Setup"), [&s] { control::printer_setup(s); }));
    right->addWidget(
        button("dwg", QStringLiteral("View Drawing"), [&s] { control::view_drawing(s); }));
    right->addWidget(
        button("exitsun", QStringLiteral("Exit"), [&s] { control::leave_summary_view(s); }));
    return page;
}

void EntryScreen::apply_colors(const storage::Settings& settings) {
    QPalette colors = palette();
    // Disabled controls keep the toolkit's own greyed colours.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        colors.setColor(group, QPalette::WindowText, palette16(settings.text_color_index));
        colors.setColor(group, QPalette::Text, palette16(settings.text_color_index));
        colors.setColor(group, QPalette::ButtonText, palette16(settings.text_color_index));
    }
    colors.setColor(QPalette::Window, palette16(settings.screen_color_index));
    colors.setColor(QPalette::Button, palette16(settings.control_color_index));
    colors.setColor(QPalette::Base, palette16(15));
    setPalette(colors);
}

void EntryScreen::refresh() {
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
    }
    (e.Op_id ? op_id_ : op_od_)->setChecked(true);
    op_id_->setVisible(e.Op_id_visible);
    if (wiretype_->count() != static_cast<int>(e.wiretype.lines.size())) {
        wiretype_->clear();
        for (const core::MaterialLine& line : e.wiretype.lines)
            wiretype_->addItem(qt_text(line.text), line.item_data);
    }
    wiretype_->setCurrentIndex(e.wiretype.selected);
    prt_flags_->setVisible(e.prt_flags_visible);
    pane_->document_changed();
    notes_->document_changed();
    views_->setCurrentIndex(e.P.visible || e.P2.visible ? 1 : 0);
    for (const FieldBinding& b : fields_) {
        if (b.edit->objectName().toStdString() == e.focus && !b.edit->hasFocus() &&
            b.edit->isVisible()) {
            b.edit->setFocus();
        }
    }
    refreshing_ = false;
}

bool EntryScreen::eventFilter(QObject* watched, QEvent* event) {
    const auto binding =
        std::find_if(fields_.begin(), fields_.end(),
                     [watched](const FieldBinding& b) { return b.edit == watched; });
    if (binding == fields_.end() || refreshing_) return QMainWindow::eventFilter(watched, event);
    const std::string name = binding->edit->objectName().toStdString();
    if (event->type() == QEvent::FocusIn) {
        control::focus_control(s_, name);
        if (binding->number == 0) binding->edit->selectAll();
        return false;
    }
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
        act([this] { control::enter_in_non_act(s_); });
        return true;
    }
    const bool goes_on = control::key_in_field(s_, binding->number, code);
    // The first key may have emptied the field.
    const QString text = qt_text(binding->field->text);
    if (binding->edit->text() != text) binding->edit->setText(text);
    if (goes_on) return false;
    refresh();
    return true;
}

}  // namespace hx::ui
