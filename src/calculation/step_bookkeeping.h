#pragma once

// The bookkeeping around the flow pass of one time step.

#include "calculation/calc_context.h"

namespace ravelin {

// `stap_start`: the persons in quarantine join their areas, `doorstroom`
// notes areas whose persons changed since the last step start (after the
// first step), connections become active unless their phasing delay has
// not yet passed, and the step-start copies are taken.
void stap_start(StepContext ctx);

// `stap_budget`: every connection's step budgets for the next step.
void stap_budget(StepContext ctx);

// `stap_herstel`: undoes the pass of a step from the step-start copies and
// gives fresh step budgets.
void stap_herstel(StepContext ctx);

} // namespace ravelin
