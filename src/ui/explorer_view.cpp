#include "ui/explorer_view.h"

#include <QCheckBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QToolTip>
#include <QVBoxLayout>
#include <algorithm>
#include <array>
#include <cmath>

#include "control/explore.h"
#include "core/number_format.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"

namespace hx::ui {

namespace {

using engine::FailedRule;

QString qt_text(const std::string& text) {
    return QString::fromStdString(text);
}

// The colours of the chart, one per result: the feasible ones by life class
// (drawn paler the lower the stress is against the allowable), the others by
// the rule they fail first.
struct LegendRow {
    QColor color;
    const char* text;
};
const std::array<LegendRow, 3> life_rows = {{{QColor(0, 140, 60), "Long life"},
                                             {QColor(120, 180, 0), "Average life"},
                                             {QColor(235, 170, 0), "Light service"}}};
// By FailedRule, `none` unused.
const std::array<LegendRow, engine::failed_rule_count> rule_rows = {{
    {QColor(0, 0, 0), "feasible"},
    {QColor(70, 70, 70), "cannot be computed"},
    {QColor(200, 200, 200), "index outside 4-16"},
    {QColor(215, 40, 40), "stress above the allowable"},
    {QColor(140, 80, 200), "solid height above the lowest load height"},
    {QColor(150, 100, 50), "may buckle"},
    {QColor(80, 140, 210), "fewer than 1 active coil"},
    {QColor(240, 120, 180), "ID below the shaft"},
    {QColor(150, 20, 60), "sets at solid"},
}};

QColor point_color(const engine::ExplorePoint& p) {
    if (!p.feasible) return rule_rows[static_cast<std::size_t>(p.rule)].color;
    const QColor base = life_rows[static_cast<std::size_t>(std::clamp(p.life_class, 0, 2))].color;
    // 35 % of the colour at no stress, all of it at the allowable.
    const double share = 0.35 + 0.65 * std::clamp(p.stress_fraction, 0.0, 1.0);
    const auto mix = [share](int c) {
        return static_cast<int>(std::lround(255 - (255 - c) * share));
    };
    return QColor(mix(base.red()), mix(base.green()), mix(base.blue()));
}

// Five values along an axis, in the screen's units.
QString axis_text(double inch, const model::ExplorerModel& m) {
    return qt_text(core::format_pattern(inch * m.len_out, m.len_out == 1 ? "0.0##" : "0.0#"));
}

constexpr int margin_left = 64, margin_bottom = 44, margin_top = 12, legend_width = 300;

}  // namespace

ExplorerView::ExplorerView(control::Session& session, std::function<void()> chosen, QWidget* parent)
    : QDialog(parent), s_(session), chosen_(std::move(chosen)) {
    setObjectName(QStringLiteral("explorer"));
    setWindowTitle(window_title());
    auto* layout = new QVBoxLayout(this);

    auto* ranges = new QGridLayout;
    layout->addLayout(ranges);
    const auto edit = [this](const char* name, int width_chars) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(name));
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QLatin1Char('0')) * width_chars);
        connect(e, &QLineEdit::editingFinished, this, [this] { recompute(); });
        return e;
    };
    d_from_ = edit("d_from", 9);
    d_to_ = edit("d_to", 9);
    d_steps_ = edit("d_steps", 5);
    od_from_ = edit("od_from", 9);
    od_to_ = edit("od_to", 9);
    od_steps_ = edit("od_steps", 5);
    d_unit_ = new QLabel(this);
    od_unit_ = new QLabel(this);
    auto* d_label = new QLabel(QStringLiteral("&Wire Dia. from"), this);
    d_label->setBuddy(d_from_);
    auto* od_label = new QLabel(QStringLiteral("&Outside Dia. from"), this);
    od_label->setBuddy(od_from_);
    ranges->addWidget(d_label, 0, 0);
    ranges->addWidget(d_from_, 0, 1);
    ranges->addWidget(new QLabel(QStringLiteral("to"), this), 0, 2);
    ranges->addWidget(d_to_, 0, 3);
    ranges->addWidget(d_unit_, 0, 4);
    ranges->addWidget(new QLabel(QStringLiteral("steps"), this), 0, 5);
    ranges->addWidget(d_steps_, 0, 6);
    stock_ = new QCheckBox(QStringLiteral("&Stock sizes"), this);
    stock_->setObjectName(QStringLiteral("stock"));
    connect(stock_, &QCheckBox::toggled, this, [this] { recompute(); });
    ranges->addWidget(stock_, 0, 7);
    series_ = new QLabel(this);
    ranges->addWidget(series_, 0, 8);
    ranges->addWidget(od_label, 1, 0);
    ranges->addWidget(od_from_, 1, 1);
    ranges->addWidget(new QLabel(QStringLiteral("to"), this), 1, 2);
    ranges->addWidget(od_to_, 1, 3);
    ranges->addWidget(od_unit_, 1, 4);
    ranges->addWidget(new QLabel(QStringLiteral("steps"), this), 1, 5);
    ranges->addWidget(od_steps_, 1, 6);
    ranges->setColumnStretch(9, 1);

    message_ = new QLabel(this);
    message_->setObjectName(QStringLiteral("message"));
    message_->setStyleSheet(QStringLiteral("color: rgb(180, 0, 0);"));
    layout->addWidget(message_);

    chart_ = new ExplorerChart(m_, this);
    chart_->setObjectName(QStringLiteral("chart"));
    layout->addWidget(chart_, 1);
    connect(chart_, &ExplorerChart::hovered, this,
            [this](std::optional<std::size_t> i) { hover(i); });
    connect(chart_, &ExplorerChart::clicked, this, [this](std::size_t i) { choose(i); });

    auto* bottom = new QHBoxLayout;
    layout->addLayout(bottom);
    numbers_ = new QLabel(this);
    numbers_->setObjectName(QStringLiteral("numbers"));
    numbers_->setMinimumHeight(numbers_->fontMetrics().lineSpacing() * 4);
    numbers_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    numbers_->setWordWrap(true);  // a long line wraps rather than widen the window
    bottom->addWidget(numbers_, 1);
    auto* redraw = new QPushButton(QStringLiteral("&Redraw"), this);
    redraw->setObjectName(QStringLiteral("redraw"));
    connect(redraw, &QPushButton::clicked, this, [this] { recompute(); });
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("close"));
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    bottom->addWidget(redraw, 0, Qt::AlignBottom);
    bottom->addWidget(close, 0, Qt::AlignBottom);
    chain_tab_order({d_from_, d_to_, d_steps_, stock_, od_from_, od_to_, od_steps_, redraw, close});
    // Escape closes the window, as QDialog's reject does.
    resize(920, 660);
}

