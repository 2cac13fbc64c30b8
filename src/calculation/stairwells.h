#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// The standing time of a stairwell before the rules lower it.
inline constexpr int kStandtijdStart = 4200;

// Step 6: `trappenhuizen`, each grown from its first stair part through the
// neighbour lists, with its standing time; `Tdelen` sorted by level and every
// stair part's `trapnr` and `trapdeelnr`.
void build_stairwells(CalcContext& ctx);

} // namespace ravelin
