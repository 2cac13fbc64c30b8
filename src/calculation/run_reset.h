#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Steps 13 to 17, after steps 1, 2, 5 and 12 again: fresh step budgets and
// run budgets, cleared area flags, open stairs between ordinary areas
// blocked upwards where the lower area has a suction route of its own, the
// connections of stair-end areas marked, `tijd` 0 and `klaar` cleared.
// Runs on a prepared network (it reads the type words of the preparation).
void reset_for_run(CalcContext& ctx);

// Dead ends of the scenario: every connection out of the fire group into an
// area without exit and without a suction route of its own gets
// `doodeinde`; `doodlopend` tells whether there is any.
void find_dead_ends(CalcContext& ctx);

} // namespace ravelin
