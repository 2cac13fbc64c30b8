/*
 * Brings a prepared network back to the start of a run and, separately, finds the dead ends of a
 * scenario. The reset repeats the basic preparation steps, then refines the run budgets they set
 * and marks the connections near stair ends. Later steps overwrite budgets of earlier ones, so
 * their order is part of the result. Both routes through the network use the neighbour lists of
 * the preparation and ask `has_suction_route` with a new visited list per question.
 */
#include "run_reset.h"

#include "calculation/model_queries.h"
#include "calculation/network_basics.h"
#include "calculation/reception_capacity.h"
#include "calculation/suction_route.h"
#include "calculation/walk_shortcuts.h"
#include "model/value_domains.h"

#include <algorithm>

namespace ravelin {

namespace {

// The run budget of one direction of a door against the escape direction.
void limit_door_against_escape(const AgainstEscape& door, int maxpers, int& maxpass)
{
    // Other types keep the budget that `init_connections` gave them.
    if (!door.tegen)
        return;
    // From a maximum of 50, limit 37 gives 37, limit 60 gives 50, and limit 0 (neither existing
    // nor new) gives the full 50.
    maxpass = door.limit == 0 ? maxpers : std::min(maxpers, door.limit);
}

// 13.
void reset_step_budgets(CalcContext& ctx)
{
    for (int i = 1; i <= ctx.model.verbindingen.count(); ++i) {
        TVerbinding& v = ctx.model.verbindingen[i];
        v.extra = 0;
        v.dt_maxpassheen = ctx.network.persons_in_step(i, true);
        v.dt_maxpassterug = ctx.network.persons_in_step(i, false);
        const TypeWords& words = ctx.network.words(i);
        limit_door_against_escape(words.heen_door, v.maxpersheen, v.maxpassheen);
        limit_door_against_escape(words.terug_door, v.maxpersterug, v.maxpassterug);
    }
}

// 14.
void reset_area_flags(Model& model)
{
    for (Tgebied& g : model.gebieden) {
        if (g.deleted)
            continue;
        g.tekortdeling = 0;
        g.plekvrij = false;
        g.quarantaine = 0;
        // Gives ordinary areas a definite "no", so that `mark_stair_end_areas` starts from stair
        // parts only.
        if (!is_stair_part(g))
            g.trapeinde = kNee;
    }
}

// 15: the upward direction of an open stair is closed when the lower area
// can be drained without it.
void block_open_stairs_upwards(CalcContext& ctx)
{
    Model& model = ctx.model;
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        TVerbinding& v = model.verbindingen[i];
        if (v.deleted || v.uitgang || !ctx.network.words(i).trap)
            continue;
        // The index test stands before the direct reads of `gebieden` below.
        if (!is_area_index(model, v.van_index) || !is_area_index(model, v.naar_index) ||
            is_stair_part(model, v.van_index) || is_stair_part(model, v.naar_index))
            continue;
        // On equal levels `naar_index` counts as the lower area. With `van_index` at 3.0 and
        // `naar_index` at 0.0, upwards is "terug", so `maxpassterug` is the one that becomes 0.
        const bool lowerIsNaar = model.gebieden[v.van_index].nivo >= model.gebieden[v.naar_index].nivo;
        const int lower = lowerIsNaar ? v.naar_index : v.van_index;
        VisitedList visited{lower};
        if (!has_suction_route(ctx, lower, visited, false))
            continue;
        if (lowerIsNaar)
            v.maxpassterug = 0;
        else
            v.maxpassheen = 0;
    }
}

// The connection is marked before its far area is judged, so links to stair parts and to areas
// already visited are marked as well. The walk goes on only through ordinary areas not seen
// before, which also ends it in a loop. From stair end S over areas A and B to stair part T, the
// links S-A, A-B and B-T are marked, and nothing beyond T.
void mark_stair_end_connections(Model& model, int from, VisitedList& visited)
{
    for (const Tbuur& entry : neighbours(model, from)) {
        model.verbindingen[entry.v_index].trapeindegebied = true;
        const int n = entry.g_index;
        if (!is_stair_part(model.gebieden[n]) && visited.add(n))
            mark_stair_end_connections(model, n, visited);
    }
}

// 16.
void mark_stair_end_areas(Model& model)
{
    // Cleared for all before the walks, since the marks of several stair ends add up.
    for (TVerbinding& v : model.verbindingen)
        v.trapeindegebied = false;
    for (int j = 1; j <= model.gebieden.count(); ++j) {
        if (!is_stair_end(model.gebieden[j]))
            continue;
        VisitedList visited{j};
        mark_stair_end_connections(model, j, visited);
    }
}

} // namespace

void reset_for_run(CalcContext& ctx)
{
    reset_persons_and_results(ctx);
    build_exit_list(ctx);
    init_connections(ctx);
    set_reception_capacities(ctx);
    reset_step_budgets(ctx);
    reset_area_flags(ctx.model);
    // After `init_connections` and `reset_step_budgets`: both write `maxpassheen` and
    // `maxpassterug` and would reopen a direction closed here.
    block_open_stairs_upwards(ctx);
    // Needs the `trapeinde` values that `reset_area_flags` has just put in order.
    mark_stair_end_areas(ctx.model);
    for (Tgebied& g : ctx.model.gebieden)
        if (!g.deleted)
            g.tijdfout = false;
    forget_walk_shortcuts(ctx.run);
    ctx.run.tijd = 0;
    ctx.run.klaar = false;
}

void find_dead_ends(CalcContext& ctx)
{
    Model& model = ctx.model;
    // Cleared before the return below, so a scenario without fire does not keep the dead ends of
    // an earlier one.
    for (TVerbinding& v : model.verbindingen)
        v.doodeinde = false;
    ctx.network.doodlopend = false;
    if (ctx.run.brandindex == 0)
        return;
    for (const Tbrandbuur& member : ctx.network.brandburen0) {
        for (const Tbuur& entry : neighbours(model, member.g_index)) {
            const int n = entry.g_index;
            VisitedList visited{member.g_index};
            // Either a suction route or an exit of its own is enough to keep the neighbour from
            // being a dead end.
            if (has_suction_route(ctx, n, visited, true) || model.gebieden[n].uitgang)
                continue;
            // The mark is on the connection, not the area: a neighbour that touches two members of
            // the group is judged for each of them.
            model.verbindingen[entry.v_index].doodeinde = true;
            ctx.network.doodlopend = true;
        }
    }
}

} // namespace ravelin
