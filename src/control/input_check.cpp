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
enum class Need { number, above_zero, not_negative, optional_number, optional_not_negative };

// The lengths the calculation means, in the screen's units. The wire
// diameter runs to 3 in, the largest wire the searches try; every other
// length to 1000 in, far beyond any spring coiled, where the summary's
// columns still hold its figures.
struct Limits {
    double low, high;
    std::string_view low_text, high_text, unit;  // as a message states them
};
struct LengthLimits {
    Limits english, metric;
    const Limits& in(bool metric_units) const { return metric_units ? metric : english; }
};
constexpr LengthLimits wire_limits{{0.001, 3, "0.001", "3", "in"},
                                   {0.025, 76.2, "0.025", "76.2", "mm"}};
constexpr LengthLimits length_limits{{0, 1000, "0", "1000", "in"}, {0, 25400, "0", "25400", "mm"}};
// Design Options solves with at least one active coil.
constexpr double fewest_active_coils = 1;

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
    std::optional<InputProblem> problem;
    bool metric_suffix = true;  // the wire screen converts "2m"; the flat screen has no suffix

    // The field's value when it reads as a number, else the problem.
    std::optional<double> field(std::string_view control, const Caption& label,
                                const model::Field& f, double read, Need need) {
        if (problem) return std::nullopt;
        const bool empty = f.text.find_first_not_of(" \t") == std::string::npos;
        if ((need == Need::optional_number || need == Need::optional_not_negative) && empty)
            return 0.0;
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
        if ((need == Need::not_negative || need == Need::optional_not_negative) && value < 0) {
            problem = InputProblem{std::string(control), label.text() + " must be 0 or more."};
            return std::nullopt;
        }
        return value;
    }
    // A length that reads as a number and lies within `limits`: above zero
    // (or from zero, when it may be left empty), at most the upper limit.
    std::optional<double> length(std::string_view control, const Caption& label,
                                 const model::Field& f, double read, const Limits& limits,
                                 bool optional = false) {
        const auto value =
            field(control, label, f, read, optional ? Need::optional_not_negative : Need::number);
        if (!value) return std::nullopt;
        const bool low_ok = limits.low > 0 ? *value >= limits.low : optional || *value > 0;
        if (low_ok && *value <= limits.high) return value;
        const std::string high = std::string(limits.high_text) + " " + std::string(limits.unit);
        const std::string allowed = limits.low > 0 || optional
                                        ? "from " + std::string(limits.low_text) + " to " + high
                                        : "above zero and at most " + high;
        problem = InputProblem{std::string(control), label.text() + " must be " + allowed + "."};
        return std::nullopt;
    }
    // The same, reading the field's text here (the flat screen's fields are
    // read once, for this check only).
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

std::optional<InputProblem> check_wire_input(const core::Design& d, const model::WireScreen& e) {
    return check_wire_input(d, e, read_typed_numbers(e));
}

