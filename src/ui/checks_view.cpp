#include "ui/checks_view.h"

#include <QBrush>
#include <QCheckBox>
#include <QColor>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <filesystem>

#include "control/checks.h"
#include "report/diagram_svg.h"
#include "ui/diagram_painter.h"
#include "ui/window_size.h"

namespace hx::ui {

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// The verdict as the pane shows it, with its colours.
struct VerdictLook {
    const char* text;
    QColor background;
};

VerdictLook look_of(engine::Verdict v) {
    switch (v) {
        case engine::Verdict::pass:
            return {"pass", QColor(190, 235, 190)};
        case engine::Verdict::warn:
            return {"warning", QColor(255, 225, 140)};
        case engine::Verdict::fail:
            return {"fail", QColor(255, 170, 170)};
    }
    return {"fail", QColor(255, 170, 170)};
}

enum Column {
    name_column,
    value_column,
    limit_column,
    unit_column,
    verdict_column,
    hint_column,
    basis_column
};

// "critical deflection 1.230 in, working deflection 0.580 in; critical
// deflection of the free length ... (EN 13906-1, buckling ...)".
std::string basis_text(const model::CheckLine& line) {
    std::string text = line.compares;
    if (!line.method.empty()) text += (text.empty() ? "" : "; ") + line.method;
    if (!line.source.empty()) text += " (" + line.source + ")";
    return text;
}

// One picture of the checks, drawn from the session whenever it is painted.
class DiagramWidget : public QWidget {
  public:
    DiagramWidget(const control::Session& s, report::DiagramKind kind) : s_(s), kind_(kind) {
        setMinimumSize(360, 240);
    }
    report::DiagramKind kind() const { return kind_; }

  protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        const std::optional<report::Diagram> d =
            control::current_diagram(s_, s_.material_library, s_.entryw, s_.checks, kind_);
        if (d) {
            paint_diagram(painter, *d, QRectF(rect()));
        } else {
            painter.fillRect(rect(), Qt::white);
            painter.drawText(rect(), Qt::AlignCenter,
                             QStringLiteral("No picture of this kind for this design."));
        }
    }

  private:
    const control::Session& s_;
    report::DiagramKind kind_;
};

// The pictures of each spring type, in their tab order.
std::vector<std::pair<report::DiagramKind, const char*>> pictures_of(core::SpringType type) {
    if (type == core::SpringType::torsion)
        return {{report::DiagramKind::torque_angle, "&Torque - angle"},
                {report::DiagramKind::fatigue, "Fati&gue"}};
    return {{report::DiagramKind::force_deflection, "&Force - deflection"},
            {report::DiagramKind::fatigue, "Fati&gue"}};
}

}  // namespace

