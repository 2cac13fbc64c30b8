// Drawings with many named records: a generated DXF file with N layers and
// N blocks (each block holds a line on its own layer, and model space
// inserts every block) imported into an engine drawing, and that drawing
// exported as R12. Finding layers and blocks by name and handle must not
// slow down with their number: the time per record stays the same from
// 10,000 to 1,000,000 records ("per_record" counter).
//
//   kestrel_named_records_bench [--benchmark_filter=Import]

#include "plugins/dxf/drawing_builder.h"
#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_writer.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// One pair: the group code right-aligned in three places, then the value.
void pair(std::string& out, int code, const std::string& value)
{
    char line[16];
    std::snprintf(line, sizeof line, "%3d\n", code);
    out += line;
    out += value;
    out += '\n';
}

std::string hex(std::uint64_t number)
{
    char text[24];
    std::snprintf(text, sizeof text, "%llX", static_cast<unsigned long long>(number));
    return text;
}

// Handles of the generated records: layers, blocks, their lines and the
// inserts each take a range of their own above the built-in objects'.
struct Handles {
    explicit Handles(std::uint64_t count) : count(count) {}
    std::uint64_t layer(std::uint64_t i) const { return 0x100 + i; }
    std::uint64_t block(std::uint64_t i) const { return 0x100 + count + i; }
    std::uint64_t line(std::uint64_t i) const { return 0x100 + 2 * count + i; }
    std::uint64_t insert(std::uint64_t i) const { return 0x100 + 3 * count + i; }
    std::uint64_t count;
};

void layer_table(std::string& out, const Handles& h)
{
    pair(out, 0, "TABLE");
    pair(out, 2, "LAYER");
    for (std::uint64_t i = 0; i < h.count; ++i) {
        pair(out, 0, "LAYER");
        pair(out, 5, hex(h.layer(i)));
        pair(out, 2, "Layer" + std::to_string(i));
        pair(out, 62, std::to_string(1 + i % 255));
        pair(out, 6, "Continuous");
    }
    pair(out, 0, "ENDTAB");
}

void blocks_section(std::string& out, const Handles& h)
{
    pair(out, 0, "SECTION");
    pair(out, 2, "BLOCKS");
    for (std::uint64_t i = 0; i < h.count; ++i) {
        const std::string x = std::to_string(i % 1000);
        pair(out, 0, "BLOCK");
        pair(out, 5, hex(h.block(i)));
        pair(out, 2, "Block" + std::to_string(i));
        pair(out, 10, "0.0");
        pair(out, 20, "0.0");
        pair(out, 70, "0");
        pair(out, 0, "LINE");
        pair(out, 5, hex(h.line(i)));
        pair(out, 8, "Layer" + std::to_string(i));
        pair(out, 10, x);
        pair(out, 20, "0.0");
        pair(out, 11, x);
        pair(out, 21, "1.0");
        pair(out, 0, "ENDBLK");
    }
    pair(out, 0, "ENDSEC");
}

void entities_section(std::string& out, const Handles& h)
{
    pair(out, 0, "SECTION");
    pair(out, 2, "ENTITIES");
    for (std::uint64_t i = 0; i < h.count; ++i) {
        pair(out, 0, "INSERT");
        pair(out, 5, hex(h.insert(i)));
        pair(out, 8, "Layer" + std::to_string(i));
        pair(out, 2, "Block" + std::to_string(i));
        pair(out, 10, std::to_string(i % 1000));
        pair(out, 20, std::to_string(i / 1000));
    }
    pair(out, 0, "ENDSEC");
}

// An AC1015 file with `count` layers and `count` blocks.
std::string named_records_file(std::uint64_t count)
{
    const Handles h(count);
    std::string out;
    pair(out, 0, "SECTION");
    pair(out, 2, "HEADER");
    pair(out, 9, "$ACADVER");
    pair(out, 1, "AC1015");
    pair(out, 0, "ENDSEC");
    pair(out, 0, "SECTION");
    pair(out, 2, "TABLES");
    layer_table(out, h);
    pair(out, 0, "ENDSEC");
    blocks_section(out, h);
    entities_section(out, h);
    pair(out, 0, "EOF");
    return out;
}

// Layers plus blocks, the records the counter divides by.
double record_count(const benchmark::State& state)
{
    return 2.0 * static_cast<double>(state.range(0));
}

void BM_ImportNamedRecords(benchmark::State& state)
{
    const std::string file = named_records_file(static_cast<std::uint64_t>(state.range(0)));
    const PXHANDLE drawing = pxCreateDrawing();
    for (auto _ : state) {
        kestrel::CDxfDrawing document;
        const bool built = document.read_bytes(file) && kestrel::build_drawing(document, drawing);
        if (!built || pxDrwCountObjects(drawing, PX_OBJ_BLOCK) < state.range(0)) {
            state.SkipWithError("the generated file was not imported whole");
            break;
        }
    }
    state.counters["per_record"] = benchmark::Counter(record_count(state) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    pxDeleteDrawing(drawing);
}
BENCHMARK(BM_ImportNamedRecords)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ExportNamedRecords(benchmark::State& state)
{
    const PXHANDLE drawing = pxCreateDrawing();
    {
        kestrel::CDxfDrawing document;
        if (!document.read_bytes(named_records_file(static_cast<std::uint64_t>(state.range(0))))
            || !kestrel::build_drawing(document, drawing)) {
            state.SkipWithError("the generated file cannot be imported");
            pxDeleteDrawing(drawing);
            return;
        }
    }
    const fs::path out = fs::temp_directory_path() / ("kestrel_named_records_" + std::to_string(::getpid()) + ".dxf");
    for (auto _ : state) {
        if (!kestrel::write_drawing(drawing, out.string(), kestrel::KestrelOptions{})) {
            state.SkipWithError("the drawing cannot be written");
            break;
        }
    }
    state.counters["per_record"] = benchmark::Counter(record_count(state) * static_cast<double>(state.iterations()),
                                                      benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    fs::remove(out);
    pxDeleteDrawing(drawing);
}
BENCHMARK(BM_ExportNamedRecords)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
