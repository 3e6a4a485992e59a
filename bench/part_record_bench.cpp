#include <benchmark/benchmark.h>

#include "core/design.h"
#include "storage/part_file.h"
#include "storage/part_record.h"

namespace {

using hx::core::Design;
using hx::storage::Settings;

void BM_PartRecordEncodeDecode(benchmark::State& state) {
    Design design;
    Settings settings;
    hx::storage::set_default_part(design, settings);
    Design read;
    Settings read_settings;
    for (auto _ : state) {
        const hx::storage::PartRecord record = hx::storage::encode_part(design, settings);
        const bool ok = hx::storage::decode_part(record, read, read_settings);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(read.wire_dia);
    }
}
BENCHMARK(BM_PartRecordEncodeDecode);

}  // namespace
