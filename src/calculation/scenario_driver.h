#pragma once

// The calculation driver of "Alle scenarios" and "1 scenario": the
// precondition, the preparation and model checks, then every scenario in
// the order of its name: the scenario run, and the second run step by step
// with its results stored and judged, until the scenario's end time or
// until everybody is out.

#include "calculation/calc_context.h"

#include <QStringList>

#include <vector>

namespace ravelin {

// `gekozen_scenario` for all scenarios.
inline constexpr int kAlleScenarios = -1;

// The end of a fire scenario in seconds.
inline constexpr int kBrandScenarioEinde = 360;

// One item of `combo_brand`: the text shown and the scenario it stands for.
struct ScenarioItem {
    QString tekst;
    int brandindex = 0;
};

// What a calculation leaves for the user interface.
struct CalculationOutcome {
    bool resultaten_geldig = false;
    bool afgebroken = false;            // stopped by the user ("Afgebroken door gebruiker")
    std::vector<ScenarioItem> combo_brand; // computed scenarios in computation order
    QStringList foutlist;                // the lines of the issue list
    int opmerkingen = 0;                  // remarks among the issues
    bool suggesties_zichtbaar = false;    // `btn_checkmodel`: more issues than remarks
};

// `btn_allClick`: computes every scenario (gekozenScenario kAlleScenarios)
// or only the scenario `gekozenScenario`, with the rule set of the context.
// Progress goes to the reporter as percent (the window title's number),
// status texts as status; the user's stop request is honoured between
// second-run steps.
//
// With more than one thread the scenarios are computed side by side, each
// on a copy of the prepared model; their results, the issues in scenario
// order and the messages (passed on after the last scenario) are the same
// as with one, and the model and the context end as after the last
// scenario. The reporter's stopRequested and ask may then be called from
// any of the threads.
CalculationOutcome bereken(CalcContext& ctx, int gekozenScenario, int threads = 1);

// The threads a calculation uses unless told otherwise: one per core.
int default_calculation_threads();

// The scenarios in the order they are computed: all area indices (0 with
// an empty name) sorted by name with the exchange sort, keeping those that
// can burn: no fire (0), or an area of kind "gebied" without protected
// route that is neither a dummy nor deleted.
std::vector<int> scenario_list(const Model& model);

// Whether the scenario of area `index` ends at `tijd`: 360 s with a fire,
// `aantalstappen` x 30 s without.
bool scenario_end_time(const CalcContext& ctx, int tijd);

// `scenario_gebied`: the fire area that an item of the scenario list
// stands for: 0 for a text containing "zonder brand", otherwise the first
// area (not deleted) whose name equals the text exactly; -1 when there is
// none.
int scenario_gebied(const Model& model, const QString& tekst);

// `vultijdgebieden`: the names of the areas whose buffer time is not 60 s,
// in index order joined by ","; more than 40 characters are cut to 40
// followed by "...".
QString vultijdgebieden(const Model& model);

} // namespace ravelin
