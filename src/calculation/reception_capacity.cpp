/*
 * Sets how many persons each area can take in, by floor area for ordinary areas and by landings
 * and steps for stair parts. It reads the suction data, so that must be up to date.
 */
#include "reception_capacity.h"

#include "calculation/model_queries.h"

#include <cmath>

namespace ravelin {

double stair_part_capacity(const Tgebied& part, bool drained)
{
    if (drained)
        return std::nearbyint(4 * part.ToppBovenbordes);
    // The margin above 1.1 keeps a stair entered as 1.1 m in the narrow case. With 20 steps at 1.0
    // m and landings of 2 and 1.5 m², the result is 4 x 3.5 + 10 = 24.
    const double steps =
        part.Tbreed <= 1.10001 ? 0.5 * part.Treden : 0.9 * part.Treden * part.Tbreed_corr;
    return std::nearbyint(4 * (part.ToppBovenbordes + part.ToppTussenbordes) + steps);
}

void set_reception_capacities(CalcContext& ctx)
{
    Model& model = ctx.model;
    model.gebieden[0].opvangcapaciteit = kOutsideCapacity;
    for (Tgebied& g : model.gebieden) {
        g.pers_GE200 = false;
        if (!is_stair_part(g)) {
            // Rounded down: 1.5 per m² on 25 m² gives 37.
            g.opvangcapaciteit = std::trunc(g.Uopvangcapaciteit * g.oppervlakte);
            continue;
        }
        const bool drained = ctx.network.zuiggebieden.contains(g.zuiggebied_index) && g.nrzuigverbindingen >= 1;
        g.opvangcapaciteit = stair_part_capacity(g, drained);
    }
}

} // namespace ravelin
