#include "ui/optimise_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QVBoxLayout>

#include "control/optimise.h"

namespace hx::ui {

namespace {

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// The objectives as the list names them, in engine::ObjectiveKind's order.
constexpr const char* objective_captions[] = {"Weight", "Solid height", "Stress / limit stress",
                                              "Outside dia.", "Wire length"};

}  // namespace

OptimiseView::OptimiseView(control::Session& session, std::function<void()> chosen, QWidget* parent)
    : QDialog(parent), s_(session), chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("optimise"));
    setWindowTitle(QStringLiteral("Optimise"));
    auto* layout = new QVBoxLayout(this);
    const auto edit = [this](const char* name) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 9);
        return e;
    };
    const auto check = [this](const char* name, const QString& caption) {
        auto* c = new QCheckBox(caption, this);
        c->setObjectName(QString::fromLatin1(name));
        return c;
    };

    // The inputs: free within bounds, or fixed at the screen's value.
    auto* inputs_box = new QGroupBox(QStringLiteral("Inputs (unchecked: as on the screen)"), this);
    auto* inputs = new QGridLayout(inputs_box);
    d_free_ = check("d_free", QStringLiteral("&Wire Dia. (stock sizes) from"));
    od_free_ = check("od_free", QStringLiteral("&Outside Dia. from"));
    coils_free_ = check("coils_free", QStringLiteral("Active &Coils (quarter steps) from"));
    d_from_ = edit("d_from");
    d_to_ = edit("d_to");
    od_from_ = edit("od_from");
    od_to_ = edit("od_to");
    coils_from_ = edit("coils_from");
    coils_to_ = edit("coils_to");
    const std::array<std::array<QWidget*, 3>, 3> input_rows = {
        {{d_free_, d_from_, d_to_},
         {od_free_, od_from_, od_to_},
         {coils_free_, coils_from_, coils_to_}}};
    for (int row = 0; row < 3; ++row) {
        inputs->addWidget(input_rows[static_cast<std::size_t>(row)][0], row, 0);
        inputs->addWidget(input_rows[static_cast<std::size_t>(row)][1], row, 1);
        inputs->addWidget(new QLabel(QStringLiteral("to"), this), row, 2);
        inputs->addWidget(input_rows[static_cast<std::size_t>(row)][2], row, 3);
        auto* unit = new QLabel(this);
        unit_labels_.push_back(unit);
        inputs->addWidget(unit, row, 4);
    }
    inputs->setColumnStretch(5, 1);
    layout->addWidget(inputs_box);

    // The limits: one row per output, in use when checked.
    auto* limits_box = new QGroupBox(QStringLiteral("Limits (in the screen's units)"), this);
    auto* limits = new QGridLayout(limits_box);
    limits->setVerticalSpacing(2);
    limits->addWidget(new QLabel(QStringLiteral("Min"), this), 0, 1);
    limits->addWidget(new QLabel(QStringLiteral("Max"), this), 0, 2);
    limits->addWidget(new QLabel(QStringLiteral("At length"), this), 0, 3);
    control::open_optimiser(s_, s_.entryw, s_.materials, m_);
    for (std::size_t i = 0; i < m_.limits.size(); ++i) {
        const model::OptimiserLimitRow& row = m_.limits[i];
        const std::string name(engine::limit_name(row.kind));
        LimitWidgets w{check(("use_" + name).c_str(), qt_text(row.caption)),
                       edit(("min_" + name).c_str()), edit(("max_" + name).c_str()),
                       edit(("at_" + name).c_str())};
        const int r = static_cast<int>(i) + 1;
        limits->addWidget(w.used, r, 0);
        limits->addWidget(w.min, r, 1);
        limits->addWidget(w.max, r, 2);
        limits->addWidget(w.at, r, 3);
        limits_.push_back(w);
    }
    limits->setColumnStretch(4, 1);
    layout->addWidget(limits_box);

    auto* objective_row = new QHBoxLayout;
    auto* objective_label = new QLabel(QStringLiteral("O&bjective"), this);
    objective_ = new QComboBox(this);
    objective_->setObjectName(QStringLiteral("objective"));
    for (const char* caption : objective_captions)
        objective_->addItem(QString::fromLatin1(caption));
    objective_label->setBuddy(objective_);
    maximise_ = check("maximise", QStringLiteral("Ma&ximise (else minimise)"));
    run_ = new QPushButton(QStringLiteral("&Run"), this);
    run_->setObjectName(QStringLiteral("run"));
    run_->setDefault(false);
    run_->setAutoDefault(false);
    connect(run_, &QPushButton::clicked, this, [this] { run(); });
    objective_row->addWidget(objective_label);
    objective_row->addWidget(objective_);
    objective_row->addWidget(maximise_);
    objective_row->addStretch(1);
    objective_row->addWidget(run_);
    layout->addLayout(objective_row);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setWordWrap(true);
    layout->addWidget(message_);
    results_ = new QListWidget(this);
    results_->setObjectName(QStringLiteral("results"));
    results_->setMinimumHeight(110);
    connect(results_, &QListWidget::itemActivated, this,
            [this](QListWidgetItem* item) { choose(results_->row(item)); });
    layout->addWidget(results_, 1);
    advice_ = new QLabel(this);
    advice_->setObjectName(QStringLiteral("advice"));
    layout->addWidget(advice_);
    auto* buttons = new QHBoxLayout;
    use_ = new QPushButton(QStringLiteral("&Use Result"), this);
    use_->setObjectName(QStringLiteral("use"));
    use_->setAutoDefault(false);
    connect(use_, &QPushButton::clicked, this, [this] { choose(results_->currentRow()); });
    auto* close = new QPushButton(QStringLiteral("Close"), this);
    close->setAutoDefault(false);
    connect(close, &QPushButton::clicked, this, &QDialog::close);
    buttons->addStretch(1);
    buttons->addWidget(use_);
    buttons->addWidget(close);
    layout->addLayout(buttons);
    refresh();
}

