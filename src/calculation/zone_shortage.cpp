/*
 * Measures per suction zone how far the passages of a step stayed behind the demand, and cuts the
 * step budgets of the zone's links. `zone_beperk` does not compute the shortage itself but reads
 * `nrTekort` from the run, so that value has to be stored there before the call. Both functions
 * take the links from a copy whose length is clamped to the zone's capacity.
 */
#include "zone_shortage.h"

#include "calculation/flow_fields.h"
#include "calculation/hinterland_estimate.h"
#include "calculation/model_queries.h"
#include "calculation/scaling.h"

#include <algorithm>
#include <vector>

namespace ravelin {

namespace {

std::vector<int> zone_links(const Tzuigzone& zone)
{
    const int links = std::clamp(zone.nrzuigV, 0, kZoneCapacity);
    return std::vector<int>(zone.zuigv_indexen.begin(), zone.zuigv_indexen.begin() + links);
}

bool zone_holds_persons(const Model& model, const Tzuigzone& zone)
{
    const int members = std::clamp(zone.nrGebieden, 0, kZoneCapacity);
    for (int k = 0; k < members; ++k) {
        const Tgebied* g = area_at(model, zone.gebiedindexen[static_cast<std::size_t>(k)]);
        if (g && persons_present(*g) != 0)
            return true;
    }
    return false;
}

// The direction in which a zone link draws persons out of the zone.
bool link_direction(const Model& model, const TVerbinding& c)
{
    if (c.uitgang)
        return true;
    const int end = is_stair_part(model, c.van_index) ? c.naar_index : c.van_index;
    return end == c.van_index;
}

} // namespace

int zone_tekort(StepContext ctx, int z)
{
    Model& model = ctx.model;
    long long asked = 0;
    long long crossed = 0;
    for (int v : zone_links(ctx.network.zuigzones[z])) {
        TVerbinding& c = model.verbindingen[v];
        const int heen = c.passheen - c.s_passheen;
        const int terug = c.passterug - c.s_passterug;
        asked += c.dt_vraag;
        crossed += heen + terug;
        // The direction follows from the total `passheen`, not from this step's share. Links asked
        // 5 and 4 that let 3 and 4 cross get 2 and 0, and the zone 9 - 7 = 2.
        c.nrzonetekort = c.dt_vraag - (c.passheen > 0 ? heen : terug);
        if (c.passheen > 0 && c.passterug > 0)
            ctx.reporter.message(QStringLiteral("mislukt"));
    }
    // Tested after the loop, so the links get their `nrzonetekort` even when the result is 0.
    if (zone_holds_persons(model, ctx.network.zuigzones[z]))
        return 0;
    return static_cast<int>(asked - crossed);
}

void zone_beperk(StepContext ctx, int z)
{
    Model& model = ctx.model;
    for (TVerbinding& v : model.verbindingen)
        v.poppenbereikbaar = 0;
    const std::vector<int> links = zone_links(ctx.network.zuigzones[z]);
    std::vector<int> reachable;
    long long sum = 0;
    for (int v : links) {
        const TVerbinding& c = model.verbindingen[v];
        const int a = std::max(std::min(achterland_nu(ctx, v, link_direction(model, c), c.dt_vraag), c.dt_vraag), 0);
        reachable.push_back(a);
        sum += a;
    }
    const int shortage = ctx.run.zone_shortage(z).nrTekort;
    // With 10 reachable in all and a shortage of 3, `schaal` is handed 7.
    if (sum > shortage)
        schaal(reachable, static_cast<int>(sum - shortage));
    ctx.run.flow_changed();
    for (std::size_t b = 0; b < links.size(); ++b) {
        TVerbinding& c = model.verbindingen[links[b]];
        // The rests derive from the old budgets, so they are set before those are overwritten: a
        // budget of 8 with 5 reachable leaves a rest of 3.
        c.rest_dtheen = std::max(c.dt_maxpassheen - reachable[b], 0);
        c.rest_dtterug = std::max(c.dt_maxpassterug - reachable[b], 0);
        c.dt_maxpassheen = reachable[b];
        c.dt_maxpassterug = reachable[b];
    }
}

} // namespace ravelin
