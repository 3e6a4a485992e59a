#include "model/entryf.h"

namespace hx::model {

Field* flat_field_by_name(FlatScreen& screen, std::string_view name) {
    for (const FlatField& f : flat_fields) {
        if (f.name == name) return &(screen.*f.field);
    }
    if (name == "dwg_name") return &screen.dwg_name;
    if (name == "part_no") return &screen.part_no;
    if (name == "rev2") return &screen.rev2;
    return nullptr;
}

void put_record_on_flat_screen(FlatScreen& screen, const core::Design& d) {
    for (const FlatField& f : flat_fields) {
        if (f.kept != nullptr) (screen.*f.field).text = d.*f.kept;
    }
    screen.dwg_name.text = d.company_f;
    screen.part_no.text = d.part_no_f;
    screen.rev2.text = d.rev_f;
    const bool beam =
        d.spring_type == core::SpringType::beam ||
        (d.spring_type != core::SpringType::cantilever && d.screen_code == core::ScreenCode::beam);
    screen.flat_op.choose(beam ? FlatChoice::beam : FlatChoice::cantilever);
    screen.fn_.caption = beam ? beam_caption : cantilever_caption;
    const bool metric = d.flat_units == core::units_metric;
    screen.Inchesf.choose(metric ? UnitChoice::metric : UnitChoice::english);
    screen.Label1.caption = metric ? "Load  (N)" : "Load  (Lbs.)";
    screen.loaded = true;
}

void copy_flat_screen_into_record(const FlatScreen& screen, core::Design& d) {
    d.flat_units = screen.Inchesf.is(UnitChoice::metric) ? core::units_metric : core::units_english;
    for (const FlatField& f : flat_fields) {
        if (f.kept != nullptr) d.*f.kept = (screen.*f.field).text;
    }
    d.part_no_f = screen.part_no.text;
    d.rev_f = screen.rev2.text;
    d.company_f = screen.dwg_name.text;
}

}  // namespace hx::model
