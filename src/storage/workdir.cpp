#include "storage/workdir.h"

#include <algorithm>

namespace hx::storage {

namespace fs = std::filesystem;

fs::path resolve_workdir(const std::optional<std::string>& option,
                         const std::optional<std::string>& environment, const std::string& home) {
    if (option && !option->empty()) return *option;
    if (environment && !environment->empty()) return *environment;
    return fs::path(home) / ".local" / "share" / "helivex";
}

std::vector<std::string> seed_workdir(const fs::path& workdir, const fs::path& shipped) {
    std::vector<std::string> copied;
    std::error_code error;
    fs::create_directories(workdir, error);
    if (!fs::is_directory(shipped, error)) return copied;
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped, error)) {
        if (!entry.is_regular_file(error)) continue;
        const fs::path target = workdir / entry.path().filename();
        if (fs::exists(target, error)) continue;
        if (fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, error)) {
            copied.push_back(entry.path().filename().string());
        }
    }
    std::sort(copied.begin(), copied.end());
    return copied;
}

}  // namespace hx::storage
