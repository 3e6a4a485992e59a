#include "control/sheets.h"

#include "control/controller.h"
#include "control/last_part.h"
#include "core/number_format.h"
#include "core/text.h"
#include "storage/part_file.h"

namespace hx::control {

namespace {

using model::DrawingSheet;
using model::SheetKind;

// The design and settings as a reload of the last-part file gives them.
struct RecordedDesign {
    core::Design design;
    storage::Settings settings;
};

RecordedDesign through_record(const DesignDocument& doc) {
    RecordedDesign r{doc.design, doc.settings};
    storage::pass_through_record(r.design, r.settings);
    storage::rebuild_decimal_zeros(r.settings);
    return r;
}

}  // namespace

void view_drawing(Session& s) {
    s.set_action(ActionCode::drawing);
    run_controller(s);
}

void open_wire_sheet(const DesignDocument& doc, ScreenModels& screens, bool drawing_without_loads) {
    const RecordedDesign r = through_record(doc);
    core::Units units;
    core::apply_units(units, r.design.units, r.design.spring_type);
    const model::WireScreen& e = screens.entryw;
    const model::WireSheetSource source{r.design,
                                        units,
                                        r.settings.decimal_zeros,
                                        doc.work.total_coils,
                                        doc.work.inactive_coils,
                                        doc.work.dwg_material_text,
                                        e.loads.is(model::LoadChoice::one),
                                        drawing_without_loads,
                                        e.hook1.text,
                                        e.hook2.text};
    screens.sheet = model::make_wire_sheet(source);
}

void open_flat_sheet(DesignDocument& doc, ScreenModels& screens, model::Platform& platform,
                     SheetKind kind, const model::FlatSheetValues& values,
                     const std::string& company, const std::string& part_no,
                     const std::string& rev) {
    core::Design& d = doc.design;
    d.company_f = company;
    d.part_no_f = part_no;
    d.rev_f = rev;
    write_last_part(doc, platform);
    const RecordedDesign r = through_record(doc);
    core::Units units;
    core::apply_units(units, r.design.flat_units, core::SpringType::compression);
    // The free height as typed: the record keeps only its number.
    const model::FlatSheetSource source{
        r.design, units, r.settings.decimal_zeros, values, screens.entryf.free.text, company,
        part_no,  rev};
    screens.sheet = model::make_flat_sheet(kind, source);
}

model::SheetExit exit_sheet(Session& s) {
    if (!s.sheet) return {};
    const model::SheetExit e = model::sheet_exit(*s.sheet);
    core::Design& d = s.design;
    model::write_back(e, d);
    if (model::is_wire_sheet(s.sheet->kind)) {
        s.entryw.dwg_name.text = d.company_w = e.company;
        s.entryw.part_no.text = d.part_no_w = e.part_no;
        s.entryw.rev2.text = d.rev_w = e.rev;
        s.set_action(ActionCode::nothing);
        s.entryw.visible = true;
    } else {
        s.entryf.dwg_name.text = d.company_f = e.company;
        s.entryf.part_no.text = d.part_no_f = e.part_no;
        s.entryf.rev2.text = d.rev_f = e.rev;
    }
    write_last_part(s, s.platform);
    s.sheet.reset();
    return e;
}

void ask_gaps(std::optional<DrawingSheet>& sheet, model::Platform& platform) {
    if (!sheet || !sheet->box("GAP1")) return;
    sheet->at("GAP1").text = platform.input_box("loop gap value #1", "");
    sheet->at("GAP2").text = platform.input_box("loop gap value #2", "");
}

void ask_legs(std::optional<DrawingSheet>& sheet, model::Platform& platform) {
    if (!sheet || !sheet->box("leg1")) return;
    sheet->at("leg1").text = platform.input_box("Leg#1 value", "");
    sheet->at("leg2").text = platform.input_box("leg#2  value", "");
}

void print_sheet(std::optional<DrawingSheet>& sheet, model::SheetOutput* output,
                 model::Platform& platform) {
    if (!sheet) return;
    sheet->hide_buttons();
    const model::SheetPrint printed =
        output ? output->print_sheet(*sheet) : model::SheetPrint::no_printer;
    sheet->show_buttons();
    if (printed == model::SheetPrint::no_printer) {
        platform.show_message("No printer is available: the drawing was not printed.");
    } else if (printed == model::SheetPrint::failed) {
        platform.show_message("The printer did not take the drawing: it was not printed.");
    }
}

void copy_sheet(std::optional<DrawingSheet>& sheet, model::SheetOutput* output,
                model::Platform& platform) {
    if (!sheet) return;
    sheet->hide_buttons();
    const bool copied = output && output->copy_sheet_image(*sheet);
    sheet->show_buttons();
    if (!copied) platform.show_message("The drawing could not be copied to the clipboard.");
}

dxf::DxfType dxf_type(SheetKind kind) {
    switch (kind) {
        case SheetKind::dwgc:
            return dxf::DxfType::conical;
        case SheetKind::dwg2:
            return dxf::DxfType::extension;
        case SheetKind::dwg3:
            return dxf::DxfType::torsion;
        default:
            return dxf::DxfType::compression;
    }
}

std::vector<dxf::TagValue> dxf_values(const ScreenModels& s) {
    std::vector<dxf::TagValue> values;
    if (!s.sheet) return values;
    const DrawingSheet& sheet = *s.sheet;
    const std::vector<std::string> notes = dxf::notes_lines(sheet.text("notes"));
    for (const dxf::DxfTag& t : dxf::dxf_tags(dxf_type(sheet.kind))) {
        std::string value;
        switch (t.from) {
            case dxf::TagSource::coil:
                continue;  // drawn, not written
            case dxf::TagSource::notes_line: {
                const auto line = static_cast<std::size_t>(t.source.front() - '1');
                if (line < notes.size()) value = notes[line];
                break;
            }
            case dxf::TagSource::box:
                value = sheet.text(t.source);
                break;
            case dxf::TagSource::fixed:
                value = t.source;
                break;
            case dxf::TagSource::hook1:
                value = s.entryw.hook1.text;
                break;
            case dxf::TagSource::hook2:
                value = s.entryw.hook2.text;
                break;
            case dxf::TagSource::end_form_text:
                value = sheet.end_form_text;
                break;
        }
        values.push_back({std::string(t.tag), std::move(value)});
    }
    return values;
}

std::optional<dxf::CoilShape> dxf_coil(const DesignDocument& doc, const ScreenModels& screens,
                                       bool drawing_without_loads) {
    if (!screens.sheet || !model::is_wire_sheet(screens.sheet->kind)) return std::nullopt;
    const DrawingSheet& sheet = *screens.sheet;
    const engine::Work& w = doc.work;
    // The design as the sheet shows it: through the part record, in the
    // sheet's units, which are the template's drawing units.
    const RecordedDesign r = through_record(doc);
    const core::Design& d = r.design;
    core::Units units;
    core::apply_units(units, d.units, d.spring_type);
    const auto length = [&](double inch) { return core::seven_digits(inch) * units.len_out; };
    const auto labelled = [&](std::string_view caption, std::string_view box) -> std::string {
        std::string value = sheet.text(box);
        value.erase(0, std::min(value.find_first_not_of(' '), value.size()));
        return value.empty() ? std::string(caption) : std::string(caption) + " " + value;
    };
    dxf::CoilShape shape;
    shape.type = dxf_type(sheet.kind);
    shape.wire_dia = length(d.wire_dia);
    shape.outside_dia = length(d.outside_dia);
    shape.free_length = length(d.free_length_calc);
    shape.active_coils = core::seven_digits(d.active_coils);
    shape.total_coils = w.total_coils;
    shape.inactive_coils = w.inactive_coils;
    shape.dia_label = labelled("OD", "od_");
    switch (shape.type) {
        case dxf::DxfType::conical:
            // The two diameters as typed, already in shown units.
            shape.small_dia = core::val_of(d.od_s_text);
            shape.outside_dia = core::val_of(d.od_l_text);
            shape.dia_label = labelled("OD LARGE", "od_");
            shape.small_dia_label = labelled("OD SMALL", "ods_");
            shape.length_label = labelled("FREE LENGTH", "fl_");
            break;
        case dxf::DxfType::extension:
            shape.hook_1 = core::val_of(screens.entryw.hook1.text);
            shape.hook_2 = core::val_of(screens.entryw.hook2.text);
            shape.length_label = labelled("FREE LENGTH INSIDE LOOPS", "fl_");
            break;
        case dxf::DxfType::torsion:
            shape.free_length = 0;  // the record holds the free angle there
            shape.arm_1 = length(d.arm_1_length);
            shape.arm_2 = length(d.arm_2_length);
            break;
        default:
            shape.length_label = labelled("FREE LENGTH", "fl_");
            break;
    }
    // Plain open ends carry no dead coils at the wire's pitch.
    shape.closed_ends = d.end_type != core::EndType::plain_open;
    if (drawing_without_loads) shape.total_coils = shape.active_coils + w.inactive_coils;
    return shape;
}

dxf::ExportResult export_dxf(const DesignDocument& doc, const ScreenModels& screens,
                             bool drawing_without_loads, model::Platform& platform,
                             const std::filesystem::path& dir) {
    if (!screens.sheet || !model::is_wire_sheet(screens.sheet->kind)) {
        dxf::ExportResult none;
        none.status = dxf::ExportStatus::no_export;
        none.message = "This drawing has no DXF export.";
        return none;
    }
    const std::filesystem::path folder = !dir.empty()           ? dir
                                         : !doc.workdir.empty() ? doc.workdir
                                                                : std::filesystem::path(".");
    const std::optional<dxf::CoilShape> coil = dxf_coil(doc, screens, drawing_without_loads);
    dxf::ExportResult result = dxf::export_in_folder(folder, dxf_type(screens.sheet->kind),
                                                     doc.design.units == core::units_metric,
                                                     dxf_values(screens), coil ? &*coil : nullptr);
    platform.show_message(result.message);
    return result;
}

}  // namespace hx::control
