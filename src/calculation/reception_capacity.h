#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// The reception capacity of the outside: never a limit.
inline constexpr double kOutsideCapacity = 999999;

// The persons a stair part holds: 4 per m² of its main landing when it is
// drained by a suction link of its own, otherwise 4 per m² of both landings
// plus 0.5 per step (0.9 x the corrected width per step on a stair wider
// than 1.1 m), rounded to the nearest whole number, ties to the even one.
double stair_part_capacity(const Tgebied& part, bool drained);

// Step 12: `opvangcapaciteit` of every area; `pers_GE200` cleared.
void set_reception_capacities(CalcContext& ctx);

} // namespace ravelin
