/*
 * GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
 * DisplaySettings; the name switches, like the number switches, are written one after another
 * without separators.
 */
#pragma once

// Readable test failures for display settings: field by field.

#include "model/display_settings.h"

#include <ostream>

namespace ravelin {

inline void PrintTo(const DisplaySettings& s, std::ostream* out)
{
    *out << "{names " << s.areaNames << s.connectionNames << s.stairNames << s.routeNames << ", numbers "
         << s.personsPresent << s.passages << s.passagesPerStep << ", lock " << s.floorPlansLocked
         << ", background " << s.textBackground << ", keep " << s.keepConnections << ", widths "
         << s.areaLineWidth << "/" << s.connectionLineWidth << ", fonts " << s.areaFontSize << "/"
         << s.connectionFontSize << "}";
}

} // namespace ravelin
