#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// The phasing delay of phased evacuation (2.5 minutes).
inline constexpr int kFaseerTijd = 150;

// Whether the model is phased: walking the areas that are not deleted in
// index order, some area's zone differs from "-1" and from the last zone
// other than "-1" met before it.
bool is_phased(const Model& model);

// Step 4: stair parts that are not stair ends join zone "-1", `gefaseerd`
// is set, and every connection gets its `faseertijd` for the scenario.
void set_phasing_delays(CalcContext& ctx);

} // namespace ravelin
