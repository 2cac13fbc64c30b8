/*
 * Splits the areas outside stairs into zones by flood fill, then ties connections and suction
 * areas to them. The fill writes each area's zone number, and the link search reads those numbers,
 * so it must come later. Zone and area numbers start at 1; a `zuigzone` of 0 means none yet, for
 * areas and connections alike.
 */
#include "suction_zones.h"

#include "calculation/model_queries.h"

namespace ravelin {

namespace {

// Fills one zone depth first. It holds a reference to the zone inside the network's list, so no
// zone may be added to that list while a fill is running.
class ZoneFill {
public:
    ZoneFill(CalcContext& ctx, int zone)
        : network_(ctx.network), model_(ctx.model), number_(zone), zone_(ctx.network.zuigzones[zone])
    {
    }

    void add(int a)
    {
        // A full zone leaves the area at 0, so the scan in `fill_zones` meets it again and starts
        // a further zone there.
        if (zone_.nrGebieden >= kZoneCapacity)
            return;
        zone_.gebiedindexen[static_cast<std::size_t>(zone_.nrGebieden++)] = a;
        // Marked before the neighbours are visited; without this, two joined areas would call each
        // other until the zone was full.
        model_.gebieden[a].zuigzone = number_;
        for (const Tbuur& entry : neighbours(model_, a)) {
            const int n = entry.g_index;
            const TypeWords& type = network_.words(entry.v_index);
            // An area already in a zone (this one or a full one) is visited.
            if (is_stair_part(model_.gebieden[n]) || type.trap || type.vide || model_.gebieden[n].zuigzone != 0)
                continue;
            add(n);
        }
    }

private:
    const CalcNetwork& network_;
    Model& model_;
    int number_;
    Tzuigzone& zone_;
};

void fill_zones(CalcContext& ctx)
{
    Model& model = ctx.model;
    ctx.network.zuigzones.clear();
    for (Tgebied& g : model.gebieden)
        g.zuigzone = 0;
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        if (g.deleted || is_stair_part(g) || g.zuigzone != 0)
            continue;
        ZoneFill(ctx, ctx.network.zuigzones.add()).add(i);
    }
}

void index_suction_areas(CalcContext& ctx)
{
    // -1 stays on areas without an active suction area; the others get their position in the
    // present order, so a later re-sort makes these numbers stale.
    for (Tgebied& g : ctx.model.gebieden)
        g.zuiggebied_index = -1;
    for (int p = 1; p <= ctx.network.zuiggebieden.count(); ++p)
        if (ctx.network.zuiggebieden[p].actief)
            ctx.model.gebieden[ctx.network.zuiggebieden[p].G_index].zuiggebied_index = p;
}

void find_zone_links(CalcContext& ctx, int z)
{
    const Model& model = ctx.model;
    Tzuigzone& zone = ctx.network.zuigzones[z];
    zone.nrzuigV = 0;
    for (const Tzuiggebied& suction : ctx.network.zuiggebieden) {
        if (is_stair_part(model.gebieden[suction.G_index]))
            continue;
        for (const Tbuur& entry : neighbours(model, suction.G_index)) {
            const TVerbinding& c = model.verbindingen[entry.v_index];
            // The far side of the connection decides the zone: the suction area itself may lie in
            // another one.
            if (c.zuig_V_index > 0 || model.gebieden[entry.g_index].zuigzone != z ||
                ctx.network.words(entry.v_index).vide)
                continue;
            if (zone.nrzuigV < kZoneCapacity)
                zone.zuigv_indexen[static_cast<std::size_t>(zone.nrzuigV++)] = entry.v_index;
        }
    }
}

void link_zones(CalcContext& ctx)
{
    for (int z = 1; z <= ctx.network.zuigzones.count(); ++z)
        find_zone_links(ctx, z);
    for (TVerbinding& v : ctx.model.verbindingen)
        v.zuigzone = 0;
    // Runs in ascending order, so a connection listed by two zones keeps the higher zone number.
    for (int z = 1; z <= ctx.network.zuigzones.count(); ++z) {
        const Tzuigzone& zone = ctx.network.zuigzones[z];
        for (int k = 0; k < zone.nrzuigV; ++k)
            ctx.model.verbindingen[zone.zuigv_indexen[static_cast<std::size_t>(k)]].zuigzone = z;
    }
}

} // namespace

void build_suction_zones(CalcContext& ctx)
{
    fill_zones(ctx);
    // Needs the final number of zones, hence after the fill.
    ctx.run.clear_zone_shortages(ctx.network.zuigzones.count());
    const Tgebied* fire = ctx.run.brandindex > 0 ? area_at(ctx.model, ctx.run.brandindex) : nullptr;
    ctx.network.brandzuigzone = fire ? fire->zuigzone : 0;
    index_suction_areas(ctx);
    link_zones(ctx);
}

} // namespace ravelin
