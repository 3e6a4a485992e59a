#include "cli/catalogue_case.h"

#include <algorithm>
#include <charconv>
#include <map>

#include "cli/summary_case.h"
#include "core/number_format.h"

namespace hx::cli {

using nlohmann::json;

namespace {

std::string number_text(double value) {
    char buffer[64];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

// The grade as the case's "material" takes it: a number, or a name.
json material_of(const std::string& grade) {
    int number = 0;
    const auto [end, ec] = std::from_chars(grade.data(), grade.data() + grade.size(), number);
    if (ec == std::errc() && end == grade.data() + grade.size()) return number;
    return grade;
}

constexpr std::string_view end_names[] = {"plain_open", "closed_squared", "closed_ground"};

std::vector<std::string> violated_names(const OptimiseCase& c, const engine::Candidate& r) {
    std::vector<std::string> out;
    if (!r.computed) return {"cannot be computed"};
    for (std::size_t i = 0; i < r.violations.size(); ++i) {
        if (r.violations[i] == 0) continue;
        const engine::Limit& l = c.problem.limits[i];
        std::string name(engine::limit_name(l.kind));
        if (l.kind == engine::LimitKind::load_at_length)
            name += " at " + number_text(l.at_length * c.units.len_out);
        out.push_back(name);
    }
    return out;
}

}  // namespace

CatalogueSearch search_catalogue(const storage::SpringCatalogue& catalogue,
                                 const json& problem_json, const core::Design& design,
                                 const storage::Settings& settings,
                                 const storage::MaterialLibrary* library) {
    CatalogueSearch out;
    out.problem = read_optimise_case(problem_json, design, settings, library);
    if (out.problem.problem.base.kept.design.spring_type != core::SpringType::compression)
        throw CaseError("key \"case.type\": the catalogue search ranks compression springs");
    // The problem once per grade: the grade's material on the case.
    std::map<std::string, OptimiseCase> by_grade;
    for (const storage::CatalogueSpring& s : catalogue.springs) {
        const std::string row = "row " + std::to_string(s.line) + ": " + s.part_number;
        if (s.type != core::SpringType::compression) {
            out.skipped.push_back(row + " is not a compression spring");
            continue;
        }
        auto at = by_grade.find(s.grade);
        if (at == by_grade.end()) {
            json p = problem_json;
            p["case"]["material"] = material_of(s.grade);
            try {
                at = by_grade.emplace(s.grade, read_optimise_case(p, design, settings, library))
                         .first;
            } catch (const CaseError&) {
                out.skipped.push_back(row + ": no material \"" + s.grade + "\"");
                continue;
            }
        }
        const OptimiseCase& c = at->second;
        CatalogueRank rank;
        rank.spring = s;
        rank.result = engine::evaluate_stock_spring(
            c.problem, {s.wire_dia, s.outside_dia, s.free_length, s.active_coils, s.ends});
        json& cj = rank.case_json = c.case_json;
        const double len_out = c.units.len_out;
        const engine::WireRequest& r = c.problem.base.request;
        cj["fields"]["d_"] = number_text(s.wire_dia * len_out);
        cj["fields"]["od_"] = number_text(s.outside_dia * len_out);
        cj["fields"]["fl_"] = number_text(s.free_length * len_out);
        // The load the spring gives at the first height, k (L0 - h1).
        const double load = rank.result.rate * (s.free_length - r.fields.height_1);
        cj["fields"]["f1_"] = number_text(load * c.units.load_out);
        cj["options"]["loads"] = 0;
        cj["options"]["Op_id"] = false;
        cj["options"]["eo"] = static_cast<int>(s.ends) - 1;
        out.ranked.push_back(std::move(rank));
    }
    const bool maximise = out.problem.problem.objective.maximise;
    std::stable_sort(out.ranked.begin(), out.ranked.end(),
                     [maximise](const CatalogueRank& a, const CatalogueRank& b) {
                         if (a.result.computed != b.result.computed) return a.result.computed;
                         if (a.result.feasible != b.result.feasible) return a.result.feasible;
                         if (!a.result.feasible)
                             return a.result.total_violation < b.result.total_violation;
                         return maximise ? a.result.objective > b.result.objective
                                         : a.result.objective < b.result.objective;
                     });
    return out;
}

std::string catalogue_text(const CatalogueSearch& s) {
    const OptimiseCase& c = s.problem;
    const std::string unit = c.metric ? "mm" : "in";
    const std::string objective(engine::objective_name(c.problem.objective.kind));
    std::string out;
    for (std::size_t i = 0; i < s.ranked.size(); ++i) {
        const CatalogueRank& r = s.ranked[i];
        const auto len = [&](double inch) {
            return core::format_pattern(inch * c.units.len_out, "0.0###");
        };
        out += std::to_string(i + 1) + ". " + r.spring.part_number + " (d " +
               len(r.spring.wire_dia) + " " + unit + ", OD " + len(r.spring.outside_dia) + " " +
               unit + ", L0 " + len(r.spring.free_length) + " " + unit + ", " +
               core::format_pattern(r.spring.active_coils, "0.0#") + " coils, " +
               std::string(end_names[static_cast<int>(r.spring.ends) - 1]) + "): ";
        if (r.result.feasible) {
            out += "meets every limit; " + objective + " " +
                   core::format_pattern(shown_objective(c, r.result.objective), "0.0####");
        } else {
            out += "breaks";
            for (const std::string& name : violated_names(c, r.result)) out += " " + name;
        }
        out += '\n';
    }
    for (const std::string& line : s.skipped) out += "skipped " + line + '\n';
    return out;
}

nlohmann::ordered_json catalogue_json(const CatalogueSearch& s) {
    nlohmann::ordered_json out;
    out["results"] = nlohmann::ordered_json::array();
    for (const CatalogueRank& r : s.ranked) {
        nlohmann::ordered_json row;
        row["part_number"] = r.spring.part_number;
        row["row"] = r.spring.line;
        row["feasible"] = r.result.feasible;
        row["objective"] =
            r.result.computed
                ? nlohmann::ordered_json(shown_objective(s.problem, r.result.objective))
                : nlohmann::ordered_json(nullptr);
        row["violated"] = violated_names(s.problem, r.result);
        row["case"] = r.case_json;
        out["results"].push_back(row);
    }
    out["skipped"] = s.skipped;
    return out;
}

}  // namespace hx::cli
