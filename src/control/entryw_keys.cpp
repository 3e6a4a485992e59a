// The keyboard discipline of the entry fields, the unit switch, Clear and the
// small dialogs of the entry screen.

#include <cmath>

#include "control/entryw.h"
#include "control/undo.h"
#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "storage/settings.h"

namespace hx::control {

using namespace hx::model;  // the screen models these operations act on

namespace {

const NumberedField* numbered(int number) {
    return number >= 1 && number <= static_cast<int>(numbered_fields.size())
               ? &numbered_fields[static_cast<std::size_t>(number - 1)]
               : nullptr;
}

const NumberedField* numbered(std::string_view name) {
    for (const NumberedField& f : numbered_fields) {
        if (f.name == name) return &f;
    }
    return nullptr;
}

// A field of the Enter chain: the chain only holds numbers of fields.
const NumberedField& chained(int number) {
    return numbered_fields[static_cast<std::size_t>(number - 1)];
}

// Moves the focus along the chain from `number`: to the field Enter leads
// to, or past it to the next one shown when it is hidden.
void move_focus_from(bool conical, WireScreen& e, int number) {
    int target = chained(number).next;
    if (number == 1 && conical) target = 17;
    for (int hops = 0; hops < 19 && !(e.*chained(target).field).visible; ++hops) {
        target = chained(target).next;
    }
    if ((e.*chained(target).field).visible) focus_control(e, chained(target).name);
}

}  // namespace

void focus_control(WireScreen& e, std::string_view name) {
    e.focus = name;
    if (const NumberedField* f = numbered(name)) {
        e.saved_field_text = (e.*f->field).text;
        e.field_typed = 0;
    }
}

std::string suffix_conversion(std::string_view text, double divisor) {
    const auto m = text.find('m');
    if (m == std::string_view::npos || divisor == no_suffix) return std::string(text);
    const double value = core::val_of(text.substr(0, m)) / divisor;
    if (!std::isfinite(value)) return std::string(text);
    return core::format_pattern(value, "##.###");
}

bool key_in_field(const core::Design& d, WireScreen& e, int number, int key) {
    const NumberedField* f = numbered(number);
    if (f == nullptr) return true;
    Field& field = e.*f->field;
    if (e.field_typed == 0) {
        field.text.clear();
        e.field_typed = 1;
    }
    e.current_field = number;
    if (key != enter_key) return true;

    e.field_typed = 0;
    if (field.text.empty()) field.text = e.saved_field_text;
    if (number == 1) {
        move_focus_from(d.conical, e, number);
        field.text = suffix_conversion(field.text, f->suffix_divisor);
        return false;
    }
    field.text = suffix_conversion(field.text, f->suffix_divisor);
    move_focus_from(d.conical, e, number);
    // In Design Options `f1_` holds the rate and the load rows are not used.
    if (number == 4 && d.find_mode) focus_control(e, "d_");
    return false;
}

void enter_in_non_act(WireScreen& e) {
    focus_control(e, "d_");
}

void select_units(core::Design& d, WireScreen& e, int index) {
    if (index == e.Inches.selected || index < 0 || index > 1) return;
    e.Inches.selected = index;
    const bool metric = index == 1;
    d.units = metric ? core::units_metric : core::units_english;
    e.Label5.caption =
        metric ? "Loads are assumed as Torque_N-mm." : "Loads are assumed as Torque_Inch-Lbs.";
    if (d.find_mode && !e.Find_t.is(model::FindSpring::torsion))
        e.ac_label.caption = metric ? "Rate/N-mm" : "Rate/Inch";

    const bool torsion = d.spring_type == core::SpringType::torsion ||
                         d.find_type == core::DesignOptionsType::torsion;
    constexpr double mm = core::mm_per_inch, rate_factor = core::n_per_mm_to_lb_per_in,
                     newton = core::newton_per_pound, newton_mm = core::newton_mm_per_pound_inch;
    const double length = metric ? mm : 1 / mm;
    const double rate =
        torsion ? (metric ? newton_mm : 1 / newton_mm) : (metric ? 1 / rate_factor : rate_factor);
    const double load =
        torsion ? (metric ? newton_mm : 1 / newton_mm) : (metric ? newton : 1 / newton);
    const bool design_options = d.find_mode;
    const bool extension = d.spring_type == core::SpringType::extension;
    for (const NumberedField& f : numbered_fields) {
        double factor = 0;  // 0: the field is left as it is
        switch (f.family) {
            case UnitFamily::length:
                factor = length;
                break;
            case UnitFamily::load:
                factor = load;
                break;
            case UnitFamily::free_length:
                factor = design_options || d.spring_type == core::SpringType::torsion ? 0 : length;
                break;
            case UnitFamily::load_or_rate:
                factor = design_options ? rate : load;
                break;
            case UnitFamily::angle_or_length:
                factor = d.spring_type == core::SpringType::compression || extension ? length : 0;
                break;
            case UnitFamily::extension_length:
                factor = extension ? length : 0;
                break;
            case UnitFamily::extension_load:
                factor = extension ? load : 0;
                break;
            case UnitFamily::typed_rate:
                break;
        }
        if (factor == 0) continue;
        Field& field = e.*f.field;
        const double value = core::val_of(field.text) * factor;
        if (std::isfinite(value)) field.text = core::field_text(value);
    }
}

void clear_screen(Session& s) {
    const DesignStep step(s);
    WireScreen& e = s.entryw;
    core::Design& d = s.design;
    for (Field* f : {&e.d_, &e.od_, &e.fl_, &e.f1_, &e.lt1_, &e.lh1_, &e.f2_, &e.lt2_, &e.lh2_,
                     &e.LL1_, &e.LL2_, &e.maxsolid, &e.init_, &e.shaft, &e.hook1, &e.hook2,
                     &e.dwg_name, &e.part_no, &e.rev2}) {
        f->text.clear();
    }
    for (Field* f : {&s.entryf.dwg_name, &s.entryf.part_no, &s.entryf.rev2}) f->text.clear();
    d.inside_dia = 0;
    d.load_count = 1;
    d.end_form_text.clear();
    d.part_no_w.clear();
    d.rev_w.clear();
    d.company_w.clear();
    d.id_text = "-1";
    d.od_l_text.clear();
    for (std::string* t : {&d.rev_level1, &d.rev_level2, &d.rev_text1, &d.rev_text2, &d.rev_date1,
                           &d.rev_date2, &d.company_f, &d.part_no_f, &d.rev_f}) {
        t->clear();
    }
    d.dwg_notes = " Additional Information:";
    d.part_name = " Spring";
    for (std::string* t : {&d.flat_thk_text, &d.flat_width_text, &d.flat_length_text,
                           &d.flat_free_text, &d.flat_defl_text, &d.flat_load_text}) {
        *t = "0";
    }
    d.flat_material = 1;
    d.flat_material_text = "Spring Steel 1095 -01";
    d.units = core::units_english;
    d.flat_units = core::units_english;
    d.screen_code = core::ScreenCode::none;
    s.settings.printer_font_size = "12";
    s.settings.decimal_places = "3";
    d.reserved = core::ReservedFields{};
    e.Op_id = false;
    d.inside_chosen = false;
}

void ask_decimal_places(storage::Settings& settings, model::Platform& platform) {
    const std::string answer = platform.input_box(" Decimal Places", settings.decimal_places);
    // Too many places make every summary line unreadable, and a negative
    // count would write a value without its decimals: the old setting stays.
    if (!answer.empty() && !storage::decimal_places_acceptable(answer)) {
        platform.show_message("Decimal Places: \"" + answer + "\" is not a number from 0 to " +
                              std::to_string(storage::max_decimal_places) + ".");
        return;
    }
    storage::answer_decimal_places(settings, answer);
}

void printer_setup(storage::Settings& settings, model::Platform& platform) {
    platform.printer_setup();
    storage::answer_printer_font_size(
        settings, platform.input_box("Printer Font Size   8, 10, 12, 14, 18, 24",
                                     settings.printer_font_size));
}

void start_calculator(model::Platform& platform) {
    const model::ProgramStart calculator = platform.start_calculator();
    if (calculator.started) return;
    if (calculator.found) {
        platform.show_message("The calculator " + calculator.program + " could not be started.");
    } else if (calculator.program.empty()) {
        platform.show_message("No calculator program was found.");
    } else {
        platform.show_message(
            "No calculator program was found.\rLooked for: " + calculator.program + ".");
    }
}

void show_rate_help(model::Platform& platform) {
    platform.show_message(" Rate=Lbs/Def.    Load=Rate x Def.    Def.=Load/Rate");
}

void show_suffix_help(model::Platform& platform) {
    platform.show_message(
        "Metric to English   Entry Conversion\r"
        "\r"
        "Helivex will allow direct conversion from mm to decimal inches\r"
        " and in the loads entry from newtons to pounds, using the suffix\r"
        "code m and then pressing the enter key\r"
        "\r"
        "ie   for mm Dimensions:  2m will convert from 2mm to .079 inches\r"
        "ie   for Loads:  10m will convert from 10 newtons to 2.248 pounds");
}

}  // namespace hx::control
