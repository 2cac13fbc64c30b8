/*
 * Carries figures from the first run to the second and into the stored results, with the shared
 * model as the only go-between. The first run saves its persons and passages at 60 s. After it,
 * run_scenario takes the net flows, resets the run, stores step 0 and then applies the limits; the
 * net flows come first because they are read from the passages the first run left.
 */
#include "scenario_results.h"

#include "calculation/flow_fields.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

int step_number(int tijd)
{
    // The small addition keeps a quotient just under a whole number from dropping a step: 45 s
    // gives 1, 60 s gives 2.
    return static_cast<int>(std::trunc(tijd / 30.0 + 0.00001));
}

void bewaar_resultaten(StepContext ctx)
{
    Model& model = ctx.model;
    const int k = step_number(ctx.run.tijd);
    const auto scenario = static_cast<std::size_t>(ctx.run.brandindex);
    // Starts at record 0, whose persons everybody_out compares with the total.
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        Tgebied& g = model.gebieden[i];
        if (!g.deleted && scenario < g.resultaten.size())
            g.resultaten[scenario].store(k, persons_present(g));
    }
    for (TVerbinding& v : model.verbindingen)
        if (!v.deleted && scenario < v.resultaten.size())
            v.resultaten[scenario].store(k, v.passheen, v.passterug);
}

void trim_results(StepContext ctx)
{
    const auto scenario = static_cast<std::size_t>(ctx.run.brandindex);
    for (Tgebied& g : ctx.model.gebieden)
        if (scenario < g.resultaten.size())
            g.resultaten[scenario].trim();
    for (TVerbinding& v : ctx.model.verbindingen)
        if (scenario < v.resultaten.size())
            v.resultaten[scenario].trim();
}

void bewaar_60s(StepContext ctx)
{
    for (Tgebied& g : ctx.model.gebieden)
        if (!g.deleted)
            g.pers_60 = persons_present(g);
    for (TVerbinding& v : ctx.model.verbindingen) {
        if (v.deleted)
            continue;
        v.passheen60 = v.passheen;
        v.passterug60 = v.passterug;
    }
}

void netto_stromen(StepContext ctx)
{
    for (TVerbinding& v : ctx.model.verbindingen) {
        if (v.deleted)
            continue;
        // 12 heen and 5 terug leave 7 heen and 0 terug; equal passages leave 0 both ways.
        if (v.passheen >= v.passterug) {
            v.mem_passheen = v.passheen - v.passterug;
            v.mem_passterug = 0;
        } else {
            v.mem_passterug = v.passterug - v.passheen;
            v.mem_passheen = 0;
        }
    }
}

void beperk_tot_netto(StepContext ctx)
{
    ctx.run.flow_changed();
    for (TVerbinding& v : ctx.model.verbindingen) {
        if (v.deleted || v.uitgang || v.van_index < 0 || v.naar_index < 0)
            continue;
        // The minimum can only lower a limit, so one already below the net flow stays.
        v.maxpassheen = std::min(v.maxpassheen, v.mem_passheen);
        v.maxpassterug = std::min(v.maxpassterug, v.mem_passterug);
    }
}

} // namespace ravelin
