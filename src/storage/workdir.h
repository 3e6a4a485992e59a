#pragma once
// The working directory: where the last-part file, the templates and the
// documents the program opens live.

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "storage/atomic_file.h"

namespace hx::storage {

// `--workdir DIR`, else `HELIVEX_WORKDIR`, else the per-user data folder.
std::filesystem::path resolve_workdir(const std::optional<std::string>& option,
                                      const std::optional<std::string>& environment,
                                      const std::string& home);

struct SeedFailure {
    std::string name;
    std::error_code error;
    std::filesystem::path folder;  // the shipped folder when reading failed, else the working one
};

// What the start-up preparation of the working directory did.
struct [[nodiscard]] PreparedWorkdir {
    std::error_code create_error;      // the folder could not be made
    std::vector<std::string> removed;  // temporaries of saves that were killed
    std::vector<std::string> copied;   // shipped files now there, sorted
    std::vector<SeedFailure> failed;   // shipped files that could not be copied
};

// Creates the working directory, removes the temporary files that killed
// saves left there, and copies in every shipped file that is missing there.
// A copy goes through the atomic writer: a failed one leaves no file, so the
// next start copies it again; the user's own copies are never overwritten.
PreparedWorkdir prepare_workdir(const std::filesystem::path& workdir,
                                const std::filesystem::path& shipped);

}  // namespace hx::storage
