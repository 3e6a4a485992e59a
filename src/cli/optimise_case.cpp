#include "cli/optimise_case.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "cli/case_keys.h"
#include "cli/summary_case.h"
#include "control/explore.h"
#include "control/session.h"
#include "control/standard_grade.h"
#include "core/number_format.h"

namespace hx::cli {

using engine::LimitKind;
using nlohmann::json;

namespace {

// The end types as a problem names them, by the design's numbers 1..3.
constexpr std::array<std::string_view, 3> end_names = {"plain_open", "closed_squared",
                                                       "closed_ground"};

double number_of(const json& value, const std::string& key) {
    if (!value.is_number()) throw CaseError("key \"" + key + "\" must be a number");
    const double v = value.get<double>();
    if (!std::isfinite(v)) throw CaseError("key \"" + key + "\" must be a finite number");
    return v;
}

double positive(const json& value, const std::string& key) {
    const double v = number_of(value, key);
    if (!(v > 0)) throw CaseError("key \"" + key + "\" must be a number above 0");
    return v;
}

// The factor from the case's units to internal ones of what a limit bounds.
double limit_factor(const OptimiseCase& c, LimitKind kind) {
    const core::Units& u = c.units;
    const bool torsion = c.problem.base.kept.design.spring_type == core::SpringType::torsion;
    switch (kind) {
        case LimitKind::load_at_length:
            return u.load_in;
        case LimitKind::rate:
            return torsion ? u.torque_in : u.rate_in;
        case LimitKind::solid_height:
        case LimitKind::outside_dia:
        case LimitKind::inside_dia:
            return u.len_in;
        default:
            return 1;
    }
}

double objective_factor(const OptimiseCase& c) {
    switch (c.problem.objective.kind) {
        case engine::ObjectiveKind::weight:
            return c.units.force_out;
        case engine::ObjectiveKind::solid_height:
        case engine::ObjectiveKind::outside_dia:
        case engine::ObjectiveKind::wire_length:
            return c.units.len_out;
        case engine::ObjectiveKind::stress_fraction:
            return 1;
    }
    return 1;
}

// A number as JSON and the text show it: its shortest exact form.
std::string number_text(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void read_variables(OptimiseCase& c, control::Session& s, const json& v) {
    check_keys(v, "variables", {"d", "od", "coils", "ends"});
    engine::OptimiseVariables& out = c.problem.variables;
    const engine::WireRequest& r = c.problem.base.request;
    const double len_in = c.units.len_in;
    out.wire_dias = {r.fields.wire_dia};
    out.od_from = out.od_to =
        r.inside_dia_given ? r.fields.outside_dia + 2 * r.fields.wire_dia : r.fields.outside_dia;
    if (const json* d = member(v, "d")) {
        check_keys(*d, "variables.d", {"from", "to", "values"});
        if (const json* values = member(*d, "values")) {
            if (!values->is_array() || values->empty())
                throw CaseError("key \"variables.d.values\" must be a list of diameters");
            out.wire_dias.clear();
            for (const json& value : *values)
                out.wire_dias.push_back(positive(value, "variables.d.values") * len_in);
            std::sort(out.wire_dias.begin(), out.wire_dias.end());
        } else {
            const json* from = member(*d, "from");
            const json* to = member(*d, "to");
            if (!from || !to) throw CaseError("key \"variables.d\" needs \"from\" and \"to\"");
            const double a = positive(*from, "variables.d.from") * len_in;
            const double b = positive(*to, "variables.d.to") * len_in;
            if (b < a) throw CaseError("key \"variables.d\": \"to\" is below \"from\"");
            out.wire_dias = control::stock_sizes_between(s, s.material_library, s.entryw, a, b);
            if (out.wire_dias.empty())
                throw CaseError("key \"variables.d\": no stock size lies in the range");
        }
    }
    if (const json* od = member(v, "od")) {
        check_keys(*od, "variables.od", {"from", "to"});
        const json* from = member(*od, "from");
        const json* to = member(*od, "to");
        if (!from || !to) throw CaseError("key \"variables.od\" needs \"from\" and \"to\"");
        out.od_from = positive(*from, "variables.od.from") * len_in;
        out.od_to = positive(*to, "variables.od.to") * len_in;
        if (out.od_to < out.od_from)
            throw CaseError("key \"variables.od\": \"to\" is below \"from\"");
    }
    const bool compression = s.design.spring_type == core::SpringType::compression;
    if (const json* coils = member(v, "coils")) {
        check_keys(*coils, "variables.coils", {"from", "to", "step"});
        if (!compression || r.input.two_loads) {
            throw CaseError(
                "key \"variables.coils\": the coils can be free only for a compression spring "
                "with one load (with two loads they follow from the loads)");
        }
        const json* from = member(*coils, "from");
        const json* to = member(*coils, "to");
        if (!from || !to) throw CaseError("key \"variables.coils\" needs \"from\" and \"to\"");
        out.coils_from = positive(*from, "variables.coils.from");
        out.coils_to = positive(*to, "variables.coils.to");
        out.coils_step = 0.25;
        if (const json* step = member(*coils, "step"))
            out.coils_step = positive(*step, "variables.coils.step");
        if (out.coils_to < out.coils_from)
            throw CaseError("key \"variables.coils\": \"to\" is below \"from\"");
        if ((out.coils_to - out.coils_from) / out.coils_step > 10000)
            throw CaseError("key \"variables.coils\": more than 10000 steps");
        c.coils_free = true;
    }
    if (const json* ends = member(v, "ends")) {
        if (!compression)
            throw CaseError("key \"variables.ends\": only a compression spring has end types");
        if (!ends->is_array() || ends->empty())
            throw CaseError("key \"variables.ends\" must be a list of end types");
        for (const json& e : *ends) {
            const std::string name = text_of(e, "variables.ends");
            const auto at = std::find(end_names.begin(), end_names.end(), name);
            if (at == end_names.end()) {
                throw CaseError("key \"variables.ends\": \"" + name +
                                "\" is not plain_open, closed_squared or closed_ground");
            }
            out.end_types.push_back(
                static_cast<core::EndType>(static_cast<int>(at - end_names.begin()) + 1));
        }
        c.ends_free = true;
    }
}

void read_limits(OptimiseCase& c, const json& limits) {
    if (!limits.is_array()) throw CaseError("key \"limits\" must be a list");
    for (std::size_t i = 0; i < limits.size(); ++i) {
        const std::string where = "limits[" + std::to_string(i) + "]";
        const json& l = limits[i];
        check_keys(l, where, {"output", "min", "max", "at"});
        const json* output = member(l, "output");
        if (!output) throw CaseError("key \"" + where + "\" needs \"output\"");
        const std::string name = text_of(*output, where + ".output");
        const std::optional<LimitKind> kind = engine::limit_of_name(name);
        if (!kind) throw CaseError("key \"" + where + ".output\": no output \"" + name + "\"");
        engine::Limit limit;
        limit.kind = *kind;
        const double factor = limit_factor(c, *kind);
        if (const json* v = member(l, "min")) limit.min = number_of(*v, where + ".min") * factor;
        if (const json* v = member(l, "max")) limit.max = number_of(*v, where + ".max") * factor;
        if (!limit.min && !limit.max)
            throw CaseError("key \"" + where + "\" needs \"min\" or \"max\"");
        if (limit.min && limit.max && *limit.max < *limit.min)
            throw CaseError("key \"" + where + "\": \"max\" is below \"min\"");
        const json* at = member(l, "at");
        if ((*kind == LimitKind::load_at_length) != (at != nullptr)) {
            throw CaseError("key \"" + where + "\": \"at\" (a length) goes with load_at_length, " +
                            "and only with it");
        }
        if (at) limit.at_length = positive(*at, where + ".at") * c.units.len_in;
        c.problem.limits.push_back(limit);
    }
}

void read_objective(OptimiseCase& c, const json& o) {
    check_keys(o, "objective", {"minimise", "maximise"});
    const json* min = member(o, "minimise");
    const json* max = member(o, "maximise");
    if ((min != nullptr) == (max != nullptr))
        throw CaseError("key \"objective\" needs one of \"minimise\" and \"maximise\"");
    const std::string key = min ? "objective.minimise" : "objective.maximise";
    const std::string name = text_of(min ? *min : *max, key);
    const std::optional<engine::ObjectiveKind> kind = engine::objective_of_name(name);
    if (!kind) {
        throw CaseError("key \"" + key + "\": \"" + name +
                        "\" is not weight, solid_height, stress_fraction, outside_dia or "
                        "wire_length");
    }
    c.problem.objective = {*kind, max != nullptr};
}

bool names(const std::vector<engine::Limit>& limits, LimitKind kind) {
    return std::any_of(limits.begin(), limits.end(),
                       [kind](const engine::Limit& l) { return l.kind == kind; });
}

}  // namespace

double shown_objective(const OptimiseCase& c, double value) {
    return value * objective_factor(c);
}

double shown_limit(const OptimiseCase& c, LimitKind kind, double value) {
    return value / limit_factor(c, kind);
}

OptimiseCase read_optimise_case(const json& problem_json, const core::Design& design,
                                const storage::Settings& settings,
                                const storage::MaterialLibrary* library) {
    check_keys(problem_json, "", {"case", "variables", "limits", "objective"});
    const json* case_json = member(problem_json, "case");
    if (!case_json || !case_json->is_object()) throw CaseError("key \"case\" must be a case");
    if (const json* type = member(*case_json, "type"); type && type->is_string()) {
        const std::string t = type->get<std::string>();
        if (t != "compression" && t != "extension" && t != "torsion")
            throw CaseError("key \"case.type\" must be compression, extension or torsion");
    }
    OptimiseCase c;
    c.case_json = *case_json;
    model::QuietPlatform platform;
    control::Session s(platform);
    type_case(s, platform, *case_json, design, settings, {"grade"});
    if (const json* v = member(*case_json, "grade")) {
        const std::string key = text_of(*v, "case.grade");
        if (!library || !library->find(key))
            throw CaseError("key \"case.grade\": no grade \"" + key + "\" in the material library");
        s.material_library = *library;
        control::choose_standard_grade(s, s.material_library, s.entryw, s.checks, s.platform,
                                       library->find(key)->key());
    }
    if (const std::optional<control::InputProblem> problem =
            control::explore_base(s, s.entryw, s.materials, c.problem.base)) {
        throw CaseError("case: " + problem->message);
    }
    c.problem.base = engine::without_texts(c.problem.base);
    c.units = s.units;
    c.metric = s.design.units == core::units_metric;
    if (const json* v = member(problem_json, "variables"))
        read_variables(c, s, *v);
    else
        read_variables(c, s, json::object());
    if (const json* v = member(problem_json, "limits")) read_limits(c, *v);
    // Every design keeps its stress within the limit and its index within
    // 4 to 16 unless the problem bounds them itself.
    if (!names(c.problem.limits, LimitKind::stress_fraction))
        c.problem.limits.push_back({LimitKind::stress_fraction, std::nullopt, 1.0, 0});
    if (!names(c.problem.limits, LimitKind::spring_index))
        c.problem.limits.push_back({LimitKind::spring_index, 4.0, 16.0, 0});
    const json* objective = member(problem_json, "objective");
    if (!objective) throw CaseError("key \"objective\" is missing");
    read_objective(c, *objective);
    return c;
}

json result_case(const OptimiseCase& c, const engine::Candidate& r) {
    json out = c.case_json;
    json& fields = out["fields"];
    if (!fields.is_object()) fields = json::object();
    const double len_out = c.units.len_out;
    fields["d_"] = number_text(r.wire_dia * len_out);
    fields["od_"] = number_text(r.outside_dia * len_out);
    json& options = out["options"];
    if (!options.is_object()) options = json::object();
    options["Op_id"] = false;
    if (c.coils_free) fields["fl_"] = number_text(r.free_length * len_out);
    if (c.ends_free) options["eo"] = static_cast<int>(r.end_type) - 1;
    return out;
}

std::string advice_text(const OptimiseCase& c, const engine::Relaxation& a) {
    const engine::Limit& l = c.problem.limits[a.limit];
    const double bound = shown_limit(c, l.kind, a.bound);
    const double relaxed = shown_limit(c, l.kind, a.relaxed);
    std::string name(engine::limit_name(l.kind));
    if (l.kind == LimitKind::load_at_length)
        name += " at " + number_text(l.at_length * c.units.len_out);
    return name + ": " + (a.raise_max ? "raise the maximum from " : "lower the minimum from ") +
           core::format_pattern(bound, "0.0###") + " to " +
           core::format_pattern(relaxed, "0.0###") + " (by " +
           core::format_pattern(std::fabs(relaxed - bound), "0.0###") + ")";
}

namespace {

json names_of(const OptimiseCase& c, const std::vector<std::size_t>& indices) {
    json out = json::array();
    for (const std::size_t i : indices) {
        const engine::Limit& l = c.problem.limits[i];
        std::string name(engine::limit_name(l.kind));
        if (l.kind == LimitKind::load_at_length)
            name += " at " + number_text(l.at_length * c.units.len_out);
        out.push_back(name);
    }
    return out;
}

std::vector<std::size_t> violated(const engine::Candidate& r) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < r.violations.size(); ++i)
        if (r.violations[i] > 0) out.push_back(i);
    return out;
}

}  // namespace

