/*
 * Builds and checks Alt+letter mnemonics, attaches window shortcuts, and sets how Tab and Enter
 * move through a window. set_mnemonics writes each letter into a caption through with_mnemonic.
 * visible_mnemonics reads the letters back with mnemonic_of, and mnemonic_clashes groups them by
 * letter. keys_for_every_control installs one WindowKeys filter, owned by the window, on the
 * fields and push buttons that exist at the time of the call; controls added later get no filter.
 */
#include "ui/keyboard.h"

#include <QAbstractButton>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QWidget>

namespace hx::ui {

QString with_mnemonic(const QString& caption, QChar letter) {
    // Only the first match is marked, in either case: "Sum" with 's' becomes "&Sum".
    const qsizetype at = caption.indexOf(letter, 0, Qt::CaseInsensitive);
    if (at < 0)
        qFatal("the caption \"%s\" has no letter %c", qPrintable(caption), letter.toLatin1());
    QString marked = caption;
    marked.insert(at, QLatin1Char('&'));
    return marked;
}

QChar mnemonic_of(const QString& caption) {
    // The loop stops one character early because a trailing '&' has no letter after it; "Save &&
    // Quit" yields a null QChar, and "&Save" yields 'S'.
    for (qsizetype i = 0; i + 1 < caption.size(); ++i) {
        if (caption[i] != QLatin1Char('&')) continue;
        if (caption[i + 1] == QLatin1Char('&')) {
            ++i;  // "&&" is an ampersand
            continue;
        }
        return caption[i + 1].toUpper();
    }
    return {};
}

void set_mnemonics(QWidget* screen, std::initializer_list<Mnemonic> mnemonics) {
    for (const Mnemonic& m : mnemonics) {
        const QString name = QString::fromLatin1(m.control);
        const QLatin1Char letter(m.letter);
        // A name is tried as a button, then a group box, then a label; a label without a buddy
        // falls through to the fatal stop.
        if (auto* button = screen->findChild<QAbstractButton*>(name)) {
            button->setText(with_mnemonic(button->text(), letter));
        } else if (auto* box = screen->findChild<QGroupBox*>(name)) {
            box->setTitle(with_mnemonic(box->title(), letter));
        } else if (auto* label = screen->findChild<QLabel*>(name);
                   label != nullptr && label->buddy() != nullptr) {
            label->setText(with_mnemonic(label->text(), letter));
        } else {
            qFatal("no control %s for the mnemonic %c", m.control, m.letter);
        }
    }
}

namespace {

// The text whose mnemonic a control offers; empty when it offers none.
QString mnemonic_text(const QWidget* widget) {
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
    if (const auto* box = qobject_cast<const QGroupBox*>(widget)) return box->title();
    if (const auto* label = qobject_cast<const QLabel*>(widget)) {
        if (label->buddy() != nullptr) return label->text();
    }
    return {};
}

}  // namespace

QStringList visible_mnemonics(const QWidget* window) {
    QStringList found;
    for (const QWidget* widget : window->findChildren<QWidget*>()) {
        // isVisibleTo judges against the window itself, so the list is right even before the
        // window is shown.
        if (!widget->isVisibleTo(window) || !widget->isEnabled()) continue;
        const QChar letter = mnemonic_of(mnemonic_text(widget));
        if (!letter.isNull())
            found << QString(letter) + QStringLiteral(": ") + widget->objectName();
    }
    found.sort();
    return found;
}

QStringList mnemonic_clashes(const QWidget* window) {
    QMap<QChar, QStringList> by_letter;
    // Each entry is "X: name", so front() is the letter and mid(3) is the name; "S: sum" files
    // "sum" under 'S'. The map yields the letters in ascending order.
    for (const QString& entry : visible_mnemonics(window)) by_letter[entry.front()] << entry.mid(3);
    QStringList clashes;
    for (auto it = by_letter.cbegin(); it != by_letter.cend(); ++it) {
        if (it.value().size() > 1)
            clashes << QString(it.key()) + QStringLiteral(": ") +
                           it.value().join(QStringLiteral(", "));
    }
    return clashes;
}

void add_keys(QWidget* owner, const QList<QKeySequence>& keys,
              const std::function<void()>& action) {
    for (const QKeySequence& key : keys) {
        auto* shortcut = new QShortcut(key, owner);
        // The keys fire only while the owner's window is active; passing the owner as context
        // drops the connection when the owner is destroyed.
        shortcut->setContext(Qt::WindowShortcut);
        QObject::connect(shortcut, &QShortcut::activated, owner, action);
    }
}

namespace {

class WindowKeys : public QObject {
  public:
    explicit WindowKeys(QWidget* window) : QObject(window), window_(window) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride) {
            // An entry field claims keys such as Ctrl+E before the window's
            // shortcuts see them; one the window uses is left to the window.
            if (!is_window_shortcut(static_cast<QKeyEvent*>(event)->keyCombination())) return false;
            event->ignore();
            return true;
        }
        if (event->type() != QEvent::KeyPress) return false;
        auto* button = qobject_cast<QAbstractButton*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier, which is masked out so it counts as Enter.
        // Ctrl+Enter still fails the check and is left to the calculation keys.
        const Qt::KeyboardModifiers others = key->modifiers() & ~Qt::KeypadModifier;
        // An auto-repeat is skipped, so holding Enter clicks the button only once.
        if (button == nullptr || !enter || others != Qt::NoModifier || key->isAutoRepeat())
            return false;
        button->click();
        return true;
    }

