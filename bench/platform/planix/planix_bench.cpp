// The engine with 100,000 entities: creating them, finding each by its id
// and listing them all.
#include "planix.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times creating, finding, listing, reordering and walking entities through the engine's handle
// functions. The creation benchmarks make a new drawing in each iteration, while the lookup,
// listing and reordering ones work on a Filled that is built before the loop. Each reports its
// items, so that times can be compared per entity or vertex.
constexpr int entity_count = 100000;

// Owns its drawing and deletes it in the destructor, so pass it by reference: a copy would delete
// the same handle again. ids keeps the order of creation.
struct Filled {
    PXHANDLE drawing = 0;
    PXHANDLE model = 0;
    std::vector<int> ids;

    Filled()
    {
        drawing = pxCreateDrawing();
        model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        ids.reserve(entity_count);
        for (int i = 0; i < entity_count; ++i)
            ids.push_back(pxPropGetInt(pxBlockAddLine(model, i, 0, i, 1), PX_PROP_ENT_ID));
    }
    ~Filled() { pxDeleteDrawing(drawing); }
};

void BM_Create100kLines(benchmark::State& state)
{
    for (auto _ : state) {
        const PXHANDLE drawing = pxCreateDrawing();
        const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        for (int i = 0; i < entity_count; ++i) benchmark::DoNotOptimize(pxBlockAddLine(model, i, 0, i, 1));
        // Deleting the drawing is not part of creating lines, so the clock stands still for it.
        state.PauseTiming();
        pxDeleteDrawing(drawing);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * entity_count);
}
BENCHMARK(BM_Create100kLines)->Unit(benchmark::kMillisecond);

void BM_Create100kPolylinesOf4(benchmark::State& state)
{
    for (auto _ : state) {
        const PXHANDLE drawing = pxCreateDrawing();
        const PXHANDLE model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
        for (int i = 0; i < entity_count; ++i) {
            const PXHANDLE pline = pxBlockAddPolyline(model, 0, 1, 0);
            // Polyline i gets the vertices (i,0), (i+1,1), (i+2,2) and (i+3,3), so a pass adds
            // 400,000 vertices; the item count is that of the polylines.
            for (int v = 0; v < 4; ++v) pxPlineAddVer(pline, 0, i + v, v);
        }
        state.PauseTiming();
        pxDeleteDrawing(drawing);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * entity_count);
}
BENCHMARK(BM_Create100kPolylinesOf4)->Unit(benchmark::kMillisecond);

void BM_Lookup100kById(benchmark::State& state)
{
    Filled filled;
    for (auto _ : state)
        for (int id : filled.ids) benchmark::DoNotOptimize(pxDrwGetEntByID(filled.drawing, id));
    state.SetItemsProcessed(state.iterations() * entity_count);
}
BENCHMARK(BM_Lookup100kById)->Unit(benchmark::kMillisecond);

void BM_Iterate100kWithAProperty(benchmark::State& state)
{
    Filled filled;
    for (auto _ : state) {
        double sum = 0;
        // The walk ends at a zero handle. Adding up a property makes each step read the entity as
        // well.
        for (PXHANDLE e = pxBlockGetFirstEnt(filled.model); e; e = pxBlockGetNextEnt(filled.model, e))
            sum += pxPropGetFloat(e, PX_PROP_LINE_X0);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * entity_count);
}
BENCHMARK(BM_Iterate100kWithAProperty)->Unit(benchmark::kMillisecond);

void BM_ToTopEvery100kth(benchmark::State& state)
{
    Filled filled;
    // Steps of 100 give 1,000 moves per pass, hence the division by 100 in the item count. The
    // time includes the lookup by id, and later passes move entities that were already moved
    // before.
    for (auto _ : state)
        for (int i = 0; i < entity_count; i += 100) pxEntToTop(pxDrwGetEntByID(filled.drawing, filled.ids[static_cast<size_t>(i)]));
    state.SetItemsProcessed(state.iterations() * entity_count / 100);
}
BENCHMARK(BM_ToTopEvery100kth)->Unit(benchmark::kMicrosecond);

void BM_Walk100kVerticesOfOnePolyline(benchmark::State& state)
{
    const PXHANDLE drawing = pxCreateDrawing();
    const PXHANDLE pline = pxBlockAddPolyline(pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK), 0, 0, 0);
    // All vertices go into one polyline, with y running from 0 to 6 over and over; this is done
    // before the timing.
    for (int i = 0; i < entity_count; ++i) pxPlineAddVer(pline, 0, i, i % 7);
    for (auto _ : state) {
        double sum = 0;
        for (PXHANDLE v = pxPlineGetFirstVer(pline); v; v = pxPlineGetNextVer(pline, v))
            sum += pxPropGetFloat(v, PX_PROP_VER_Y);
        // Uses the sum, so that the compiler cannot drop the additions.
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * entity_count);
    pxDeleteDrawing(drawing);
}
BENCHMARK(BM_Walk100kVerticesOfOnePolyline)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
