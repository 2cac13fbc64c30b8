#pragma once

// Storing the results of a scenario and the hand-over from the first run
// to the second.

#include "calculation/calc_context.h"

namespace ravelin {

// The step number of a time: trunc(tijd / 30 + 0.00001).
int step_number(int tijd);

// `bewaar_resultaten`: the persons of every area and the passages of every
// connection as the results of step k of the scenario being computed.
void bewaar_resultaten(StepContext ctx);

// Gives back the room that a longer run left in the stored results of the
// scenario being computed, once the scenario is done.
void trim_results(StepContext ctx);

// `bewaar_60s`: persons and passages at 60 s of the first run.
void bewaar_60s(StepContext ctx);

// `netto_stromen`: the net first-run flow of every connection per direction.
void netto_stromen(StepContext ctx);

// `beperk_tot_netto`: in the second run a connection carries at most its
// net first-run flow, and nothing in the direction without net flow.
void beperk_tot_netto(StepContext ctx);

} // namespace ravelin
