/*
 * Builds four windows: the splash screen, the main menu, the About box and the metric conversion
 * tool. The last three hold a reference to a shared control::Session and a Changed callback. Each
 * button or key passes a control function to act, or to a lambda in the About box, which runs it
 * and then calls the callback so the caller can react to the new session state. Closing one of
 * these three windows also reports to the session first. The metric tool also copies the session's
 * conversion state back into its widgets through refresh after each action.
 */
#include "ui/startup_views.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShortcut>
#include <QSysInfo>
#include <QVBoxLayout>

#include "control/entryw.h"
#include "control/menu.h"
#include "control/metric_tool.h"
#include "ui/design_steps.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/spring_pictures.h"
#include "ui/window_size.h"

namespace hx::ui {

namespace {

// Written without an alpha byte: QColor built from a QRgb ignores alpha and is opaque.
constexpr QRgb dark_blue = 0x000080;

// A child widget paints its Window role only with autoFillBackground set, so without it the colour
// would not show behind panels.
void fill(QWidget* widget, QColor color) {
    widget->setAutoFillBackground(true);
    QPalette colors = widget->palette();
    colors.setColor(QPalette::Window, color);
    widget->setPalette(colors);
}

// The logo on the dark blue of the splash screen and the about box.
class LogoView : public QWidget {
  public:
    // The minimum matches the logo's 330 by 120 drawing frame, so draw_logo never scales the logo
    // below one unit a pixel.
    LogoView() { setMinimumSize(330, 120); }

  protected:
    // draw_logo paints no background and this view does not fill its own, so the panel's dark blue
    // shows through.
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        draw_logo(painter, rect());
    }
};

// The dark blue panel with the product name, the unit systems, a version
// text and the logo.
QWidget* product_panel(const QString& name, const QString& version) {
    // The panel is made without a parent; the layout or window it is added to takes ownership.
    auto* panel = new QWidget;
    fill(panel, QColor(dark_blue));
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(40, 40, 40, 40);
    auto* title = new QLabel(name);
    QFont big = title->font();
    big.setBold(true);
    // Three times the label's default size, bold.
    big.setPointSizeF(big.pointSizeF() * 3);
    title->setFont(big);
    auto* units = new QLabel(QStringLiteral("English / Metric"));
    auto* version_box = new QLabel(version);
    version_box->setFrameShape(QFrame::Box);
    // All three labels get white text and centring, stacked in this order above the logo.
    for (QLabel* text : {title, units, version_box}) {
        QPalette colors = text->palette();
        colors.setColor(QPalette::WindowText, Qt::white);
        text->setPalette(colors);
        text->setAlignment(Qt::AlignCenter);
        layout->addWidget(text);
    }
    // Stretch 1 gives the logo all the spare height, so it grows with the window.
    layout->addWidget(new LogoView, 1);
    return panel;
}

// The system the program was built for, as the About box names it.
QString system_name() {
#if defined(Q_OS_LINUX)
    return QStringLiteral("Linux");
#elif defined(Q_OS_MACOS)
    return QStringLiteral("macOS");
#elif defined(Q_OS_WIN)
    return QStringLiteral("Windows");
#else
    // Any other system is named by its kernel type as Qt reports it.
    return QSysInfo::kernelType();
#endif
}

QPushButton* push(const char* name, const QString& caption) {
    auto* button = new QPushButton(caption);
    // These object names are the keys later passed to set_mnemonics, so a renamed button loses its
    // Alt key.
    button->setObjectName(QString::fromLatin1(name));
    return button;
}

}  // namespace

SplashScreen::SplashScreen(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(window_title());
    setObjectName(QStringLiteral("splash"));
    // CustomizeWindowHint drops the default title bar buttons, leaving only the title.
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
    fill(this, QColor(dark_blue));
    setCentralWidget(product_panel(QStringLiteral(" Helivex 5.0"),
                                   QStringLiteral("                 Version 5.0")));
}

