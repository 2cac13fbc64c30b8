#pragma once

// The fire events at 60 seconds of the second run: the areas of the fire
// group send their persons out at once.

#include "calculation/calc_context.h"

namespace ravelin {

// The most exits and neighbour entries of one area that take part.
inline constexpr int kMaxFireGroupEntries = 25;

// `uitgang_inhaal`: the exits of area a of the fire group get the whole
// capacity of the time so far; the persons of a leave through them.
void uitgang_inhaal(StepContext ctx, int a);

// `leeg_brandgroep`: when the buffer time of area a of the fire group runs
// out now, its persons leave through its exits and into neighbours with room
// outside the fire group.
void leeg_brandgroep(StepContext ctx, int a);

} // namespace ravelin
