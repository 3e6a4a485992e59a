#pragma once
// The keyboard rules every screen follows: each button and option group has
// an Alt+letter mnemonic that no other control shown with it uses, Tab goes
// through the fields first (in their Enter order), then the option groups,
// then the buttons, and the screen-wide keys (F5 for a calculation, Escape
// for a screen's Exit) are shortcuts of the view that shows the control.

#include <QKeySequence>
#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>
#include <vector>

class QAbstractButton;
class QWidget;

namespace hx::ui {

// The caption with its mnemonic: '&' before the first `letter` (any case).
// A caption without that letter is a programming error and stops the program
// at start, so a mnemonic never silently goes missing.
QString with_mnemonic(const QString& caption, QChar letter);

// Gives each named control of `screen` (a button, an option button, a
// frame, or a label that names its field or list) the mnemonic `letter` in
// its caption. A screen keeps its letters in
// one table, so a new control is checked against them in one place.
struct Mnemonic {
    const char* control;
    char letter;
};
void set_mnemonics(QWidget* screen, std::initializer_list<Mnemonic> mnemonics);

// The letter after a single '&' of a caption, upper case; a null QChar when
// the caption has none.
QChar mnemonic_of(const QString& caption);

// The mnemonics a user can press now: those of the visible, enabled buttons,
// group boxes and labels with a buddy in `window`, as "A: name" entries
// ("A: sum"), sorted.
QStringList visible_mnemonics(const QWidget* window);

// Letters that more than one of those controls use ("S: sum, sal"); empty
// when every mnemonic is unique.
QStringList mnemonic_clashes(const QWidget* window);

// Keys that run `action` while `owner` is shown in the active window.
void add_keys(QWidget* owner, const QList<QKeySequence>& keys, const std::function<void()>& action);

// The keys of a screen's main calculation ("Calc Summary"): F5 and
// Ctrl+Return (also on the keypad's Enter).
QList<QKeySequence> calculate_keys();

// Escape runs `exit`: the Exit of the About box, the metric tool, the summary
// view.
void exit_on_escape(QWidget* owner, const std::function<void()>& exit);

// The keys of a whole window, for every control it holds now: a shortcut of
// the window (Ctrl+E, F5, ...) works from inside an entry field too, though a
// field has a meaning of its own for some of them (Ctrl+E is end of line),
// and Enter presses a focused push button as Space does.
void keys_for_every_control(QWidget* window);

// Tab goes from each widget to the next, in this order.
void chain_tab_order(const std::vector<QWidget*>& widgets);

// Tab stops once in an option group: on the chosen option (the first shown
// when none is chosen); the arrow keys then move and choose within it. Call
// again whenever the choice changes.
void tab_to_chosen_option(const QList<QAbstractButton*>& options);

// A push button that Tab reaches but a click does not take the focus from
// the field the user is typing in.
void reach_by_tab(QAbstractButton* button);

}  // namespace hx::ui
