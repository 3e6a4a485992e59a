#pragma once
// The wire spring entry screen `entryw` as plain data: every control the
// controller and the summary read or write, by its own name. The Qt view
// draws these and writes the user's edits into them; the model is the single
// source of truth.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/materials.h"
#include "core/units.h"
#include "report/report_doc.h"

namespace hx::model {

struct Field {
    std::string text;
    bool visible = true;
    bool operator==(const Field&) const = default;
};

struct Label {
    std::string caption;
    bool visible = true;
    bool operator==(const Label&) const = default;
};

// A frame or other container; hiding it hides what it holds.
struct Frame {
    bool visible = true;
    bool operator==(const Frame&) const = default;
};

// An option group: the control-array index of the chosen option, -1 when
// none is chosen. The views bind the buttons by this index.
struct Option {
    int selected = 0;
    bool visible = true;
    bool operator==(const Option&) const = default;
};

// An option group whose options have names: the rest of the program asks
// `is(...)` and says `choose(...)`; the index is the enum's value, and only
// the views and the case files see it.
template <typename E>
struct Choice : Option {
    constexpr Choice(E e) : Option{static_cast<int>(e)} {}
    static constexpr Choice none() { return Choice(Option{-1}); }
    bool is(E e) const { return selected == static_cast<int>(e); }
    bool chosen() const { return selected >= 0; }
    E value() const { return static_cast<E>(selected); }
    void choose(E e) { selected = static_cast<int>(e); }

  private:
    constexpr explicit Choice(Option raw) : Option(raw) {}
};

// The options of the wire screen's groups, in control-array order.
enum class EndChoice { plain_open = 0, closed_square = 1, closed_ground = 2, special = 3 };  // `eo`
enum class LoadChoice { one = 0, two = 1 };                                // `loads`
enum class DesignFrom { loads = 0, rate = 1 };                             // `L_R`
enum class TensionChoice { supplied = 0, auto_find = 1 };                  // `init_o`
enum class LoopChoice { half = 0, full = 1, hooks = 2 };                   // `looptyp`
enum class CompressionSolve { active_coils = 0, max_solid = 1 };           // `ac_sh`
enum class ExtensionSolve { active_coils = 0, free_length_wire_dia = 1 };  // `d_c`
enum class LoadDisplay { pounds = 0, pounds_ounces = 1 };                  // `lbs_ozs`
enum class UnitChoice { english = 0, metric = 1 };                         // `Inches`
enum class FindSpring { compression = 0, torsion = 1, extension = 2 };     // `Find_t`
enum class FindValue {                                                     // `find_o`
    wire_dia = 0,
    mean_dia = 1,
    active_coils = 2,
    rate = 3,
    solid_height = 4,
    max_load = 5,
};

// The drop-down list of wire materials: sorted lines with their item data.
struct MaterialListBox {
    std::vector<core::MaterialLine> lines;
    int selected = -1;
    std::string selected_text() const {
        return selected >= 0 && selected < static_cast<int>(lines.size())
                   ? lines[static_cast<std::size_t>(selected)].text
                   : std::string();
    }
    bool operator==(const MaterialListBox&) const = default;
};

// A summary pane: a report document that can be shown or hidden.
struct Pane {
    report::ReportDoc doc;
    bool visible = false;
    bool operator==(const Pane&) const = default;
};

struct WireScreen {
    // The nineteen numbered fields.
    Field d_, od_, fl_, f1_, lh1_, lt1_, f2_, lh2_, lt2_;
    Field hook1, hook2, maxsolid{"", false}, shaft, rate_{"", false}, LL1_, LL2_;
    Field od_s{"", false}, od_l{"", false};
    Field init_;
    Field non_act;
    // The drawing-information box.
    Field dwg_name, part_no, rev2;

    Label sprtyp{"-Compression Spring-"};
    Label d_label{"Wire Dia."}, c_Label{"Coil Dia."}, fre{"Free Length"}, ac_label{"Load # 1"};
    Label at1{"At Height of"}, at2{"At Height of"}, rate_label{"Load # 2"};
    Label hooklabel{"Hook  Len 1"}, hooklabel2{"Hook Len 2"}, sh_{"Enter Solid", false};
    Label shaft_l{"Shaft Dia. size for spring to work over"}, rate_l{"Enter Rate", false};
    Label smalldia{"Coil Dia. Small", false}, largedia{"Coil Dia. Large", false};
    Label init_l{"Initial Tension"};
    Label Label5{"Loads are assumed as Torque_Inch-Lbs."};
    Label values{" Only one value may be found.  Other values must be entered!", false};

    Frame non_actf{false}, ends, Frame1, Frame2, Frame3, comp_f, auto_f, loops, compop, extop;
    Frame Find_f{false}, Find_frame1{false}, t_fr1{false}, t_fr2{false}, tor_f{false},
        infobox{false};

