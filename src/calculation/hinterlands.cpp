/*
 * Collects, for each suction link, the areas behind its connection, using the result list itself
 * as the queue of a breadth-first walk.
 */
#include "hinterlands.h"

#include "calculation/model_queries.h"

namespace ravelin {

namespace {

void fill_hinterland(const Model& model, Tzuigverbinding& link)
{
    const TVerbinding& v = model.verbindingen[link.V_index];
    const int start = link.G_index == v.van_index ? v.naar_index : v.van_index;
    // The leading 0 puts the areas at positions from 1, so the walk starts at 1 and nrachter is
    // the size less one.
    std::vector<int> list{0, start};
    VisitedList listed{start};
    // Appending while walking the list visits the areas wave by wave.
    for (std::size_t i = 1; i < list.size(); ++i) {
        // Indexed access, because push_back below may move the list's storage.
        for (const Tbuur& entry : neighbours(model, list[i])) {
            const int n = entry.g_index;
            const Tgebied& g = model.gebieden[n];
            if (g.index < -1 || is_stair_part(g) || n == link.G_index ||
                heen_contains(model.verbindingen[entry.v_index], "vide") || listed.contains(n))
                continue;
            listed.add(n);
            list.push_back(n);
        }
    }
    link.nrachter = static_cast<int>(list.size()) - 1;
    link.achterland = std::move(list);
}

} // namespace

void build_hinterlands(CalcContext& ctx)
{
    for (Tzuigverbinding& link : ctx.network.zuigverbindinglijst)
        fill_hinterland(ctx.model, link);
}

} // namespace ravelin
