#pragma once

#include "area_lookup.h"
#include "model.h"

namespace ravelin {

// Two floors whose levels differ by at most this much are joined by a door,
// further apart by a stair.
inline constexpr double kDoorLevelDifference = 0.2;

// Attaches connection `index` to the areas under its end points and fills
// what its types and fire resistance follow from them: an exit gets its area
// at the start and 0 at the end, an open stair is recognised, and empty types
// are chosen from the kinds and levels of the two areas. A grid of the
// model's areas makes it faster where many connections are attached at once.
void apply_connection_rule(Model& model, int index, const AreaGrid* grid = nullptr);

} // namespace ravelin
