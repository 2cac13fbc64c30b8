#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// `achterland_start`: how many persons can be drawn through connection v in
// the given direction from the areas behind it, by the values of the step
// start. The walk starts at the area the persons leave (`van_index` for
// "heen"), takes each area's persons up to the limit of the way there and
// does not go on through stair parts or the fire area. The total may exceed
// the first limit; callers bound it by `bound`, and the walk may stop once
// it has that many: the result's minimum with `bound` is always that of the
// whole walk.
int achterland_start(StepView ctx, int v, bool heen, int bound);

// `achterland_nu`: the same by the current values. It also runs at a limit
// of 0, stops at an area of the fire group whose buffer time has run out,
// and does not stop at the fire area. Callers bound it by `bound` and ask
// whether it is positive; the walk may stop once it has enough for both:
// the result's minimum with `bound`, and its sign, are those of the whole
// walk.
int achterland_nu(StepView ctx, int v, bool heen, int bound);

} // namespace ravelin