nlohmann::ordered_json optimise_json(const OptimiseCase& c, const engine::OptimiseResult& r) {
    nlohmann::ordered_json out;
    out["results"] = nlohmann::ordered_json::array();
    const auto add = [&](const engine::Candidate& d, bool feasible) {
        nlohmann::ordered_json row;
        row["case"] = result_case(c, d);
        row["objective"] = d.objective * objective_factor(c);
        row["feasible"] = feasible;
        row["active"] = names_of(c, d.active);
        row["violated"] = names_of(c, violated(d));
        out["results"].push_back(row);
    };
    for (const engine::Candidate& d : r.best) add(d, true);
    if (r.least_violation) add(*r.least_violation, false);
    out["advice"] = nlohmann::ordered_json::array();
    for (const engine::Relaxation& a : r.advice) {
        const engine::Limit& l = c.problem.limits[a.limit];
        nlohmann::ordered_json row;
        row["limit"] = std::string(engine::limit_name(l.kind));
        if (l.kind == LimitKind::load_at_length) row["at"] = l.at_length * c.units.len_out;
        row["bound"] = a.raise_max ? "max" : "min";
        row["from"] = shown_limit(c, l.kind, a.bound);
        row["to"] = shown_limit(c, l.kind, a.relaxed);
        row["text"] = advice_text(c, a);
        out["advice"].push_back(row);
    }
    if (r.cancelled) out["cancelled"] = true;
    return out;
}

