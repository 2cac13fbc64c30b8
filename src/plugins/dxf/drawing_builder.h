#pragma once

// Builds the content of an engine drawing from a DXF document that was read
// successfully: drawing settings, linetypes, layers, text styles, blocks and
// the entities of every block, all through the engine's C interface.

#include "plugins/dxf/dxf_drawing.h"

#include "planix.h"

namespace kestrel {

// Empties `drawing` and fills it from `document`. Engine calls that refuse
// an object leave that object out; false only when `drawing` is no drawing.
bool build_drawing(const CDxfDrawing& document, PXHANDLE drawing);

} // namespace kestrel
