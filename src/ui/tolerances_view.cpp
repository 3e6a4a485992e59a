#include "ui/tolerances_view.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

#include "control/tolerances.h"
#include "ui/keyboard.h"
#include "ui/qt_text.h"
#include "ui/tolerance_plots.h"

namespace hx::ui {

namespace {

QTableWidget* table(QWidget* parent, const char* name, const QStringList& headers) {
    auto* t = new QTableWidget(0, static_cast<int>(headers.size()), parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setHorizontalHeaderLabels(headers);
    t->verticalHeader()->hide();
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->horizontalHeader()->setStretchLastSection(true);
    // One Tab stop: the arrow keys move within the table, Tab leaves it (by
    // default Tab walks every cell: dozens of presses across both tables).
    t->setTabKeyNavigation(false);
    return t;
}

void put(QTableWidget* t, int row, int column, const QString& text) {
    t->setItem(row, column, new QTableWidgetItem(text));
}

}  // namespace

TolerancesView::TolerancesView(control::Session& session, QWidget* parent)
    : QDialog(parent), s_(session) {
    setObjectName(QStringLiteral("tolerances"));
    setWindowTitle(QStringLiteral("Tolerances"));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    layout->addLayout(top);
    grade_ = new QComboBox(this);
    grade_->setObjectName(QStringLiteral("grade"));
    grade_->addItems(
        {QStringLiteral("1 fine"), QStringLiteral("2 medium"), QStringLiteral("3 coarse")});
    grade_->setCurrentIndex(1);
    auto* grade_label = new QLabel(QStringLiteral("&Grade"), this);
    grade_label->setBuddy(grade_);
    top->addWidget(grade_label);
    top->addWidget(grade_);
    connect(grade_, &QComboBox::currentIndexChanged, this, [this] { open_on_design(); });
    held_ = new QComboBox(this);
    held_->setObjectName(QStringLiteral("held"));
    held_->addItems({QStringLiteral("Free length held"), QStringLiteral("Load held")});
    auto* held_label = new QLabel(QStringLiteral("&Maker holds"), this);
    held_label->setBuddy(held_);
    top->addSpacing(16);
    top->addWidget(held_label);
    top->addWidget(held_);
    connect(held_, &QComboBox::currentIndexChanged, this, [this] { open_on_design(); });
    top->addStretch(1);

    deviations_ = table(this, "deviations",
                        {QStringLiteral("Figure"), QStringLiteral("Nominal"), QStringLiteral("+/-"),
                         QStringLiteral("Source")});
    deviations_->setMaximumHeight(deviations_->fontMetrics().lineSpacing() * 8);
    layout->addWidget(deviations_);

    auto* lot = new QGridLayout;
    layout->addLayout(lot);
    samples_ = new QSpinBox(this);
    samples_->setObjectName(QStringLiteral("samples"));
    samples_->setRange(100, 10000000);
    samples_->setSingleStep(10000);
    samples_->setValue(100000);
    seed_ = new QSpinBox(this);
    seed_->setObjectName(QStringLiteral("seed"));
    seed_->setRange(0, 2147483647);
    seed_->setValue(1);
    auto* samples_label = new QLabel(QStringLiteral("&Samples"), this);
    samples_label->setBuddy(samples_);
    auto* seed_label = new QLabel(QStringLiteral("S&eed"), this);
    seed_label->setBuddy(seed_);
    run_ = new QPushButton(QStringLiteral("&Run"), this);
    run_->setObjectName(QStringLiteral("run"));
    cancel_button_ = new QPushButton(QStringLiteral("Ca&ncel"), this);
    cancel_button_->setObjectName(QStringLiteral("cancel"));
    cancel_button_->setEnabled(false);
    connect(run_, &QPushButton::clicked, this, [this] { run(); });
    connect(cancel_button_, &QPushButton::clicked, this, [this] { cancel(); });
    lot->addWidget(samples_label, 0, 0);
    lot->addWidget(samples_, 0, 1);
    lot->addWidget(seed_label, 0, 2);
    lot->addWidget(seed_, 0, 3);
    lot->addWidget(run_, 0, 4);
    lot->addWidget(cancel_button_, 0, 5);
    lot->setColumnStretch(6, 1);
    progress_ = new QProgressBar(this);
    progress_->setObjectName(QStringLiteral("progress"));
    progress_->setRange(0, 1000);
    progress_->setValue(0);
    layout->addWidget(progress_);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    message_->setWordWrap(true);
    layout->addWidget(message_);
    yield_ = new QLabel(this);
    yield_->setObjectName(QStringLiteral("yield"));
    layout->addWidget(yield_);
    figures_ = table(this, "figures",
                     {QStringLiteral("Figure"), QStringLiteral("Nominal"), QStringLiteral("Mean"),
                      QStringLiteral("Std. dev."), QStringLiteral("Cp"), QStringLiteral("Cpk")});
    figures_->setMaximumHeight(figures_->fontMetrics().lineSpacing() * 7);
    layout->addWidget(figures_);
    auto* pictures = new QHBoxLayout;
    layout->addLayout(pictures, 1);
    histograms_ = new LotHistograms(m_, this);
    band_ = new ForceBand(m_, this);
    pictures->addWidget(histograms_, 3);
    pictures->addWidget(band_, 2);

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    bottom->addStretch(1);
    close_ = new QPushButton(QStringLiteral("&Close"), this);
    close_->setObjectName(QStringLiteral("close"));
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(close_);
    chain_tab_order(
        {grade_, held_, deviations_, samples_, seed_, run_, cancel_button_, figures_, close_});
    // Escape closes the window (and first stops a running lot).
    resize(960, 700);
}

void TolerancesView::reject() {
    cancel_ = true;
    QDialog::reject();
}

void TolerancesView::open_on_design() {
    if (running_) cancel_ = true;
    m_.grade = static_cast<engine::ToleranceGrade>(grade_->currentIndex() + 1);
    m_.held =
        held_->currentIndex() == 1 ? engine::HeldFigure::load : engine::HeldFigure::free_length;
    control::open_tolerances(s_, s_.entryw, s_.materials, m_);
    message_->setText(qt_text(m_.message));
    yield_->clear();
    figures_->setRowCount(0);
    progress_->setValue(0);
    show_deviations();
    run_->setEnabled(m_.can_run());
    histograms_->update();
    band_->update();
}

void TolerancesView::show_deviations() {
    deviations_->setRowCount(static_cast<int>(m_.deviations.size()));
    int row = 0;
    for (const model::ToleranceRowText& d : m_.deviations) {
        put(deviations_, row, 0, qt_text(d.figure));
        put(deviations_, row, 1, qt_text(d.nominal));
        put(deviations_, row, 2, qt_text(d.deviation));
        put(deviations_, row, 3, qt_text(d.source));
        ++row;
    }
    deviations_->resizeColumnsToContents();
}

void TolerancesView::run() {
    if (running_ || !m_.can_run()) return;
    running_ = true;
    cancel_ = false;
    run_->setEnabled(false);
    grade_->setEnabled(false);
    held_->setEnabled(false);
    cancel_button_->setEnabled(true);
    cancel_button_->setFocus();
    m_.samples = static_cast<std::size_t>(samples_->value());
    m_.seed = static_cast<uint64_t>(seed_->value());
    progress_->setValue(0);
    const std::size_t samples = m_.samples;
    control::run_tolerances(m_, [this, samples](std::size_t done) {
        progress_->setValue(static_cast<int>(done * 1000 / samples));
        QApplication::processEvents();
        return !cancel_;
    });
    running_ = false;
    cancel_button_->setEnabled(false);
    grade_->setEnabled(true);
    held_->setEnabled(true);
    run_->setEnabled(true);
    if (isVisible()) run_->setFocus();
    show_result();
}

void TolerancesView::show_result() {
    if (!m_.result) return;
    const engine::YieldResult& r = *m_.result;
    const auto percent = [](double share) { return number(share * 100, "0.00"); };
    QString text = QStringLiteral("Yield ") + percent(r.yield) + QStringLiteral(" %  (95 %: ") +
                   percent(r.ci_low) + QStringLiteral(" to ") + percent(r.ci_high) +
                   QStringLiteral(" %) of ") + QString::number(r.samples) +
                   QStringLiteral(" springs");
    if (r.cancelled) text += QStringLiteral(", cancelled");
    yield_->setText(text);
    figures_->setRowCount(static_cast<int>(r.figures.size()));
    int row = 0;
    for (const engine::FigureStats& f : r.figures) {
        const double factor = control::shown_factor(m_, f.figure);
        const char* pattern = f.figure == engine::YieldFigure::coil_dia ? "0.0000" : "0.000";
        put(figures_, row, 0, qt_text(engine::yield_figure_name(f.figure)));
        put(figures_, row, 1, number(f.nominal * factor, pattern));
        put(figures_, row, 2, number(f.mean * factor, pattern));
        put(figures_, row, 3, number(f.sd * factor, "0.00000"));
        put(figures_, row, 4, f.cp ? number(*f.cp, "0.00") : QStringLiteral("-"));
        put(figures_, row, 5, f.cpk ? number(*f.cpk, "0.00") : QStringLiteral("-"));
        ++row;
    }
    progress_->setValue(r.cancelled ? progress_->value() : progress_->maximum());
    histograms_->update();
}

}  // namespace hx::ui
