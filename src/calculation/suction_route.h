#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Whether area `from` has a suction route: a walk through areas outside the
// fire group, along connections with width towards the next area and
// without voids (and without stairs unless allowed), that reaches an area
// with an active suction area that is not a stair end. Stair parts are not
// walked through. `visited` holds the areas not to enter and grows with the
// walk.
bool has_suction_route(const CalcContext& ctx, int from, VisitedList& visited, bool stairsAllowed);

// Whether area `index` has a suction area that is active.
bool has_active_suction_area(const CalcContext& ctx, int index);

// Step 11: the fire neighbour lists again, and `B0zuiger` of every area of
// the fire group: it has a suction route of its own.
void mark_fire_group_suction(CalcContext& ctx);

} // namespace ravelin