  private:
    bool is_window_shortcut(QKeyCombination pressed) const {
        const QKeySequence sequence(pressed);
        for (const QShortcut* shortcut : window_->findChildren<QShortcut*>()) {
            const auto* owner = qobject_cast<const QWidget*>(shortcut->parent());
            // A shortcut of a hidden or disabled view is not counted, so the field keeps keys that
            // no visible shortcut uses.
            if (!shortcut->isEnabled() || owner == nullptr || !owner->isVisible()) continue;
            if (shortcut->keys().contains(sequence)) return true;
        }
        return false;
    }

    QWidget* window_;
};

}  // namespace

void keys_for_every_control(QWidget* window) {
    auto* keys = new WindowKeys(window);
    for (QLineEdit* edit : window->findChildren<QLineEdit*>()) edit->installEventFilter(keys);
    for (QPlainTextEdit* edit : window->findChildren<QPlainTextEdit*>())
        edit->installEventFilter(keys);
    // Push buttons and the menu's pictures; an option button is chosen by
    // its arrow keys and Space.
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        // Checkable buttons get no filter, so Enter does not toggle them.
        if (!button->isCheckable()) button->installEventFilter(keys);
    }
}

QList<QKeySequence> calculate_keys() {
    return {QKeySequence(Qt::Key_F5), QKeySequence(Qt::CTRL | Qt::Key_Return),
            QKeySequence(Qt::CTRL | Qt::Key_Enter)};
}

void exit_on_escape(QWidget* owner, const std::function<void()>& exit) {
    add_keys(owner, {QKeySequence(Qt::Key_Escape)}, exit);
}

void chain_tab_order(const std::vector<QWidget*>& widgets) {
    for (std::size_t i = 0; i + 1 < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i], widgets[i + 1]);
}

void tab_to_chosen_option(const QList<QAbstractButton*>& options) {
    // If several options are checked, the last one wins.
    QAbstractButton* stop = nullptr;
    for (QAbstractButton* option : options) {
        if (option->isChecked()) stop = option;
    }
    for (QAbstractButton* option : options) {
        // With no checked option, the first one not hidden becomes the stop; if all are hidden,
        // none does, and every option gets ClickFocus.
        if (stop == nullptr && !option->isHidden()) stop = option;
    }
    for (QAbstractButton* option : options)
        option->setFocusPolicy(option == stop ? Qt::StrongFocus : Qt::ClickFocus);
}

void reach_by_tab(QAbstractButton* button) {
    button->setFocusPolicy(Qt::TabFocus);
}

}  // namespace hx::ui
