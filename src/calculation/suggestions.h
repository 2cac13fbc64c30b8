#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// The problem-solving suggestions ("Suggesties probleemoplossing"): only
// when the results are valid, for every connection that is not deleted a
// suggestion on a set maximum of persons, a stair of more than 4 m and doors
// against the escape direction that ran full; "Geen suggesties" when there
// is none. Returns the number of suggestions made. The caller rebuilds the
// issue list afterwards.
int add_suggestions(CalcContext& ctx, bool resultatenGeldig);

} // namespace ravelin
