#pragma once
// The working directory: where the last-part file, the templates and the
// documents the program opens live.

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace hx::storage {

// `--workdir DIR`, else `HELIVEX_WORKDIR`, else the per-user data folder.
std::filesystem::path resolve_workdir(const std::optional<std::string>& option,
                                      const std::optional<std::string>& environment,
                                      const std::string& home);

// Creates the working directory and copies in every shipped file that is
// missing there; the user's own copies are never overwritten. Returns the
// names copied.
std::vector<std::string> seed_workdir(const std::filesystem::path& workdir,
                                      const std::filesystem::path& shipped);

}  // namespace hx::storage
