#pragma once
// The check a calculation request passes before anything is computed: every
// field the current type and mode reads must hold a number, lengths,
// diameters and coils above zero, the wire thinner than a typed coil
// diameter, two load heights (or angles) apart, and a Design Options request
// must say what it solves. The calculation keeps its rule for faulting
// statements; this check stops input that cannot describe a spring.

#include <optional>
#include <string>

#include "control/session.h"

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

// The first problem of the wire screen's input, or none.
std::optional<InputProblem> check_wire_input(const Session& s);
std::optional<InputProblem> check_wire_input(const Session& s, const TypedNumbers& n);

// The first problem of the flat screen's input, or none: thickness (when
// it is typed), width and active length above zero, every other field the
// mode reads a number (a negative deflection is allowed), the decimal
// places 0 to 10.
std::optional<InputProblem> check_flat_input(const Session& s);

// True when the text reads wholly as a finite number: blanks around it
// allowed, and a trailing "m" (the metric suffix) unless told otherwise.
bool reads_as_number(std::string_view text, bool metric_suffix = true);

}  // namespace hx::control
