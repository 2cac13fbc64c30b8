/*
 * Moves the persons of a fire-group area out in one go during the second run, through exits alone
 * or through exits and neighbours. Both entry points collect outflows with upper amounts, and
 * send_out scales these to the persons present and books them on the connections, the receivers
 * and the area itself. The amounts rest on the whole time so far, less what has already passed.
 * Once neighbours took part, the run budgets are derived anew from the passages.
 */
#include "fire_events.h"

#include "calculation/flow_fields.h"
#include "calculation/model_queries.h"
#include "calculation/scaling.h"
#include "calculation/walk_shortcuts.h"
#include "model/value_domains.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ravelin {

namespace {

// Persons a connection lets through in `seconds` in one direction.
int capacity_over(double dc, int seconds)
{
    // The small addition keeps a product that rounds to just below a whole number, such as
    // 65.9999999, from losing a person.
    return static_cast<int>(std::trunc(seconds * dc + 0.00001));
}

struct Outflow {
    int v = 0;
    bool heen = true;
    int n = 0; // the area that receives them; 0 for an exit
    int amount = 0;
};

// The exits of area a with what each can still let through by now; an
// exit that already let more through gives nothing.
std::vector<Outflow> exit_outflows(StepView ctx, const Tgebied& a)
{
    std::vector<Outflow> flows;
    const int exits = std::min(a.nruitgangen, kMaxFireGroupEntries);
    for (int e = 1; e <= exits && static_cast<std::size_t>(e) < a.uitgangen.size(); ++e) {
        const int v = a.uitgangen[static_cast<std::size_t>(e)];
        const TVerbinding& c = ctx.model.verbindingen[v];
        // At 60 seconds and 1.5 persons per second 90 could have passed; with passheen 70, 20 are
        // left before the other two limits apply.
        const int amount = std::min({capacity_over(c.dc_heen, ctx.run.tijd) - c.passheen, c.maxpersheen, c.tviddheen});
        flows.push_back({v, true, 0, std::max(amount, 0)});
    }
    return flows;
}

// Area `area` loses `count` persons: first those present, then those in
// quarantine.
void leave_area(StepContext ctx, int area, int count)
{
    Tgebied& a = ctx.model.gebieden[area];
    // With 10 leaving, personen_act 7 and quarantaine 5, 7 come from personen_act and 3 from
    // quarantaine. A negative personen_act counts as 0 here.
    const int fromAct = std::min(count, std::max(a.personen_act, 0));
    add_persons(ctx, area, -fromAct);
    a.quarantaine -= count - fromAct;
}

// Scales the outflows to the persons of area a and moves them.
void send_out(StepContext ctx, int area, std::vector<Outflow>& flows)
{
    Model& model = ctx.model;
    const Tgebied& a = model.gebieden[area];
    std::vector<int> amounts;
    for (const Outflow& flow : flows)
        amounts.push_back(flow.amount);
    // The persons present are read before the loop, because leave_area lowers them with the
    // outflows it books.
    schaal(amounts, persons_present(a));
    for (std::size_t i = 0; i < flows.size(); ++i) {
        TVerbinding& c = model.verbindingen[flows[i].v];
        pass_of(c, flows[i].heen) += amounts[i];
        add_persons(ctx, flows[i].n, amounts[i]);
        leave_area(ctx, area, amounts[i]);
    }
}

bool in_fire_group(StepView ctx, int a)
{
    return a >= 1 && a <= ctx.model.gebieden.count() && ctx.network.brandburenlijst.contains(a);
}

bool stairwell_active(StepView ctx, const Tgebied& n)
{
    return ctx.network.trappenhuizen.contains(n.trapnr) && ctx.network.trappenhuizen[n.trapnr].active;
}

// What may flow from area a into neighbour n through the entry.
int neighbour_amount(StepView ctx, const Tgebied& a, int area, const Tbuur& entry)
{
    const Model& model = ctx.model;
    const TVerbinding& v = model.verbindingen[entry.v_index];
    Tgebied const& n = model.gebieden[entry.g_index];
    if (v.opentrap || v.doodeinde)
        return 0;
    if (ctx.network.brandburenlijst.contains(entry.g_index) && !n.uitgang)
        return 0;
    if (n.ontruimingszone != a.ontruimingszone && n.ontruimingszone != QLatin1String("-1"))
        return 0;
    if (is_stair_part(n) && !stairwell_active(ctx, n))
        return 0;
    const bool heen = area == v.van_index;
    const int capacity =
        std::min({capacity_over(dc_of(v, heen), ctx.run.tijd), tvidd_of(v, heen), maxpers_of(v, heen)}) - pass_of(v, heen);
    // opvang_gebruikt holds what earlier entries of the same area have claimed: capacity 20 with 5
    // claimed and 8 present leaves room for 7.
    const int room = static_cast<int>(std::trunc(n.opvangcapaciteit - n.opvang_gebruikt + 0.00001)) -
                     persons_present(n);
    return std::max(std::min(capacity, std::max(room, 0)), 0);
}

void limit_run_budgets_to_passages(StepContext ctx)
{
    // Rows learnt by the hinterland walks hold only while flow_changes stays the same, so
    // rewriting the budgets must count as a change.
    ctx.run.flow_changed();
    for (TVerbinding& v : ctx.model.verbindingen) {
        // A direction nobody used keeps its budget; with maxpersheen 40, tviddheen 50 and passheen
        // 15, 25 remain.
        if (v.passheen > 0)
            v.maxpassheen = std::min(v.maxpersheen, v.tviddheen) - v.passheen;
        if (v.passterug > 0)
            v.maxpassterug = std::min(v.maxpersterug, v.tviddterug) - v.passterug;
    }
}

} // namespace

void uitgang_inhaal(StepContext ctx, int a)
{
    if (!ctx.run.tweede_run || !in_fire_group(ctx, a))
        return;
    const Tgebied& g = ctx.model.gebieden[a];
    if (persons_present(g) <= 0)
        return;
    std::vector<Outflow> flows = exit_outflows(ctx, g);
    send_out(ctx, a, flows);
}

void leeg_brandgroep(StepContext ctx, int a)
{
    if (!ctx.run.tweede_run || !in_fire_group(ctx, a))
        return;
    Model& model = ctx.model;
    const Tgebied& g = model.gebieden[a];
    if (g.vultijd != ctx.run.tijd || persons_present(g) <= 0)
        return;
    const std::vector<Tbuur> buren = g.buren;
    for (std::size_t i = 1; i < buren.size(); ++i)
        model.gebieden[buren[i].g_index].opvang_gebruikt = 0;
    const int entries = std::min(g.nrburen, kMaxFireGroupEntries);
    std::vector<Outflow> flows;
    for (int i = 1; i <= entries; ++i) {
        const Tbuur& entry = buren[static_cast<std::size_t>(i)];
        const int amount = neighbour_amount(ctx, model.gebieden[a], a, entry);
        // Two connections to the same neighbour share its room: if it has room for 10 and the
        // first claims 6, the second gets at most 4.
        model.gebieden[entry.g_index].opvang_gebruikt += amount;
        const bool heen = a == model.verbindingen[entry.v_index].van_index;
        flows.push_back({entry.v_index, heen, entry.g_index, amount});
    }
    for (const Outflow& exit : exit_outflows(ctx, model.gebieden[a]))
        flows.push_back(exit);
    send_out(ctx, a, flows);
    // Must follow send_out, which raises the passages these budgets are computed from.
    limit_run_budgets_to_passages(ctx);
}

} // namespace ravelin
