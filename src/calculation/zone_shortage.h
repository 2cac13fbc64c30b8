#pragma once

// The zone shortage of the first run: a suction zone that ran empty while
// more was asked of it than it delivered makes the step repeat with its
// zone links limited to what the zone can still give.

#include "calculation/calc_context.h"

namespace ravelin {

// `zone_tekort`: what was asked of zone z through its zone links in this
// step minus what crossed them, or 0 while an area of the zone still holds
// persons. Sets each link's `nrzonetekort`. A zone link with passages in
// both directions shows the message "mislukt".
int zone_tekort(StepContext ctx, int z);

// `zone_beperk`: each zone link of zone z keeps as step budget, in both
// directions, only what can still be drawn through it, scaled down by the
// zone's shortage.
void zone_beperk(StepContext ctx, int z);

} // namespace ravelin
