// Importing a file through a plug-in as an underlay: the plug-in reads the
// file into a drawing of its own, and its model-space content becomes one
// new block of the current drawing, referenced once on the current layer.
// The entities already in the drawing stay untouched.
#pragma once

#include "planix.h"

#include <string>

namespace planix {

struct UnderlayResult {
    PXHANDLE reference = 0;  // the block reference; 0 on failure
    std::string error;       // in plain words, for the user
};

UnderlayResult import_underlay(int iface, PXHANDLE drawing, const std::string& file);

}  // namespace planix