MainMenu::MainMenu(control::Session& session, Changed changed, QWidget* parent)
    : QMainWindow(parent), s_(session), changed_(std::move(changed)) {
    setWindowTitle(window_title());
    setObjectName(QStringLiteral("menuw"));
    fill(this, QColor(224, 224, 224));
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);
    layout->setContentsMargins(40, 20, 40, 20);

    // Spans all three columns of the top row.
    QPushButton* title = push("Command1", QStringLiteral("-Helivex-"));
    title->setStyleSheet(
        QStringLiteral("QPushButton { background-color: rgb(128, 255, 255); font-weight: bold; }"));
    // NoFocus keeps Tab from stopping on the title.
    title->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(title, 0, 0, 1, 3);

    struct Picture {
        const char* name;
        SpringPicture picture;
        int row, column;
        std::function<void()> choose;
    };
    // The lambdas below capture this reference, so they act on the session itself, not on a copy.
    control::Session& s = s_;
    // Coil springs go in rows 1 to 4 of column 0; the beam and cantilever go in rows 1 and 2 of
    // column 2, above the right-hand buttons.
    const Picture pictures[] = {
        {"Picture1", SpringPicture::compression, 1, 0,
         [&s] { control::choose_picture(s, model::MenuPicture::compression); }},
        {"Picture3", SpringPicture::extension, 2, 0,
         [&s] { control::choose_picture(s, model::MenuPicture::extension); }},
        {"Picture2", SpringPicture::conical, 3, 0,
         [&s] { control::choose_picture(s, model::MenuPicture::conical); }},
        {"Picture4", SpringPicture::torsion, 4, 0,
         [&s] { control::choose_picture(s, model::MenuPicture::torsion); }},
        {"Picture5", SpringPicture::beam, 1, 2,
         [&s] { control::choose_flat_picture(s, control::FlatPicture::beam); }},
        {"Picture6", SpringPicture::cantilever, 2, 2,
         [&s] { control::choose_flat_picture(s, control::FlatPicture::cantilever); }},
    };
    for (const Picture& p : pictures) {
        auto* button = new SpringPictureButton(p.picture);
        button->setObjectName(QString::fromLatin1(p.name));
        // The picture fills its cell, so it grows with the window.
        layout->addWidget(button, p.row, p.column);
        // Each click runs the picture's choose function through act, so changed_ follows it.
        connect(button, &SpringPictureButton::clicked, this,
                [this, choose = p.choose] { act(choose); });
    }

    auto* centre = new QFrame;
    centre->setObjectName(QStringLiteral("Panel3D2"));
    centre->setFrameShape(QFrame::StyledPanel);  // flat, not a raised 3D panel
    fill(centre, QColor(192, 192, 192));
    auto* centre_layout = new QVBoxLayout(centre);
    // Makes a button 1.5 times its usual height, between 20 and 30 widths of '0' wide, centred in
    // its column. With a 7-pixel '0', that is 140 to 210 pixels.
    const auto add = [this](QBoxLayout* to, const char* name, const QString& caption,
                            std::function<void()> op) {
        QPushButton* button = push(name, caption);
        button->setMinimumHeight(button->sizeHint().height() * 3 / 2);
        // As wide as a long caption, not as the whole column of a wide screen.
        const int cell = button->fontMetrics().horizontalAdvance(QLatin1Char('0'));
        button->setMinimumWidth(cell * 20);
        button->setMaximumWidth(cell * 30);
        // Every centre and right-hand button runs its operation through act.
        connect(button, &QPushButton::clicked, this, [this, op] { act(op); });
        to->addWidget(button, 0, Qt::AlignHCenter);
    };
    add(centre_layout, "metric", QStringLiteral("Metric Conversion"),
        [&s] { control::menu_metric_conversion(s); });
    add(centre_layout, "find", QStringLiteral("Design Options"),
        [&s] { control::menu_design_options(s); });
    add(centre_layout, "read_me", QStringLiteral("Help"),
        [&s] { control::open_menu_document(s.workdir, s.platform, model::help_document); });
    // The panel is as tall as its buttons, in the middle of the pictures.
    centre->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
    layout->addWidget(centre, 1, 1, 4, 1, Qt::AlignVCenter);
    // Spare height is shared equally by the picture rows. Spare width goes 2:1:2, so 300 extra
    // pixels give 120, 60 and 120.
    for (int row = 1; row <= 4; ++row) layout->setRowStretch(row, 1);
    for (int column : {0, 2}) layout->setColumnStretch(column, 2);
    layout->setColumnStretch(1, 1);

    auto* right = new QVBoxLayout;
    add(right, "Command2", QStringLiteral("Web Links"),
        [&s] { control::open_menu_document(s.workdir, s.platform, model::links_document); });
    add(right, "manual", QStringLiteral("User's Guide"),
        [&s] { control::open_menu_document(s.workdir, s.platform, model::guide_document); });
    add(right, "about", QStringLiteral("About"), [&s] { control::show_about(s.menu); });
    // The part files last opened or saved, each opened on its own screen.
    QPushButton* recent =
        recent_parts_button(this, s, [this](const std::function<void()>& op) { act(op); });
    // Sized as add sizes its buttons, since it is made outside add.
    recent->setMinimumHeight(recent->sizeHint().height() * 3 / 2);
    const int cell = recent->fontMetrics().horizontalAdvance(QLatin1Char('0'));
    recent->setMinimumWidth(cell * 20);
    recent->setMaximumWidth(cell * 30);
    right->addWidget(recent, 0, Qt::AlignHCenter);
    // The stretch pushes Exit to the bottom of the right column.
    right->addStretch(1);
    add(right, "exit_", QStringLiteral("Exit"), [&s] { control::menu_exit(s); });
    // The right column takes rows 3 and 4 of column 2, under the beam and cantilever pictures.
    layout->addLayout(right, 3, 2, 2, 1);
    setCentralWidget(scroll_when_small(page));
    // The pictures carry their own letters (C, N, E, T, A, B).
    set_mnemonics(this, {{"metric", 'M'},
                         {"find", 'D'},
                         {"read_me", 'H'},
                         {"Command2", 'W'},
                         {"manual", 'U'},
                         {"about", 'O'},
                         {"recent", 'R'},
                         {"exit_", 'X'}});
    keys_for_every_control(this);
}

