#include "control/checks.h"

#include "control/entryw.h"
#include "control/input_check.h"
#include "control/standard_grade.h"
#include "core/number_format.h"
#include "core/text.h"

namespace hx::control {

namespace {

using engine::CheckUnit;

// A typed figure of the pane: none when blank; a problem when it is not a
// number above zero.
struct TypedFigure {
    std::optional<double> value;
    bool wrong = false;
};

TypedFigure typed_figure(const std::string& text) {
    if (text.find_first_not_of(" \t") == std::string::npos) return {};
    if (!reads_as_number(text, false)) return {std::nullopt, true};
    const double value = core::val_of(text);
    if (!(value > 0)) return {std::nullopt, true};
    return {value, false};
}

TypedFigure typed_frequency(const model::ChecksPane& pane) {
    return typed_figure(pane.operating_frequency.text);
}

bool metric_units(const DesignDocument& doc) {
    return doc.design.units == core::units_metric;
}

// The impact speed in in/s; typed in m/s on a Metric screen.
TypedFigure typed_impact_speed(const DesignDocument& doc, const model::ChecksPane& pane) {
    TypedFigure t = typed_figure(pane.impact_speed.text);
    if (t.value && metric_units(doc)) *t.value = *t.value * 1000 / core::mm_per_in;
    return t;
}

// The material's name from its list line, the name, 12 blanks and the
// two-digit number: "Music Wire A228" of "Music  Wire   A228            01",
// one blank between its words.
std::string material_name_of(std::string_view list_text) {
    std::string_view name = list_text;
    const auto digit = [](char c) { return c >= '0' && c <= '9'; };
    if (name.size() > 3 && digit(name.back()) && digit(name[name.size() - 2]) &&
        name[name.size() - 3] == ' ')
        name.remove_suffix(2);
    name = name.substr(0, name.rfind('_'));
    std::string out;
    for (char c : name) {
        if (c == ' ' && (out.empty() || out.back() == ' ')) continue;
        out += c;
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

std::string_view pattern_of(CheckUnit unit, bool metric) {
    switch (unit) {
        case CheckUnit::stress:
            return metric ? "0.0" : "0";
        case CheckUnit::length:
            return metric ? "0.00" : "0.000";
        case CheckUnit::frequency:
            return "0.0";
        case CheckUnit::ratio:
            return "0.00";
    }
    return "0.00";
}

}  // namespace

ShownCheck shown_check(const engine::Check& c, const core::Units& u, bool metric) {
    double factor = 1;
    ShownCheck shown;
    switch (c.unit) {
        case CheckUnit::stress:
            factor = metric ? core::mpa_per_psi : 1;
            shown.unit = metric ? "MPa" : "psi";
            break;
        case CheckUnit::length:
            factor = u.len_out;
            shown.unit = metric ? "mm" : "in";
            break;
        case CheckUnit::frequency:
            shown.unit = "Hz";
            break;
        case CheckUnit::ratio:
            break;
    }
    shown.value = c.value * factor;
    if (c.limit) shown.limit = *c.limit * factor;
    const std::string_view pattern = pattern_of(c.unit, metric);
    shown.value_text = core::format_pattern(shown.value, pattern);
    shown.limit_text = shown.limit ? core::format_pattern(*shown.limit, pattern) : "none";
    const std::string unit = shown.unit.empty() ? "" : " " + shown.unit;
    if (!c.value_name.empty()) {
        shown.compares = c.limit_name + " " + (shown.limit ? shown.limit_text + unit : "none") +
                         ", " + c.value_name + " " + shown.value_text + unit;
    }
    if (!c.finding.empty()) {
        shown.hint = c.finding + " (" + shown.value_text + unit +
                     (shown.limit ? ", limit " + shown.limit_text + unit : "") + "): " + c.remedy;
    }
    return shown;
}

std::optional<engine::ChecksInput> current_checks_input(const DesignDocument& doc,
                                                        const storage::MaterialLibrary& library,
                                                        const model::WireScreen& e,
                                                        const model::ChecksPane& pane) {
    if (!doc.checks_input) return std::nullopt;
    engine::ChecksInput in = *doc.checks_input;
    in.operating_frequency = typed_frequency(pane).value;
    in.impact_speed = typed_impact_speed(doc, pane).value;
    in.grade = grade_strength(library, doc.standard_grade, in.wire_dia);
    in.shot_peened = pane.shot_peened;
    const std::string chosen = material_name_of(e.wiretype.selected_text());
    if (!chosen.empty()) in.material_name = chosen;
    return in;
}

std::vector<engine::Check> current_checks(const DesignDocument& doc,
                                          const storage::MaterialLibrary& library,
                                          const model::WireScreen& e,
                                          const model::ChecksPane& pane) {
    const std::optional<engine::ChecksInput> in = current_checks_input(doc, library, e, pane);
    if (!in) return {};
    return engine::run_checks(*in);
}

std::optional<report::Diagram> current_diagram(const DesignDocument& doc,
                                               const storage::MaterialLibrary& library,
                                               const model::WireScreen& e,
                                               const model::ChecksPane& pane,
                                               report::DiagramKind kind,
                                               const report::ToleranceBandChoice& band) {
    const std::optional<engine::ChecksInput> in = current_checks_input(doc, library, e, pane);
    if (!in) return std::nullopt;
    return report::build_diagram(kind, *in, report::diagram_units(metric_units(doc)), band);
}

std::string diagram_file_stem(report::DiagramKind kind) {
    switch (kind) {
        case report::DiagramKind::force_deflection:
            return "force-deflection";
        case report::DiagramKind::fatigue:
            return "fatigue";
        case report::DiagramKind::torque_angle:
            return "torque-angle";
    }
    return "diagram";
}

storage::WriteResult write_picture(const std::filesystem::path& target, std::string_view bytes) {
    const auto* first = reinterpret_cast<const uint8_t*>(bytes.data());
    return storage::write_file_atomically(target, std::span<const uint8_t>(first, bytes.size()));
}

void set_shot_peened(const DesignDocument& doc, const storage::MaterialLibrary& library,
                     const model::WireScreen& e, model::ChecksPane& pane, bool shot_peened) {
    pane.shot_peened = shot_peened;
    refresh_checks(doc, library, e, pane);
}

void refresh_checks(const DesignDocument& doc, const storage::MaterialLibrary& library,
                    const model::WireScreen& e, model::ChecksPane& pane) {
    pane.lines.clear();
    pane.note.clear();
    pane.explanations.clear();
    pane.grade = doc.checks_input
                     ? grade_line(library, doc.standard_grade, doc.checks_input->wire_dia)
                     : std::string();
    const bool metric = metric_units(doc);
    for (const engine::Check& c : current_checks(doc, library, e, pane)) {
        const ShownCheck shown = shown_check(c, doc.units, metric);
        pane.lines.push_back({c.name, shown.value_text, shown.limit_text, shown.unit, c.verdict,
                              c.criterion, shown.hint, shown.compares, c.method, c.source});
        if (!c.note.empty()) pane.explanations.push_back(c.note);
    }
    if (!doc.checks_input) {
        pane.note = "No summary to check: calculate a wire spring.";
    } else if (pane.lines.empty()) {
        pane.note = "No checks for this spring type.";
    } else if (typed_frequency(pane).wrong) {
        pane.note = "The operating frequency must be a number above 0 (Hz).";
    } else if (typed_impact_speed(doc, pane).wrong) {
        pane.note = std::string("The impact speed must be a number above 0 (") +
                    (metric ? "m/s" : "in/s") + ").";
    } else if (!typed_frequency(pane).value &&
               doc.checks_input->type != core::SpringType::torsion) {
        pane.note = "Type an operating frequency (Hz) for the resonance margin.";
    }
}

void open_checks(Session& s) {
    calc_summary(s);
    if (s.request_refused) return;
    s.checks.visible = true;
    refresh_checks(s, s.material_library, s.entryw, s.checks);
}

void close_checks(model::ChecksPane& pane) {
    pane.visible = false;
}

void type_operating_frequency(const DesignDocument& doc, const storage::MaterialLibrary& library,
                              const model::WireScreen& e, model::ChecksPane& pane,
                              std::string_view text) {
    pane.operating_frequency.text = std::string(text);
    refresh_checks(doc, library, e, pane);
}

void type_impact_speed(const DesignDocument& doc, const storage::MaterialLibrary& library,
                       const model::WireScreen& e, model::ChecksPane& pane, std::string_view text) {
    pane.impact_speed.text = std::string(text);
    refresh_checks(doc, library, e, pane);
}

}  // namespace hx::control
