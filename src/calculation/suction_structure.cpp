/*
 * Works out where a building drains: which connections act as suction links, which areas as
 * suction areas, and in what rank. Exits come first and give rank 0. Stairwells without an exit
 * follow, first those that reach an exit area over their own floor, then those that reach an area
 * already ranked. Links gather in one network list and are dealt out to their areas at the end,
 * after which the suction areas are sorted by rank.
 */
#include "suction_structure.h"

#include "calculation/exchange_sort.h"
#include "calculation/model_queries.h"
#include "calculation/network_basics.h"

#include <algorithm>
#include <utility>

namespace ravelin {

namespace {

// Differs from 0, the rank of an area with an exit. The links of stairwells activated through a
// neighbour carry it as well.
constexpr int kNoRank = -1;

// Builds the structure in stages that must run in the order of the public methods: each reads the
// ranks, active flags or links left by the ones before. It holds references to the context and
// model, which must outlive it.
class SuctionBuilder {
public:
    explicit SuctionBuilder(CalcContext& ctx) : ctx_(ctx), model_(ctx.model) {}

    // 8a.
    void clear()
    {
        // `activate` refuses a stairwell that is already active, so without this reset a rebuild
        // would give it no ranks.
        for (Ttrappenhuis& well : ctx_.network.trappenhuizen)
            well.active = false;
        ctx_.network.zuigverbindinglijst.clear();
        ctx_.network.zuiggebieden.clear();
        for (Tgebied& g : model_.gebieden) {
            if (g.deleted)
                continue;
            g.Zrank = kNoRank;
            g.zuiggebied_index = -1;
            // Element 0 is a filler, so that entries count from 1 and the number of entries is the
            // size less one.
            g.zuigverbindingen.assign(1, Tzuigverbinding{});
            g.nrzuigverbindingen = 0;
            g.uitgang = false;
            g.uitgangen.assign(1, 0);
            g.nruitgangen = 0;
        }
        for (int i = 1; i <= model_.verbindingen.count(); ++i) {
            TVerbinding& v = model_.verbindingen[i];
            if (v.deleted)
                continue;
            v.nivo = higher_level(v);
            v.zuig_V_index = 0;
            // The exit belongs to the area on the `van` side. If connections 3 and 7 are exits of
            // one area, `uitgangen` becomes 0, 3, 7 and `nruitgangen` 2.
            if (v.uitgang && is_area_index(model_, v.van_index) && !heen_contains(v, "tegen")) {
                Tgebied& g = model_.gebieden[v.van_index];
                g.uitgang = true;
                g.uitgangen.push_back(i);
                g.nruitgangen = static_cast<int>(g.uitgangen.size()) - 1;
            }
        }
    }

    // 8b.
    void link_exits()
    {
        build_exit_list(ctx_);
        Collection<Tuitgang>& exits = ctx_.network.uitganglijst;
        // Lower exits come first, and this decides the ranks: a stairwell with exits at levels 0
        // and 3 is ranked from the one at 0, since the second activation is ignored.
        exchange_sort(
            1, exits.count(), [&](int i, int j) { return exits[i].nivo > exits[j].nivo; },
            [&](int i, int j) { std::swap(exits[i], exits[j]); });
        for (const Tuitgang& exit : exits) {
            const int g = exit.g_index;
            // An exit that leaves no existing area drains nothing.
            if (!is_area_index(model_, g) || model_.gebieden[g].deleted)
                continue;
            // The link is made for every exit handled, also when its stairwell is already active
            // and keeps its ranks.
            add_link(exit.v_index, g, 0, true);
            if (!is_stair_part(model_.gebieden[g])) {
                model_.gebieden[g].Zrank = 0;
                add_suction_area(g, exit.v_index, 0);
            } else {
                activate(model_.gebieden[g].trapnr, model_.gebieden[g].trapdeelnr, 0);
            }
        }
    }

