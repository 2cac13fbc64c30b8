#pragma once

// Writes an engine drawing as an AutoCAD R12 ("AC1009") ASCII DXF file.

#include "plugins/dxf/kestrel_options.h"

#include "planix.h"

#include <string>

namespace kestrel {

// Writes `drawing` into `file` (created or truncated). False when the file
// cannot be created, the drawing has no view, or writing fails; what was
// written up to there stays.
bool write_drawing(PXHANDLE drawing, const std::string& file, const KestrelOptions& options);

} // namespace kestrel