// findChildren searches recursively, so buttons nested in the page and its scroll wrapper are
// found. A picture already drawn is kept until its size, pixel ratio or enabled state changes.
// Only pictures drawn after this call read or write the folder.
void MainMenu::keep_pictures_in(const QString& folder) {
    for (SpringPictureButton* picture : findChildren<SpringPictureButton*>())
        picture->keep_in(folder);
}

// changed_ runs after the operation, so the callback sees the session already changed.
void MainMenu::act(const std::function<void()>& operation) {
    operation();
    changed_();
}

// The session is told before the base class handles the close.
void MainMenu::closeEvent(QCloseEvent* event) {
    control::close_window(s_, control::Window::menu);
    changed_();
    QMainWindow::closeEvent(event);
}

AboutBox::AboutBox(control::Session& session, Changed changed, QWidget* parent)
    : QMainWindow(parent), s_(session), changed_(std::move(changed)) {
    setWindowTitle(window_title());
    setObjectName(QStringLiteral("about_box"));
    // Frameless: the box has no title bar. Its own ways out are the Exit button and Escape.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    fill(this, QColor(192, 192, 192));
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(60, 40, 60, 40);
    // The version line names the build system and the Qt version found at run time, e.g. "Version
    // 5.0 for Linux  (Qt " followed by that version.
    layout->addWidget(product_panel(QStringLiteral("Helivex 5.0"),
                                    QStringLiteral("Version 5.0 for %1  (Qt %2)")
                                        .arg(system_name(), QString::fromLatin1(qVersion()))),
                      1);
    QPushButton* ok = push("ok", QStringLiteral("Exit"));
    // Leaves through the session and then notifies, the same for the button and Escape.
    const auto leave = [this] {
        control::leave_about(s_);
        changed_();
    };
    connect(ok, &QPushButton::clicked, this, leave);
    exit_on_escape(this, leave);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    setCentralWidget(scroll_when_small(page));
    set_mnemonics(this, {{"ok", 'X'}});
    keys_for_every_control(this);
}

