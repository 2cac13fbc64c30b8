// Reads the largest file of the shared DXF corpus with Kestrel's reader and
// with dxflib, and prints the speed of both and their ratio.
//
//   kestrel_reader_bench [--benchmark_repetitions=5 --benchmark_report_aggregates_only=true]

#include "plugins/dxf/dxf_drawing.h"

#include "largest_corpus_file.h"

#include <benchmark/benchmark.h>
#include <dl_creationadapter.h>
#include <dl_dxf.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;


// Keeps what dxflib hands over, so that both readers end with the drawing in memory.
class KeepingAdapter : public DL_CreationAdapter {
public:
    // Only the kinds overridden here are kept; the base class ignores the other callbacks, so
    // splines and hatches, for example, are parsed but not stored.
    void addLayer(const DL_LayerData& data) override { layers.push_back(data); }
    void addPoint(const DL_PointData& data) override { points.push_back(data); }
    void addLine(const DL_LineData& data) override { lines.push_back(data); }
    void addArc(const DL_ArcData& data) override { arcs.push_back(data); }
    void addCircle(const DL_CircleData& data) override { circles.push_back(data); }
    void addEllipse(const DL_EllipseData& data) override { ellipses.push_back(data); }
    void addPolyline(const DL_PolylineData& data) override { polylines.push_back(data); }
    // The vertices of all polylines go into this one list in the order of the calls. What ties
    // them to a polyline is that dxflib announces the polyline first and its vertices after it.
    void addVertex(const DL_VertexData& data) override { vertices.push_back(data); }
    void addInsert(const DL_InsertData& data) override { inserts.push_back(data); }
    void addSolid(const DL_SolidData& data) override { solids.push_back(data); }
    void addText(const DL_TextData& data) override { texts.push_back(data); }
    void addMText(const DL_MTextData& data) override { mtexts.push_back(data); }
    void addBlock(const DL_BlockData& data) override { blocks.push_back(data); }

    std::vector<DL_LayerData> layers;
    std::vector<DL_PointData> points;
    std::vector<DL_LineData> lines;
    std::vector<DL_ArcData> arcs;
    std::vector<DL_CircleData> circles;
    std::vector<DL_EllipseData> ellipses;
    std::vector<DL_PolylineData> polylines;
    std::vector<DL_VertexData> vertices;
    std::vector<DL_InsertData> inserts;
    std::vector<DL_SolidData> solids;
    std::vector<DL_TextData> texts;
    std::vector<DL_MTextData> mtexts;
    std::vector<DL_BlockData> blocks;
};

// On false the benchmark is already marked as skipped, so the caller must return before its timing
// loop.
bool prepare(benchmark::State& state, fs::path& file)
{
    file = largest_corpus_file();
    // Empty also when the folder holds no .dxf file of more than 0 bytes, because the search
    // starts at size 0 and takes only larger files.
    if (file.empty()) {
        state.SkipWithError("the shared DXF corpus is not there");
        return false;
    }
    state.SetLabel(file.filename().string());
    return true;
}

void KestrelReadsTheLargestCorpusFile(benchmark::State& state)
{
    fs::path file;
    if (!prepare(state, file))
        return;
    for (auto _ : state) {
        // A new drawing in every pass, so that no pass adds to an earlier one; building and
        // freeing it count in the time.
        kestrel::CDxfDrawing drawing;
        if (!drawing.read_file(file))
            state.SkipWithError("Kestrel could not read the file");
        benchmark::DoNotOptimize(drawing.model_space->entities.size());
    }
    // The total over all passes, from which the library derives bytes_per_second: 10 passes over
    // 4,000,000 bytes in 2 s of CPU time give 20,000,000.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(KestrelReadsTheLargestCorpusFile)->Unit(benchmark::kMillisecond);

void DxflibReadsTheLargestCorpusFile(benchmark::State& state)
{
    fs::path file;
    if (!prepare(state, file))
        return;
    for (auto _ : state) {
        // Declared inside the loop like Kestrel's drawing, so growing and freeing the lists is
        // timed here too.
        KeepingAdapter adapter;
        DL_Dxf dxf;
        if (!dxf.in(file.string(), &adapter))
            state.SkipWithError("dxflib could not read the file");
        benchmark::DoNotOptimize(adapter.lines.size());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(fs::file_size(file)));
}
BENCHMARK(DxflibReadsTheLargestCorpusFile)->Unit(benchmark::kMillisecond);

// The console output, and at the end the speed of each reader and Kestrel's
// speed as a multiple of dxflib's (of the medians when repeated). Speeds are
// bytes per second of CPU time.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    // Tabular without the colour flag, so the output has no colour codes.
    RatioReporter() : ConsoleReporter(OO_Tabular) {}

    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const auto rate = run.counters.find("bytes_per_second");
            // Accepts single runs and the median, but not the mean, stddev or cv. With repetitions
            // the library reports the aggregates after the single runs, so the median overwrites
            // their speeds.
            const bool plain = run.run_type == Run::RT_Iteration || run.aggregate_name == "median";
            if (rate != run.counters.end() && plain && !run.error_occurred)
                speed_[run.run_name.function_name] = rate->second.value / 1e6;
        }
    }

    void Finalize() override
    {
        ConsoleReporter::Finalize();
        // The keys are the names of the functions given to BENCHMARK; after a rename the lookup
        // finds nothing and the ratio line silently disappears.
        const auto kestrel = speed_.find("KestrelReadsTheLargestCorpusFile");
        const auto dxflib = speed_.find("DxflibReadsTheLargestCorpusFile");
        // A reader that was filtered out or skipped has no entry, and the ratio needs a divisor
        // above zero.
        if (kestrel == speed_.end() || dxflib == speed_.end() || dxflib->second <= 0.0)
            return;
        // With 60 and 20 MB/s stored, the ratio printed is 3.00.
        std::printf("\nKestrel %.1f MB/s, dxflib %.1f MB/s, ratio Kestrel/dxflib %.2f\n", kestrel->second,
                    dxflib->second, kestrel->second / dxflib->second);
    }

private:
    // Speed in units of 1,000,000 bytes per second by function name; a later accepted run replaces
    // the earlier one.
    std::map<std::string, double> speed_;
};

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so whatever is left is a mistake.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