// A field losing the focus while the dialog closes finishes its edit: by
// then nothing is computed.
ExplorerView::~ExplorerView() {
    for (QLineEdit* edit : {d_from_, d_to_, d_steps_, od_from_, od_to_, od_steps_})
        edit->disconnect(this);
}

void ExplorerView::open_on_design() {
    control::open_explorer(s_, s_.entryw, s_.materials, s_.material_library, m_);
    refresh();
}

void ExplorerView::read_ranges() {
    m_.d_from = d_from_->text().toStdString();
    m_.d_to = d_to_->text().toStdString();
    m_.d_steps = d_steps_->text().toStdString();
    m_.od_from = od_from_->text().toStdString();
    m_.od_to = od_to_->text().toStdString();
    m_.od_steps = od_steps_->text().toStdString();
    m_.stock = stock_->isChecked();
}

void ExplorerView::recompute() {
    if (signalsBlocked()) return;
    read_ranges();
    control::run_explorer(s_, s_.entryw, s_.materials, s_.material_library, m_);
    refresh();
}

void ExplorerView::refresh() {
    const QSignalBlocker block(this);
    const QSignalBlocker block_stock(stock_);
    for (const auto& [e, text] : {std::pair{d_from_, &m_.d_from},
                                  {d_to_, &m_.d_to},
                                  {d_steps_, &m_.d_steps},
                                  {od_from_, &m_.od_from},
                                  {od_to_, &m_.od_to},
                                  {od_steps_, &m_.od_steps}}) {
        if (e->text() != qt_text(*text)) e->setText(qt_text(*text));
    }
    stock_->setChecked(m_.stock);
    d_steps_->setEnabled(!m_.stock);
    d_unit_->setText(qt_text(m_.length_label));
    od_unit_->setText(qt_text(m_.length_label));
    series_->setText(m_.stock ? qt_text(m_.series_name) : QString());
    message_->setText(qt_text(m_.message));
    message_->setVisible(!m_.message.empty());
    hover(m_.hovered);
    chart_->update();
}

