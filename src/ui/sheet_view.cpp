#include "ui/sheet_view.h"

#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QTransform>
#include <algorithm>

#include "control/sheets.h"
#include "ui/keyboard.h"
#include "ui/message_box.h"
#include "ui/spring_pictures.h"

namespace hx::ui {

namespace {

using model::BoxRole;
using model::DrawingSheet;
using model::SheetBox;
using model::SheetKind;

constexpr QColor ink(20, 22, 28);
constexpr QColor frame_ink(60, 64, 72);
constexpr QColor dimension_ink(30, 90, 160);
constexpr QColor marker_ink(176, 28, 28);
constexpr QColor edit_border(200, 208, 220);

// Text height of a box, in twips: a little more than half its height, as a
// 10-point font sits in a 285-twip box.
constexpr double text_twips = 165;

QRectF page_rect() {
    const model::TwipRect& p = model::sheet_page;
    return {static_cast<qreal>(p.x), static_cast<qreal>(p.y), static_cast<qreal>(p.width),
            static_cast<qreal>(p.height)};
}

QRectF rect_of(const model::TwipRect& r) {
    return {static_cast<qreal>(r.x), static_cast<qreal>(r.y), static_cast<qreal>(r.width),
            static_cast<qreal>(r.height)};
}

// Twips to the coordinates of `area`: uniform scale, the page centred.
QTransform page_transform(const QRectF& area) {
    const QRectF page = page_rect();
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    QTransform t;
    t.translate(area.center().x(), area.center().y());
    t.scale(scale, scale);
    t.translate(-page.center().x(), -page.center().y());
    return t;
}

QFont sheet_font(double twips, bool bold = false) {
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(std::max(1, static_cast<int>(twips)));
    font.setBold(bold);
    // Without shaping the font's ligatures stay off, so "fi" stays two
    // letters that a PDF reader finds as text.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

SpringPicture picture_of(SheetKind kind) {
    switch (kind) {
        case SheetKind::dwgc:
            return SpringPicture::conical;
        case SheetKind::dwg2:
            return SpringPicture::extension;
        case SheetKind::dwg3:
            return SpringPicture::torsion;
        case SheetKind::cant:
            return SpringPicture::cantilever;
        case SheetKind::beam:
            return SpringPicture::beam;
        default:
            return SpringPicture::compression;
    }
}

void arrow_head(QPainter& p, QPointF tip, QPointF from) {
    const QPointF d = tip - from;
    const double length = std::hypot(d.x(), d.y());
    if (length <= 0) return;
    const QPointF u = d / length;
    const QPointF n(-u.y(), u.x());
    constexpr double size = 70;
    QPainterPath head;
    head.moveTo(tip);
    head.lineTo(tip - u * size + n * size * 0.35);
    head.lineTo(tip - u * size - n * size * 0.35);
    head.closeSubpath();
    p.fillPath(head, dimension_ink);
}

void dimension_line(QPainter& p, QPointF a, QPointF b) {
    p.drawLine(a, b);
    arrow_head(p, a, b);
    arrow_head(p, b, a);
}

// The picture of the type with the dimension lines a drawing of it carries.
void draw_picture(QPainter& p, const DrawingSheet& sheet) {
    const QRectF frame = rect_of(sheet.picture);
    // The spring in the middle, leaving room for the dimension lines.
    const QRectF spring = frame.adjusted(600, 300, -600, -600);
    // The picture's own clipping is exact only without the page's large
    // scale, so it is drawn in device coordinates.
    p.save();
    const QRectF device = p.transform().mapRect(spring);
    p.resetTransform();
    draw_spring_picture(p, picture_of(sheet.kind), device);
    p.restore();
    p.save();
    p.setPen(QPen(dimension_ink, 10));
    const double bottom = spring.bottom() + 250;
    const double left = spring.left() - 250;
    // The spring picture fills 160 x 100 of its frame; the drawn spring
    // spans about the middle 70 % of it.
    const double scale = std::min(spring.width() / 160, spring.height() / 100);
    const QPointF c = spring.center();
    const double half_w = 62 * scale, half_h = 32 * scale;
    switch (sheet.kind) {
        case SheetKind::cant:
        case SheetKind::beam:
            dimension_line(p, {c.x() - half_w, bottom}, {c.x() + half_w, bottom});
            break;
        default:
            dimension_line(p, {c.x() - half_w, bottom}, {c.x() + half_w, bottom});
            dimension_line(p, {left, c.y() - half_h}, {left, c.y() + half_h});
            p.drawLine(QPointF(left - 80, c.y() - half_h), QPointF(c.x() - half_w, c.y() - half_h));
            p.drawLine(QPointF(left - 80, c.y() + half_h), QPointF(c.x() - half_w, c.y() + half_h));
            break;
    }
    p.restore();
}

void draw_frames(QPainter& p) {
    p.setPen(QPen(ink, 20));
    p.setBrush(Qt::NoBrush);
    p.drawRect(page_rect());
    p.setPen(QPen(frame_ink, 10));
    // The revision table: its header and two rows.
    p.drawRect(QRectF(4920, 120, 4575, 360));
    p.drawRect(QRectF(4920, 480, 4575, 480));
    p.drawLine(QPointF(4920, 720), QPointF(9495, 720));
    for (const double x : {5880.0, 8400.0}) p.drawLine(QPointF(x, 120), QPointF(x, 960));
    // The notes box and the title block.
    p.drawRect(QRectF(120, 5640, 5295, 1095));
    p.drawRect(QRectF(5460, 5600, 4095, 1160));
    for (const double y : {5980.0, 6340.0}) p.drawLine(QPointF(5460, y), QPointF(9555, y));
    p.drawLine(QPointF(8460, 6340), QPointF(8460, 6760));
    p.drawLine(QPointF(9060, 6340), QPointF(9060, 6760));
}

void draw_box(QPainter& p, const SheetBox& box) {
    const QRectF r = rect_of(box.at);
    if (box.role == BoxRole::marker) {
        p.setPen(QPen(marker_ink, 15));
        p.drawRect(r);
        p.setFont(sheet_font(text_twips, true));
        p.drawText(r, Qt::AlignCenter, QString::fromStdString(box.text));
        p.setPen(ink);
        return;
    }
    const bool title = box.role == BoxRole::title;
    QFont font = sheet_font(title ? text_twips * 1.25 : text_twips, title && box.name == "co_name");
    const QRectF inner = r.adjusted(30, 0, -30, 0);
    const QString text = QString::fromStdString(box.text);
    // A one-line text wider than its box ("(N-mm) +/-" in Metric) is drawn
    // smaller rather than over its neighbour.
    if (box.role != BoxRole::notes) {
        const double advance = QFontMetricsF(font).horizontalAdvance(text);
        if (advance > inner.width() && advance > 0)
            font.setPixelSize(
                std::max(1, static_cast<int>(font.pixelSize() * inner.width() / advance)));
    }
    p.setFont(font);
    if (box.role == BoxRole::notes) {
        p.drawText(r.adjusted(60, 40, -60, -40), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                   text);
        return;
    }
    const Qt::Alignment align =
        Qt::AlignVCenter | (box.role == BoxRole::value ? Qt::AlignRight : Qt::AlignLeft);
    p.drawText(inner, align | Qt::TextSingleLine | Qt::TextDontClip, text);
}

// Each button's Alt letter, unique on every sheet that shows it.
struct SheetButtonLetter {
    const char* button;
    char letter;
};
constexpr SheetButtonLetter sheet_button_letters[] = {
    {"dxf", 'E'},    {"Command1", 'P'}, {"prt", 'P'},     {"prtt", 'P'},
    {"clip_c", 'C'}, {"ex", 'X'},       {"setgaps", 'G'}, {"setlegs", 'L'},
};

}  // namespace

void paint_sheet(QPainter& painter, const DrawingSheet& sheet, const QRectF& area,
                 bool texts_of_edits) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setTransform(page_transform(area), true);
    painter.fillRect(page_rect(), Qt::white);
    draw_frames(painter);
    draw_picture(painter, sheet);
    painter.setPen(ink);
    for (const SheetBox& box : sheet.boxes) {
        if (!box.visible || (!texts_of_edits && box.editable())) continue;
        draw_box(painter, box);
    }
    painter.restore();
}

SheetPrinter::SheetPrinter() = default;
SheetPrinter::~SheetPrinter() = default;

void SheetPrinter::print_to_pdf(const QString& file) {
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setOutputFormat(QPrinter::PdfFormat);
    printer_->setOutputFileName(file);
    pdf_chosen_ = true;
}

model::SheetPrint SheetPrinter::print_sheet(const DrawingSheet& sheet) {
    if (!pdf_chosen_ && QPrinterInfo::availablePrinters().isEmpty())
        return model::SheetPrint::no_printer;
    if (!printer_) printer_ = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer_->setPageOrientation(QPageLayout::Landscape);
    if (!pdf_chosen_) {
        QPrintDialog dialog(printer_.get(), window_);
        if (dialog.exec() != QDialog::Accepted) return model::SheetPrint::cancelled;
    }
    last_print_ = print_pdf_safely(*printer_, [&] {
        QPainter painter;
        if (!painter.begin(printer_.get())) return false;
        paint_sheet(painter, sheet, QRectF(0, 0, printer_->width(), printer_->height()));
        return painter.end();
    });
    return last_print_.ok() ? model::SheetPrint::printed : model::SheetPrint::failed;
}

QImage SheetPrinter::sheet_image(const DrawingSheet& sheet) const {
    const QSize size = window_ && !window_->size().isEmpty() ? window_->size() : QSize(1187, 857);
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    paint_sheet(painter, sheet, QRectF(QPointF(0, 0), QSizeF(size)));
    return image;
}

bool SheetPrinter::copy_sheet_image(const DrawingSheet& sheet) {
    const QImage image = sheet_image(sheet);
    if (image.isNull()) return false;
    QGuiApplication::clipboard()->setImage(image);
    return true;
}

SheetView::SheetView(control::Session& session, QWidget* parent) : QWidget(parent), s_(session) {
    setWindowTitle(window_title());
    setObjectName(QString::fromStdString(std::string(model::sheet_name(sheet().kind))));
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, QColor(236, 238, 242));
    setPalette(colors);
    for (SheetBox& box : sheet().boxes) {
        if (!box.editable()) continue;
        const std::string name = box.name;
        QWidget* widget = nullptr;
        if (box.role == BoxRole::notes) {
            auto* edit = new QPlainTextEdit(this);
            // Tab leaves the notes for the next box, as it leaves every
            // other box of the sheet.
            edit->setTabChangesFocus(true);
            connect(edit, &QPlainTextEdit::textChanged, this, [this, edit, name] {
                if (refreshing_ || !s_.sheet) return;
                if (SheetBox* b = sheet().box(name)) b->text = edit->toPlainText().toStdString();
            });
            widget = edit;
        } else {
            auto* edit = new QLineEdit(this);
            edit->setAlignment(box.role == BoxRole::value ? Qt::AlignRight : Qt::AlignLeft);
            connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                if (!s_.sheet) return;
                if (SheetBox* b = sheet().box(name)) b->text = text.toStdString();
            });
            widget = edit;
        }
        widget->setObjectName(QString::fromStdString(name));
        widget->setStyleSheet(QStringLiteral("background: transparent; border: 1px solid %1;")
                                  .arg(edit_border.name()));
        boxes_.push_back({widget, name});
    }
    const auto operation_of =
        [](const std::string& name) -> std::function<void(control::Session&)> {
        if (name == "dxf") return [](control::Session& s) { (void)control::export_dxf(s); };
        if (name == "prt" || name == "prtt" || name == "Command1") return control::print_sheet;
        if (name == "clip_c") return control::copy_sheet;
        if (name == "setgaps") return control::ask_gaps;
        if (name == "setlegs") return control::ask_legs;
        return [](control::Session& s) { (void)control::exit_sheet(s); };
    };
    std::vector<QWidget*> tab_order;
    for (const BoxBinding& b : boxes_) tab_order.push_back(b.widget);
    // The buttons stand in two columns: Tab goes through them row by row.
    std::vector<const model::SheetButton*> reading_order;
    for (const model::SheetButton& b : sheet().buttons) reading_order.push_back(&b);
    std::stable_sort(reading_order.begin(), reading_order.end(), [](const auto* a, const auto* b) {
        return std::pair(a->at.y, a->at.x) < std::pair(b->at.y, b->at.x);
    });
    for (const model::SheetButton* b : reading_order) {
        auto* push = new QPushButton(QString::fromStdString(b->caption), this);
        push->setObjectName(QString::fromStdString(b->name));
        reach_by_tab(push);
        const auto operation = operation_of(b->name);
        connect(push, &QPushButton::clicked, this,
                [this, operation] { act([&] { operation(s_); }); });
        buttons_.push_back({push, b->name});
        tab_order.push_back(push);
    }
    set_button_mnemonics();
    chain_tab_order(tab_order);
    // Escape is the sheet's "Exit".
    exit_on_escape(this, [this] { act([this] { (void)control::exit_sheet(s_); }); });
    keys_for_every_control(this);
    refresh();
}