    // 8c.
    void first_stairwell_pass()
    {
        // Collects the stair parts searched from so far, across all stairwells, so that later
        // searches do not enter them.
        VisitedList examined;
        for (int k = 1; k <= ctx_.network.trappenhuizen.count(); ++k) {
            if (ctx_.network.trappenhuizen[k].active)
                continue;
            const int parts = ctx_.network.trappenhuizen[k].nrTDelen;
            for (int l = 1; l <= parts; ++l) {
                const int s = ctx_.network.trappenhuizen[k].Tdelen[static_cast<std::size_t>(l)];
                if (s == ctx_.run.brandindex || model_.gebieden[s].uitgang)
                    continue;
                bool found = false;
                for (const Tbuur& entry : neighbours(model_, s)) {
                    const int n = entry.g_index;
                    const TVerbinding& v = model_.verbindingen[entry.v_index];
                    if (ctx_.network.brandburenlijst.contains(n) || outflow_width(v, entry.heen) < 0.00001 ||
                        heen_contains(v, "trap") || heen_contains(v, "vide"))
                        continue;
                    examined.add(s);
                    // A copy for each neighbour: what one search visits must not block the next.
                    VisitedList visited = examined;
                    if (model_.gebieden[n].uitgang || exit_reachable(n, n, visited)) {
                        add_link(entry.v_index, s, kNoRank, s == v.van_index);
                        found = true;
                    }
                }
                // The first part found sets the ranks. Later parts of the same stairwell still add
                // their links, but their activation has no effect.
                if (found)
                    activate(k, l, 1);
            }
        }
    }

    // 8f.
    void further_stairwell_passes()
    {
        // A stairwell ranked in one pass can serve as the goal for another in the next, so chains
        // of stairwells are resolved step by step, up to the pass limit.
        for (int pass = 1; pass <= kFurtherStairwellPasses && !all_stairwells_active(); ++pass) {
            for (int k = 1; k <= ctx_.network.trappenhuizen.count(); ++k) {
                if (ctx_.network.trappenhuizen[k].active)
                    continue;
                const int parts = ctx_.network.trappenhuizen[k].nrTDelen;
                for (int l = 1; l <= parts; ++l) {
                    const int s = ctx_.network.trappenhuizen[k].Tdelen[static_cast<std::size_t>(l)];
                    const Tgebied& part = model_.gebieden[s];
                    // Activation gives every part of the stairwell a suction area, so after it the
                    // remaining parts are skipped here and add no links.
                    if (part.uitgang || part.zuiggebied_index >= 1)
                        continue;
                    int lastRank = 0;
                    for (const Tbuur& entry : neighbours(model_, s)) {
                        const int n = entry.g_index;
                        const TVerbinding& v = model_.verbindingen[entry.v_index];
                        if (ctx_.network.brandburenlijst.contains(n) || heen_contains(v, "trap") ||
                            heen_contains(v, "vide"))
                            continue;
                        VisitedList visited{n, s};
                        const int rank = rank_via(n, n, visited);
                        if (rank > 0) {
                            add_link(entry.v_index, s, kNoRank, s == v.van_index);
                            // The last successful neighbour decides: ranks 4 and then 2 give 2,
                            // while 2 and then 4 give 4.
                            lastRank = rank;
                        }
                    }
                    if (lastRank > 0)
                        activate(k, l, lastRank);
                }
            }
        }
    }

    // 8h.
    void finish()
    {
        // The lists are filled from the network list alone, so each area ends with its links in
        // the order in which they were made.
        for (Tgebied& g : model_.gebieden) {
            g.zuigverbindingen.assign(1, Tzuigverbinding{});
            g.nrzuigverbindingen = 0;
        }
        for (const Tzuigverbinding& link : ctx_.network.zuigverbindinglijst) {
            Tgebied& g = model_.gebieden[link.G_index];
            g.zuigverbindingen.push_back(link);
            g.nrzuigverbindingen = static_cast<int>(g.zuigverbindingen.size()) - 1;
        }
        sort_suction_areas(ctx_);
    }

private:
    double higher_level(const TVerbinding& v) const
    {
        // A connection to the outside or to a missing area takes the level of the side that
        // exists, or 0 when neither does.
        const Tgebied* a = area_at(model_, v.van_index);
        const Tgebied* b = area_at(model_, v.naar_index);
        if (a && b)
            return std::max(a->nivo, b->nivo);
        return a ? a->nivo : b ? b->nivo : 0.0;
    }

    void add_link(int connection, int area, int rank, bool heen)
    {
        TVerbinding& v = model_.verbindingen[connection];
        Tzuigverbinding link;
        link.G_index = area;
        link.V_index = connection;
        link.Zrank = rank;
        link.heen = heen;
        link.actief = true;
        link.nivo = v.nivo;
        // The position in the link list also marks the connection: the flow does not send a demand
        // to a neighbour through a connection where this is above 0.
        v.zuig_V_index = ctx_.network.zuigverbindinglijst.add(std::move(link));
    }

    void add_suction_area(int area, int vIndex, int rank)
    {
        Tgebied& g = model_.gebieden[area];
        Tzuiggebied z;
        z.G_index = area;
        z.afstandO2 = g.afstandO2;
        z.V_index = vIndex;
        z.Zrank = rank;
        z.actief = true;
        // An area keeps one suction area. A second exit replaces the entry in place, so `V_index`
        // then names the exit handled last.
        if (ctx_.network.zuiggebieden.contains(g.zuiggebied_index))
            ctx_.network.zuiggebieden[g.zuiggebied_index] = z;
        else
            g.zuiggebied_index = ctx_.network.zuiggebieden.add(z);
    }

