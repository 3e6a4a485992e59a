#pragma once
// The optimiser's commands of helivex-cli:
//   helivex-cli optimise PROBLEM.json [--format text|json] [--library DIR]
//   helivex-cli catalogue search CATALOGUE.csv PROBLEM.json [--format text|json] [--library DIR]

#include <CLI/CLI.hpp>
#include <optional>
#include <string>

namespace hx::cli {

struct OptimiseCommands {
    CLI::App* optimise = nullptr;
    CLI::App* search = nullptr;
    std::string problem, catalogue, format = "text";
    std::optional<std::string> library_dir;
};

void add_optimise_commands(CLI::App& app, OptimiseCommands& c);

// The exit code of the command parsed; none when neither was.
std::optional<int> run_optimise_commands(const OptimiseCommands& c);

}  // namespace hx::cli