void SheetView::set_button_mnemonics() {
    // Torsion has two Print buttons: the second keeps its legacy name "prt"
    // and takes the second letter.
    const bool second_print = sheet().button("Command1") != nullptr;
    for (const ButtonBinding& b : buttons_) {
        const auto entry =
            std::find_if(std::begin(sheet_button_letters), std::end(sheet_button_letters),
                         [&](const SheetButtonLetter& e) { return b.name == e.button; });
        if (entry == std::end(sheet_button_letters))
            qFatal("no mnemonic for the sheet button %s", b.name.c_str());
        const char letter = b.name == "prt" && second_print ? 'R' : entry->letter;
        b.button->setText(with_mnemonic(b.button->text(), QLatin1Char(letter)));
    }
}

void SheetView::act(const std::function<void()>& operation) {
    if (refreshing_ || !s_.sheet) return;
    operation();
    if (!s_.sheet) {
        emit closed();
        return;
    }
    refresh();
}

void SheetView::refresh() {
    if (!s_.sheet) return;
    refreshing_ = true;
    for (const BoxBinding& b : boxes_) {
        const SheetBox* box = sheet().box(b.name);
        const QString text = QString::fromStdString(box->text);
        if (auto* line = qobject_cast<QLineEdit*>(b.widget)) {
            if (line->text() != text) line->setText(text);
        } else if (auto* notes = qobject_cast<QPlainTextEdit*>(b.widget)) {
            if (notes->toPlainText() != text) notes->setPlainText(text);
        }
        b.widget->setVisible(box->visible);
    }
    for (const ButtonBinding& b : buttons_) {
        const model::SheetButton* button = sheet().button(b.name);
        b.button->setVisible(button && button->visible);
    }
    place_widgets();
    refreshing_ = false;
    update();
}

