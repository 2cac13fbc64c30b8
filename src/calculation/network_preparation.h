#pragma once

// The flow network of one scenario (`RunState::brandindex`), derived from
// the records: the full preparation before the checks and before the first
// run of a scenario, the run reset before each run, and the dead-end search
// once per scenario after the checks.

#include "calculation/calc_context.h"

namespace ravelin {

// Steps 1 to 12: persons and results, exits, neighbour lists, phasing delays,
// connection capacities, stairwells, fire neighbours, the suction structure
// with hinterlands and zones, assembly neighbours, `B0zuiger` and reception
// capacities.
void prepare_network(CalcContext& ctx);

} // namespace ravelin
