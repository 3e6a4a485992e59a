#pragma once
// The check a calculation request passes before anything is computed: every
// field the current type and mode reads must hold a number; the wire
// diameter from 0.001 to 3 in (0.025 to 76.2 mm), every other length above
// zero and at most 1000 in (25400 mm), the wire thinner than a typed coil
// diameter; loads, torques and tolerances 0 or more; two loads that give a
// rate above zero (the larger load where the spring is deflected further),
// one load above zero on the loaded side of the free length; at least one
// active coil; and a Design Options request must say what it solves. The
// calculation keeps its rule for faulting statements; this check stops input
// that cannot describe a spring.

#include <optional>
#include <string>

#include "core/design.h"
#include "model/entryf.h"
#include "model/entryw.h"
#include "storage/settings.h"

namespace hx::control {

struct InputProblem {
    std::string control;  // the control that gets the focus
    std::string message;  // one message naming the field as the screen labels it
};

// The typed values of the wire screen read as numbers (`val_of`), once per
// request: the input check and the controller's readers take them from here
// rather than reading each text again.
struct TypedNumbers {
    double d_, od_, fl_, f1_, lh1_, lt1_, f2_, lh2_, lt2_;
    double hook1, hook2, maxsolid, shaft, rate_, LL1_, LL2_, od_s, od_l, init_, non_act;
};
TypedNumbers read_typed_numbers(const model::WireScreen& e);

// The first problem of the wire screen's input for the design's type and
// mode, or none.
std::optional<InputProblem> check_wire_input(const core::Design& d, const model::WireScreen& e);
std::optional<InputProblem> check_wire_input(const core::Design& d, const model::WireScreen& e,
                                             const TypedNumbers& n);

// The first problem of the flat screen's input, or none: thickness (when
// it is typed), width and active length above zero and at most 1000 in
// (25400 mm), a deflection other than 0 (a negative one is allowed), every
// other field the mode reads a number, the decimal places 0 to 10.
std::optional<InputProblem> check_flat_input(const core::Design& d,
                                             const storage::Settings& settings,
                                             const model::FlatScreen& e);

// True when the text reads wholly as a finite number: blanks around it
// allowed, and a trailing "m" (the metric suffix) unless told otherwise.
bool reads_as_number(std::string_view text, bool metric_suffix = true);

}  // namespace hx::control