    Choice<EndChoice> eo{EndChoice::closed_ground};
    Choice<LoadChoice> loads{LoadChoice::one};
    Choice<DesignFrom> L_R{DesignFrom::loads};
    Choice<TensionChoice> init_o{TensionChoice::auto_find};
    Choice<LoopChoice> looptyp{LoopChoice::full};
    Choice<CompressionSolve> ac_sh{CompressionSolve::active_coils};
    Choice<ExtensionSolve> d_c{ExtensionSolve::free_length_wire_dia};
    Choice<LoadDisplay> lbs_ozs{LoadDisplay::pounds};
    Choice<UnitChoice> Inches{UnitChoice::english};
    // Nothing chosen until Design Options.
    Choice<FindSpring> Find_t = Choice<FindSpring>::none();
    Choice<FindValue> find_o = Choice<FindValue>::none();
    bool Op_id = false;  // "Inside"; "Outside" (`Op_od`) otherwise
    bool Op_id_visible = true;

    MaterialListBox wiretype;

    bool prt_flags_visible = true;
    Pane P, P2;

    // The free length and load 1 texts set aside while Design Options uses
    // their fields for the coils and the rate.
    bool find_saved = false;
    std::string saved_free_length_text, saved_load1_text;

    // Keyboard state of the numbered fields: the text a field held when the
    // focus came to it, whether the first key has cleared it, and the field
    // whose key is being handled.
    std::string saved_field_text;
    int field_typed = 0;
    int current_field = 0;

    bool visible = false;
    std::string focus = "d_";  // the control that has the focus
    // The coil diameter as the drawing sheets name it.
    std::string coil_dia_caption = " Outside Dia.";
    bool operator==(const WireScreen&) const = default;
};

// How a numbered field's value is converted when the unit system changes.
enum class UnitFamily : uint8_t {
    length,
    load,
    free_length,       // `fl_`: coils in Design Options, degrees for a torsion spring
    load_or_rate,      // `f1_`: the rate in Design Options
    angle_or_length,   // `lh1_`, `lh2_`: degrees for a torsion spring
    extension_length,  // `hook1`, `hook2`: converted for extension springs only
    extension_load,    // `init_`
    typed_rate,        // `rate_`: never converted
};

inline constexpr double mm_suffix = core::mm_per_inch;  // "2m" in a length field: mm to inch
inline constexpr double newton_suffix = 4.448;          // "10m" in a load field: N to lb
inline constexpr double no_suffix = 0;

struct NumberedField {
    int number;
    Field WireScreen::*field;
    std::string_view name;
    UnitFamily family;
    int next;               // where Enter sends the focus (conical and Design Options aside)
    double suffix_divisor;  // of the "m" suffix
};

// The nineteen numbered fields, by field number.
inline constexpr std::array<NumberedField, 19> numbered_fields = {{
    {1, &WireScreen::d_, "d_", UnitFamily::length, 2, mm_suffix},
    {2, &WireScreen::od_, "od_", UnitFamily::length, 3, mm_suffix},
    {3, &WireScreen::fl_, "fl_", UnitFamily::free_length, 4, mm_suffix},
    {4, &WireScreen::f1_, "f1_", UnitFamily::load_or_rate, 6, newton_suffix},
    {5, &WireScreen::lh1_, "lh1_", UnitFamily::angle_or_length, 7, mm_suffix},
    {6, &WireScreen::lt1_, "lt1_", UnitFamily::load, 5, newton_suffix},
    {7, &WireScreen::f2_, "f2_", UnitFamily::load, 9, newton_suffix},
    {8, &WireScreen::lh2_, "lh2_", UnitFamily::angle_or_length, 1, mm_suffix},
    {9, &WireScreen::lt2_, "lt2_", UnitFamily::load, 8, newton_suffix},
    {10, &WireScreen::hook1, "hook1", UnitFamily::extension_length, 11, mm_suffix},
    {11, &WireScreen::hook2, "hook2", UnitFamily::extension_length, 1, mm_suffix},
    {12, &WireScreen::maxsolid, "maxsolid", UnitFamily::length, 1, mm_suffix},
    {13, &WireScreen::shaft, "shaft", UnitFamily::length, 1, mm_suffix},
    {14, &WireScreen::rate_, "rate_", UnitFamily::typed_rate, 1, no_suffix},
    {15, &WireScreen::LL1_, "LL1_", UnitFamily::length, 16, mm_suffix},
    {16, &WireScreen::LL2_, "LL2_", UnitFamily::length, 1, mm_suffix},
    {17, &WireScreen::od_s, "od_s", UnitFamily::length, 18, mm_suffix},
    {18, &WireScreen::od_l, "od_l", UnitFamily::length, 3, mm_suffix},
    {19, &WireScreen::init_, "init_", UnitFamily::extension_load, 1, newton_suffix},
}};

constexpr bool fields_are_numbered_in_order() {
    for (std::size_t i = 0; i < numbered_fields.size(); ++i) {
        const NumberedField& f = numbered_fields[i];
        if (f.number != static_cast<int>(i) + 1 || f.next < 1 || f.next > 19) return false;
    }
    return true;
}
static_assert(fields_are_numbered_in_order());

// A field of the screen by its control name (the numbered fields, `non_act`
// and the drawing-information texts); nullptr for an unknown name.
Field* field_by_name(WireScreen& screen, std::string_view name);

}  // namespace hx::model
