/*
 * Prepares, refills and undoes the state that one time step of the flow works on. The start of a
 * step settles the area counts, decides which connections take part and copies both. A pass then
 * changes the live values, and the restore puts them back from those copies, so it needs a step
 * start before it.
 */
#include "step_bookkeeping.h"

#include "calculation/model_queries.h"
#include "calculation/walk_shortcuts.h"

namespace ravelin {

namespace {

void mark_area_active(Model& model, int index)
{
    // Index 0, the outside, and indices beyond the list are passed over, so a connection to the
    // outside marks just its inner area.
    if (index >= 1 && index <= model.gebieden.count())
        model.gebieden[index].actief = true;
}

void take_copies(TVerbinding& v)
{
    v.s_heenleeg = v.heenleeg;
    v.s_terugleeg = v.terugleeg;
    v.s_passheen = v.passheen;
    v.s_passterug = v.passterug;
    v.s_maxpassheen = v.maxpassheen;
    v.s_maxpassterug = v.maxpassterug;
    v.s_dt_maxpassheen = v.dt_maxpassheen;
    v.s_dt_maxpassterug = v.dt_maxpassterug;
}

void fresh_budgets(const CalcNetwork& network, TVerbinding& v, int index)
{
    v.dt_maxpassheen = network.persons_in_step(index, true);
    v.dt_maxpassterug = network.persons_in_step(index, false);
}

} // namespace

void stap_start(StepContext ctx)
{
    Model& model = ctx.model;
    ctx.run.start_persons_nonnegative = true;
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        Tgebied& g = model.gebieden[i];
        g.actief = false;
        g.personen_act += g.quarantaine;
        g.quarantaine = 0;
        // The comparison comes after quarantine has joined and before the copy is renewed. With a
        // copy of 10, 10 present and 3 in quarantine, 13 differs from 10 and the area is noted.
        if (ctx.run.tijd > 30 && g.s_personen_act != g.personen_act)
            g.doorstroom = true;
        g.s_personen_act = g.personen_act;
        g.s_quarantaine = g.quarantaine;
        if (g.s_personen_act < 0)
            ctx.run.start_persons_nonnegative = false;
        g.vulgevraagd = false;
    }
    for (TVerbinding& v : model.verbindingen) {
        if (v.deleted)
            continue;
        v.dt_passheen = 0;
        v.dt_passterug = 0;
        // A connection delayed by phasing first takes part in the step that
        // ends after its delay.
        v.actief = v.faseertijd == 0 || v.faseertijd < ctx.run.tijd;
        v.dtheenleeg = false;
        v.dtterugleeg = false;
        if (v.actief) {
            mark_area_active(model, v.van_index);
            mark_area_active(model, v.naar_index);
        } else {
            v.dt_maxpassheen = 0;
            v.dt_maxpassterug = 0;
        }
        // Copied after the budgets of an inactive connection became 0, so its copies hold 0 too.
        take_copies(v);
    }
    count_occupied_areas(ctx);
}

void stap_budget(StepContext ctx)
{
    ctx.run.flow_changed();
    for (int i = 1; i <= ctx.model.verbindingen.count(); ++i)
        fresh_budgets(ctx.network, ctx.model.verbindingen[i], i);
}

void stap_herstel(StepContext ctx)
{
    Model& model = ctx.model;
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        Tgebied& g = model.gebieden[i];
        g.personen_act = g.s_personen_act;
        g.quarantaine = g.s_quarantaine;
    }
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        TVerbinding& v = model.verbindingen[i];
        v.passheen = v.s_passheen;
        v.passterug = v.s_passterug;
        v.maxpassheen = v.s_maxpassheen;
        v.maxpassterug = v.s_maxpassterug;
        v.heenleeg = v.s_heenleeg;
        v.terugleeg = v.s_terugleeg;
        // Step budgets are worked out anew from the network; their step-start copies are not read
        // here.
        fresh_budgets(ctx.network, v, i);
    }
    count_occupied_areas(ctx);
}

} // namespace ravelin
