#pragma once

// The flow network of one scenario (`RunState::brandindex`), derived from
// the records: the full preparation before the checks and before the first
// run of a scenario, the run reset before each run, and the dead-end search
// once per scenario after the checks.

#include "calculation/calc_context.h"

namespace ravelin {

// How much of the network a preparation builds anew.
enum class Preparation {
    Full,
    // Another scenario of a calculation that prepared and checked the same
    // model at its start. The model checks, the type words, the neighbour
    // lists, the stairwells and the assembly neighbours read only what the
    // user entered and what those steps build, so they would give the same
    // again: they are kept.
    NextScenario,
};

// Steps 1 to 12: persons and results, exits, neighbour lists, phasing delays,
// connection capacities, stairwells, fire neighbours, the suction structure
// with hinterlands and zones, assembly neighbours, `B0zuiger` and reception
// capacities.
void prepare_network(CalcContext& ctx, Preparation preparation = Preparation::Full);

} // namespace ravelin
