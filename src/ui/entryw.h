#pragma once
// The wire spring entry screen `entryw`: a thin view of the screen model.
// Every edit goes straight into the model, every click calls the model's
// operation, and then every widget is drawn again from the model.

#include <QMainWindow>
#include <functional>
#include <memory>
#include <vector>

#include "control/session.h"
#include "ui/opened_windows.h"

class QAbstractButton;
class QButtonGroup;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;

namespace hx::ui {

class ChecksView;
class PartBrowserView;
class ExplorerView;
class OptimiseView;
class TolerancesView;
class ReportPane;
class SheetPrinter;
class SheetView;

class WireScreenView : public QMainWindow {
    Q_OBJECT
  public:
    // The screen takes the colours of the settings as they are now; a screen
    // made later than start-up is given the ones read then.
    explicit WireScreenView(control::Session& session, QWidget* parent = nullptr);
    WireScreenView(control::Session& session, const storage::Settings& colors,
                   QWidget* parent = nullptr);
    ~WireScreenView() override;

    // Draws every widget from the model.
    void refresh();

    // The summary panes as drawn, for tests.
    ReportPane* summary_pane() const { return pane_; }
    ReportPane* notes_pane() const { return notes_; }
    // The part file browser "Save/Load Parts" opened; null before.
    PartBrowserView* part_browser() const { return windows_->part_browser(); }
    // The drawing sheet's window while one is open, and its printer.
    SheetView* sheet_view() const { return windows_->sheet_view(); }
    SheetPrinter& sheet_printer() { return windows_->sheet_printer(); }
    // The design explorer "Explore" opened; null before.
    ExplorerView* explorer() const { return explorer_; }
    // The "Optimise" window opened; null before.
    OptimiseView* optimiser() const { return optimiser_; }
    // The "Tolerances" window, null before it was first opened.
    TolerancesView* tolerances() const { return tolerances_; }
    // The "Checks" window, null before it was first opened.
    ChecksView* checks_view() const { return checks_view_; }

  signals:
    // The model has left the screen for the menu.
    void left_screen();
    // The window was closed: the model has left the screen and ended the
    // program.
    void closed();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // The window's close control does what "Exit" does, then ends the
    // program as the menu's "Exit".
    void closeEvent(QCloseEvent* event) override;

  private:
    struct FieldBinding {
        QLineEdit* edit;
        model::Field* field;
        int number;  // 0 for fields outside the numbered set
    };
    struct LabelBinding {
        QLabel* label;
        model::Label* model;
    };
    struct FrameBinding {
        QWidget* widget;
        bool* visible;
    };
    struct OptionBinding {
        QButtonGroup* group;
        model::Option* option;
    };

    QLineEdit* field(const char* name);
    QLabel* label(model::Label& model, const char* name);
    QLabel* fixed_label(const QString& caption);
    QGroupBox* frame(model::Frame& model, const char* name, const QString& title);
    QButtonGroup* options(model::Option& model, const char* name,
                          const std::vector<std::pair<int, QString>>& choices,
                          std::function<void(int)> click);
    QPushButton* button(const char* name, const QString& caption, std::function<void()> action);

    // Runs a model operation, then draws the result.
    void act(const std::function<void()>& operation);
    void apply_colors(const storage::Settings& colors);
    QWidget* build_entry_view();
    QWidget* build_summary_view();
    // Shows the checks window while the model has the pane open.
    void show_checks();

    control::Session& s_;
    std::unique_ptr<OpenedWindows> windows_;  // the browser and the sheet it opened
    std::vector<FieldBinding> fields_;
    std::vector<LabelBinding> labels_;
    std::vector<FrameBinding> frames_;
    std::vector<OptionBinding> options_;
    // The "+/-" before each load's tolerance, shown with its field.
    std::vector<std::pair<QLabel*, const model::Field*>> tolerance_signs_;
    QStackedWidget* views_ = nullptr;
    ReportPane* pane_ = nullptr;
    ReportPane* notes_ = nullptr;
    QComboBox* wiretype_ = nullptr;
    QComboBox* grade_ = nullptr;  // "Standard material"
    QAbstractButton* op_od_ = nullptr;
    QAbstractButton* op_id_ = nullptr;
    QPushButton* prt_flags_ = nullptr;
    QPushButton* explore_ = nullptr;
    ExplorerView* explorer_ = nullptr;  // a child of the screen
    void open_explorer();
    QPushButton* optimise_ = nullptr;
    OptimiseView* optimiser_ = nullptr;  // a child of the screen
    void open_optimiser();
    QPushButton* tolerances_button_ = nullptr;
    TolerancesView* tolerances_ = nullptr;  // a child of the screen
    void open_tolerances();
    ChecksView* checks_view_ = nullptr;
    bool refreshing_ = false;
    QString shown_screen_;  // the spring type and view the status line speaks of
};

}  // namespace hx::ui
