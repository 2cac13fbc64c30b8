#pragma once

#include "drawing_builder.h"
#include "model/model.h"
#include "settings/display_settings.h"

#include <planix.h>

namespace ravelin {

// The drawing tool that is running, as the entity-added event needs it.
struct ActiveTool {
    QString tekenmodus;        // "gebied", "trappenhuis", "verbinding", "label"; empty: none
    bool uitgangmodus = false; // the connection tool draws exits
};

// The entity-added step of a drawing tool: a finished line becomes a
// connection, a finished rectangle or polyline an area or stair part, named
// and given the defaults of a drawn record; the entity gets the tool's
// colour and line width. Returns the index of the new record, 0 when the
// entity is not taken (no tool, a filled polyline, another kind, or a label's
// placement rectangle, which the label tool takes).
int take_drawn_entity(Model& model, PXHANDLE entity, const ActiveTool& tool,
                      const DisplaySettings& settings);

} // namespace ravelin
