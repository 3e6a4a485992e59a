#pragma once
// The two conversions between entry-field text and numbers.

#include <string>
#include <string_view>

namespace hx::core {

// The number at the start of a text, 0 when there is none. Blanks, tabs and
// line feeds are ignored wherever they stand ("1 2" reads as 12); then an
// optional sign, digits with at most one decimal point and an exponent after
// "e" or "E" are read up to the first character that does not fit. A number
// too large for a double gives an infinity of its sign: a fault, which
// `keep_finite` skips.
double val_of(std::string_view text);

// The same without the quick path for plain decimals, which must agree with it
// (tests compare the two).
double val_of_general(std::string_view text);

// A number as written back into an entry field: the shortest decimal form with
// up to `significant` digits, a leading blank unless negative, no zero before
// the point (0.5 gives " .5"). Values below 1E-4 or from 10^significant on
// take the exponent form (" 1E-05", " 1.5E+20").
std::string field_text(double value, int significant = 15);

// The same for a single-precision number: at most 7 significant digits.
inline std::string field_text(float value) {
    return field_text(static_cast<double>(value), 7);
}

}  // namespace hx::core