void ExplorerView::hover(std::optional<std::size_t> index) {
    m_.hovered = index && *index < m_.points.size() ? index : std::nullopt;
    numbers_->setText(m_.hovered ? qt_text(control::explorer_point_text(m_, m_.points[*m_.hovered]))
                                 : QStringLiteral("Point at a design, or move with the arrow keys, "
                                                  "to see its numbers; click or press Enter to "
                                                  "put it on the entry screen."));
    chart_->update();
}

void ExplorerView::choose(std::size_t index) {
    if (index >= m_.points.size()) return;
    const engine::ExplorePoint p = m_.points[index];
    control::choose_explorer_point(s_, m_, index);
    m_.current_wire = p.wire_dia;
    m_.current_od = p.outside_dia;
    if (chosen_) chosen_();
    chart_->update();
}

ExplorerChart::ExplorerChart(const model::ExplorerModel& m, QWidget* parent)
    : QWidget(parent), m_(m) {
    setMouseTracking(true);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Design chart"));
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

QRectF ExplorerChart::plot_area() const {
    return QRectF(margin_left, margin_top, std::max(10, width() - margin_left - legend_width - 12),
                  std::max(10, height() - margin_top - margin_bottom));
}

double ExplorerChart::to_pixels(const std::vector<double>& values, double value,
                                double length) const {
    const double first = values.front(), last = values.back();
    const double first_half = values.size() > 1 ? (values[1] - first) / 2 : first * 0.05;
    const double last_half =
        values.size() > 1 ? (last - values[values.size() - 2]) / 2 : last * 0.05;
    const double low = first - first_half, high = last + last_half;
    return high > low ? (value - low) / (high - low) * length : length / 2;
}

ExplorerChart::Cells ExplorerChart::cells(const std::vector<double>& values, double length) const {
    Cells c;
    const std::size_t n = values.size();
    for (std::size_t i = 0; i < n; ++i) {
        c.low.push_back(i == 0 ? 0 : to_pixels(values, (values[i - 1] + values[i]) / 2, length));
        c.high.push_back(i + 1 == n ? length
                                    : to_pixels(values, (values[i] + values[i + 1]) / 2, length));
    }
    return c;
}

QPoint ExplorerChart::point_centre(std::size_t index) const {
    const std::size_t nx = m_.wire_dias.size();
    if (nx == 0 || index >= m_.points.size()) return {};
    const QRectF area = plot_area();
    const double x = to_pixels(m_.wire_dias, m_.wire_dias[index % nx], area.width());
    const double y = to_pixels(m_.outside_dias, m_.outside_dias[index / nx], area.height());
    return QPointF(area.left() + x, area.bottom() - y).toPoint();
}

std::optional<std::size_t> ExplorerChart::point_at(QPoint position) const {
    if (m_.points.empty()) return std::nullopt;
    const QRectF area = plot_area();
    if (!area.contains(position)) return std::nullopt;
    const Cells xs = cells(m_.wire_dias, area.width());
    const Cells ys = cells(m_.outside_dias, area.height());
    const double x = position.x() - area.left(), y = area.bottom() - position.y();
    for (std::size_t j = 0; j < ys.low.size(); ++j) {
        if (y < ys.low[j] || y > ys.high[j]) continue;
        for (std::size_t i = 0; i < xs.low.size(); ++i) {
            if (x >= xs.low[i] && x <= xs.high[i]) return j * m_.wire_dias.size() + i;
        }
    }
    return std::nullopt;
}

std::optional<std::size_t> ExplorerChart::point_nearest_design() const {
    if (m_.points.empty() || m_.wire_dias.empty() || m_.outside_dias.empty()) return std::nullopt;
    const auto nearest = [](const std::vector<double>& values, double value) {
        std::size_t best = 0;
        for (std::size_t i = 1; i < values.size(); ++i) {
            if (std::fabs(values[i] - value) < std::fabs(values[best] - value)) best = i;
        }
        return best;
    };
    return nearest(m_.outside_dias, m_.current_od) * m_.wire_dias.size() +
           nearest(m_.wire_dias, m_.current_wire);
}

void ExplorerChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRectF area = plot_area();
    const QColor text = palette().color(QPalette::Text);
    p.setPen(text);
    const int line = fontMetrics().lineSpacing();

    if (!m_.points.empty()) {
        const Cells xs = cells(m_.wire_dias, area.width());
        const Cells ys = cells(m_.outside_dias, area.height());
        const std::size_t nx = m_.wire_dias.size();
        for (std::size_t k = 0; k < m_.points.size(); ++k) {
            const std::size_t i = k % nx, j = k / nx;
            const QRectF cell(QPointF(area.left() + xs.low[i], area.bottom() - ys.high[j]),
                              QPointF(area.left() + xs.high[i], area.bottom() - ys.low[j]));
            p.fillRect(cell, point_color(m_.points[k]));
        }
        if (m_.hovered && *m_.hovered < m_.points.size()) {
            const std::size_t i = *m_.hovered % nx, j = *m_.hovered / nx;
            p.setPen(QPen(text, 2));
            p.drawRect(QRectF(QPointF(area.left() + xs.low[i], area.bottom() - ys.high[j]),
                              QPointF(area.left() + xs.high[i], area.bottom() - ys.low[j])));
        }
        // The design on the entry screen, where it lies inside the ranges.
        const double cx = to_pixels(m_.wire_dias, m_.current_wire, area.width());
        const double cy = to_pixels(m_.outside_dias, m_.current_od, area.height());
        if (cx >= 0 && cx <= area.width() && cy >= 0 && cy <= area.height()) {
            const QPointF at(area.left() + cx, area.bottom() - cy);
            p.setPen(QPen(Qt::black, 2));
            p.setBrush(Qt::white);
            p.drawEllipse(at, 6, 6);
            p.drawLine(at - QPointF(10, 0), at + QPointF(10, 0));
            p.drawLine(at - QPointF(0, 10), at + QPointF(0, 10));
            p.setBrush(Qt::NoBrush);
        }

        // The axes with five values each; a wider frame while the chart has
        // the keyboard.
        p.setPen(hasFocus() ? QPen(palette().color(QPalette::Highlight), 2) : QPen(text));
        p.drawRect(area);
        p.setPen(text);
        const auto ticks = [](const std::vector<double>& v) {
            std::vector<std::size_t> at;
            const std::size_t n = v.size();
            for (int t = 0; t < 5; ++t) {
                const std::size_t i = n == 1 ? 0 : (n - 1) * static_cast<std::size_t>(t) / 4;
                if (at.empty() || at.back() != i) at.push_back(i);
            }
            return at;
        };
        for (const std::size_t i : ticks(m_.wire_dias)) {
            const double x = area.left() + to_pixels(m_.wire_dias, m_.wire_dias[i], area.width());
            p.drawLine(QPointF(x, area.bottom()), QPointF(x, area.bottom() + 4));
            p.drawText(QRectF(x - 40, area.bottom() + 5, 80, line), Qt::AlignHCenter,
                       axis_text(m_.wire_dias[i], m_));
        }
        for (const std::size_t j : ticks(m_.outside_dias)) {
            const double y =
                area.bottom() - to_pixels(m_.outside_dias, m_.outside_dias[j], area.height());
            p.drawLine(QPointF(area.left() - 4, y), QPointF(area.left(), y));
            p.drawText(QRectF(0, y - line / 2.0, margin_left - 6, line), Qt::AlignRight,
                       axis_text(m_.outside_dias[j], m_));
        }
    }
    p.drawText(QRectF(area.left(), area.bottom() + 5 + line, area.width(), line), Qt::AlignHCenter,
               QStringLiteral("Wire diameter (%1)").arg(qt_text(m_.length_label)));
    p.save();
    p.translate(12, area.center().y());
    p.rotate(-90);
    p.drawText(QRectF(-area.height() / 2, -line / 2.0, area.height(), line), Qt::AlignHCenter,
               QStringLiteral("Outside diameter (%1)").arg(qt_text(m_.length_label)));
    p.restore();

    // The legend.
    double y = area.top();
    const double x = area.right() + 16;
    const auto row = [&](const QColor& color, const QString& caption) {
        p.fillRect(QRectF(x, y + 2, 14, line - 4), color);
        p.setPen(text);
        p.drawText(QRectF(x + 20, y, legend_width - 24, line), Qt::AlignLeft | Qt::AlignVCenter,
                   caption);
        y += line + 2;
    };
    p.drawText(QRectF(x, y, legend_width, line), QStringLiteral("Feasible (paler: lower stress)"));
    y += line + 2;
    for (const LegendRow& r : life_rows) row(r.color, QString::fromLatin1(r.text));
    y += line / 2.0;
    p.drawText(QRectF(x, y, legend_width, line), QStringLiteral("Not feasible: first rule failed"));
    y += line + 2;
    for (std::size_t r = 1; r < rule_rows.size(); ++r)
        row(rule_rows[r].color, QString::fromLatin1(rule_rows[r].text));
    y += line / 2.0;
    p.setPen(QPen(Qt::black, 2));
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(x + 7, y + line / 2.0), 5, 5);
    p.setBrush(Qt::NoBrush);
    p.setPen(text);
    p.drawText(QRectF(x + 20, y, legend_width - 24, line), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("The design on the entry screen"));
}

