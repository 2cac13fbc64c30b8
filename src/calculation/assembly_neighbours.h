#pragma once

#include "calculation/calc_context.h"

namespace ravelin {

// Step 10, the assembly neighbours: `bijeenkomstbuur` of every area that is
// not a stair part becomes "JA" when it has an assembly function or reaches
// an assembly area without stairs and voids, else "NEE". One visited list
// serves the whole loop over the areas, so an area met in an earlier search
// is not entered again.
void mark_assembly_neighbours(Model& model);

} // namespace ravelin
