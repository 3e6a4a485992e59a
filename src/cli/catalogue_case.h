#pragma once
// `helivex-cli catalogue search`: the ready-made compression springs of a
// stock catalogue ranked against an optimiser problem's limits and
// objective: those that meet every limit first, best objective first, then
// the others by how far they miss, with the limits they break named.

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "cli/optimise_case.h"
#include "engine/optimise.h"
#include "storage/spring_catalogue.h"

namespace hx::cli {

struct CatalogueRank {
    storage::CatalogueSpring spring;
    engine::Candidate result;
    nlohmann::json case_json;  // the spring as a summary case
};

struct CatalogueSearch {
    OptimiseCase problem;  // the problem as read (its variables are not used)
    std::vector<CatalogueRank> ranked;
    // Rows the search could not rank ("row 7: ... is a torsion spring").
    std::vector<std::string> skipped;
};

// Throws CaseError for a problem that cannot be read.
CatalogueSearch search_catalogue(const storage::SpringCatalogue& catalogue,
                                 const nlohmann::json& problem_json, const core::Design& design,
                                 const storage::Settings& settings,
                                 const storage::MaterialLibrary* library = nullptr);

std::string catalogue_text(const CatalogueSearch& s);
nlohmann::ordered_json catalogue_json(const CatalogueSearch& s);

}  // namespace hx::cli
