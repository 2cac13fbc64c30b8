#pragma once

// The state of one calculation: everything the network preparation, the
// checks, the suction flow and the scenario runs share besides the records of
// the model. One context works on one model; scenarios computed in parallel
// each take a copy of the model and a context of their own.

#include "calculation/rule_set.h"
#include "calculation/visited_list.h"
#include "model/collection.h"
#include "model/model.h"
#include "model/reporter.h"

#include <QChar>

#include <cstdint>
#include <functional>
#include <vector>

namespace ravelin {

// A direction of a door against the escape direction: its type contains
// "tegen"; `limit` is `door_against_escape_limit` of the type.
struct AgainstEscape {
    bool tegen = false;
    int limit = 0;
};

// What the calculation asks of a connection's type texts, read from them
// once per preparation.
struct TypeWords {
    // The "heen" type:
    bool trap = false;     // contains "trap" (an open stair included)
    bool opentrap = false; // contains "opentrap"
    bool vide = false;     // contains "vide"
    AgainstEscape heen_door;
    AgainstEscape terug_door;
};

// What the flow asks of an area's kind, read from the text once per
// preparation.
struct AreaKind {
    bool trapdeel = false; // kind "trappenhuis"
    bool gebied = false;   // kind "gebied"
};

// What the network preparation builds for a scenario and the configuration
// fixes: the rule set, the lists of exits, stairwells, fire neighbours and
// the suction structure, and what the flow reads of every connection and
// area. The steps of a run only read it; the preparation and the reset
// between the two runs rebuild it.
struct CalcNetwork {
    // The rule set chosen in `cbRekenmethode` and the time step.
    RuleSet regels;
    int tijdstap = kTijdstap;
    // Decimal separator of the user's locale, for numbers in issue texts.
    QChar decimaalteken = QLatin1Char('.');
    // The preparation sizes the result arrays of the records for every
    // scenario; the model check alone keeps no results and leaves them.
    bool resultaten_bewaren = true;

    int totaal = 0;        // persons at the start
    bool gefaseerd = false; // phased evacuation: more than one zone besides "-1"
    bool doodlopend = false; // the fire group has dead-end connections
    int brandzuigzone = 0;   // the suction zone of the fire area; 0: none

    Collection<Tuitgang> uitganglijst;
    Collection<Ttrappenhuis> trappenhuizen;

    // The fire group (areas joined to the fire without fire resistance), the
    // areas within 30 and within 60 minutes of fire resistance. Entry 0 of
    // each list is the fire area.
    Collection<Tbrandbuur> brandburen0;
    Collection<Tbrandbuur> brandburen30;
    Collection<Tbrandbuur> brandburen60;
    VisitedList brandburenlijst;
    VisitedList brandburen30lijst;
    VisitedList brandburen60lijst;

    // Per connection index (entry 0 unused).
    std::vector<TypeWords> type_words;
    // Per area index (0, the outside, included).
    std::vector<AreaKind> area_kinds;
    // Per connection index (entry 0 unused): the persons each direction
    // carries in one step at its capacity (`persons_per_step` of `dc_heen`
    // and `dc_terug`), set with the capacities.
    struct StepPersons {
        int heen = 0;
        int terug = 0;
    };
    std::vector<StepPersons> step_persons;

    // Per area index (0 included): the region of the hinterland walks
    // (`find_walk_regions`), 0 .. walk_region_count - 1.
    std::vector<int> walk_regions;
    int walk_region_count = 0;
    // Per connection direction (`walk_key`): where a hinterland walk through
    // it goes on when the areas beyond form a row (`find_walk_rows`): the key
    // of the one way further, `kRowEnd`, or `kNotARow`.
    std::vector<int> row_next;

    const AreaKind& area_kind(int index) const { return area_kinds[static_cast<std::size_t>(index)]; }
    const TypeWords& words(int v) const { return type_words[static_cast<std::size_t>(v)]; }
    int persons_in_step(int v, bool heen) const
    {
        const StepPersons& p = step_persons[static_cast<std::size_t>(v)];
        return heen ? p.heen : p.terug;
    }