void OptimiseView::open_on_design() {
    control::open_optimiser(s_, s_.entryw, s_.materials, m_);
    refresh();
}

void OptimiseView::read_texts() {
    m_.d_free = d_free_->isChecked();
    m_.od_free = od_free_->isChecked();
    m_.coils_free = coils_free_->isChecked();
    m_.d_from = d_from_->text().toStdString();
    m_.d_to = d_to_->text().toStdString();
    m_.od_from = od_from_->text().toStdString();
    m_.od_to = od_to_->text().toStdString();
    m_.coils_from = coils_from_->text().toStdString();
    m_.coils_to = coils_to_->text().toStdString();
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        model::OptimiserLimitRow& row = m_.limits[i];
        row.used = limits_[i].used->isChecked();
        row.min = limits_[i].min->text().toStdString();
        row.max = limits_[i].max->text().toStdString();
        row.at = limits_[i].at->text().toStdString();
    }
    m_.objective = objective_->currentIndex();
    m_.maximise = maximise_->isChecked();
}

void OptimiseView::run() {
    read_texts();
    QProgressDialog progress(QStringLiteral("Searching the designs..."), QStringLiteral("Cancel"),
                             0, 1000, this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    control::run_optimiser(s_, s_.entryw, s_.materials, s_.material_library, m_,
                           [&progress](double done) {
                               progress.setValue(static_cast<int>(done * 1000));
                               return !progress.wasCanceled();
                           });
    progress.setValue(1000);
    refresh();
    if (results_->count() > 0) {
        results_->setCurrentRow(0);
        results_->setFocus();
    }
}

void OptimiseView::choose(int index) {
    if (index < 0) return;
    control::choose_optimiser_result(s_, m_, static_cast<std::size_t>(index));
    if (chosen_) chosen_();
}

void OptimiseView::refresh() {
    const QString unit = qt_text(m_.length_label);
    unit_labels_[0]->setText(unit);
    unit_labels_[1]->setText(unit);
    d_free_->setChecked(m_.d_free);
    od_free_->setChecked(m_.od_free);
    coils_free_->setChecked(m_.coils_free);
    coils_free_->setEnabled(m_.coils_offered);
    coils_from_->setEnabled(m_.coils_offered);
    coils_to_->setEnabled(m_.coils_offered);
    coils_free_->setToolTip(m_.coils_offered
                                ? QString()
                                : QStringLiteral("Free coils need a compression spring with one "
                                                 "load: with two the loads fix them"));
    d_from_->setText(qt_text(m_.d_from));
    d_to_->setText(qt_text(m_.d_to));
    od_from_->setText(qt_text(m_.od_from));
    od_to_->setText(qt_text(m_.od_to));
    coils_from_->setText(qt_text(m_.coils_from));
    coils_to_->setText(qt_text(m_.coils_to));
    for (std::size_t i = 0; i < limits_.size(); ++i) {
        const model::OptimiserLimitRow& row = m_.limits[i];
        limits_[i].used->setChecked(row.used);
        limits_[i].min->setText(qt_text(row.min));
        limits_[i].max->setText(qt_text(row.max));
        limits_[i].at->setText(qt_text(row.at));
        limits_[i].at->setVisible(row.kind == engine::LimitKind::load_at_length);
    }
    objective_->setCurrentIndex(m_.objective);
    maximise_->setChecked(m_.maximise);
    message_->setText(qt_text(m_.message));
    results_->clear();
    for (const std::string& line : m_.result_lines) results_->addItem(qt_text(line));
    QString advice;
    for (const std::string& line : m_.advice_lines)
        advice += QStringLiteral("  ") + qt_text(line) + '\n';
    advice_->setText(advice.trimmed());
    advice_->setVisible(!m_.advice_lines.empty());
    use_->setEnabled(!m_.result_lines.empty());
}

}  // namespace hx::ui
