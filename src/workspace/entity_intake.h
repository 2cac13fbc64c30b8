#pragma once

#include "drawing_builder.h"
#include "model/model.h"
#include "settings/display_settings.h"
#include "view_state.h"

#include <planix.h>

namespace ravelin {

// The drawing tool that is running, as the entity-added event needs it.
struct ActiveTool {
    QString tekenmodus;        // "gebied", "trappenhuis", "verbinding", "label"; empty: none
    bool uitgangmodus = false; // the connection tool draws exits
    QString labelText;         // the label tool: the text entered for the label
};

// The entity-added step of a drawing tool: a finished line becomes a
// connection, a finished rectangle or polyline an area or stair part, named
// and given the defaults of a drawn record; the entity gets the tool's
// colour and line width. Returns the index of the new record, 0 when the
// entity is not taken (no tool, a filled polyline, another kind, or a
// polyline while the label tool runs).
// The label tool's placement rectangle becomes a label "teksten_" + n with the entered text, centred on the rectangle, as wide
// and as high as it; with "herhaal font size" on, a remembered label height
// of at least 1 replaces the rectangle's height. Its text entity comes with
// the next refresh (`id` -1). Afterwards "herhaal font size" is on until
// the text-entry form sets it again. Returns the label's index for a label.
int take_drawn_entity(Model& model, PXHANDLE entity, const ActiveTool& tool,
                      const DisplaySettings& settings, ViewState& view);

} // namespace ravelin
