/*
 * Turns the entered records into the working state of a run: persons, exits, neighbour lists,
 * capacities and budgets. Most of it lands in `ctx.network` or in the records themselves, in
 * arrays whose slot number is the record's own index. `read_type_flags` has to come before
 * `init_connections`, which takes the door limits and the "vide" flag from `type_words` instead of
 * searching the texts again. The run reset repeats the persons, exits and connections but not the
 * flags and neighbour lists.
 */
#include "network_basics.h"

#include "calculation/flow_capacity.h"
#include "calculation/model_queries.h"

#include <algorithm>

namespace ravelin {

namespace {

// Start value of `tviddheen` and `tviddterug`; a door limit or a "vide" replaces it.
constexpr int kNoLimit = 9999;

// The entry describes the flow from `neighbour` into `area`: `heen` and `dc` belong to that
// direction, not to the way out of `area`.
void add_neighbour(Model& model, int area, int neighbour, int connection, bool heen, double dc)
{
    Tgebied& g = model.gebieden[area];
    Tbuur entry;
    entry.g_index = neighbour;
    entry.v_index = connection;
    entry.heen = heen;
    entry.dc = dc;
    const Tgebied& n = model.gebieden[neighbour];
    // A stair end is flagged like an ordinary area. The flag is a copy made here, so a later
    // change of `trapeinde` needs the lists built again.
    entry.trappenhuis = is_stair_part(n) && !is_stair_end(n);
    g.buren.push_back(entry);
    // Slot 0 is a placeholder, so the count is one less than the size.
    g.nrburen = static_cast<int>(g.buren.size()) - 1;
}

bool joins_two_areas(const Model& model, const TVerbinding& v)
{
    // The index tests come first because the `deleted` tests read the records. Index 0, the
    // outside, fails them, so a connection to the outside gives no neighbours.
    return is_area_index(model, v.van_index) && is_area_index(model, v.naar_index) &&
           v.van_index != v.naar_index && !model.gebieden[v.van_index].deleted &&
           !model.gebieden[v.naar_index].deleted;
}

// The tighter of the entered maximum and the door limit becomes the budget, while `tvidd` takes
// the door limit itself: a maximum of 50 at a limit of 60 gives `maxpass` 50 and `tvidd` 60.
void limit_door_against_escape(const AgainstEscape& door, int& maxpass, int& tvidd)
{
    if (door.limit == 0)
        return;
    maxpass = std::min(maxpass, door.limit);
    tvidd = door.limit;
}

AgainstEscape against_escape(const QString& type)
{
    // The two fields can differ: a type with "tegen" but neither "bestaand" nor "nieuw" is such a
    // door with limit 0.
    return {type.contains(QLatin1String("tegen")), door_against_escape_limit(type)};
}

} // namespace

int door_against_escape_limit(const QString& type)
{
    if (!type.contains(QLatin1String("tegen")))
        return 0;
    // Tested before "nieuw", so a type that holds both words gets 60.
    if (type.contains(QLatin1String("bestaand")))
        return 60;
    if (type.contains(QLatin1String("nieuw")))
        return 37;
    return 0;
}

void reset_persons_and_results(CalcContext& ctx)
{
    Model& model = ctx.model;
    // A scenario is numbered by its fire area, with 0 for no fire, so 12 areas need 13 entries.
    const auto scenarios = static_cast<std::size_t>(model.gebieden.count()) + 1;
    ctx.network.totaal = 0;
    // Known again at the next step start.
    ctx.run.start_persons_nonnegative = false;
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        Tgebied& g = model.gebieden[i];
        if (g.deleted)
            continue;
        if (ctx.network.resultaten_bewaren)
            g.resultaten.resize(scenarios);
        // The outside starts empty; persons left there by an earlier run would otherwise count in
        // `totaal`.
        if (i == 0)
            g.personen = 0;
        g.doorstroom = false;
        g.personen_act = g.personen;
        g.s_personen_act = g.personen;
        g.quarantaine = 0;
        g.s_quarantaine = 0;
        ctx.network.totaal += g.personen;
    }
    for (TVerbinding& v : model.verbindingen) {
        if (ctx.network.resultaten_bewaren)
            v.resultaten.resize(scenarios);
        v.passheen = 0;
        v.passterug = 0;
    }
}

