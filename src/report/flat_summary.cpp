#include "report/flat_summary.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/number_format.h"
#include "core/single_precision.h"

namespace hx::report {

namespace {

constexpr int16_t black = 0;
constexpr int16_t light_yellow = 14;

// The summary's two writers, in the notation of the layout: L(n, text) ends
// the line, L+(n, text) continues it, V(w, q, value) writes a number.
struct FlatWriter {
    ReportTargets& t;
    bool copying() const { return t.copy_pass == CopyPass::first; }

    void piece(int indent, std::string_view text, bool continues) {
        const auto put = [&](ReportDoc& doc) {
            doc.print_blanks(indent);
            doc.print(text);
            if (!continues) doc.end_line();
        };
        put(t.pane);
        if (t.printing) put(t.printer);
        if (copying()) {
            t.copy_text.append(static_cast<std::size_t>(std::max(indent, 0)), ' ');
            t.copy_text += text;
            if (!continues) t.copy_text += '\r';
        }
    }
    void L(int indent, std::string_view text) { piece(indent, text, false); }
    void Lplus(int indent, std::string_view text) { piece(indent, text, true); }

    // A negative width ends the line after the number: the pane and the
    // printer with a blank before the line end, the Copy text without.
    void V(int width, int places, double value) {
        const std::optional<std::string> text = flat_value_text(value, places, t.decimal_places);
        const bool ends = width < 0;
        if (text) {
            const std::string shown = " " + *text;
            if (value < 0) t.pane.color = light_yellow;
            t.pane.print(shown);
            t.pane.color = black;
            if (t.printing) t.printer.print(shown);
            if (copying()) t.copy_text += shown;
        }
        if (!ends) return;
        for (ReportDoc* doc : {&t.pane, t.printing ? &t.printer : nullptr}) {
            if (doc == nullptr) continue;
            doc->print(" ");
            doc->end_line();
        }
        if (copying()) t.copy_text += '\r';
    }
};

}  // namespace

std::optional<std::string> flat_value_text(double value, int places, int decimal_places) {
    const std::optional<float> single = core::single_or_fault(value);
    if (!single) return std::nullopt;
    if (places >= user_places) places = decimal_places;
    places = std::max(places, 1);
    // At least one integer digit and one decimal, at most `places` decimals:
    // "0.0" and a "#" for each further decimal (leading "#" add nothing).
    std::string pattern = "0.0";
    pattern.append(static_cast<std::size_t>(places - 1), '#');
    return core::format_pattern(core::seven_digits(static_cast<double>(*single)), pattern);
}

void write_flat_summary(ReportTargets& t, const FlatSummaryView& view) {
    const engine::FlatResult& r = view.result;
    const core::Units& u = view.units;
    FlatWriter out{t};
    const std::string_view stress_unit = u.stress_label;
    const std::string_view load_unit = view.metric ? "N " : "Lbs";
    const double P = static_cast<double>(r.load) * u.load_out;

    out.L(1, " ");
    out.L(3, view.type_name);
    out.Lplus(3, "");
    out.L(1, " ");
    out.L(3, std::string("Company:    ").append(view.company));
    out.Lplus(3, std::string("Part Number:  ")
                     .append(view.part_number)
                     .append("  Rev: ")
                     .append(view.revision)
                     .append(" "));
    out.L(1, " ");
    out.L(3, "Material Type");
    out.L(3, view.material_text);
    out.L(1, " ");

    out.Lplus(3, "Stock Thickness");
    out.V(-3, 4, r.thickness * u.len_out);
    out.Lplus(3, "Stock Width");
    out.V(-3, 4, r.width * u.len_out);
    out.Lplus(3, "Free Height");
    out.V(-3, 4, view.free_height);
    out.Lplus(3, "Active Length");
    out.V(-3, 4, r.active_length * u.len_out);
    out.Lplus(3, "Total Deflection");
    out.V(-3, 4, static_cast<double>(r.deflection) * u.len_out);
    out.Lplus(3, "Modulus (E)");
    out.V(15, 1, u.stress_out * r.modulus);
    out.Lplus(3, stress_unit);
    out.L(1, " ");
    out.L(1, " ");

    out.Lplus(3, std::string("Load  ").append(load_unit).append(" ="));
    out.V(6, 4, P);
    out.Lplus(1, " at ");
    out.V(4, 3, static_cast<double>(r.deflection) * u.len_out);
    out.L(1, " Deflection");
    out.L(1, " ");
    out.Lplus(3, std::string(u.rate_label).append(" ="));
    out.V(5, 3, r.rate * u.rate_out);
    out.L(1, " ");
    out.L(1, " ");

    out.Lplus(3, "Stress at ");
    out.V(6, 4, P);
    // The beam's load unit stands one blank from the load, the cantilever's three.
    out.Lplus(r.spring_type == core::SpringType::beam ? 1 : 3,
              std::string(load_unit).append(" = "));
    out.V(12, 1, r.stress * u.stress_out);
    out.L(3, stress_unit);
    out.L(1, "");
    if (r.permissible_stress) {
        out.Lplus(3, "Permissible Stress =");
        out.V(12, 1, *r.permissible_stress * u.stress_out);
        out.L(3, stress_unit);
        out.L(1, "");
    }
    for (const std::string_view warning : r.warnings) {
        out.L(3, warning);
        out.L(1, "");
    }
}

}  // namespace hx::report
