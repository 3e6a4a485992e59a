#pragma once
// One wire spring request, one call: what the user typed and chose on the
// wire screen (and in Design Options) and the values kept from the previous
// request go in; the design, the values kept for the next request, the
// summary's figures, the field texts the request writes back and the
// messages come out. The searches, the loop lengths, the mean diameter, the
// end type, the material, and the Design Options and "From Rate" passes run
// inside, in the order the summary has always taken them: that order is part
// of the result, as a statement that faults keeps the value the previous
// request left.
//
// All values in inch, pound and psi (torsion pound-inch and degrees).

#include <optional>
#include <string>
#include <string_view>

#include "core/design.h"
#include "core/units.h"
#include "engine/summary.h"
#include "engine/wire_input.h"
#include "engine/work.h"

namespace hx::engine {

// The numbered fields of the wire screen, read and converted to internal
// units as the screen reads them. A text that did not read as a number is
// not finite here: the record then keeps its value.
struct WireFields {
    double wire_dia = 0, outside_dia = 0;
    double free_length = 0;  // torsion: the free position, degrees
    double load_1 = 0, load_1_tol = 0, height_1 = 0;
    double load_2 = 0, load_2_tol = 0, height_2 = 0;  // heights: torsion degrees
    double hook_1 = 0, hook_2 = 0;
    // Design Options: the free length field holds the active coils, the
    // first load field the sought rate (torsion: per degree).
    double coils = 0, sought_rate = 0;
};

struct WireRequest {
    WireInput input;
    WireFields fields;
    // The screen's units: the wire field is read again, in these, after
    // the first pass of "From Rate" has written it.
    core::Units units;
    // The coil diameter is the inside one, with the field's text as typed.
    bool inside_dia_given = false;
    std::string coil_dia_text;
    // The material line chosen (-1 none), its text, and the material's
    // number and name.
    int material_line = -1;
    std::string material_text;
    int material_number = 0;
    std::string material_name;
    // "Compute for Max Solid Height" (compression), "Compute Wire Dia."
    // (extension), pounds shown with ounces.
    bool max_solid_search = false;
    bool extension_wire_search = false;
    bool ounces = false;
    // "From Rate": after the summary, a Design Options pass solves the
    // active coils for the typed rate.
    bool coils_from_rate = false;
    // The texts the summary head takes from the screen.
    std::string part_no, rev, type_caption;
    // False: no field texts are formatted (a caller that only reads
    // figures, such as the explorer).
    bool field_texts = true;
};

// What a request leaves for the next one.
struct WireKept {
    core::Design design;
    Work work;
};

enum class WireStatus {
    summary,                // a summary of the spring type
    design_options,         // a Design Options pass (also the solve of "From Rate")
    max_solid_missing,      // "Compute for Max Solid Height" with no height typed
    max_solid_not_reached,  // no wire diameter reaches the Max Solid Height
};

// The values one summary was written from.
struct WirePass {
    core::Design design;
    Work work;
    WireInput input;
    WireSummary values;
};

struct WireOutcome {
    WireStatus status = WireStatus::summary;
    // The design and working values after the request: the next request's
    // previous values, and what the last summary was written from (but see
    // `solve_design`).
    WireKept kept;
    // The last pass's input and summary figures.
    WireInput input;
    WireSummary values;
    // "From Rate": the compression summary written before the solve, and
    // the design as the solve's summary saw it, before the request turned
    // back into a compression spring.
    std::optional<WirePass> rate_summary;
    std::optional<core::Design> solve_design;
    bool max_solid_searched = false;
    // The field texts the request writes back (empty: not written): the
    // wire diameter (".0###") and the extension hooks ("##0.0##").
    std::string wire_text, hook_1_text, hook_2_text;
    // The messages to show, in order; a Design Options pass shows none.
    Messages messages;
};

WireOutcome calculate_wire(const WireRequest& request, const WireKept& previous);

// The same into an outcome the caller keeps, so a caller that calculates
// many designs reuses its storage. `previous` may be `out.kept`.
void calculate_wire(const WireRequest& request, const WireKept& previous, WireOutcome& out);

// The same for a caller that calculates many designs from one kept state
// and reads their figures (the explorer, the optimiser): the numbers of
// `previous` (its design's and working values') are restored into
// `out.kept` and its texts are left as an earlier request of `out` wrote
// them. The calculation reads no text of the
// kept design, so every number of the outcome is the one calculate_wire
// gives; a text the request does not write may be an earlier request's.
void calculate_wire_figures(const WireRequest& request, const WireKept& previous, WireOutcome& out);

// The record from the numbered fields, as a request takes them (also when a
// loop or diameter option of an extension spring redraws the hooks).
void take_fields(const WireRequest& request, const WireFields& fields, core::Design& d, Work& w);

// The working load: the second load when two loads are given and it is
// above zero, else the first.
void set_working_load(const WireRequest& request, core::Design& d, Work& w);

}  // namespace hx::engine
