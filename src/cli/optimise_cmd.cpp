#include "cli/optimise_cmd.h"

#include <iostream>

#include "cli/catalogue_case.h"
#include "cli/json_file.h"
#include "cli/materials_cmd.h"
#include "cli/optimise_case.h"
#include "cli/output.h"
#include "cli/summary_case.h"
#include "storage/part_file.h"

namespace hx::cli {

namespace {

std::optional<nlohmann::json> problem_file(const std::string& file) {
    std::string error;
    std::optional<nlohmann::json> value = read_json_file(file, error);
    if (!value) std::cerr << "helivex-cli: " << file << ": " << error << '\n';
    return value;
}

// The library, read only for a problem whose case names a grade.
std::optional<storage::MaterialLibrary> library_for(const nlohmann::json& problem,
                                                    const std::optional<std::string>& dir) {
    if (!problem.is_object() || !problem.contains("case")) return std::nullopt;
    return library_for_case(problem["case"], dir);
}

int run_optimise(const OptimiseCommands& c) {
    const std::optional<nlohmann::json> problem = problem_file(c.problem);
    if (!problem) return 2;
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    const std::optional<storage::MaterialLibrary> library = library_for(*problem, c.library_dir);
    OptimiseCase oc;
    try {
        oc = read_optimise_case(*problem, design, settings, library ? &*library : nullptr);
    } catch (const CaseError& e) {
        std::cerr << "helivex-cli: " << c.problem << ": " << e.what() << '\n';
        return 2;
    }
    const engine::OptimiseResult result = engine::optimise(oc.problem);
    std::cout << (c.format == "json" ? json_text(optimise_json(oc, result))
                                     : optimise_text(oc, result));
    return written("optimiser's results");
}

int run_search(const OptimiseCommands& c) {
    const storage::SpringCatalogue catalogue = storage::read_spring_catalogue_file(c.catalogue);
    for (const storage::CatalogueProblem& p : catalogue.problems)
        std::cerr << "helivex-cli: " << c.catalogue << ": " << p.text() << '\n';
    if (catalogue.springs.empty() && !catalogue.problems.empty()) return 2;
    const std::optional<nlohmann::json> problem = problem_file(c.problem);
    if (!problem) return 2;
    core::Design design;
    storage::Settings settings;
    storage::set_default_part(design, settings);
    const std::optional<storage::MaterialLibrary> library = library_for(*problem, c.library_dir);
    CatalogueSearch search;
    try {
        search =
            search_catalogue(catalogue, *problem, design, settings, library ? &*library : nullptr);
    } catch (const CaseError& e) {
        std::cerr << "helivex-cli: " << c.problem << ": " << e.what() << '\n';
        return 2;
    }
    std::cout << (c.format == "json" ? json_text(catalogue_json(search)) : catalogue_text(search));
    return written("catalogue search");
}

}  // namespace

void add_optimise_commands(CLI::App& app, OptimiseCommands& c) {
    c.optimise = app.add_subcommand(
        "optimise", "The best designs of a problem: free inputs, limits on outputs, an objective");
    c.optimise->add_option("PROBLEM", c.problem, "The problem as JSON")->required();
    auto* catalogue =
        app.add_subcommand("catalogue", "A stock catalogue of ready-made springs (CSV)");
    catalogue->require_subcommand(1);
    c.search = catalogue->add_subcommand(
        "search", "The catalogue's springs ranked against a problem's limits, best first");
    c.search->add_option("CATALOGUE", c.catalogue, "The catalogue as CSV")->required();
    c.search->add_option("PROBLEM", c.problem, "The problem as JSON")->required();
    for (CLI::App* command : {c.optimise, c.search}) {
        command->add_option("--format", c.format, "text or json")
            ->check(CLI::IsMember({"text", "json"}));
        command->add_option("--library", c.library_dir,
                            "The shipped material library folder (for a case with a grade)");
    }
}

std::optional<int> run_optimise_commands(const OptimiseCommands& c) {
    if (c.optimise && c.optimise->parsed()) return run_optimise(c);
    if (c.search && c.search->parsed()) return run_search(c);
    return std::nullopt;
}

}  // namespace hx::cli
