#pragma once

// The model checks: inconsistencies that make a calculation meaningless
// become issues in the model's issue table. A calculation starts only when
// they find none.

#include "calculation/calc_context.h"

namespace ravelin {

// Checks 1 to 8 in their order; every finding adds an issue and the checks
// go on. Check 6 also sets every area's `dummy`. Expects the neighbour lists
// and capacities of the network preparation.
void run_model_checks(CalcContext& ctx);

// The preparation-and-checks operation: the full network preparation for
// the scenario, then the checks. Returns the number of issues in the table
// afterwards.
int prepare_and_check(CalcContext& ctx);

} // namespace ravelin
