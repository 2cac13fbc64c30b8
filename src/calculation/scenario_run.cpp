#include "scenario_run.h"

#include "calculation/fire_events.h"
#include "calculation/flow_capacity.h"
#include "calculation/hinterland_estimate.h"
#include "calculation/model_checks.h"
#include "calculation/model_queries.h"
#include "calculation/network_preparation.h"
#include "calculation/precondition.h"
#include "calculation/run_reset.h"
#include "calculation/scenario_results.h"
#include "calculation/step_bookkeeping.h"
#include "calculation/suction_flow.h"
#include "calculation/suction_structure.h"
#include "calculation/walk_shortcuts.h"
#include "calculation/zone_shortage.h"

#include <algorithm>
#include <cmath>

namespace ravelin {

namespace {

// The demand of every exit at the start of a first-run pass: what its
// hinterland holds, at most one step of its capacity.
void set_exit_demands(StepContext ctx)
{
    for (const Tuitgang& exit : ctx.network.uitganglijst) {
        TVerbinding& c = ctx.model.verbindingen[exit.v_index];
        const int capacity = static_cast<int>(std::trunc(ctx.network.tijdstap * c.dc_heen));
        c.dt_vraag = std::min(achterland_start(ctx, exit.v_index, true, capacity), capacity);
    }
}

// One flow pass of a first-run step.
void first_run_pass(StepContext ctx)
{
    for (ZoneShortage& shortage : ctx.run.zone_shortages)
        shortage.tekort = false;
    for (TVerbinding& v : ctx.model.verbindingen)
        v.dt_vraag = 0;
    stap_start(ctx);
    set_exit_demands(ctx);
    stroom_stap(ctx, false);
    stap_budget(ctx);
}

// Evaluates the zones after a pass; marks the short ones `tekort` when
// `mark` is set. Returns whether a zone was marked.
bool evaluate_zones(StepContext ctx, bool mark)
{
    bool marked = false;
    for (int z = 1; z <= ctx.network.zuigzones.count(); ++z) {
        const int m = zone_tekort(ctx, z);
        if (m <= 0 || ctx.network.zuigzones[z].nrzuigV < 1)
            continue;
        ZoneShortage& shortage = ctx.run.zone_shortage(z);
        shortage.nrTekort = m;
        if (mark) {
            shortage.tekort = true;
            marked = true;
        }
    }
    return marked;
}

// The repeat of a step whose zones ran short: the pass is undone and run
// again with the zone links of the short zones limited.
void repeat_short_step(StepContext ctx)
{
    stap_herstel(ctx);
    for (int i = 1; i <= ctx.model.gebieden.count(); ++i) {
        Tgebied& g = ctx.model.gebieden[i];
        add_persons(ctx, i, g.quarantaine);
        g.quarantaine = 0;
    }
    std::vector<int> shortZones;
    for (int z = 1; z <= ctx.network.zuigzones.count(); ++z)
        if (ctx.run.zone_shortage(z).tekort)
            shortZones.push_back(z);
    for (int z : shortZones)
        zone_beperk(ctx, z);
    first_run_pass(ctx);
    evaluate_zones(ctx, false);
}

bool everybody_out(StepView ctx)
{
    return ctx.model.gebieden[0].personen_act == ctx.network.totaal;
}

void notify_step(const CalcContext& ctx)
{
    if (ctx.na_stap)
        ctx.na_stap(ctx);
}

// The clock, the demands and the zones' shortages at the start of the first run.
void start_first_run(StepContext ctx)
{
    ctx.run.tijd = 0;
    for (TVerbinding& v : ctx.model.verbindingen)
        v.dt_vraag = 0;
    ctx.run.clear_zone_shortages(ctx.network.zuigzones.count());
}

// One step of the first run: a pass, repeated with the short zones limited.
void first_run_step(StepContext ctx)
{
    ctx.run.tijd += ctx.network.tijdstap;
    first_run_pass(ctx);
    if (evaluate_zones(ctx, true))
        repeat_short_step(ctx);
    if (everybody_out(ctx) && ctx.run.tweede_run)
        ctx.run.klaar = true;
    if (ctx.run.tijd == 60)
        bewaar_60s(ctx);
}

// One step of the second run: a pass of all suction areas, one of those with
// an exit, and at 60 s of a fire scenario the fire group's exits and escape.
void second_run_step(StepContext ctx)
{
    ctx.run.tijd += ctx.network.tijdstap;
    stap_start(ctx);
    stroom_stap(ctx, false);
    stroom_stap(ctx, true);
    stap_budget(ctx);
    if (ctx.run.tijd == 60 && ctx.run.brandindex > 0) {
        for (const Tbrandbuur& member : ctx.network.brandburen0)
            uitgang_inhaal(ctx, member.g_index);
        for (const Tbrandbuur& member : ctx.network.brandburen0)
            leeg_brandgroep(ctx, member.g_index);
    }
    if (everybody_out(ctx))
        ctx.run.klaar = true;
}

// "002/100" .. "100/100": the first run's progress over 1800 s.
QString first_run_status(int tijd)
{
    const int value = static_cast<int>(std::lround(tijd / 18.0));
    return QStringLiteral("%1/100").arg(value, 3, 10, QLatin1Char('0'));
}

} // namespace

QString scenario_status(const CalcContext& ctx)
{
    if (ctx.run.brandindex > 0)
        return QStringLiteral("brandruimte : ") + area_name(ctx.model, ctx.run.brandindex);
    return QStringLiteral("Ontruiming zonder brand : ") + ctx.model.gebieden[0].naam;
}

void eerste_run(CalcContext& ctx)
{
    start_first_run(ctx);
    // The suction areas in the order in which the steps take them. The
    // preparation ends with the same sort and nothing changes the areas
    // since, so this finds them in order; it is the only write to the
    // network in the first run, and the steps that follow only read it.
    sort_suction_areas(ctx);
    for (int step = 1; step <= kFirstRunSteps && !ctx.run.klaar; ++step) {
        first_run_step(ctx);
        notify_step(ctx);
        ctx.reporter.status(first_run_status(ctx.run.tijd));
        ctx.reporter.processPendingMessages();
    }
}

void stap_run2(CalcContext& ctx)
{
    if (ctx.run.klaar)
        return;
    second_run_step(ctx);
    notify_step(ctx);
}

bool run_scenario(CalcContext& ctx, Preparation preparation)
{
    if (!check_precondition(ctx))
        return false;
    ctx.run.klaar = false;
    ctx.run.tijd = 0;
    if (preparation == Preparation::Full)
        prepare_and_check(ctx);
    else
        prepare_network(ctx, preparation);
    for (TVerbinding& v : ctx.model.verbindingen) {
        v.doodeinde = false;
        v.fout37pmin = false;
    }
    find_dead_ends(ctx);
    reset_for_run(ctx);
    ctx.run.tijd = 0;
    ctx.reporter.status(scenario_status(ctx));
    ctx.reporter.processPendingMessages();
    ctx.run.tweede_run = false;
    ctx.run.tijd = 0;
    eerste_run(ctx);
    ctx.run.tweede_run = true;
    netto_stromen(ctx);
    reset_for_run(ctx);
    bewaar_resultaten(ctx);
    beperk_tot_netto(ctx);
    return true;
}

} // namespace ravelin