MetricToolView::MetricToolView(control::Session& session, Changed changed, QWidget* parent)
    : QMainWindow(parent), s_(session), changed_(std::move(changed)) {
    setWindowTitle(window_title());
    setObjectName(QStringLiteral("Met"));
    fill(this, QColor(192, 192, 192));
    // The tool keeps its size in the middle of the maximised window.
    auto* page = new QWidget;
    auto* tool = new QWidget;
    tool->setObjectName(QStringLiteral("met_panel"));
    (new QVBoxLayout(page))->addWidget(tool, 0, Qt::AlignCenter);
    auto* layout = new QHBoxLayout(tool);
    layout->setSpacing(24);

    auto* choices = new QVBoxLayout;
    metric_ = new QButtonGroup(this);
    // Each radio button's id is its index in model::conversions, so idClicked hands
    // choose_conversion that index directly.
    for (std::size_t i = 0; i < model::conversions.size(); ++i) {
        const std::string_view caption = model::conversions[i].caption;
        auto* radio = new QRadioButton(
            QString::fromLatin1(caption.data(), static_cast<qsizetype>(caption.size())));
        radio->setObjectName(QStringLiteral("metric_%1").arg(i));
        metric_->addButton(radio, static_cast<int>(i));
        choices->addWidget(radio);
    }
    // idClicked comes only from a user click. The setChecked calls in refresh do not emit it, so
    // refreshing cannot choose a conversion again.
    connect(metric_, &QButtonGroup::idClicked, this, [this](int index) {
        act([this, index] { control::choose_conversion(s_.met, index); });
    });
    layout->addLayout(choices);

    auto* middle = new QVBoxLayout;
    auto* input = new QGroupBox(QStringLiteral("Input"));
    input->setObjectName(QStringLiteral("Frame1"));
    metin_ = new QLineEdit;
    metin_->setObjectName(QStringLiteral("metin"));
    // The filter selects the input's text whenever it gains focus.
    metin_->installEventFilter(this);
    // textEdited fires only for typing, not for setText in refresh. Each edit goes straight into
    // the session without act, so typing neither refreshes nor calls changed_.
    connect(metin_, &QLineEdit::textEdited, this,
            [this](const QString& text) { s_.met.metin.text = text.toStdString(); });
    (new QVBoxLayout(input))->addWidget(metin_);
    auto* output = new QGroupBox(QStringLiteral("Conversion"));
    output->setObjectName(QStringLiteral("Frame2"));
    metout_ = new QLineEdit;
    metout_->setObjectName(QStringLiteral("metout"));
    connect(metout_, &QLineEdit::textEdited, this,
            [this](const QString& text) { s_.met.metout.text = text.toStdString(); });
    (new QVBoxLayout(output))->addWidget(metout_);
    // Convert, Enter and the keypad Enter all run convert_input through act.
    QPushButton* compute = push("compute", QStringLiteral("Convert"));
    connect(compute, &QPushButton::clicked, this,
            [this] { act([this] { control::convert_input(s_.settings, s_.met); }); });
    middle->addWidget(input);
    middle->addWidget(output);
    middle->addWidget(compute);
    middle->addStretch(1);
    layout->addLayout(middle);

    auto* right = new QVBoxLayout;
    right->addStretch(1);
    QPushButton* decimals = push("dec3", QStringLiteral("Decimal Places"));
    connect(decimals, &QPushButton::clicked, this,
            [this] { act([this] { control::metric_decimal_places(s_.settings, s_.platform); }); });
    QPushButton* calculator = push("Calc2", QStringLiteral("Calculator"));
    connect(calculator, &QPushButton::clicked, this,
            [this] { act([this] { control::start_calculator(s_.platform); }); });
    QPushButton* exit = push("exit2", QStringLiteral("Exit"));
    connect(exit, &QPushButton::clicked, this,
            [this] { act([this] { control::leave_metric_tool(s_); }); });
    for (QPushButton* button : {decimals, calculator, exit}) right->addWidget(button);
    // Escape leaves the tool exactly as the Exit button does.
    exit_on_escape(this, [this] { act([this] { control::leave_metric_tool(s_); }); });
    layout->addLayout(right);
    setCentralWidget(scroll_when_small(page));
    // Alt+M reaches the conversions (on the first); the arrow keys then choose.
    set_mnemonics(this, {{"metric_0", 'M'},
                         {"Frame1", 'I'},
                         {"Frame2", 'O'},
                         {"compute", 'C'},
                         {"dec3", 'D'},
                         {"Calc2", 'L'},
                         {"exit2", 'X'}});

    // The tool sees every key first: Enter converts, wherever the focus is.
    for (const QKeySequence& key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto* enter = new QShortcut(key, this);
        // WindowShortcut makes Enter convert from any widget in this window.
        enter->setContext(Qt::WindowShortcut);
        connect(enter, &QShortcut::activated, this,
                [this] { act([this] { control::convert_input(s_.settings, s_.met); }); });
    }
    // Called last, once metric_, metin_ and metout_ exist, so the window opens showing the
    // session's current state.
    refresh();
}

void AboutBox::closeEvent(QCloseEvent* event) {
    control::close_window(s_, control::Window::about_box);
    changed_();
    QMainWindow::closeEvent(event);
}

void MetricToolView::closeEvent(QCloseEvent* event) {
    control::close_window(s_, control::Window::metric_tool);
    changed_();
    QMainWindow::closeEvent(event);
}

// refresh runs before changed_, so the widgets already match the session when the callback runs.
void MetricToolView::act(const std::function<void()>& operation) {
    operation();
    refresh();
    changed_();
}

void MetricToolView::refresh() {
    const model::MetricTool& met = s_.met;
    // button() returns null for an index with no button, such as -1; the current check then stays
    // as it is.
    if (QAbstractButton* chosen = metric_->button(met.metric.selected)) chosen->setChecked(true);
    const QString in = QString::fromStdString(met.metin.text),
                  out = QString::fromStdString(met.metout.text);
    // Set only when different, since setText moves the cursor to the end and clears the line's
    // undo history.
    if (metin_->text() != in) metin_->setText(in);
    if (metout_->text() != out) metout_->setText(out);
    // Focus moves only while the window is shown and the session asks for the input.
    if (met.focus == "metin" && isVisible() && !metin_->hasFocus()) metin_->setFocus();
}

bool MetricToolView::eventFilter(QObject* watched, QEvent* event) {
    if (watched == metin_ && event->type() == QEvent::FocusIn) {
        // Queued so it runs after this event and after the mouse press that gave focus, which
        // would otherwise place the cursor and clear the selection.
        QMetaObject::invokeMethod(metin_, &QLineEdit::selectAll, Qt::QueuedConnection);
    }
    // The event is always passed on, never consumed here.
    return QMainWindow::eventFilter(watched, event);
}

}  // namespace hx::ui
