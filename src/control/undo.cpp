#include "control/undo.h"

#include <utility>

#include "control/checks.h"
#include "control/last_part.h"
#include "storage/part_record.h"

namespace hx::control {

namespace {

DesignState take_state(const Session& s) {
    return {s.design,    s.settings,    s.units,        s.work,   s.flat_properties,
            s.flat_kept, s.flat_result, s.checks_input, s.entryw, s.entryf};
}

// The record as a part file holds it.
storage::PartRecord record_of(const DesignDocument& s) {
    return storage::encode_part(s.design, s.settings);
}

// What the user sees of a design beside its record: the texts of both
// screens' fields and their summaries.
bool same_screens(const DesignState& a, const DesignState& b) {
    for (const model::NumberedField& f : model::numbered_fields) {
        if ((a.entryw.*f.field).text != (b.entryw.*f.field).text) return false;
    }
    for (const model::FlatField& f : model::flat_fields) {
        if ((a.entryf.*f.field).text != (b.entryf.*f.field).text) return false;
    }
    for (model::Field model::WireScreen::*f :
         {&model::WireScreen::dwg_name, &model::WireScreen::part_no, &model::WireScreen::rev2}) {
        if ((a.entryw.*f).text != (b.entryw.*f).text) return false;
    }
    return a.entryw.Op_id == b.entryw.Op_id && a.entryw.P.doc.text() == b.entryw.P.doc.text() &&
           a.entryw.P2.doc.text() == b.entryw.P2.doc.text() &&
           a.entryf.PF.doc.text() == b.entryf.PF.doc.text();
}

// Whether the session holds exactly `state`, compared in place: a step
// that changed nothing needs no copy of it.
bool holds(const Session& s, const DesignState& state) {
    return s.design == state.design && s.settings == state.settings && s.units == state.units &&
           s.work == state.work && s.flat_properties == state.flat_properties &&
           s.flat_kept == state.flat_kept && s.flat_result == state.flat_result &&
           s.checks_input == state.checks_input && s.entryw == state.entryw &&
           s.entryf == state.entryf;
}

// The state back on the screens; which screen shows, where the focus is and
// a key half typed stay as they are.
void put_state(Session& s, DesignState state) {
    model::WireScreen& e = s.entryw;
    model::FlatScreen& f = s.entryf;
    const bool wire_shown = e.visible, flat_shown = f.visible;
    std::string wire_focus = std::move(e.focus), flat_focus = std::move(f.focus);
    s.design = std::move(state.design);
    s.settings = std::move(state.settings);
    s.units = state.units;
    s.work = state.work;
    s.flat_properties = state.flat_properties;
    s.flat_kept = state.flat_kept;
    s.flat_result = std::move(state.flat_result);
    s.checks_input = std::move(state.checks_input);
    e = std::move(state.entryw);
    f = std::move(state.entryf);
    e.visible = wire_shown;
    f.visible = flat_shown;
    e.focus = std::move(wire_focus);
    f.focus = std::move(flat_focus);
    e.field_typed = 0;
    e.current_field = 0;
    refresh_checks(s, s.material_library, s.entryw, s.checks);
    write_last_part(s, s.platform);
    s.last_step_end = take_state(s);
    s.last_step_record = record_of(s);
}

}  // namespace

DesignStep::DesignStep(Session& s, StepKind kind) : s_(s), outermost_(s.steps_open == 0) {
    ++s_.steps_open;
    if (!outermost_) return;
    // The record is the design and the settings encoded: when both are as
    // the last step left them, so is its record.
    const bool as_last_left = s_.last_step_end && s_.design == s_.last_step_end->design &&
                              s_.settings == s_.last_step_end->settings;
    before_record_ = as_last_left ? s_.last_step_record : record_of(s_);
    // The state the last step left is where this one starts, read where it
    // lies: the end of this step replaces it.
    const bool from_last_end = kind == StepKind::reads_fields && s_.last_step_end &&
                               s_.last_step_record.bytes == before_record_.bytes;
    if (!from_last_end) taken_ = take_state(s_);
}

DesignStep::~DesignStep() {
    --s_.steps_open;
    if (!outermost_) return;
    storage::PartRecord after_record = record_of(s_);
    // A step that left everything as it found it (Calc Summary pressed
    // again) ends where it began, with nothing to undo and nothing to copy.
    if (after_record.bytes == before_record_.bytes && holds(s_, before())) {
        if (taken_) s_.last_step_end = std::move(*taken_);
        s_.last_step_record = std::move(after_record);
        return;
    }
    DesignState after = take_state(s_);
    if (after_record.bytes != before_record_.bytes || !same_screens(before(), after))
        s_.history.push(taken_ ? std::move(*taken_) : std::move(*s_.last_step_end));
    s_.last_step_end = std::move(after);
    s_.last_step_record = std::move(after_record);
}

bool undo_design(Session& s) {
    std::optional<DesignState> back = s.history.undo(take_state(s));
    if (!back) return false;
    put_state(s, std::move(*back));
    return true;
}

bool redo_design(Session& s) {
    std::optional<DesignState> again = s.history.redo(take_state(s));
    if (!again) return false;
    put_state(s, std::move(*again));
    return true;
}

}  // namespace hx::control
