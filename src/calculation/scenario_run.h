#pragma once

// The run of one scenario: a first run of 60 steps without fire effects
// finds the routes and the net flow of every connection; the second run
// starts again from the initial state with every connection limited to its
// net first-run flow and the fire effects on, and is stepped by the driver.

#include "calculation/calc_context.h"
#include "calculation/network_preparation.h"

namespace ravelin {

// The steps of the first run.
inline constexpr int kFirstRunSteps = 60;

// `button3Click`: the precondition, the full preparation and the model
// checks, the dead ends, the run reset, the first run and the hand-over to
// the second run, for the scenario in `ctx.run.brandindex`. Issues the checks
// add stay and do not stop the run. Returns false when the precondition
// fails. The driver's scenarios after its own preparation and checks take
// `Preparation::NextScenario`.
bool run_scenario(CalcContext& ctx, Preparation preparation = Preparation::Full);

// `eerste_run`: the 60 steps of the first run with the zone shortage repeat.
// It stores no results: the second run stores its own from step 0 on, and a
// result holds no step beyond the last one stored, so nothing of the first
// run would remain.
void eerste_run(CalcContext& ctx);

// `stap_run2`: one step of the second run; nothing once `klaar` is set.
void stap_run2(CalcContext& ctx);

// The status text of a scenario: "brandruimte : " and the fire area's
// name, or "Ontruiming zonder brand : " and the name of area record 0.
QString scenario_status(const CalcContext& ctx);

} // namespace ravelin
