// The flat spring screen with arbitrary field texts, options, material,
// units and decimal places, through a unit switch and a Copy or Print
// request: no crash, no hang, and no "nan" or "inf" in the pane or the
// clipboard text.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "control/entryf.h"
#include "control/menu.h"
#include "control/session.h"
#include "report/report_doc.h"
#include "storage/part_file.h"

namespace {

void check(std::string_view text) {
    if (text.find("nan") != std::string_view::npos || text.find("inf") != std::string_view::npos)
        std::abort();
}

// A typed text the summary writes as it stands: without the letters of
// "nan" and "inf", so that what the check finds was computed.
std::string typed_text(FuzzedDataProvider& in, std::size_t length) {
    std::string text = in.ConsumeRandomLengthString(length);
    for (char& c : text) {
        if (std::string_view("nNaAiIfF").find(c) != std::string_view::npos) c = 'x';
    }
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace hx::control;
    FuzzedDataProvider in(data, size);
    hx::model::QuietPlatform platform;
    Session s(platform);
    hx::storage::set_default_part(s.design, s.settings);
    s.design.flat_units = in.ConsumeBool() ? 1 : 0;
    s.design.flat_material = in.ConsumeIntegralInRange<int16_t>(-2, 16);
    choose_flat_picture(s, in.ConsumeBool() ? FlatPicture::beam : FlatPicture::cantilever);
    click_flat_op(s.design, s.entryf, in.ConsumeIntegralInRange(-1, 2));
    click_l_t(s.entryf, in.ConsumeIntegralInRange(-1, 2));
    choose_flat_material(s, s.entryf, in.ConsumeIntegralInRange(-1, 15));

    for (const hx::model::FlatField& f : hx::model::flat_fields)
        (s.entryf.*f.field).text = in.ConsumeRandomLengthString(24);
    for (hx::model::Field* info : {&s.entryf.dwg_name, &s.entryf.part_no, &s.entryf.rev2})
        info->text = typed_text(in, 24);
    s.entryf.wiretype2.edit_text = typed_text(in, 80);
    s.settings.decimal_places = in.ConsumeRandomLengthString(4);
    if (in.ConsumeBool()) select_flat_units(s, s.entryf, in.ConsumeIntegralInRange(-1, 2));

    const int request = in.ConsumeIntegralInRange(0, 2);
    if (request == 0) flat_copy(s);
    if (request == 1) flat_print(s);
    if (request == 2) flat_calc_summary(s);
    for (const std::string& line : s.entryf.PF.doc.text_lines()) check(line);
    check(platform.clipboard);
    return 0;
}
