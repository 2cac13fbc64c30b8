/*
 * Finds out whether areas of the fire group can drain to active suction without passing through
 * the group itself. A depth-first walk over the neighbour lists does the search, and one flag per
 * area keeps the answer. The suction areas and their active flags must be in place beforehand,
 * because the walk reads them.
 */
#include "suction_route.h"

#include "calculation/fire_neighbours.h"
#include "calculation/model_queries.h"

namespace ravelin {

namespace {

// Whether area `index` has a suction area that is not active.
bool has_inactive_suction_area(const CalcContext& ctx, int index)
{
    // An area without a suction area gives false here, so the walk may still pass through it.
    const int z = ctx.model.gebieden[index].zuiggebied_index;
    return ctx.network.zuiggebieden.contains(z) && !ctx.network.zuiggebieden[z].actief;
}

} // namespace

bool has_active_suction_area(const CalcContext& ctx, int index)
{
    const Tgebied* g = area_at(ctx.model, index);
    const Collection<Tzuiggebied>& areas = ctx.network.zuiggebieden;
    return g && areas.contains(g->zuiggebied_index) && areas[g->zuiggebied_index].actief;
}

bool has_suction_route(const CalcContext& ctx, int from, VisitedList& visited, bool stairsAllowed)
{
    const Model& model = ctx.model;
    for (const Tbuur& entry : neighbours(model, from)) {
        const int n = entry.g_index;
        const TVerbinding& v = model.verbindingen[entry.v_index];
        const Tgebied& next = model.gebieden[n];
        if (ctx.network.brandburenlijst.contains(n) || has_inactive_suction_area(ctx, n))
            continue;
        if (outflow_width(v, entry.heen) < 0.00001)
            continue;
        if ((!stairsAllowed && heen_contains(v, "trap")) || heen_contains(v, "vide"))
            continue;
        // Tested before stair parts are skipped: a stair part with active suction that is not a
        // stair end still completes the route.
        if (has_active_suction_area(ctx, n) && !is_stair_end(next))
            return true;
        if (is_stair_part(next))
            continue;
        if (visited.add(n) && has_suction_route(ctx, n, visited, stairsAllowed))
            return true;
    }
    return false;
}

void mark_fire_group_suction(CalcContext& ctx)
{
    build_fire_neighbours(ctx);
    for (Tgebied& g : ctx.model.gebieden)
        g.B0zuiger = false;
    for (int i : ctx.network.brandburenlijst.members()) {
        Tgebied* g = area_at(ctx.model, i);
        if (!g)
            continue;
        // Each area starts its own list; a shared one would close off areas that an earlier walk
        // had entered.
        VisitedList visited{i};
        g->B0zuiger = has_suction_route(ctx, i, visited, true);
    }
}

} // namespace ravelin
