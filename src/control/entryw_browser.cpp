// The wire spring entry screen as the part file browser's calling screen.

#include <cmath>

#include "control/browser.h"
#include "control/controller.h"
#include "control/entryw.h"
#include "core/number_format.h"
#include "core/text.h"

namespace hx::control {

namespace {

class WireCallingScreen : public CallingScreen {
  public:
    model::BrowserCaller kind() const override { return model::BrowserCaller::wire; }

    // The load option, the material's list position, the drawing-information
    // box and the conical diameters, as leaving the screen takes them.
    void take_screen(Session& s) const override { save_screen(s, s.entryw, s.entryf, s.platform); }

    void put_part(Session& s) const override {
        model::WireScreen& e = s.entryw;
        const core::Design part = s.design;
        // Texts Design Options set aside belong to the design that is gone.
        e.find_saved = false;
        // The options, the information box, the conical diameters and the
        // unit option (selected, nothing converted) from the record.
        restore_screen(s, s.entryw, s.platform);
        const int position = part.material_no;
        if (position >= 0 && position < static_cast<int>(e.wiretype.lines.size()))
            e.wiretype.selected = position;
        // The type button of the part's screen, which fills the fields.
        switch (part.screen_code) {
            case core::ScreenCode::conical:
                click_Con_(s);
                break;
            case core::ScreenCode::extension:
                click_e_(s);
                break;
            case core::ScreenCode::torsion:
                click_T_(s);
                break;
            default:
                click_c_(s);
                break;
        }
        if (s.design.spring_type == core::SpringType::torsion) {
            const auto put = [&](model::Field& f, double length) {
                const double shown = length * s.units.len_out;
                if (std::isfinite(shown)) f.text = core::field_text(core::seven_digits(shown));
            };
            put(e.LL1_, s.design.arm_1_length);
            put(e.LL2_, s.design.arm_2_length);
        }
        if (part.find_mode) click_f_(s);
        e.focus = "d_";
    }
};

}  // namespace

const CallingScreen& wire_calling_screen() {
    static const WireCallingScreen screen;
    return screen;
}

}  // namespace hx::control
