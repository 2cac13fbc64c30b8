#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Whether the calculation may start: more than one connection, at least one
// area and persons present. When not, the message box is shown, `klaar` is
// set and the issue "Te weinig gebieden, verbindingen of personen aanwezig"
// is added for the current scenario.
bool check_precondition(CalcContext& ctx);

} // namespace ravelin
