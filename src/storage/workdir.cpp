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

PreparedWorkdir prepare_workdir(const fs::path& workdir, const fs::path& shipped) {
    PreparedWorkdir prepared;
    fs::create_directories(workdir, prepared.create_error);
    if (prepared.create_error) return prepared;
    prepared.removed = remove_abandoned_temporaries(workdir);

    std::error_code error;
    fs::directory_iterator it(shipped, error);
    for (; !error && it != fs::directory_iterator(); it.increment(error)) {
        std::error_code kind_error;
        if (!it->is_regular_file(kind_error)) continue;
        const std::string name = it->path().filename().string();
        const fs::path target = workdir / name;
        if (fs::exists(fs::symlink_status(target, kind_error))) continue;
        const FileRead source = read_whole_file(it->path());
        if (!source.ok()) {
            prepared.failed.push_back({name, source.error, it->path().parent_path()});
            continue;
        }
        const WriteResult written = write_file_atomically(target, source.bytes, Replace::never);
        if (written.ok()) {
            prepared.copied.push_back(name);
        } else if (written.error != std::errc::file_exists) {
            prepared.failed.push_back({name, written.error, written.folder});
        }
    }
    std::sort(prepared.copied.begin(), prepared.copied.end());
    return prepared;
}

}  // namespace hx::storage
