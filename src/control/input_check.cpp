#include "control/input_check.h"

#include <charconv>
#include <cmath>

#include "core/flat_materials.h"
#include "core/text.h"
#include "storage/settings.h"

namespace hx::control {

using core::SoughtValue;
using core::SpringType;

bool reads_as_number(std::string_view text, bool metric_suffix) {
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos) return false;
    text.remove_prefix(first);
    text.remove_suffix(text.size() - 1 - text.find_last_not_of(" \t"));
    if (metric_suffix && (text.back() == 'm' || text.back() == 'M')) text.remove_suffix(1);
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

namespace {

// What a field must hold; an optional number may be left empty (none, zero).
enum class Need { number, above_zero, optional_number };

// A field's name as the screen labels it, in pieces: the text is built only
// for a message.
struct Caption {
    Caption(std::string_view first, std::string_view second = {}, std::string_view third = {})
        : a(first), b(second), c(third) {}
    Caption(const char* text) : a(text) {}
    std::string text() const { return std::string(a).append(b).append(c); }
    std::string_view a, b, c;
};

struct Check {
    const Session& s;
    std::optional<InputProblem> problem;
    bool metric_suffix = true;  // the wire screen converts "2m"; the flat screen has no suffix

    // The field's value when it reads as a number, else the problem.
    std::optional<double> field(std::string_view control, const Caption& label,
                                const model::Field& f, double read, Need need) {
        if (problem) return std::nullopt;
        const bool empty = f.text.find_first_not_of(" \t") == std::string::npos;
        if (need == Need::optional_number && empty) return 0.0;
        if (!reads_as_number(f.text, metric_suffix)) {
            const std::string caption = label.text();
            problem = InputProblem{std::string(control),
                                   empty ? caption + ": enter a number."
                                         : caption + ": \"" + f.text + "\" is not a number."};
            return std::nullopt;
        }
        const double value = read;
        if (need == Need::above_zero && !(value > 0)) {
            problem = InputProblem{std::string(control), label.text() + " must be above zero."};
            return std::nullopt;
        }
        return value;
    }
    // The same, the value read from the field's text (the flat screen).
    std::optional<double> field(std::string_view control, const Caption& label,
                                const model::Field& f, Need need) {
        return field(control, label, f, core::val_of(f.text), need);
    }
    void fail(std::string_view control, const std::string& message) {
        if (!problem) problem = InputProblem{std::string(control), message};
    }
};

std::string_view trimmed(std::string_view caption) {
    const auto first = caption.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return caption.substr(first, caption.find_last_not_of(' ') - first + 1);
}

}  // namespace

TypedNumbers read_typed_numbers(const model::WireScreen& e) {
    using core::val_of;
    return {
        val_of(e.d_.text),    val_of(e.od_.text),   val_of(e.fl_.text),   val_of(e.f1_.text),
        val_of(e.lh1_.text),  val_of(e.lt1_.text),  val_of(e.f2_.text),   val_of(e.lh2_.text),
        val_of(e.lt2_.text),  val_of(e.hook1.text), val_of(e.hook2.text), val_of(e.maxsolid.text),
        val_of(e.shaft.text), val_of(e.rate_.text), val_of(e.LL1_.text),  val_of(e.LL2_.text),
        val_of(e.od_s.text),  val_of(e.od_l.text),  val_of(e.init_.text), val_of(e.non_act.text)};
}

std::optional<InputProblem> check_wire_input(const Session& s) {
    return check_wire_input(s, read_typed_numbers(s.entryw));
}

std::optional<InputProblem> check_wire_input(const Session& s, const TypedNumbers& n) {
    const model::WireScreen& e = s.entryw;
    const core::Design& d = s.design;
    Check c{s, std::nullopt};
    const bool design_options = d.find_mode == 1;
    const SpringType type = d.spring_type;
    const bool torsion = type == SpringType::torsion;
    const bool extension = type == SpringType::extension;
    const bool conical = d.conical == 1;
    const std::string_view wire_caption = trimmed(e.d_label.caption);
    const std::string_view coil_caption = trimmed(e.c_Label.caption);

    if (design_options) {
        // The type defaults to compression (Design Options from the menu);
        // the sought value must be chosen.
        if (e.find_o.selected < 0) {
            c.fail("find_o", "Design Options: choose the spring type and the value to find.");
            return c.problem;
        }
        const SoughtValue sought = d.find_what;
        std::optional<double> wire, coil;
        if (sought != SoughtValue::wire_dia)
            wire = c.field("d_", wire_caption, e.d_, n.d_, Need::above_zero);
        if (sought != SoughtValue::mean_dia)
            coil = c.field("od_", coil_caption, e.od_, n.od_, Need::above_zero);
        if (sought != SoughtValue::active_coils)
            c.field("fl_", trimmed(e.fre.caption), e.fl_, n.fl_, Need::above_zero);
        if (sought == SoughtValue::wire_dia || sought == SoughtValue::mean_dia ||
            sought == SoughtValue::active_coils)
            c.field("f1_", trimmed(e.ac_label.caption), e.f1_, n.f1_, Need::above_zero);
        if (wire && coil && !e.Op_id && !(*coil > *wire))
            c.fail("od_",
                   std::string(coil_caption) + " must be larger than " + std::string(wire_caption));
        return c.problem;
    }

    const bool max_solid_search = type == SpringType::compression && e.ac_sh.selected == 1;
    const bool wire_search = extension && e.d_c.selected == 1;
    std::optional<double> wire;
    if (!max_solid_search && !wire_search)
        wire = c.field("d_", wire_caption, e.d_, n.d_, Need::above_zero);
    if (conical) {
        const auto small =
            c.field("od_s", trimmed(e.smalldia.caption), e.od_s, n.od_s, Need::above_zero);
        const auto large =
            c.field("od_l", trimmed(e.largedia.caption), e.od_l, n.od_l, Need::above_zero);
        if (wire && small && !(*small > *wire))
            c.fail("od_s", std::string(trimmed(e.smalldia.caption)) + " must be larger than " +
                               std::string(wire_caption));
        if (wire && large && !(*large > *wire))
            c.fail("od_l", std::string(trimmed(e.largedia.caption)) + " must be larger than " +
                               std::string(wire_caption));
    } else {
        const auto coil = c.field("od_", coil_caption, e.od_, n.od_, Need::above_zero);
        if (wire && coil && !e.Op_id && !(*coil > *wire))
            c.fail("od_",
                   std::string(coil_caption) + " must be larger than " + std::string(wire_caption));
    }
    if (type == SpringType::compression && e.eo.selected == 3)
        c.field("non_act", "Number of End Coils", e.non_act, n.non_act, Need::above_zero);

    const bool from_rate = type == SpringType::compression && e.L_R.selected == 1;
    const bool two_loads = e.loads.selected == 1;
    const std::string_view height_kind = torsion ? "angles" : extension ? "lengths" : "heights";
    const std::string_view free_caption = trimmed(e.fre.caption);
    std::optional<double> free_length;
    if (torsion) {
        free_length = c.field("fl_", free_caption, e.fl_, n.fl_, Need::number);
    } else if (from_rate || !two_loads) {
        free_length = c.field("fl_", free_caption, e.fl_, n.fl_, Need::above_zero);
    }
    if (from_rate) {
        c.field("rate_", "Enter Rate", e.rate_, n.rate_, Need::above_zero);
        return c.problem;
    }
    const Need height_need = torsion ? Need::number : Need::above_zero;
    const std::string_view load_1 = trimmed(e.ac_label.caption),
                           load_2 = trimmed(e.rate_label.caption);
    c.field("f1_", load_1, e.f1_, n.f1_, Need::number);
    c.field("lt1_", Caption{load_1, " +/-"}, e.lt1_, n.lt1_, Need::optional_number);
    const auto height_1 =
        c.field("lh1_", Caption{load_1, " ", trimmed(e.at1.caption)}, e.lh1_, n.lh1_, height_need);
    if (two_loads) {
        c.field("f2_", load_2, e.f2_, n.f2_, Need::number);
        c.field("lt2_", Caption{load_2, " +/-"}, e.lt2_, n.lt2_, Need::optional_number);
        const auto height_2 = c.field("lh2_", Caption{load_2, " ", trimmed(e.at2.caption)}, e.lh2_,
                                      n.lh2_, height_need);
        if (height_1 && height_2 && *height_1 == *height_2)
            c.fail("lh2_", "The two load " + std::string(height_kind) + " must be different.");
    } else if (free_length && height_1 && *free_length == *height_1) {
        c.fail("lh1_", Caption{load_1, " ", trimmed(e.at1.caption)}.text() + " must differ from " +
                           std::string(free_caption) + ".");
    }
    if (extension) {
        if (e.init_o.selected == 0)
            c.field("init_", "Initial Tension", e.init_, n.init_, Need::number);
        if (e.looptyp.selected == 2) {
            c.field("hook1", trimmed(e.hooklabel.caption), e.hook1, n.hook1, Need::optional_number);
            c.field("hook2", trimmed(e.hooklabel2.caption), e.hook2, n.hook2,
                    Need::optional_number);
        }
    }
    if (torsion) {
        c.field("shaft", "Shaft Dia.", e.shaft, n.shaft, Need::optional_number);
        if (e.tor_f.visible) {
            c.field("LL1_", "Moment Arm 1 Length", e.LL1_, n.LL1_, Need::optional_number);
            c.field("LL2_", "Moment Arm 2 Length", e.LL2_, n.LL2_, Need::optional_number);
        }
    }
    return c.problem;
}

std::optional<InputProblem> check_flat_input(const Session& s) {
    const model::FlatScreen& e = s.entryf;
    Check c{s, std::nullopt, false};
    const bool thickness_typed = e.l_t.selected == 0;
    if (thickness_typed) c.field("thk_", trimmed(e.d_label.caption), e.thk_, Need::above_zero);
    c.field("B_", trimmed(e.c_Label.caption), e.B_, Need::above_zero);
    c.field("fl", trimmed(e.fre.caption), e.fl, Need::above_zero);
    c.field("free", trimmed(e.Label4.caption), e.free, Need::number);
    c.field("def", trimmed(e.ac_label.caption), e.def, Need::number);
    if (!thickness_typed) c.field("loadp", trimmed(e.Label1.caption), e.loadp, Need::number);
    if (s.design.flat_material == core::flat_user_type)
        c.field("mod_", trimmed(e.rate_label.caption), e.mod_, Need::number);
    const std::string& places = s.settings.decimal_places;
    if (!storage::decimal_places_acceptable(places)) {
        c.fail("pls2", "Decimal Places: \"" + places + "\" is not a number from 0 to " +
                           std::to_string(storage::max_decimal_places) + ".");
    }
    return c.problem;
}

}  // namespace hx::control
