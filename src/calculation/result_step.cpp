/*
 * Brings stored results back into the working fields of the model and derives marks from them.
 * Result arrays are indexed by the scenario's fire area, with 0 for the scenario without fire, and
 * lookups go through `results_of`, which gives null where a record has no entry. Stored passages
 * are cumulative, so one step's passages are a difference and the last step holds the scenario's
 * total.
 */
#include "result_step.h"

#include "calculation/scenario_driver.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace ravelin {

namespace {

constexpr int kMeer100 = 100;

// The pointer refers into the vector, so it holds only while the vector is not resized.
template <class Result>
const Result* results_of(const std::vector<Result>& resultaten, int scenario)
{
    if (scenario < 0 || static_cast<std::size_t>(scenario) >= resultaten.size())
        return nullptr;
    return &resultaten[static_cast<std::size_t>(scenario)];
}

void load_areas(Model& model, int scenario, int step)
{
    for (int i = 1; i <= model.gebieden.count(); ++i) {
        Tgebied& area = model.gebieden[i];
        if (area.deleted)
            continue;
        if (const Gresult* results = results_of(area.resultaten, scenario))
            area.personen_act = results->personen_at(step);
        area.quarantaine = 0;
    }
}

bool ran_full(const TVerbinding& connection, const Vresult& results, int step)
{
    // Step 0 has no step before it to subtract.
    if (step <= 0)
        return false;
    // A total of 40 at this step and 25 at the previous one means 15 passages in this step.
    const int heen = results.passheen_at(step) - results.passheen_at(step - 1);
    const int terug = results.passterug_at(step) - results.passterug_at(step - 1);
    return passage_full(connection.dc_heen, connection.tviddheen, connection.passheen, heen)
           || passage_full(connection.dc_terug, connection.tviddterug, connection.passterug, terug);
}

void load_connections(Model& model, int scenario, int step)
{
    for (TVerbinding& connection : model.verbindingen) {
        if (connection.deleted)
            continue;
        const Vresult* results = results_of(connection.resultaten, scenario);
        if (results == nullptr)
            continue;
        // Both totals must be loaded before `ran_full`, which compares them with the number of
        // persons allowed.
        connection.passheen = results->passheen_at(step);
        connection.passterug = results->passterug_at(step);
        connection.gevuld = ran_full(connection, *results, step);
    }
}

} // namespace

int step_capacity(double dcPerSecond)
{
    // The small addition makes a product just below a whole number count as that number: 20.999999
    // gives 21, not 20.
    return static_cast<int>(std::trunc(30 * dcPerSecond + 0.00001));
}

bool passage_full(double dcPerSecond, int tvidd, int cumulative, int inStep)
{
    const int capacity = step_capacity(dcPerSecond);
    // With a capacity of 21 and 60 persons allowed, a total of 60 leaves 0 and counts as full; so
    // does a step of 21 at any total. The tests above 0 keep a direction without passages from
    // counting as full.
    return (std::min(capacity, tvidd - cumulative) < 1 && cumulative > 0) || (inStep >= capacity && inStep > 0);
}

void load_result_step(Model& model, int scenario, int step)
{
    load_areas(model, scenario, step);
    load_connections(model, scenario, step);
}

int scenario_lastcalc(const Model& model, int brandindex)
{
    if (brandindex < 0 || brandindex > model.gebieden.count())
        return 0;
    // Scenario 5 is read from entry 5 of area 5, and the scenario without fire from entry 0 of
    // area 0.
    const Gresult* results = results_of(model.gebieden[brandindex].resultaten, brandindex);
    return results == nullptr ? 0 : results->lastcalc;
}

void mark_passages_over_100(Model& model, const QStringList& scenarios)
{
    for (TVerbinding& v : model.verbindingen) {
        v.LT100passheen = 0;
        v.LT100passterug = 0;
        for (const QString& tekst : scenarios) {
            // An unknown name gives -1, for which `results_of` returns null, so the scenario is
            // skipped.
            const int brandindex = scenario_gebied(model, tekst);
            const Vresult* results = results_of(v.resultaten, brandindex);
            if (results == nullptr)
                continue;
            const int last = scenario_lastcalc(model, brandindex);
            v.LT100passheen = std::max(v.LT100passheen, results->passheen_at(last));
            v.LT100passterug = std::max(v.LT100passterug, results->passterug_at(last));
        }
        // Exactly 100 passages is not marked.
        v.LT100heen = v.LT100passheen > kMeer100;
        v.LT100terug = v.LT100passterug > kMeer100;
    }
}

} // namespace ravelin
