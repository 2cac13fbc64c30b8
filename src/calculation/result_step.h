#pragma once

// A stored time step brought back into the records, as the results viewer
// and the report's figures show it.

#include "model/model.h"

#include <QStringList>

namespace ravelin {

// The passages that fit through a connection in one step in one direction:
// trunc(30 x capacity per second + 0.00001).
int step_capacity(double dcPerSecond);

// Whether a connection ran full in one direction during a step: its
// remaining number of persons allowed was used up while it had passages,
// or the step's passages reached the step capacity.
bool passage_full(double dcPerSecond, int tvidd, int cumulative, int inStep);

// Loads step `step` of the scenario of fire area `scenario`: the persons of
// every area that has results for it (persons in quarantine 0 everywhere),
// and the cumulative passages of every connection that has results, with
// `gevuld` for a connection that ran full in that step (never at step 0).
// Records without results for the scenario keep their values.
void load_result_step(Model& model, int scenario, int step);

// The last step computed in the scenario of fire area `brandindex`, as that
// area's own results keep it; 0 when it has none.
int scenario_lastcalc(const Model& model, int brandindex);

// The "> 100" marks: for every connection the most passages in each
// direction over the scenarios named (texts of the scenario list), each at
// its last computed step, kept in `LT100passheen`/`LT100passterug`, and
// whether that is more than 100 (`LT100heen`/`LT100terug`). A scenario
// whose area was renamed or deleted since adds nothing.
void mark_passages_over_100(Model& model, const QStringList& scenarios);

} // namespace ravelin
