#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Passes over the stairwells after the first one, at most.
inline constexpr int kFurtherStairwellPasses = 3;

// Step 8: the suction links and suction areas with their ranks: exits first,
// then stairwells that reach an exit through an area on their own storey,
// then stairwells that reach an active stairwell, in up to three passes.
// Also each area's exits (`uitgang`, `uitgangen`), each connection's level
// and `zuig_V_index`, and each area's `zuigverbindingen`; `zuiggebieden`
// ends sorted by rank, ties by `afstandO2`.
void build_suction_structure(CalcContext& ctx);

// The order of the suction areas: by `Zrank`, ties by `afstandO2`.
void sort_suction_areas(CalcContext& ctx);

} // namespace ravelin