ChecksView::ChecksView(control::Session& session, QWidget* parent) : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("checks_view"));
    setWindowTitle(QStringLiteral("Checks"));
    setModal(false);
    auto* layout = new QVBoxLayout(this);

    auto* frequency_row = new QHBoxLayout;
    auto* frequency_label = new QLabel(QStringLiteral("&Operating frequency (Hz)"));
    frequency_ = new QLineEdit;
    frequency_->setObjectName(QStringLiteral("operating_frequency"));
    frequency_->setFixedWidth(frequency_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 10);
    frequency_label->setBuddy(frequency_);
    frequency_row->addWidget(frequency_label);
    frequency_row->addWidget(frequency_);
    impact_label_ = new QLabel;
    impact_speed_ = new QLineEdit;
    impact_speed_->setObjectName(QStringLiteral("impact_speed"));
    impact_speed_->setFixedWidth(frequency_->width());
    impact_label_->setBuddy(impact_speed_);
    frequency_row->addSpacing(16);
    frequency_row->addWidget(impact_label_);
    frequency_row->addWidget(impact_speed_);
    shot_peened_ = new QCheckBox(QStringLiteral("&Shot-peened wire"));
    shot_peened_->setObjectName(QStringLiteral("shot_peened"));
    frequency_row->addSpacing(16);
    frequency_row->addWidget(shot_peened_);
    frequency_row->addStretch(1);
    layout->addLayout(frequency_row);
    connect(shot_peened_, &QCheckBox::toggled, this, [this](bool on) {
        control::set_shot_peened(s_, s_.material_library, s_.entryw, s_.checks, on);
        refresh();
    });
    connect(frequency_, &QLineEdit::textEdited, this, [this](const QString& text) {
        control::type_operating_frequency(s_, s_.material_library, s_.entryw, s_.checks,
                                          text.toStdString());
        refresh();
    });
    connect(impact_speed_, &QLineEdit::textEdited, this, [this](const QString& text) {
        control::type_impact_speed(s_, s_.material_library, s_.entryw, s_.checks,
                                   text.toStdString());
        refresh();
    });

    table_ = new QTableWidget(0, 7);
    table_->setObjectName(QStringLiteral("check_lines"));
    table_->setHorizontalHeaderLabels({QStringLiteral("Check"), QStringLiteral("Value"),
                                       QStringLiteral("Limit"), QStringLiteral("Unit"),
                                       QStringLiteral("Verdict"), QStringLiteral("Hint"),
                                       QStringLiteral("Compares, method and source")});
    table_->verticalHeader()->setVisible(false);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionMode(QAbstractItemView::NoSelection);
    table_->setWordWrap(false);
    table_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(table_, 2);

    pictures_ = new QTabWidget;
    pictures_->setObjectName(QStringLiteral("check_pictures"));
    layout->addWidget(pictures_, 3);
    auto* picture_row = new QHBoxLayout;
    auto* file_label = new QLabel(QStringLiteral("Picture fil&e (.svg or .png)"));
    picture_file_ = new QLineEdit;
    picture_file_->setObjectName(QStringLiteral("picture_file"));
    file_label->setBuddy(picture_file_);
    auto* browse = new QPushButton(QStringLiteral("&Browse..."));
    browse->setObjectName(QStringLiteral("picture_browse"));
    browse->setAutoDefault(false);
    auto* save = new QPushButton(QStringLiteral("Save &picture"));
    save->setObjectName(QStringLiteral("picture_save"));
    save->setAutoDefault(false);
    picture_row->addWidget(file_label);
    picture_row->addWidget(picture_file_, 1);
    picture_row->addWidget(browse);
    picture_row->addWidget(save);
    layout->addLayout(picture_row);
    picture_message_ = new QLabel;
    picture_message_->setObjectName(QStringLiteral("picture_message"));
    layout->addWidget(picture_message_);
    connect(browse, &QPushButton::clicked, this, [this] {
        const QString chosen = QFileDialog::getSaveFileName(
            this, QStringLiteral("Save picture"), picture_file_->text(),
            QStringLiteral("SVG (*.svg);;PNG (*.png)"));
        if (!chosen.isEmpty()) picture_file_->setText(chosen);
    });
    connect(save, &QPushButton::clicked, this, [this] { save_picture(); });

    grade_ = new QLabel;
    grade_->setObjectName(QStringLiteral("checks_grade"));
    grade_->setWordWrap(true);
    layout->addWidget(grade_);

    explanations_ = new QLabel;
    explanations_->setObjectName(QStringLiteral("checks_explanations"));
    explanations_->setWordWrap(true);
    layout->addWidget(explanations_);

    note_ = new QLabel;
    note_->setObjectName(QStringLiteral("checks_note"));
    note_->setWordWrap(true);
    layout->addWidget(note_);

    auto* close = new QPushButton(QStringLiteral("C&lose"));
    close->setObjectName(QStringLiteral("checks_close"));
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    // Wide enough for a line of figures and its hint, and never past the
    // screen (a 1024x768 display included).
    const QRect area = available_geometry(parent != nullptr ? parent : this);
    resize(std::min(1000, area.width() - 24), std::min(740, area.height() - 60));
    refresh();
}

