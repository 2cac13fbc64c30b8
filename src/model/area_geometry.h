#pragma once

#include "records.h"

#include <vector>

namespace ravelin {

// Gives the area the four corners of its bounding box as vertices 1..4, in the
// order (x - b/2, y - h/2), (x - b/2, y + h/2), (x + b/2, y + h/2),
// (x + b/2, y - h/2). The outline type is left alone.
void set_rect_corners(Tgebied& g);

// Turns a "rect" outline into the equivalent four-vertex "poly" outline.
void convert_rect_to_poly(Tgebied& g);

// Takes over a polygon's points as vertices 1..n (array of n + 4 entries),
// dropping a last point that closes onto the first, and fits the bounding box.
void set_polygon(Tgebied& g, const std::vector<Tvertex>& points);

// Drops a last vertex that lies within a squared distance of 0.001 of the first.
void drop_closing_vertex(Tgebied& g);

// Centre and size of the bounding box of vertices 1..nr_vertex.
void fit_bounding_box(Tgebied& g);

// (px_x + 1000)^2 + px_y^2: the tie-break of the suction order.
double afstand_O2(const Tgebied& g);

// Takes an area's geometry over as the drawing does after opening, without
// an engine: a polygon keeps its vertices (closing rule, bounding box), a
// rectangle gets its corners; afstandO2 is computed in both cases.
void capture_area_geometry(Tgebied& g);

} // namespace ravelin
