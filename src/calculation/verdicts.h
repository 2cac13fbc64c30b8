#pragma once

// The verdicts after a step of the second run: areas not evacuated in
// time, routes blocked by fire, stairwells used beyond their standing time,
// overfilled areas and overloaded "37/min" doors become issues.

#include "calculation/calc_context.h"

namespace ravelin {

// `oordeel_stap`: verdicts 1 and 3 to 9 after a second-run step, then, when
// `scenarioEnds` is set in a fire scenario, verdict 2. Acts only in the
// second run.
//
// Verdict 2 ("... is niet verbonden met een uitgang. Geblokkeerd door
// brand?") is judged in the step in which a fire scenario ends (360 s, or
// earlier when everybody is out) rather than at 900 s, which a fire
// scenario never reaches: persons stuck behind the fire in an area that no
// other verdict covers would otherwise pass as evacuated.
void oordeel_stap(StepContext ctx, bool scenarioEnds);

} // namespace ravelin