void ExplorerChart::mouseMoveEvent(QMouseEvent* event) {
    const std::optional<std::size_t> at = point_at(event->position().toPoint());
    if (at != m_.hovered) {
        emit hovered(at);
        if (at) {
            QToolTip::showText(event->globalPosition().toPoint(),
                               qt_text(control::explorer_point_text(m_, m_.points[*at])), this);
        } else {
            QToolTip::hideText();
        }
    }
    QWidget::mouseMoveEvent(event);
}

void ExplorerChart::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (const std::optional<std::size_t> at = point_at(event->position().toPoint()))
            emit clicked(*at);
    }
    QWidget::mouseReleaseEvent(event);
}

void ExplorerChart::leaveEvent(QEvent* event) {
    // The pointer leaving takes its point away, not the keyboard's.
    if (!hasFocus()) emit hovered(std::nullopt);
    QWidget::leaveEvent(event);
}

void ExplorerChart::keyPressEvent(QKeyEvent* event) {
    const std::size_t nx = m_.wire_dias.size();
    if (m_.points.empty() || nx == 0) {
        QWidget::keyPressEvent(event);
        return;
    }
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        if (m_.hovered && *m_.hovered < m_.points.size()) emit clicked(*m_.hovered);
        event->accept();
        return;
    }
    if (key != Qt::Key_Left && key != Qt::Key_Right && key != Qt::Key_Up && key != Qt::Key_Down &&
        key != Qt::Key_Home && key != Qt::Key_End) {
        QWidget::keyPressEvent(event);
        return;
    }
    event->accept();
    if (!m_.hovered || *m_.hovered >= m_.points.size()) {
        emit hovered(point_nearest_design());
        return;
    }
    const std::size_t rows = m_.points.size() / nx;
    std::size_t i = *m_.hovered % nx, j = *m_.hovered / nx;
    switch (key) {
        case Qt::Key_Left:
            if (i > 0) --i;
            break;
        case Qt::Key_Right:
            if (i + 1 < nx) ++i;
            break;
        case Qt::Key_Up:  // larger outside diameters are drawn higher
            if (j + 1 < rows) ++j;
            break;
        case Qt::Key_Down:
            if (j > 0) --j;
            break;
        case Qt::Key_Home:
            i = 0;
            break;
        default:  // End
            i = nx - 1;
            break;
    }
    emit hovered(j * nx + i);
}

void ExplorerChart::focusInEvent(QFocusEvent* event) {
    update();
    QWidget::focusInEvent(event);
}

void ExplorerChart::focusOutEvent(QFocusEvent* event) {
    update();
    QWidget::focusOutEvent(event);
}

}  // namespace hx::ui
