/*
 * Groups areas into walk regions and counts per region how many areas hold persons, at the start
 * and now. The regions must be found before counting, since the counters are indexed by region
 * number. After that `add_persons` keeps the current count up to date without a new scan.
 */
#include "walk_regions.h"

#include "calculation/model_queries.h"

#include <vector>

namespace ravelin {

namespace {

constexpr int kNoRegion = -1;

// A stair part does not join: it gets a region of its own and the fill does not pass through it,
// so stairs separate regions.
bool joins_region(const CalcNetwork& network, int index)
{
    return !network.area_kind(index).trapdeel;
}

// Gives area `first` and every area joined to it through ordinary areas the
// region `region`. Iterative, so that a long row of areas needs no deep
// call stack.
void fill_region(CalcContext& ctx, int first, int region, std::vector<int>& pending)
{
    std::vector<int>& regions = ctx.network.walk_regions;
    regions[static_cast<std::size_t>(first)] = region;
    if (!joins_region(ctx.network, first))
        return;
    pending.assign(1, first);
    while (!pending.empty()) {
        const int a = pending.back();
        pending.pop_back();
        for (const Tbuur& entry : neighbours(ctx.model, a)) {
            const int n = entry.g_index;
            if (regions[static_cast<std::size_t>(n)] != kNoRegion || !joins_region(ctx.network, n))
                continue;
            // Marked when queued rather than when taken out, so an area reachable along several
            // ways is queued once.
            regions[static_cast<std::size_t>(n)] = region;
            pending.push_back(n);
        }
    }
}

} // namespace

void find_walk_regions(CalcContext& ctx)
{
    const int areas = ctx.model.gebieden.count();
    // One place more than the number of areas, because index 0 takes part too.
    ctx.network.walk_regions.assign(static_cast<std::size_t>(areas) + 1, kNoRegion);
    ctx.network.walk_region_count = 0;
    std::vector<int> pending;
    for (int i = 0; i <= areas; ++i)
        if (ctx.network.walk_regions[static_cast<std::size_t>(i)] == kNoRegion)
            fill_region(ctx, i, ctx.network.walk_region_count++, pending);
}

void count_occupied_areas(StepContext ctx)
{
    const std::size_t regions = static_cast<std::size_t>(ctx.network.walk_region_count);
    ctx.run.occupied_at_start.assign(regions, 0);
    ctx.run.occupied_now.assign(regions, 0);
    // Areas beyond the region table have no region number, so they are not counted.
    const int areas = std::min(ctx.model.gebieden.count() + 1, static_cast<int>(ctx.network.walk_regions.size()));
    for (int i = 0; i < areas; ++i) {
        const Tgebied& g = ctx.model.gebieden[i];
        const std::size_t r = static_cast<std::size_t>(ctx.network.walk_regions[static_cast<std::size_t>(i)]);
        ctx.run.occupied_at_start[r] += g.s_personen_act != 0 ? 1 : 0;
        ctx.run.occupied_now[r] += g.personen_act != 0 ? 1 : 0;
    }
}

void forget_occupied_areas(RunState& run)
{
    run.occupied_at_start.clear();
    run.occupied_now.clear();
}

// Changes the persons in an area and adjusts the region's count only when the area turns empty or
// occupied. From 3 persons, a delta of -3 lowers the count by 1, while -2 leaves it alone.
// Changing `personen_act` directly would let the count drift.
void add_persons(StepContext ctx, int index, int delta)
{
    int& persons = ctx.model.gebieden[index].personen_act;
    const bool was = persons != 0;
    persons += delta;
    const bool is = persons != 0;
    if (was == is || static_cast<std::size_t>(index) >= ctx.network.walk_regions.size())
        return;
    const std::size_t r = static_cast<std::size_t>(ctx.network.walk_regions[static_cast<std::size_t>(index)]);
    // After `forget_occupied_areas` the counters are empty; the persons still change, but nothing
    // is counted.
    if (r < ctx.run.occupied_now.size())
        ctx.run.occupied_now[r] += is ? 1 : -1;
}

} // namespace ravelin
