// The strength lookup of a standard grade, as the checks and the explorer
// call it once per design: under 100 ns a lookup. The library's start-up
// read is measured too (its four files are read once per run).

#include <benchmark/benchmark.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "core/wire_grades.h"
#include "storage/material_library.h"

namespace {

const hx::storage::MaterialLibrary& library() {
    static const hx::storage::MaterialLibrary lib =
        hx::storage::load_material_library(HELIVEX_MATERIALS_DIR, std::nullopt);
    return lib;
}

// Diameters across the grade's table (inch), so the search does not always
// end at one row.
constexpr std::array<double, 8> diameters = {0.012, 0.02, 0.04, 0.0787, 0.12, 0.2, 0.4, 0.78};

void strength_lookup(benchmark::State& state, const char* key) {
    const hx::core::WireGrade* g = library().find(key);
    if (g == nullptr) {
        state.SkipWithError("grade missing");
        return;
    }
    std::size_t i = 0;
    for (auto _ : state) {
        auto s = hx::core::strength_at(*g, diameters[i++ % diameters.size()],
                                       hx::core::DiameterUnit::inch);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK_CAPTURE(strength_lookup, table_en_10270_1_sm, "EN 10270-1 SM");
BENCHMARK_CAPTURE(strength_lookup, relation_astm_a228, "ASTM A228");

void load_library(benchmark::State& state) {
    for (auto _ : state) {
        auto lib = hx::storage::load_material_library(HELIVEX_MATERIALS_DIR, std::nullopt);
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(load_library)->Unit(benchmark::kMicrosecond);

// The shipped library and a user's file of five grades beside it (the
// EN 10270-1 file under a standard of the user's own), as a start-up with a
// user's materials reads them. Against the program's whole start-up (about
// 0.1 s of processor time offscreen) this is the share the library adds.
std::filesystem::path user_file() {
    static const std::filesystem::path path = [] {
        std::ifstream in(std::filesystem::path(HELIVEX_MATERIALS_DIR) / "en_10270_1.json");
        std::ostringstream read;
        read << in.rdbuf();
        std::string text = read.str();
        const std::string from = "\"standard\": \"EN 10270-1\"", to = "\"standard\": \"Mine\"";
        for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
            text.replace(at, from.size(), to);
        const std::filesystem::path p =
            std::filesystem::temp_directory_path() / "helivex-bench-user-materials.json";
        std::ofstream(p) << text;
        return p;
    }();
    return path;
}

void load_library_and_user_file(benchmark::State& state) {
    const std::filesystem::path user = user_file();
    for (auto _ : state) {
        auto lib = hx::storage::load_material_library(HELIVEX_MATERIALS_DIR, user);
        if (!lib.problems.empty()) {
            state.SkipWithError("the user's file does not validate");
            return;
        }
        benchmark::DoNotOptimize(lib);
    }
}
BENCHMARK(load_library_and_user_file)->Unit(benchmark::kMicrosecond);

}  // namespace