std::optional<InputProblem> check_wire_input(const core::Design& d, const model::WireScreen& e,
                                             const TypedNumbers& n) {
    Check c{std::nullopt};
    const bool design_options = d.find_mode;
    const SpringType type = d.spring_type;
    const bool torsion = type == SpringType::torsion;
    const bool extension = type == SpringType::extension;
    const bool conical = d.conical;
    const bool metric = d.units == core::units_metric;
    const Limits& wire_range = wire_limits.in(metric);
    const Limits& lengths = length_limits.in(metric);
    const std::string_view wire_caption = trimmed(e.d_label.caption);
    const std::string_view coil_caption = trimmed(e.c_Label.caption);
    const std::string_view free_caption = trimmed(e.fre.caption);
    const auto larger_than_wire = [&](std::string_view control, std::string_view caption,
                                      std::optional<double> wire, std::optional<double> coil) {
        if (wire && coil && !(*coil > *wire))
            c.fail(control,
                   std::string(caption) + " must be larger than " + std::string(wire_caption));
    };

    if (design_options) {
        // The type defaults to compression (Design Options from the menu);
        // the sought value must be chosen.
        if (!e.find_o.chosen()) {
            c.fail("find_o", "Design Options: choose the spring type and the value to find.");
            return c.problem;
        }
        const SoughtValue sought = d.find_what;
        std::optional<double> wire, coil;
        if (sought != SoughtValue::wire_dia)
            wire = c.length("d_", wire_caption, e.d_, n.d_, wire_range);
        if (sought != SoughtValue::mean_dia)
            coil = c.length("od_", coil_caption, e.od_, n.od_, lengths);
        if (sought != SoughtValue::active_coils) {
            const auto coils = c.field("fl_", free_caption, e.fl_, n.fl_, Need::number);
            if (coils && !(*coils >= fewest_active_coils))
                c.fail("fl_", std::string(free_caption) + " must be 1 or more.");
        }
        if (sought == SoughtValue::wire_dia || sought == SoughtValue::mean_dia ||
            sought == SoughtValue::active_coils)
            c.field("f1_", trimmed(e.ac_label.caption), e.f1_, n.f1_, Need::above_zero);
        if (!e.Op_id) larger_than_wire("od_", coil_caption, wire, coil);
        return c.problem;
    }

    const bool max_solid_search =
        type == SpringType::compression && e.ac_sh.is(model::CompressionSolve::max_solid);
    const bool wire_search = extension && e.d_c.is(model::ExtensionSolve::free_length_wire_dia);
    std::optional<double> wire;
    if (!max_solid_search && !wire_search)
        wire = c.length("d_", wire_caption, e.d_, n.d_, wire_range);
    if (conical) {
        const std::string_view small_caption = trimmed(e.smalldia.caption),
                               large_caption = trimmed(e.largedia.caption);
        const auto small = c.length("od_s", small_caption, e.od_s, n.od_s, lengths);
        const auto large = c.length("od_l", large_caption, e.od_l, n.od_l, lengths);
        larger_than_wire("od_s", small_caption, wire, small);
        larger_than_wire("od_l", large_caption, wire, large);
    } else {
        const auto coil = c.length("od_", coil_caption, e.od_, n.od_, lengths);
        if (!e.Op_id) larger_than_wire("od_", coil_caption, wire, coil);
    }
    if (type == SpringType::compression && e.eo.is(model::EndChoice::special))
        c.field("non_act", "Number of End Coils", e.non_act, n.non_act, Need::above_zero);
    if (max_solid_search)  // an empty or zero height has the search's own message
        c.length("maxsolid", "Enter Solid", e.maxsolid, n.maxsolid, lengths, true);

    const bool from_rate = type == SpringType::compression && e.L_R.is(model::DesignFrom::rate);
    const bool two_loads = e.loads.is(model::LoadChoice::two);
    std::optional<double> free_length;
    if (torsion) {
        free_length = c.field("fl_", free_caption, e.fl_, n.fl_, Need::number);
    } else if (from_rate || !two_loads) {
        free_length = c.length("fl_", free_caption, e.fl_, n.fl_, lengths);
    }
    if (from_rate) {
        c.field("rate_", "Enter Rate", e.rate_, n.rate_, Need::above_zero);
        return c.problem;
    }
    const std::string load_1 = std::string(trimmed(e.ac_label.caption)),
                      load_2 = std::string(trimmed(e.rate_label.caption));
    // A load's height (length, angle): a length within range, an angle any number.
    const auto height = [&](std::string_view control, const Caption& caption, const model::Field& f,
                            double read) {
        return torsion ? c.field(control, caption, f, read, Need::number)
                       : c.length(control, caption, f, read, lengths);
    };
    const auto force_1 = c.field("f1_", Caption{load_1}, e.f1_, n.f1_, Need::not_negative);
    c.field("lt1_", Caption{load_1, " +/-"}, e.lt1_, n.lt1_, Need::optional_not_negative);
    const Caption height_1_caption{load_1, " ", trimmed(e.at1.caption)};
    const auto height_1 = height("lh1_", height_1_caption, e.lh1_, n.lh1_);
    if (two_loads) {
        const auto force_2 = c.field("f2_", Caption{load_2}, e.f2_, n.f2_, Need::not_negative);
        c.field("lt2_", Caption{load_2, " +/-"}, e.lt2_, n.lt2_, Need::optional_not_negative);
        const auto height_2 =
            height("lh2_", Caption{load_2, " ", trimmed(e.at2.caption)}, e.lh2_, n.lh2_);
        if (height_1 && height_2 && *height_1 == *height_2) {
            const std::string_view kind = torsion ? "angles" : extension ? "lengths" : "heights";
            c.fail("lh2_", "The two load " + std::string(kind) + " must be different.");
        }
        if (force_1 && force_2 && height_1 && height_2 && *force_1 == *force_2)
            c.fail("f2_", load_2 + " must differ from " + load_1 + ": equal loads give no rate.");
        // The larger load deflects the spring further: a compression spring
        // to a smaller height, an extension spring to a longer length, a
        // torsion spring to a larger angle.
        const double towards_deflection = extension || torsion ? 1 : -1;
        if (force_1 && force_2 && height_1 && height_2 &&
            !((*force_2 - *force_1) * (*height_2 - *height_1) * towards_deflection > 0)) {
            const bool larger = *force_2 > *force_1;
            const std::string_view where = torsion ? (larger ? "a larger angle" : "a smaller angle")
                                           : extension
                                               ? (larger ? "a longer length" : "a shorter length")
                                               : (larger ? "a smaller height" : "a larger height");
            c.fail("lh2_", load_2 + " is " + (larger ? "larger" : "smaller") + " than " + load_1 +
                               ", so it must be at " + std::string(where) + " than " + load_1 +
                               ".");
        }
    } else {
        if (force_1 && !(*force_1 > 0)) c.fail("f1_", load_1 + " must be above zero.");
        if (free_length && height_1 && *free_length == *height_1) {
            c.fail("lh1_", height_1_caption.text() + " must differ from " +
                               std::string(free_caption) + ".");
        } else if (free_length && height_1 && !torsion) {
            // Under load a compression spring is shorter than free, an
            // extension spring longer.
            const bool shorter = *height_1 < *free_length;
            if (extension == shorter)
                c.fail("lh1_", height_1_caption.text() + " must be " +
                                   (extension ? "longer" : "shorter") + " than " +
                                   std::string(free_caption) + ".");
        }
    }
    if (extension) {
        if (e.init_o.is(model::TensionChoice::supplied))
            c.field("init_", "Initial Tension", e.init_, n.init_, Need::not_negative);
        if (e.looptyp.is(model::LoopChoice::hooks)) {
            c.length("hook1", trimmed(e.hooklabel.caption), e.hook1, n.hook1, lengths, true);
            c.length("hook2", trimmed(e.hooklabel2.caption), e.hook2, n.hook2, lengths, true);
        }
    }
    if (torsion) {
        c.length("shaft", "Shaft Dia.", e.shaft, n.shaft, lengths, true);
        if (e.tor_f.visible) {
            c.length("LL1_", "Moment Arm 1 Length", e.LL1_, n.LL1_, lengths, true);
            c.length("LL2_", "Moment Arm 2 Length", e.LL2_, n.LL2_, lengths, true);
        }
    }
    return c.problem;
}