void read_type_flags(CalcContext& ctx)
{
    const Model& model = ctx.model;
    // Filled anew with one slot more than there are areas, so that slot 0 is the outside;
    // `type_words` has an unused slot 0 for the same direct indexing.
    ctx.network.area_kinds.assign(static_cast<std::size_t>(model.gebieden.count()) + 1, AreaKind{});
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        const Tgebied& g = model.gebieden[i];
        ctx.network.area_kinds[static_cast<std::size_t>(i)] = {is_stair_part(g), is_gebied(g)};
    }
    ctx.network.type_words.assign(static_cast<std::size_t>(model.verbindingen.count()) + 1, TypeWords{});
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        ctx.network.type_words[static_cast<std::size_t>(i)] = {
            heen_contains(v, "trap"), heen_contains(v, "opentrap"), heen_contains(v, "vide"),
            against_escape(v.typeheen), against_escape(v.typeterug)};
    }
}

void build_exit_list(CalcContext& ctx)
{
    const Model& model = ctx.model;
    ctx.network.uitganglijst.clear();
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (v.deleted || !v.uitgang)
            continue;
        Tuitgang exit;
        // An exit is left from `van_index`, hence the "heen" capacity below.
        exit.g_index = v.van_index;
        exit.capaciteit = flow_capacity(model, i, true, nullptr);
        exit.v_index = i;
        exit.nivo = v.nivo;
        ctx.network.uitganglijst.add(exit);
    }
}

void build_neighbour_lists(Model& model)
{
    for (int i = 0; i <= model.gebieden.count(); ++i) {
        // Clears the old list and puts the placeholder in slot 0, so entries start at 1 as
        // `neighbours` expects. Deleted areas are emptied too.
        model.gebieden[i].buren.assign(1, Tbuur{});
        model.gebieden[i].nrburen = 0;
    }
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        if (v.deleted || !joins_two_areas(model, v))
            continue;
        // The capacities as the connection initialisation computes them, not
        // what the record kept from an earlier calculation.
        add_neighbour(model, v.van_index, v.naar_index, i, false, flow_capacity(model, i, false, nullptr));
        // The mirror entry: the flow into `naar_index` is "heen", the one into `van_index` above
        // is "terug".
        add_neighbour(model, v.naar_index, v.van_index, i, true, flow_capacity(model, i, true, nullptr));
    }
}

// Budgets are first set to the entered maxima, then lowered by the type of door, then closed for a
// "vide". That order matters: each step overwrites or tightens what the one before it left, and
// starting from the maxima keeps limits of an earlier run from staying behind.
void init_connections(CalcContext& ctx)
{
    Model& model = ctx.model;
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        TVerbinding& v = model.verbindingen[i];
        if (v.deleted)
            continue;
        v.hoogteVerschil = level_difference(model, v);
        v.heenleeg = false;
        v.terugleeg = false;
        v.maxpassheen = v.maxpersheen;
        v.maxpassterug = v.maxpersterug;
        v.tviddheen = kNoLimit;
        v.tviddterug = kNoLimit;
        v.passheen = 0;
        v.passterug = 0;
        v.s_passheen = 0;
        v.s_passterug = 0;
        v.dc_heen = flow_capacity(model, i, true, &ctx.reporter);
        v.dc_terug = flow_capacity(model, i, false, &ctx.reporter);
        const TypeWords& words = ctx.network.words(i);
        limit_door_against_escape(words.heen_door, v.maxpassheen, v.tviddheen);
        limit_door_against_escape(words.terug_door, v.maxpassterug, v.tviddterug);
        // Last, so that 0 wins over any door limit. The word is looked for in `typeheen` alone,
        // but closes both directions.
        if (words.vide) {
            v.maxpassheen = 0;
            v.maxpassterug = 0;
            v.tviddheen = 0;
            v.tviddterug = 0;
        }
    }
    // Of every connection, a deleted one included: the step budgets are
    // given to all of them.
    ctx.network.step_persons.assign(static_cast<std::size_t>(model.verbindingen.count()) + 1, {});
    for (int i = 1; i <= model.verbindingen.count(); ++i) {
        const TVerbinding& v = model.verbindingen[i];
        // Uses the capacities just computed; a deleted connection, skipped above, contributes
        // those its record still holds.
        ctx.network.step_persons[static_cast<std::size_t>(i)] = {persons_per_step(v.dc_heen, ctx.network.tijdstap),
                                                                 persons_per_step(v.dc_terug, ctx.network.tijdstap)};
    }
}

} // namespace ravelin
