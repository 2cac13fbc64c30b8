/*
 * Walks depth-first from the fire area over neighbouring areas and fills three lists: one for
 * areas joined without fire resistance, two by the summed minutes along the way.
 * build_fire_neighbours first resets each list and its visited list to the fire area, then runs
 * the walks, which differ in when they mark an area as visited.
 */
#include "fire_neighbours.h"

#include "calculation/model_queries.h"

namespace ravelin {

namespace {

class FireWalks {
public:
    explicit FireWalks(CalcContext& ctx) : ctx_(ctx), model_(ctx.model) {}

    void group(int a)
    {
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            if (ctx_.network.brandburenlijst.contains(n) || model_.gebieden[n].deleted ||
                model_.verbindingen[entry.v_index].brandwh != QLatin1String("geen"))
                continue;
            // Marked before the walk goes on, or two areas that border each other would call group
            // without end.
            ctx_.network.brandburenlijst.add(n);
            ctx_.network.brandburen0.add({n, 0});
            group(n);
        }
    }

    void within30(int a, int r0)
    {
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            // Marked before its resistance is known, so the first connection that reaches an area
            // settles it.
            if (!ctx_.network.brandburen30lijst.add(n))
                continue;
            if (model_.gebieden[n].deleted)
                continue;
            // One B20 connection gives 20 and the walk goes on; a second gives 40 and ends it
            // there.
            const int r = r0 + fire_resistance_minutes(model_.verbindingen[entry.v_index].brandwh);
            if (r >= 30)
                continue;
            ctx_.network.brandburen30.add({n, r});
            within30(n, r);
        }
    }

    void within60(int a, int r0)
    {
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            const Tgebied& g = model_.gebieden[n];
            if (g.deleted || ctx_.network.brandburen60lijst.contains(n) || is_stair_part(g))
                continue;
            const int rating = fire_resistance_minutes(model_.verbindingen[entry.v_index].brandwh);
            if (r0 + rating >= 60 && r0 >= 30 && rating >= 30)
                continue;
            // Marked only once accepted, so an area refused above may still be reached by another
            // way.
            ctx_.network.brandburen60lijst.add(n);
            ctx_.network.brandburen60.add({n, r0 + rating});
            within60(n, r0 + rating);
        }
    }

private:
    CalcContext& ctx_;
    const Model& model_;
};

void start_list(const Model& model, Collection<Tbrandbuur>& list, VisitedList& visited, int brandindex)
{
    list.clear();
    list[0] = {brandindex, 0};
    visited.clear_for_areas(model.gebieden.count() + 1);
    visited.add(brandindex);
}

} // namespace

int fire_resistance_minutes(const QString& brandwh)
{
    if (brandwh == QLatin1String("B20"))
        return 20;
    if (brandwh == QLatin1String("B30"))
        return 30;
    if (brandwh == QLatin1String("B60"))
        return 60;
    return 0;
}

void build_fire_neighbours(CalcContext& ctx)
{
    const int fire = ctx.run.brandindex;
    start_list(ctx.model, ctx.network.brandburen0, ctx.network.brandburenlijst, fire);
    start_list(ctx.model, ctx.network.brandburen30, ctx.network.brandburen30lijst, fire);
    start_list(ctx.model, ctx.network.brandburen60, ctx.network.brandburen60lijst, fire);
    // brandburen0 holds the fire area at entry 0 and again as an added entry; the other two lists
    // hold it only at entry 0.
    ctx.network.brandburen0.add({fire, 0});
    FireWalks walks(ctx);
    walks.group(fire);
    walks.within30(fire, 0);
    walks.within60(fire, 0);
}

} // namespace ravelin
