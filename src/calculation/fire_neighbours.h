#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Minutes of fire resistance of a `brandwh` value: "geen" 0, "B20" 20,
// "B30" 30, "B60" 60. Any other text counts as no resistance, which keeps
// the area with the fire rather than shielding it.
int fire_resistance_minutes(const QString& brandwh);

// Step 7 (and again in step 11): `brandburen0`, `brandburen30`,
// `brandburen60` and their visited lists for the scenario's fire area.
void build_fire_neighbours(CalcContext& ctx);

} // namespace ravelin
