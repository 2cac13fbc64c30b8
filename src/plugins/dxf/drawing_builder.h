#pragma once

// Builds the content of an engine drawing from a DXF document that was read
// successfully: drawing settings, linetypes, layers, text styles, blocks and
// the entities of every block, all through the engine's C interface.

#include "plugins/dxf/dxf_drawing.h"

#include "planix.h"

namespace kestrel {

// Empties `drawing` and fills it from `document`. Engine calls that refuse
// an object leave that object out. False when `drawing` is no drawing, and
// when an engine call failed with an error of the engine (memory ran out, a
// fault inside): the build then stops, and that error is the last error.
bool build_drawing(const CDxfDrawing& document, PXHANDLE drawing);

} // namespace kestrel
