#pragma once

#include "calculation/visited_list.h"
#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"

#include <planix.h>

namespace ravelin {

// Engine colour texts of the drawing.
namespace colour {
inline constexpr const char* unknownKind = "cyan";
inline constexpr const char* area = "0,175,0";
inline constexpr const char* stairPart = "175,175,250";
inline constexpr const char* fireArea = "red";
inline constexpr const char* fireNeighbour = "155,0,0";
inline constexpr const char* protectedRoute = "green";
inline constexpr const char* connection = "150,150,150";
inline constexpr const char* exit = "0,0,255";
inline constexpr const char* label = "125,125,125";
} // namespace colour

// The colour of an outline by its kind alone: a stair part's, else an area's.
const char* kind_colour(const QString& soort);
// The colour of an area's outline, later rules overriding earlier ones: its
// kind "gebied", a protected escape route, the kind "trappenhuis", the fire
// area of the scenario on display, and while a fire burns the areas of its
// fire group (`brandburenlijst`).
const char* area_colour(const Model& model, int index,
                        const VisitedList& brandburenlijst = VisitedList());
// The colour of a connection's line: an exit is blue, others follow their
// fire resistance.
const char* connection_colour(const TVerbinding& connection);

// A new outline for the area in the block: a closed polyline through its
// vertices for "poly", a rectangle otherwise.
PXHANDLE add_area_outline(PXHANDLE block, const Tgebied& area);
// The entity of area `index`: its outline in the block, coloured by
// area_colour and given the area line width; its id is stored in `id`.
PXHANDLE add_area_entity(Model& model, int index, PXHANDLE block, int areaLineWidth,
                         const VisitedList& brandburenlijst = VisitedList());
// The entity of a connection: a line from its start to its end point,
// coloured by connection_colour and, unless it is a stair, given the area
// line width; its id is stored in `viewid`.
PXHANDLE add_connection_entity(TVerbinding& connection, PXHANDLE block, int areaLineWidth);
// Replaces the polyline's vertices by the area's vertices 1..nr_vertex.
void put_polyline_vertices(PXHANDLE polyline, const Tgebied& area);

// The drawing of a project that was read ("Open"): one outline per area and
// one line per connection (entity ids stored in `id` and `viewid`), coloured
// and given the area line width (stair connections keep theirs); one fitted
// text per label (id stored in `id`); then the floor plans. A floor plan's
// file is looked for in the project folder under its own file name, else at
// its stored path; a found one becomes an image reference at its stored
// place, sent to the bottom, on the layer "plattegronden" when floor plans
// are locked, else "tekenen". When files are missing the reporter is asked
// whether to remove those floor plans. Deleted records get no entity. The
// caller holds its entity-added handling back meanwhile.
void build_drawing(Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                   const VisitedList& brandburenlijst, const QString& projectFolder,
                   Reporter& reporter);

// Gives every area that is not deleted the colour of its kind and the area
// line width, stores its entity in `hEnt`, and brings to the front the stair
// parts, then the protected routes, then, while a fire burns, its fire group.
void recolour_areas(Model& model, PXHANDLE drawing, int areaLineWidth,
                    const VisitedList& brandburenlijst = VisitedList());

} // namespace ravelin
