#pragma once
// Undo and redo of whole designs. Calc Summary, Open, Clear, a Design
// Options solve (a Calc Summary in Design Options) and a click in the
// explorer are steps: each keeps the design as it was before it, with both
// entry screens as they showed it. Undo (Ctrl+Z) brings the design before the
// last step back and keeps the one on screen for redo (Ctrl+Shift+Z), so a
// design on screen is never lost by stepping. A step that changes nothing
// leaves no entry. The last-part file follows the design on screen.

#include "control/session.h"

namespace hx::control {

// A step of the history, for the span of one user action: the design is
// taken as it is when the step starts and kept when it ends, if it changed.
// Steps inside a step (the explorer's click runs Calc Summary) are one step.
// A step that reads the typed fields (Calc Summary, the explorer's click)
// starts from the design as the last step left it, when the record has not
// changed since: undoing it brings back what was calculated before, not the
// new texts with the old summary.
enum class StepKind { reads_fields, other };

class DesignStep {
  public:
    explicit DesignStep(Session& s, StepKind kind = StepKind::other);
    ~DesignStep();
    DesignStep(const DesignStep&) = delete;
    DesignStep& operator=(const DesignStep&) = delete;

  private:
    // The state the step started from: the one the last step left, kept in
    // place in the session, or a copy taken when the step began.
    const DesignState& before() const { return taken_ ? *taken_ : *s_.last_step_end; }

    Session& s_;
    bool outermost_;
    std::optional<DesignState> taken_;
    storage::PartRecord before_record_;
};

// False, changing nothing, when there is no step to undo or redo.
bool undo_design(Session& s);
bool redo_design(Session& s);

}  // namespace hx::control
