// The part file browser over a folder of 10,000 part files: listing the
// folder, the browser opening on it (list and preview of the design), and
// the preview of one chosen file.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "control/browser.h"
#include "model/platform.h"
#include "storage/part_file.h"
#include "storage/part_folder.h"
#include "storage/part_record.h"

namespace {

namespace fs = std::filesystem;

constexpr int part_files = 10000;

// A folder of part files, made once for the run and removed at its end.
class PartFolder {
  public:
    PartFolder() {
        path_ = fs::temp_directory_path() / ("helivex-bench-parts-" + std::to_string(::getpid()));
        fs::create_directories(path_);
        hx::core::Design design;
        hx::storage::Settings settings;
        hx::storage::set_default_part(design, settings);
        const hx::storage::PartRecord record = hx::storage::encode_part(design, settings);
        for (int i = 0; i < part_files; ++i) {
            std::ofstream(path_ / ("Part " + std::to_string(i) + ".hvx"), std::ios::binary)
                .write(reinterpret_cast<const char*>(record.bytes.data()),
                       static_cast<std::streamsize>(record.bytes.size()));
        }
    }
    ~PartFolder() {
        std::error_code error;
        fs::remove_all(path_, error);
    }
    PartFolder(const PartFolder&) = delete;
    PartFolder& operator=(const PartFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const PartFolder& folder() {
    static const PartFolder made;
    return made;
}

void BM_ListPartFiles(benchmark::State& state) {
    const fs::path& dir = folder().path();
    for (auto _ : state) {
        const hx::storage::FolderListing listing = hx::storage::list_part_files(dir);
        benchmark::DoNotOptimize(listing.names.data());
    }
}
BENCHMARK(BM_ListPartFiles)->Unit(benchmark::kMillisecond);

// What a user waits for when the folder is chosen: both lists and the
// preview of the current design.
void BM_BrowserChoosesFolder(benchmark::State& state) {
    hx::model::QuietPlatform platform;
    hx::control::Session s(platform);
    hx::storage::set_default_part(s.design, s.settings);
    hx::control::open_browser(s, hx::control::wire_calling_screen());
    const std::string dir = folder().path().string();
    for (auto _ : state) {
        hx::control::choose_directory(s, s.ls, s.platform, dir);
        benchmark::DoNotOptimize(s.ls.File1.items.data());
    }
}
BENCHMARK(BM_BrowserChoosesFolder)->Unit(benchmark::kMillisecond);

void BM_PreviewPartFile(benchmark::State& state) {
    const fs::path file = folder().path() / "Part 5000.hvx";
    for (auto _ : state) {
        const hx::control::FilePreview preview =
            hx::control::preview_part_file(file, hx::model::BrowserCaller::wire);
        benchmark::DoNotOptimize(preview.preview.lines.data());
    }
}
BENCHMARK(BM_PreviewPartFile)->Unit(benchmark::kMicrosecond);

}  // namespace
