#pragma once

#include "model/model.h"

#include <planix.h>

namespace ravelin {

// Line width of area outlines and connections until the view settings say otherwise.
inline constexpr int kDefaultAreaLineWidth = 10;

// Engine colour texts of the drawing.
namespace colour {
inline constexpr const char* area = "0,175,0";
inline constexpr const char* stairPart = "175,175,250";
inline constexpr const char* fireArea = "red";
inline constexpr const char* protectedRoute = "green";
inline constexpr const char* connection = "150,150,150";
inline constexpr const char* exit = "0,0,255";
} // namespace colour

// The colour of an area's outline: its kind, the fire of the scenario on
// display and a protected escape route decide it.
const char* area_colour(const Model& model, int index);
// The colour of a connection's line: an exit is blue, others follow their
// fire resistance.
const char* connection_colour(const TVerbinding& connection);

// Creates one outline per area (a closed polyline for "poly", a rectangle
// otherwise) and one line per connection in the drawing's model space, and
// stores the new entity ids in the records (`id` and `viewid`).
void build_drawing(Model& model, PXHANDLE drawing, int areaLineWidth);

// Gives every area that is not deleted the colour of its kind and the area
// line width, stores its entity in `hEnt`, and brings stair parts and
// protected routes to the front.
void recolour_areas(Model& model, PXHANDLE drawing, int areaLineWidth);

} // namespace ravelin
