// "Calc Summary" on any wire spring screen, in Design Options too, whose
// fields hold arbitrary text and whose options hold arbitrary indices: no
// crash, no hang, and no "nan" or "inf" in either pane.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "control/entryw.h"
#include "control/session.h"
#include "report/report_doc.h"
#include "storage/part_file.h"

namespace {

void check(const hx::report::ReportDoc& doc) {
    for (const std::string& line : doc.text_lines()) {
        if (line.find("nan") != std::string::npos || line.find("inf") != std::string::npos)
            std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider in(data, size);
    hx::model::QuietPlatform platform;
    hx::control::Session s(platform);
    hx::storage::set_default_part(s.design, s.settings);
    s.design.units = in.ConsumeBool() ? 1 : 0;
    const int type = in.ConsumeIntegralInRange(0, 3);
    constexpr hx::control::ActionCode screens[] = {
        hx::control::ActionCode::compression_screen, hx::control::ActionCode::compression_screen,
        hx::control::ActionCode::extension_screen, hx::control::ActionCode::torsion_screen};
    hx::control::choose_wire_type(s, screens[type], type == 1);
    if (in.ConsumeBool()) {
        hx::control::click_f_(s);
        hx::control::click_Find_t(s, in.ConsumeIntegralInRange(0, 2));
        hx::control::click_find_o(s.design, s.entryw, in.ConsumeIntegralInRange(0, 5));
    }

    for (const auto& f : hx::model::numbered_fields)
        (s.entryw.*f.field).text = in.ConsumeRandomLengthString(24);
    s.entryw.non_act.text = in.ConsumeRandomLengthString(24);
    // Any index, as a view could set it: the named choices must not trust it.
    const std::array<hx::model::Option*, 8> options = {
        &s.entryw.eo,     &s.entryw.loads,   &s.entryw.L_R,     &s.entryw.ac_sh,
        &s.entryw.init_o, &s.entryw.lbs_ozs, &s.entryw.looptyp, &s.entryw.d_c};
    for (hx::model::Option* option : options) {
        option->selected = in.ConsumeIntegralInRange(-1, 4);
    }
    s.entryw.Op_id = in.ConsumeBool();
    s.entryw.wiretype.selected = in.ConsumeIntegralInRange(-1, 15);
    s.settings.decimal_places = in.ConsumeRandomLengthString(4);
    s.design.show_ounces = in.ConsumeBool() ? -1 : 0;

    hx::control::calc_summary(s);
    check(s.entryw.P.doc);
    check(s.entryw.P2.doc);
    return 0;
}
