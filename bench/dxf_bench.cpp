#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "export/dxf_template.h"
#include "storage/atomic_file.h"

namespace {

namespace fs = std::filesystem;

std::vector<hx::dxf::TagValue> compression_values() {
    std::vector<hx::dxf::TagValue> values;
    for (const hx::dxf::DxfTag& t : hx::dxf::dxf_tags(hx::dxf::DxfType::compression))
        values.push_back({std::string(t.tag), "0.072"});
    return values;
}

// The default compression spring, drawn in the template's frame.
hx::dxf::CoilShape compression_coil() {
    hx::dxf::CoilShape coil;
    coil.wire_dia = 0.072;
    coil.outside_dia = 0.872;
    coil.free_length = 1.23;
    coil.total_coils = 4.25;
    coil.active_coils = 2.25;
    coil.inactive_coils = 2;
    coil.length_label = "FREE LENGTH 1.230";
    coil.dia_label = "OD 0.872";
    return coil;
}

// The compression template filled in memory.
void BM_DxfFillCompression(benchmark::State& state) {
    const hx::storage::FileRead read =
        hx::storage::read_whole_file(fs::path(HELIVEX_TEMPLATE_DIR) / "arx_comp.DXF");
    const auto values = compression_values();
    const hx::dxf::CoilShape coil = compression_coil();
    for (auto _ : state) {
        const hx::dxf::Filled filled = hx::dxf::fill_template(read.bytes, values, &coil);
        benchmark::DoNotOptimize(filled.output.data());
    }
}
BENCHMARK(BM_DxfFillCompression);

// One whole export as the sheet's button makes it: the template found and
// read in the folder, filled, written to a temporary file, flushed to the
// disk and renamed over COMP.DXF.
void BM_DxfExportCompression(benchmark::State& state) {
    const fs::path dir =
        fs::temp_directory_path() / ("helivex-dxf-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    fs::copy_file(fs::path(HELIVEX_TEMPLATE_DIR) / "arx_comp.DXF", dir / "arx_comp.DXF",
                  fs::copy_options::overwrite_existing);
    const auto values = compression_values();
    const hx::dxf::CoilShape coil = compression_coil();
    for (auto _ : state) {
        const hx::dxf::ExportResult r =
            hx::dxf::export_in_folder(dir, hx::dxf::DxfType::compression, false, values, &coil);
        if (!r.ok()) state.SkipWithError(r.message.c_str());
    }
    fs::remove_all(dir);
}
BENCHMARK(BM_DxfExportCompression)->Unit(benchmark::kMillisecond);

}  // namespace