void SheetView::place_widgets() {
    if (!s_.sheet) return;
    const QTransform t = page_transform(QRectF(rect()));
    const double scale = t.m11();
    const QFont font = sheet_font(text_twips * scale);
    for (const BoxBinding& b : boxes_) {
        const SheetBox* box = sheet().box(b.name);
        b.widget->setGeometry(t.mapRect(rect_of(box->at)).toRect());
        QFont f = font;
        if (box->role == BoxRole::title)
            f.setPixelSize(std::max(1, static_cast<int>(text_twips * 1.25 * scale)));
        b.widget->setFont(f);
    }
    for (const ButtonBinding& b : buttons_) {
        const model::SheetButton* button = sheet().button(b.name);
        if (!button) continue;
        b.button->setGeometry(t.mapRect(rect_of(button->at)).toRect());
        b.button->setFont(font);
    }
}

void SheetView::paintEvent(QPaintEvent*) {
    if (!s_.sheet) return;
    QPainter painter(this);
    paint_sheet(painter, sheet(), QRectF(rect()), false);
}

void SheetView::resizeEvent(QResizeEvent*) {
    place_widgets();
}

void SheetView::closeEvent(QCloseEvent* event) {
    // Closing the window leaves the sheet as "Exit" does.
    if (s_.sheet) {
        (void)control::exit_sheet(s_);
        emit closed();
    }
    event->accept();
}

}  // namespace hx::ui
