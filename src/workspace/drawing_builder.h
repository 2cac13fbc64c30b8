#pragma once

#include "model/model.h"

#include <planix.h>

namespace ravelin {

// Engine colour texts of the drawing.
namespace colour {
inline constexpr const char* unknownKind = "cyan";
inline constexpr const char* area = "0,175,0";
inline constexpr const char* stairPart = "175,175,250";
inline constexpr const char* fireArea = "red";
inline constexpr const char* protectedRoute = "green";
inline constexpr const char* connection = "150,150,150";
inline constexpr const char* exit = "0,0,255";
} // namespace colour

// The colour of an area's outline, later rules overriding earlier ones: its
// kind "gebied", a protected escape route, the kind "trappenhuis", the fire
// area of the scenario on display.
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
