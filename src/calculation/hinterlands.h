#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Step 9: the hinterland of every suction link: the areas that are not stair
// parts and can be reached, without voids and without passing the drained
// area, from the area on the other side of the link's connection. The list
// is in order of discovery, wave by wave.
void build_hinterlands(CalcContext& ctx);

} // namespace ravelin