std::string optimise_text(const OptimiseCase& c, const engine::OptimiseResult& r) {
    const std::string unit = c.metric ? "mm" : "in";
    const std::string objective(engine::objective_name(c.problem.objective.kind));
    std::string out;
    const auto row = [&](std::size_t rank, const engine::Candidate& d) {
        out += (rank ? std::to_string(rank) + ". " : std::string("   ")) + "d " +
               core::format_pattern(d.wire_dia * c.units.len_out, "0.0###") + " " + unit + ", OD " +
               core::format_pattern(d.outside_dia * c.units.len_out, "0.0###") + " " + unit + ", " +
               core::format_pattern(d.active_coils, "0.0#") + " active coils";
        if (c.coils_free)
            out += ", free length " +
                   core::format_pattern(d.free_length * c.units.len_out, "0.0###") + " " + unit;
        if (c.ends_free)
            out += ", " + std::string(end_names[static_cast<std::size_t>(d.end_type) - 1]);
        out += ": " + objective + " " +
               core::format_pattern(d.objective * objective_factor(c), "0.0####");
        const json active = names_of(c, d.active);
        if (!active.empty()) {
            out += "; active:";
            for (const json& name : active) out += " " + name.get<std::string>();
        }
        out += '\n';
    };
    if (!r.best.empty()) {
        out += "Best designs, " +
               std::string(c.problem.objective.maximise ? "largest" : "smallest") + " " +
               objective + " first:\n";
        for (std::size_t i = 0; i < r.best.size(); ++i) row(i + 1, r.best[i]);
    } else if (r.least_violation) {
        out += "No design meets every limit. The design that breaks them least:\n";
        row(0, *r.least_violation);
        out += "To find a design, relax:\n";
        for (const engine::Relaxation& a : r.advice) out += "  " + advice_text(c, a) + '\n';
    } else {
        out += "No design could be computed.\n";
    }
    if (r.cancelled) out += "(cancelled: the search did not finish)\n";
    return out;
}

}  // namespace hx::cli
