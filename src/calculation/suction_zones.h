#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Step 10, the zones: every group of areas joined without stairs and voids
// becomes a suction zone (at most kZoneCapacity areas; a larger group goes on
// in a zone of its own); each suction area's `zuiggebied_index` follows the
// sorted order; every zone gets its zone links, the connections from suction
// areas into the zone that are no suction links themselves;
// `brandzuigzone` is the zone of the fire area.
void build_suction_zones(CalcContext& ctx);

} // namespace ravelin
