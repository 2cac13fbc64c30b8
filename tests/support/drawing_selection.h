#pragma once

#include "floorplans/engine_lookup.h"

#include <set>

#include <planix.h>

namespace ravelin {

// The entities selected in the drawing's model space.
inline std::set<PXHANDLE> selected_entities(PXHANDLE drawing)
{
    std::set<PXHANDLE> selected;
    const PXHANDLE block = model_space(drawing);
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e))
        selected.insert(e);
    return selected;
}

} // namespace ravelin