    // The suction structure. The suction areas stay in the order of the
    // preparation's sort; a step reads them in that order. A zone holds its
    // members and links only: what a step finds short in a zone is kept in
    // the run state (`RunState::zone_shortages`).
    Collection<Tzuigverbinding> zuigverbindinglijst;
    Collection<Tzuiggebied> zuiggebieden;
    Collection<Tzuigzone> zuigzones;
};

// The key of a connection direction in the tables of the hinterland walks.
inline int walk_key(int v, bool heen) { return 2 * v + (heen ? 1 : 0); }
inline constexpr int kRowEnd = -1;  // the walk ends in the first area beyond
inline constexpr int kNotARow = -2; // the areas beyond are no row

// What the hinterland walks have learnt of what a row of areas beyond a
// connection direction gives a walk without a limit: `value` exactly, or at
// least `value`. It holds while `change` is the run state's `flow_changes`.
struct RowLearnt {
    std::uint64_t change = ~std::uint64_t{0};
    int value = 0;
    bool exact = false;
};

// What the first run found of one suction zone in its current step.
struct ZoneShortage {
    bool tekort = false; // short: the step is repeated with the zone's links limited
    int nrTekort = 0;    // persons the zone's links were asked for and did not carry
};

// What the steps of a run change besides the records of the model: the
// scenario, its clock and what a step leaves for the next.
struct RunState {
    // The scenario: 0 without fire, otherwise the area in which the fire burns.
    int brandindex = 0;
    int tijd = 0;          // simulated seconds at the end of the current step
    bool klaar = false;    // the run is over
    bool tweede_run = false;
    // No area held a negative number of persons at the start of the step,
    // and so none does during it: a hinterland walk then only adds up.
    bool start_persons_nonnegative = false;
    // Per suction zone index (entry 0 unused).
    std::vector<ZoneShortage> zone_shortages;
    // Per walk region: how many of its areas held anybody (a number other
    // than 0) at the step start, and how many do now. Empty until a step
    // counts them.
    std::vector<int> occupied_at_start;
    std::vector<int> occupied_now;
    // Counts the changes of what the hinterland walks read: the persons of
    // the areas and the run and step budgets of the connections. Whatever
    // writes them during a run counts one (`flow_changed`).
    std::uint64_t flow_changes = 0;
    // Per walk key, for the walks by the step-start and by the current
    // values. What a walk learns is no result of the run: the walks that
    // only read the run state keep it here.
    mutable std::vector<RowLearnt> rows_learnt_start;
    mutable std::vector<RowLearnt> rows_learnt_now;

    void flow_changed() { ++flow_changes; }

    // Every zone of `zones` without a shortage.
    void clear_zone_shortages(int zones) { zone_shortages.assign(static_cast<std::size_t>(zones) + 1, ZoneShortage{}); }
    ZoneShortage& zone_shortage(int z) { return zone_shortages[static_cast<std::size_t>(z)]; }
    const ZoneShortage& zone_shortage(int z) const { return zone_shortages[static_cast<std::size_t>(z)]; }
};

// One calculation on one model. A scenario computed on a model of its own
// takes a copy of the network and the run state and hands both back.
struct CalcContext {
    CalcContext(Model& model, Reporter& reporter) : model(model), reporter(reporter) {}

    Model& model;
    // Receives the message boxes of the calculation.
    Reporter& reporter;

    CalcNetwork network;
    RunState run;

    // Called after every time step of both runs, when set: lets tests and
    // debug builds watch the state (the persons always add up to `totaal`).
    // With more than one thread it is called from each.
    std::function<void(const CalcContext&)> na_stap;

    // Chooses rule set `index` (0..5); false leaves the rules unchanged.
    bool set_rekenmethode(int index) { return rule_set(index, network.regels); }
};

// What a step of a run works with: the network, which no step changes, and
// the run state and the model, which it does. The functions of the step
// loop take it by value; a context converts to it, so a driver passes its
// context as it is.
struct StepContext {
    StepContext(CalcContext& ctx)
        : network(ctx.network), run(ctx.run), model(ctx.model), reporter(ctx.reporter)
    {
    }

    const CalcNetwork& network;
    RunState& run;
    Model& model;
    Reporter& reporter;
};

// What a part of a step only reads: the network, the run state and the
// model, none of them to be changed. Made from a step or a context.
struct StepView {
    StepView(const StepContext& step)
        : network(step.network), run(step.run), model(step.model)
    {
    }
    StepView(const CalcContext& ctx)
        : network(ctx.network), run(ctx.run), model(ctx.model)
    {
    }

    const CalcNetwork& network;
    const RunState& run;
    const Model& model;
};

} // namespace ravelin
