#include "engine/wire.h"

#include <type_traits>

#include "core/finite.h"
#include "core/number_format.h"
#include "core/text.h"
#include "engine/compression.h"
#include "engine/constants.h"
#include "engine/extension.h"

namespace hx::engine {

using core::Design;
using core::keep_finite;
using core::SpringType;

namespace {

// A request writes the same texts into the record request after request (the
// explorer's 40,000 points, a Calc Summary pressed again): a text that already
// reads so is left as it is rather than copied over itself.
void put_text(std::string& to, std::string_view text) {
    if (to != text) to.assign(text);
}

// The diameters, the end type, the material and the record from the fields,
// in the order a request has always taken them.
void prepare(const WireRequest& r, const WireFields& f, const WireInput& in, Design& d, Work& w) {
    compute_mean_dia(in, d, w);
    set_end_type(in, d, w);
    // The record keeps the position of the chosen line; the calculation
    // takes the material's number.
    put_text(d.material_text, r.material_text);
    if (r.material_line >= 0) d.material_no = static_cast<int16_t>(r.material_line);
    use_material(w, r.material_number);

    take_fields(r, f, d, w);
    if (d.find_mode) {
        w.set(Figure::active_coils, d.active_coils, f.coils);
        if (!d.from_rate) keep_finite(w.find_value, f.sought_rate);
    }
    compute_mean_dia(in, d, w);
    if (r.inside_dia_given) {
        put_text(d.id_text, r.coil_dia_text);
        keep_finite(d.outside_dia, 2 * d.wire_dia + in.typed_coil_dia);
    } else {
        put_text(d.id_text, "-1");
    }
    keep_finite(w.max_solid_entered, in.max_solid);
}

// The texts every summary head takes from the screen, and those it leaves
// for the drawing sheets.
void summary_texts(const WireRequest& r, Design& d, Work& w) {
    put_text(d.part_no_w, r.part_no);
    put_text(d.rev_w, r.rev);
    put_text(d.flat_type_name, r.type_caption);
    constexpr std::string_view material_head = "MATERIAL:  ";
    std::string& material = w.dwg_material_text;
    if (material.size() != material_head.size() + r.material_name.size() ||
        !material.starts_with(material_head) || !material.ends_with(r.material_name)) {
        material.assign(material_head);
        material += r.material_name;
    }
}

void wire_text(const WireRequest& r, WireOutcome& out, double wire) {
    if (r.field_texts) out.wire_text = core::format_pattern(wire * r.units.len_out, ".0###");
}

void hook_texts(const WireRequest& r, WireOutcome& out, const WireInput& in, const Work& w) {
    if (!r.field_texts || !loops_set_hooks(in)) return;
    out.hook_1_text = core::format_pattern(w.hook_len_1 * r.units.len_out, "##0.0##");
    out.hook_2_text = core::format_pattern(w.hook_len_2 * r.units.len_out, "##0.0##");
}

void add_messages(WireOutcome& out, const Messages& messages) {
    out.messages.insert(out.messages.end(), messages.begin(), messages.end());
}

}  // namespace

void take_fields(const WireRequest& r, const WireFields& f, Design& d, Work& w) {
    keep_finite(d.inside_dia, d.outside_dia - 2 * d.wire_dia);
    if (d.inside_chosen) {
        put_text(d.id_text, r.coil_dia_text);
        compute_mean_dia(r.input, d, w);
    }
    keep_finite(d.outside_dia, f.outside_dia);
    keep_finite(d.wire_dia, f.wire_dia);
    keep_finite(d.free_length, f.free_length);
    keep_finite(d.load_1, f.load_1);
    keep_finite(d.load_1_tol, f.load_1_tol);
    keep_finite(d.height_1, f.height_1);
    keep_finite(d.load_2, f.load_2);
    keep_finite(d.load_2_tol, f.load_2_tol);
    keep_finite(d.height_2, f.height_2);
    keep_finite(w.hook_len_1, f.hook_1);
    keep_finite(w.hook_len_2, f.hook_2);
}

void set_working_load(const WireRequest& r, Design& d, Work& w) {
    d.lbs_ozs = r.ounces;
    w.stress_load = d.load_1;
    w.stress_height = d.height_1;
    if (r.input.two_loads && d.load_2 > 0) {
        w.stress_load = d.load_2;
        w.stress_height = d.height_2;
    }
}

void calculate_wire(const WireRequest& r, const WireKept& previous, WireOutcome& out) {
    if (&previous != &out.kept) out.kept = previous;
    out.status = WireStatus::summary;
    out.rate_summary.reset();
    out.solve_design.reset();
    out.max_solid_searched = false;
    out.wire_text.clear();
    out.hook_1_text.clear();
    out.hook_2_text.clear();
    out.messages.clear();
    Design& d = out.kept.design;
    Work& w = out.kept.work;
    d.inside_chosen = r.inside_dia_given;
    w.pi = pi_as_written;
    w.stress_factor = 1;
    w.computed = 0;

    WireFields fields = r.fields;
    // "From Rate" runs the request a second time as a solve for the coils.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass reads the wire field as the first one wrote it.
        if (pass > 0) fields.wire_dia = core::val_of(out.wire_text) * r.units.len_in;
        out.input = r.input;
        const WireInput& in = out.input;
        prepare(r, fields, in, d, w);
        if (d.spring_type == SpringType::compression && r.max_solid_search) {
            if (!(w.max_solid_entered > 0)) {
                out.status = WireStatus::max_solid_missing;
                return;
            }
            out.max_solid_searched = true;
            const SearchOutcome found = max_solid_wire_search(in, d, w);
            wire_text(r, out, found.shown_wire);
            if (found.status != SearchStatus::found) {
                out.status = WireStatus::max_solid_not_reached;
                out.messages.push_back(max_solid_not_reached_text);
                return;
            }
        }

        set_working_load(r, d, w);
        if (d.find_mode) {
            summary_texts(r, d, w);
            out.values = design_options_summary(in, d, w);
            out.status = WireStatus::design_options;
            wire_text(r, out, d.wire_dia);
            if (!d.from_rate) return;
            // Back to a normal compression spring after the solve.
            out.solve_design = d;
            d.find_mode = false;
            d.from_rate = false;
            d.spring_type = SpringType::compression;
            d.find_type = core::DesignOptionsType::none;
            d.find_what = core::SoughtValue::none;
            return;
        }
        if (d.spring_type == SpringType::extension) {
            if (r.extension_wire_search) {
                const SearchOutcome found = extension_wire_search(in, d, w);
                if (found.status != SearchStatus::found) out.messages.push_back(design_error_text);
            } else {
                set_loop_lengths(in, d, w);
            }
        }
        summary_texts(r, d, w);
        out.values = d.spring_type == SpringType::torsion ? torsion_summary(in, d, w)
                                                          : wire_summary(in, d, w);
        add_messages(out, out.values.messages);
        wire_text(r, out, d.wire_dia);
        if (d.spring_type == SpringType::extension) hook_texts(r, out, in, w);
        d.from_rate = r.coils_from_rate;
        if (!d.from_rate) return;
        out.rate_summary = WirePass{d, w, in, out.values};
        d.spring_type = SpringType::design_options_pass;
        d.find_type = core::DesignOptionsType::compression;
        d.find_what = core::SoughtValue::active_coils;
        keep_finite(w.find_value, in.typed_rate);
        d.find_mode = true;
    }
}

// The numbers are restored as one plain copy each.
static_assert(std::is_trivially_copyable_v<core::DesignValues>);
static_assert(std::is_trivially_copyable_v<WorkValues>);

void calculate_wire_figures(const WireRequest& request, const WireKept& previous,
                            WireOutcome& out) {
    if (&previous != &out.kept) {
        static_cast<core::DesignValues&>(out.kept.design) = previous.design;
        static_cast<WorkValues&>(out.kept.work) = previous.work;
    }
    calculate_wire(request, out.kept, out);
}

WireOutcome calculate_wire(const WireRequest& request, const WireKept& previous) {
    WireOutcome out;
    calculate_wire(request, previous, out);
    return out;
}

}  // namespace hx::engine
