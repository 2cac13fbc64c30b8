#pragma once

#include "model/model.h"

#include <planix.h>

namespace ravelin {

// Reads an area's outline from its entity: a polyline becomes "poly" with its
// vertices (closing-vertex rule) and their bounding box, anything else is
// read as a rectangle with its centre, size and four corners; afstandO2
// follows.
void read_outline(Tgebied& area, PXHANDLE outline);

// read_outline for the area's own entity, found by `id`. False when the
// drawing has no entity of that id.
bool read_area_outline(Tgebied& area, PXHANDLE drawing);

// `get_linecoords`: reads the line of connection `index` (found by `viewid`)
// into its end points and attaches the connection to the areas under them.
// Nothing happens for a deleted connection.
void get_linecoords(Model& model, PXHANDLE drawing, int index);

// `vastleggen_coords`: takes the drawing's geometry over into the model:
// every area outline, every label's position, height and angle, every
// connection's end points (re-attaching the connections) and every floor
// plan's placement. True when a connection's end point differed from its
// record (the model changed and the results are no longer valid).
bool vastleggen_coords(Model& model, PXHANDLE drawing);

} // namespace ravelin
