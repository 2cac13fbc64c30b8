/*
 * Works out two tables from the neighbour lists, a region number per area and a following key per
 * connection direction, and keeps counts of occupied areas per region on top of the first. The
 * regions have to be found before the counts are taken, because the counts are sized by the number
 * of regions and indexed through them. After a count, persons have to move through `add_persons`,
 * or the current counts drift from the records. Once the counts are cleared, moves leave them
 * alone until the next count.
 */
#include "walk_shortcuts.h"

#include "calculation/model_queries.h"

#include <vector>

namespace ravelin {

namespace {

constexpr int kNoRegion = -1;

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
    // A stair part takes its number but spreads no further, and the loop below passes over it, so
    // it stays alone in its region.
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
            // Numbered when pushed, not when popped, so an area reachable along several ways
            // enters the list once.
            regions[static_cast<std::size_t>(n)] = region;
            pending.push_back(n);
        }
    }
}

// A direction's one step: the key of the one way further from its first
// area, `kRowEnd` when there is none, `kNotARow` when there are more or the
// direction leads nowhere a walk goes.
int row_step(const CalcContext& ctx, int v, bool heen)
{
    const TVerbinding& c = ctx.model.verbindingen[v];
    const int first = heen ? c.van_index : c.naar_index;
    const int from = heen ? c.naar_index : c.van_index;
    if (c.deleted || !is_area_index(ctx.model, first))
        return kNotARow;
    if (ctx.network.area_kind(first).trapdeel)
        return kRowEnd;
    int further = kRowEnd;
    for (const Tbuur& entry : neighbours(ctx.model, first)) {
        // Each entry back to the area of origin is passed over, while two entries for one further
        // area count as two ways and give `kNotARow`.
        if (entry.g_index == from || ctx.network.area_kind(entry.g_index).trapdeel)
            continue;
        if (further != kRowEnd)
            return kNotARow;
        further = walk_key(entry.v_index, entry.heen);
    }
    return further;
}

} // namespace

void find_walk_regions(CalcContext& ctx)
{
    const int areas = ctx.model.gebieden.count();
    ctx.network.walk_regions.assign(static_cast<std::size_t>(areas) + 1, kNoRegion);
    ctx.network.walk_region_count = 0;
    std::vector<int> pending;
    for (int i = 0; i <= areas; ++i)
        if (ctx.network.walk_regions[static_cast<std::size_t>(i)] == kNoRegion)
            fill_region(ctx, i, ctx.network.walk_region_count++, pending);
}

void find_walk_rows(CalcContext& ctx)
{
    // Working marks: they must differ from `kRowEnd` and `kNotARow` and stay below 0, since 0 and
    // up are keys.
    constexpr int kUnknown = -3;
    constexpr int kFollowing = -4;
    const int keys = walk_key(ctx.model.verbindingen.count() + 1, false);
    std::vector<int> step(static_cast<std::size_t>(keys), kNotARow);
    for (int v = 1; v <= ctx.model.verbindingen.count(); ++v)
        for (bool heen : {false, true})
            step[static_cast<std::size_t>(walk_key(v, heen))] = row_step(ctx, v, heen);
    std::vector<int>& next = ctx.network.row_next;
    next.assign(static_cast<std::size_t>(keys), kUnknown);
    std::vector<int> followed;
    for (int k = 0; k < keys; ++k) {
        // Follows the steps until an end, a known key or a key of this very
        // way, which makes it a loop.
        followed.clear();
        int at = k;
        while (at >= 0 && next[static_cast<std::size_t>(at)] == kUnknown) {
            next[static_cast<std::size_t>(at)] = kFollowing;
            followed.push_back(at);
            at = step[static_cast<std::size_t>(at)];
        }
        // With steps 2 to 4 to `kRowEnd`, both keys keep their step, and a later key that steps to
        // 2 stops there and joins the row. With 2 to 4 to 2, the way meets its own mark and both
        // become `kNotARow`, as does a later key leading into them.
        const int reached = at >= 0 ? next[static_cast<std::size_t>(at)] : at;
        const bool row = reached != kNotARow && reached != kFollowing;
        for (int f : followed)
            next[static_cast<std::size_t>(f)] = row ? step[static_cast<std::size_t>(f)] : kNotARow;
    }
}

void count_occupied_areas(StepContext ctx)
{
    ctx.run.flow_changed();
    const std::size_t regions = static_cast<std::size_t>(ctx.network.walk_region_count);
    ctx.run.occupied_at_start.assign(regions, 0);
    ctx.run.occupied_now.assign(regions, 0);
    // Bounded by the table too, so nothing is counted while it is still empty.
    const int areas = std::min(ctx.model.gebieden.count() + 1, static_cast<int>(ctx.network.walk_regions.size()));
    for (int i = 0; i < areas; ++i) {
        const Tgebied& g = ctx.model.gebieden[i];
        const std::size_t r = static_cast<std::size_t>(ctx.network.walk_regions[static_cast<std::size_t>(i)]);
        ctx.run.occupied_at_start[r] += g.s_personen_act != 0 ? 1 : 0;
        ctx.run.occupied_now[r] += g.personen_act != 0 ? 1 : 0;
    }
}

void forget_walk_shortcuts(RunState& run)
{
    run.occupied_at_start.clear();
    run.occupied_now.clear();
    run.flow_changed();
}

void add_persons(StepContext ctx, int index, int delta)
{
    int& persons = ctx.model.gebieden[index].personen_act;
    if (delta == 0)
        return;
    ctx.run.flow_changed();
    const bool was = persons != 0;
    persons += delta;
    const bool is = persons != 0;
    // Only a change between nobody and somebody touches the count: going from 2 to 5 persons
    // leaves it, from 3 to 0 takes one off.
    if (was == is || static_cast<std::size_t>(index) >= ctx.network.walk_regions.size())
        return;
    const std::size_t r = static_cast<std::size_t>(ctx.network.walk_regions[static_cast<std::size_t>(index)]);
    if (r < ctx.run.occupied_now.size())
        ctx.run.occupied_now[r] += is ? 1 : -1;
}

} // namespace ravelin