    void rank_part(const Ttrappenhuis& well, int position, int rank)
    {
        const int area = well.Tdelen[static_cast<std::size_t>(position)];
        model_.gebieden[area].Zrank = rank;
        // For a stair part the position in `Tdelen` goes into `V_index`, not a connection number.
        add_suction_area(area, position, rank);
    }

    // 8e: the parts get ranks that grow with their distance from position l.
    void activate(int k, int l, int rank)
    {
        if (!ctx_.network.trappenhuizen.contains(k) || ctx_.network.trappenhuizen[k].active)
            return;
        Ttrappenhuis& well = ctx_.network.trappenhuizen[k];
        well.active = true;
        // With four parts, l = 3 and rank 1, this loop gives parts 3, 2 and 1 the ranks 1, 2 and
        // 3, and the next gives part 4 rank 2. Part l is handled twice with the same values.
        for (int p = l; p >= 1; --p)
            rank_part(well, p, rank + (l - p));
        for (int p = l; p <= well.nrTDelen; ++p)
            rank_part(well, p, rank + (p - l));
    }

    // 8d: the neighbours of a stair part are examined only where the search starts.
    bool exit_reachable(int start, int current, VisitedList& visited) const
    {
        if (current != start && is_stair_part(model_.gebieden[current]))
            return false;
        for (const Tbuur& entry : neighbours(model_, current)) {
            const int n = entry.g_index;
            const TVerbinding& v = model_.verbindingen[entry.v_index];
            if (visited.contains(n) || ctx_.network.brandburenlijst.contains(n) || heen_contains(v, "trap") ||
                heen_contains(v, "vide"))
                continue;
            // Tested before the area is entered, so a stair part with an exit counts as a goal
            // although the walk would not pass through it.
            if (model_.gebieden[n].uitgang)
                return true;
            if (n >= 1 && visited.add(n) && exit_reachable(start, n, visited))
                return true;
        }
        return false;
    }

    // 8g: the rank of the first ranked area met, plus one; -1 when none.
    int rank_via(int start, int current, VisitedList& visited) const
    {
        if (current != start && is_stair_part(model_.gebieden[current]))
            return -1;
        for (const Tbuur& entry : neighbours(model_, current)) {
            const int n = entry.g_index;
            const TVerbinding& v = model_.verbindingen[entry.v_index];
            if (heen_contains(v, "trap") || heen_contains(v, "vide") || ctx_.network.brandburenlijst.contains(n))
                continue;
            // Rank 0 does not count, so areas with an exit are no goal here. A neighbour of rank 3
            // gives 4. The walk goes depth first, so the area met first need not be the nearest or
            // the lowest in rank.
            if (model_.gebieden[n].Zrank > 0)
                return model_.gebieden[n].Zrank + 1;
            if (n >= 1 && visited.add(n)) {
                const int rank = rank_via(start, n, visited);
                if (rank != -1)
                    return rank;
            }
        }
        return -1;
    }

    bool all_stairwells_active() const
    {
        // True as well when there are no stairwells, which skips the further passes.
        return std::all_of(ctx_.network.trappenhuizen.begin(), ctx_.network.trappenhuizen.end(),
                           [](const Ttrappenhuis& well) { return well.active; });
    }

    CalcContext& ctx_;
    Model& model_;
};

} // namespace

void sort_suction_areas(CalcContext& ctx)
{
    Collection<Tzuiggebied>& areas = ctx.network.zuiggebieden;
    exchange_sort(
        1, areas.count(),
        [&](int i, int j) {
            // Equal ranks are ordered by `afstandO2`: rank and distance pairs (1, 5), (0, 9), (0,
            // 4) become (0, 4), (0, 9), (1, 5). The suction pass of a step handles the areas in
            // this order.
            return areas[i].Zrank > areas[j].Zrank ||
                   (areas[i].Zrank == areas[j].Zrank && areas[i].afstandO2 > areas[j].afstandO2);
        },
        [&](int i, int j) { std::swap(areas[i], areas[j]); });
}

void build_suction_structure(CalcContext& ctx)
{
    SuctionBuilder builder(ctx);
    builder.clear();
    builder.link_exits();
    builder.first_stairwell_pass();
    builder.further_stairwell_passes();
    builder.finish();
}

} // namespace ravelin
