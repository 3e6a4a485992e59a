#pragma once
// The flat spring entry screen `entryf` as plain data: every control the
// flat requests read or write, by its own name. The Qt view draws these and
// writes the user's edits into them; the model is the single source of
// truth.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core/design.h"
#include "core/flat_materials.h"
#include "model/entryw.h"

namespace hx::model {

// The drop-down list of strip materials: sorted rows with an edit text of
// its own, which the user may also type into.
struct FlatMaterialBox {
    std::vector<core::FlatMaterialRow> rows;
    int selected = -1;
    std::string edit_text;
    bool operator==(const FlatMaterialBox&) const = default;
};

inline constexpr std::string_view cantilever_caption = "  Cantilever Spring";
inline constexpr std::string_view beam_caption = "  Beam Spring";

// The options of the flat screen's groups, in control-array order.
enum class FlatChoice { cantilever = 0, beam = 1 };  // `flat_op`
enum class FlatSolve { load = 0, thickness = 1 };  // `l_t`: "Compute for Load", "... Mat Thickness"

struct FlatScreen {
    Label fn_{std::string(cantilever_caption)};
    // The seven fields, top to bottom, with their labels.
    Field thk_, B_, fl, free, def, loadp{"", false}, mod_;
    Label d_label{"Mat.  Thickness"}, c_Label{"Mat. Width"}, fre{"Active Length"},
        Label4{"Free Height"}, ac_label{"Deflection"}, Label1{"Load  (Lbs.)"},
        rate_label{"Modulus (E)"};
    FlatMaterialBox wiretype2;

    Choice<FlatChoice> flat_op{FlatChoice::cantilever};
    Choice<FlatSolve> l_t{FlatSolve::load};
    Choice<UnitChoice> Inchesf{UnitChoice::english};
    bool M_I_enabled = true;   // the unit options, disabled while the summary shows
    bool menu_visible = true;  // "Exit" of the screen, hidden while the summary shows

    Pane PF;
    // The drawing-information box.
    Frame infobox{false};
    Field dwg_name, part_no, rev2;

    bool visible = false;
    bool loaded = false;  // the fields came from the record once
    std::string focus = "thk_";
    bool operator==(const FlatScreen&) const = default;
};

// The six fields the record keeps as texts, and the seventh, `mod_`, which
// is rebuilt from the material. In the tab order, which Enter follows too.
enum class FlatUnit { length, load, modulus };
struct FlatField {
    Field FlatScreen::*field;
    std::string_view name;
    FlatUnit unit;
    std::string core::Design::*kept;  // nullptr for `mod_`
};

inline constexpr std::array<FlatField, 7> flat_fields = {{
    {&FlatScreen::thk_, "thk_", FlatUnit::length, &core::Design::flat_thk_text},
    {&FlatScreen::B_, "B_", FlatUnit::length, &core::Design::flat_width_text},
    {&FlatScreen::fl, "fl", FlatUnit::length, &core::Design::flat_length_text},
    {&FlatScreen::free, "free", FlatUnit::length, &core::Design::flat_free_text},
    {&FlatScreen::def, "def", FlatUnit::length, &core::Design::flat_defl_text},
    {&FlatScreen::loadp, "loadp", FlatUnit::load, &core::Design::flat_load_text},
    {&FlatScreen::mod_, "mod_", FlatUnit::modulus, nullptr},
}};

// Where the focus goes after the last field: the material list.
inline constexpr std::string_view flat_after_fields = "wiretype2";

// A field of the screen by its control name (the seven fields and the
// drawing-information texts); nullptr for an unknown name.
Field* flat_field_by_name(FlatScreen& screen, std::string_view name);

// The record's flat part on the screen, as at screen load and after a part
// is opened: the six kept texts into their fields, the title block into
// the drawing-information box, the type and the unit option (selected, not
// converted). The material is the control layer's (`load_flat_material`).
void put_record_on_flat_screen(FlatScreen& screen, const core::Design& d);

// The screen into the record, as before every write of the last-part file:
// the unit system, the six field texts and the title block.
void copy_flat_screen_into_record(const FlatScreen& screen, core::Design& d);

}  // namespace hx::model
