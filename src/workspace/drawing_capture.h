#pragma once

#include "model/model.h"

#include <planix.h>

namespace ravelin {

// Reads an area's outline from its entity (found by `id`): a polyline's
// vertices with the closing-vertex rule and their bounding box, anything
// else as a rectangle with its four corners; afstandO2 follows. False when
// the drawing has no entity of that id.
bool read_area_outline(Tgebied& area, PXHANDLE drawing);

// `get_linecoords`: reads the line of connection `index` (found by `viewid`)
// into its end points and attaches the connection to the areas under them.
// Nothing happens for a deleted connection.
void get_linecoords(Model& model, PXHANDLE drawing, int index);

// `vastleggen_coords`: takes the drawing's geometry over into the model,
// every area outline and every connection's end points, and re-attaches the
// connections. True when an end point differed from its record (the model
// changed and the results are no longer valid).
bool vastleggen_coords(Model& model, PXHANDLE drawing);

} // namespace ravelin
