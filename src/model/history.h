#pragma once
// Undo and redo of whole states: a stack of earlier states and one of the
// states undone. Each step that changes the design pushes the state before
// it; undo gives that state back and keeps the one it replaces for redo, so
// no state on screen is ever lost by stepping. A new step forgets what was
// undone. The oldest states go first once `limit` are kept.

#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace hx::model {

template <typename State>
class History {
  public:
    static constexpr std::size_t limit = 50;

    // `before`: the state the step started from.
    void push(State before) {
        undone_.clear();
        done_.push_back(std::move(before));
        if (done_.size() > limit) done_.pop_front();
    }
    bool can_undo() const { return !done_.empty(); }
    bool can_redo() const { return !undone_.empty(); }
    std::size_t undo_steps() const { return done_.size(); }
    std::size_t redo_steps() const { return undone_.size(); }

    // The state before the last step; `current` is kept for redo. Nothing
    // (and `current` not taken) when there is no step to undo.
    std::optional<State> undo(State current) { return step(done_, undone_, std::move(current)); }
    // The state the last undo replaced; `current` is kept for undo.
    std::optional<State> redo(State current) { return step(undone_, done_, std::move(current)); }
    void clear() {
        done_.clear();
        undone_.clear();
    }

  private:
    static std::optional<State> step(std::deque<State>& from, std::deque<State>& to,
                                     State current) {
        if (from.empty()) return std::nullopt;
        State back = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        return back;
    }

    std::deque<State> done_;
    std::deque<State> undone_;
};

}  // namespace hx::model