std::optional<InputProblem> check_flat_input(const core::Design& d,
                                             const storage::Settings& settings,
                                             const model::FlatScreen& e) {
    Check c{std::nullopt, false};
    const bool thickness_typed = e.l_t.is(model::FlatSolve::load);
    const Limits& lengths = length_limits.in(d.flat_units == core::units_metric);
    const auto length = [&](std::string_view control, const model::Label& label,
                            const model::Field& f) {
        c.length(control, trimmed(label.caption), f, core::val_of(f.text), lengths);
    };
    if (thickness_typed) length("thk_", e.d_label, e.thk_);
    length("B_", e.c_Label, e.B_);
    length("fl", e.fre, e.fl);
    c.field("free", trimmed(e.Label4.caption), e.free, Need::number);
    // Either sign bends the strip; none gives no load and no rate.
    const auto deflection = c.field("def", trimmed(e.ac_label.caption), e.def, Need::number);
    if (deflection && *deflection == 0)
        c.fail("def", std::string(trimmed(e.ac_label.caption)) + " must not be 0.");
    if (!thickness_typed) c.field("loadp", trimmed(e.Label1.caption), e.loadp, Need::number);
    if (d.flat_material == core::flat_user_type)
        c.field("mod_", trimmed(e.rate_label.caption), e.mod_, Need::number);
    const std::string& places = settings.decimal_places;
    if (!storage::decimal_places_acceptable(places)) {
        c.fail("pls2", "Decimal Places: \"" + places + "\" is not a number from 0 to " +
                           std::to_string(storage::max_decimal_places) + ".");
    }
    return c.problem;
}

}  // namespace hx::control