bool ChecksView::save_picture() {
    auto* shown = dynamic_cast<DiagramWidget*>(pictures_->currentWidget());
    const std::optional<report::Diagram> d =
        shown
            ? control::current_diagram(s_, s_.material_library, s_.entryw, s_.checks, shown->kind())
            : std::nullopt;
    const QString file = picture_file_->text().trimmed();
    const QString extension = QFileInfo(file).suffix().toLower();
    if (!d) {
        picture_message_->setText(QStringLiteral("There is no picture to save."));
        return false;
    }
    if (extension != QLatin1String("svg") && extension != QLatin1String("png")) {
        picture_message_->setText(
            QStringLiteral("A picture is saved as .svg or .png; give a file name with one."));
        return false;
    }
    std::string bytes;
    if (extension == QLatin1String("svg")) {
        bytes = report::diagram_svg(*d);
    } else {
        const QByteArray png = diagram_png(*d, QSize(1200, 840));
        bytes.assign(png.constData(), static_cast<std::size_t>(png.size()));
    }
    const storage::WriteResult written =
        control::write_picture(std::filesystem::path(file.toStdString()), bytes);
    picture_message_->setText(written.ok()
                                  ? QStringLiteral("Saved ") + file
                                  : QStringLiteral("Not saved: ") + file + QStringLiteral(": ") +
                                        QString::fromStdString(written.error.message()));
    return written.ok();
}

QString ChecksView::picture_message() const {
    return picture_message_->text();
}

void ChecksView::refresh() {
    const model::ChecksPane& pane = s_.checks;
    const QString frequency = qt(pane.operating_frequency.text);
    if (frequency_->text() != frequency) frequency_->setText(frequency);
    const QString speed = qt(pane.impact_speed.text);
    if (impact_speed_->text() != speed) impact_speed_->setText(speed);
    impact_label_->setText(s_.design.units == core::units_metric
                               ? QStringLiteral("&Impact speed (m/s)")
                               : QStringLiteral("&Impact speed (in/s)"));
    table_->setRowCount(static_cast<int>(pane.lines.size()));
    int row = 0;
    for (const model::CheckLine& line : pane.lines) {
        const VerdictLook look = look_of(line.verdict);
        const QString cells[] = {qt(line.name),
                                 qt(line.value),
                                 qt(line.limit),
                                 qt(line.unit),
                                 QString::fromLatin1(look.text),
                                 qt(line.hint),
                                 qt(basis_text(line))};
        for (int column = name_column; column <= basis_column; ++column) {
            auto* item = new QTableWidgetItem(cells[column]);
            item->setToolTip(qt(line.criterion));
            if (column == value_column || column == limit_column)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (column == verdict_column) {
                item->setBackground(QBrush(look.background));
                item->setForeground(QBrush(Qt::black));
            }
            table_->setItem(row, column, item);
        }
        ++row;
    }
    table_->resizeColumnsToContents();
    table_->horizontalHeader()->setStretchLastSection(true);
    QStringList explanations;
    for (const std::string& e : pane.explanations) explanations << qt(e);
    explanations_->setText(explanations.join(QLatin1Char('\n')));
    explanations_->setVisible(!explanations.isEmpty());
    note_->setText(qt(pane.note));
    note_->setVisible(!pane.note.empty());
    grade_->setText(qt(pane.grade));
    grade_->setVisible(!pane.grade.empty());
    if (shot_peened_->isChecked() != pane.shot_peened) {
        const QSignalBlocker quiet(shot_peened_);
        shot_peened_->setChecked(pane.shot_peened);
    }
    // The tabs follow the spring type; every picture redraws from the model.
    const core::SpringType type =
        s_.checks_input ? s_.checks_input->type : core::SpringType::compression;
    const auto wanted = pictures_of(type);
    bool same = pictures_->count() == static_cast<int>(wanted.size());
    for (int i = 0; same && i < pictures_->count(); ++i) {
        auto* w = dynamic_cast<DiagramWidget*>(pictures_->widget(i));
        same = w && w->kind() == wanted[static_cast<std::size_t>(i)].first;
    }
    if (!same) {
        while (pictures_->count() > 0) {
            QWidget* old = pictures_->widget(0);
            pictures_->removeTab(0);
            delete old;
        }
        for (const auto& [kind, caption] : wanted) {
            auto* w = new DiagramWidget(s_, kind);
            w->setObjectName(QString::fromStdString(control::diagram_file_stem(kind)));
            pictures_->addTab(w, QString::fromLatin1(caption));
        }
    }
    if (pictures_->currentWidget()) pictures_->currentWidget()->update();
}

void ChecksView::done(int result) {
    control::close_checks(s_.checks);
    QDialog::done(result);
    emit closed();
}

}  // namespace hx::ui
