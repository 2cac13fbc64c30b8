// The whole import (read and build into an engine drawing) and the R12
// export of the largest file of the shared DXF corpus.
//
//   kestrel_import_export_bench [--benchmark_repetitions=5 --benchmark_report_aggregates_only=true]

#include "plugins/dxf/drawing_builder.h"
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_writer.h"

#include "largest_corpus_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;


// Times the import and the R12 export of the file that largest_corpus_file() finds; with an empty
// path both are skipped with an error. The import reads into a new document in each iteration and
// builds into one shared drawing. The export imports once, untimed, and then writes that drawing
// again and again.
void BM_ImportLargestFile(benchmark::State& state)
{
    const fs::path file = largest_corpus_file();
    if (file.empty()) {
        state.SkipWithError("the shared DXF corpus is not there");
        return;
    }
    const PXHANDLE drawing = pxCreateDrawing();
    for (auto _ : state) {
        kestrel::CDxfDrawing document;
        // The && builds only after a successful read.
        benchmark::DoNotOptimize(document.read_file(file) && kestrel::build_drawing(document, drawing));
    }
    // Counts the bytes of the source file, so the rate is input read per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(file)));
    pxDeleteDrawing(drawing);
}
BENCHMARK(BM_ImportLargestFile)->Unit(benchmark::kMillisecond);

void BM_ExportLargestFileAsR12(benchmark::State& state)
{
    const fs::path file = largest_corpus_file();
    if (file.empty()) {
        state.SkipWithError("the shared DXF corpus is not there");
        return;
    }
    const PXHANDLE drawing = pxCreateDrawing();
    kestrel::CDxfDrawing document;
    if (!document.read_file(file) || !kestrel::build_drawing(document, drawing)) {
        state.SkipWithError("the file cannot be imported");
        return;
    }
    // The process number keeps benchmarks that run at the same time from writing to one file.
    const fs::path out = fs::temp_directory_path() / ("kestrel_bench_" + std::to_string(::getpid()) + ".dxf");
    for (auto _ : state)
        benchmark::DoNotOptimize(kestrel::write_drawing(drawing, out.string(), kestrel::KestrelOptions{}));
    // The export's rate counts written bytes, so the size is taken before the file is removed.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * fs::file_size(out)));
    fs::remove(out);
    pxDeleteDrawing(drawing);
}
BENCHMARK(BM_ExportLargestFileAsR12)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
