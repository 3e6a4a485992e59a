// The flat spring screen's ways out to the drawing sheets ("View Drawing")
// and to the part file browser ("Part Files").

#include <optional>

#include "control/browser.h"
#include "control/entryf.h"
#include "control/sheets.h"

namespace hx::control {

namespace {

class FlatCallingScreen : public CallingScreen {
  public:
    model::BrowserCaller kind() const override { return model::BrowserCaller::flat; }

    // The unit system, the six field texts and the title block.
    void take_screen(Session& s) const override { save_flat_screen(s.design, s.entryf); }

    void put_part(Session& s) const override { put_part_on_flat_screen(s, s.entryf); }
};

}  // namespace

const CallingScreen& flat_calling_screen() {
    static const FlatCallingScreen screen;
    return screen;
}

bool flat_view_drawing(Session& s) {
    s.design.find_what = core::SoughtValue::none;
    s.platform.set_busy(true);
    const FlatOutcome outcome = run_flat_summary(s, {ActionCode::calculate, false, true});
    s.platform.set_busy(false);
    if (outcome.refused || !outcome.sheet || !s.flat_result) return false;
    const engine::FlatResult& r = *s.flat_result;
    const model::SheetKind kind =
        *outcome.sheet == core::SpringType::beam ? model::SheetKind::beam : model::SheetKind::cant;
    // The flat calculation's values, in inch, lb and lb/in.
    const model::FlatSheetValues values{r.thickness, static_cast<double>(r.deflection), r.rate,
                                        static_cast<double>(r.load)};
    const model::FlatScreen& e = s.entryf;
    save_flat_screen(s.design, e);
    open_flat_sheet(s, s, s.platform, kind, values, e.dwg_name.text, e.part_no.text, e.rev2.text);
    return true;
}

void flat_part_files(Session& s) {
    open_browser(s, flat_calling_screen());
}

}  // namespace hx::control
