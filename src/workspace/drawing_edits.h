#pragma once

#include "model/display_settings.h"
#include "model/model.h"
#include "model/reporter.h"
#include "view_state.h"

#include <planix.h>

#include <optional>

namespace ravelin {

// Edits made directly in the drawing, taken back into the model, and the
// drawing commands that reshape selected outlines. The main window calls
// these from its engine event handlers and commands; it keeps the flags
// (pending changes, results valid, modified, loading) and refreshes.

// An entity that the user is dragging, kept until Esc.
struct DraggedEntity {
    PXHANDLE handle = 0;
    int id = 0;
};

// The entity-moved event (the entity already moved by dx, dy). A
// connection's line: the connection is marked moved and both end points
// shift by dx, dy; the line is returned as the object being dragged. An
// area's rectangle or polyline: the area is marked moved and its outline
// read again (a polyline is closed and becomes "poly"). Anything else
// changes nothing.
std::optional<DraggedEntity> entity_moved(Model& model, PXHANDLE entity, double dx, double dy);

// What a property change means for the label being dragged.
enum class LabelDrag {
    Keep,     // nothing changes
    Remember, // the text moved or turned: it is the label being dragged
    Forget,   // any other change: no label is being dragged
};

struct PropertyChange {
    bool changesPending = false; // the change is a pending edit of the drawing
    LabelDrag labelDrag = LabelDrag::Keep;
    DraggedEntity label;         // the text, with LabelDrag::Remember
};

// The entity-property event. Colour changes are ignored. Any other change
// is a pending edit; erasing a floor plan's picture while floor plans are
// visible deletes the floor plan, erasing a label's text deletes the label
// and erases its placement rectangle, and erasing or bringing back a
// connection's line or an area's outline sets the record's `deleted` to the
// new erased state (so bringing it back undeletes the record).
PropertyChange entity_property_changed(Model& model, PXHANDLE drawing, PXHANDLE entity, int prop,
                                       bool floorPlansVisible);

// The double-click at (x, y): adds a vertex to every selected polygon area
// whose outline the point lies on, at the middle of the first edge it lies
// on, and gives the polyline the record's vertices. With pending changes,
// or when the point lies on no edge of such an area, the user is told and
// nothing more changes. True when a vertex was added (the caller refreshes).
bool add_polygon_vertex(Model& model, PXHANDLE drawing, double x, double y, Reporter& reporter,
                        bool changesPending);

// "[] -> O": ends the fire scenario (`brandindex` 0, empty fire group) and
// turns every selected rectangle of an area into a closed polyline of its
// four corners, coloured by the area's kind and with the area line width;
// the area becomes "poly" with the polyline's id and the rectangle is
// erased. Unselects. Returns the number of rectangles converted. The caller
// holds its entity-added handling back meanwhile.
int rectangles_to_polygons(Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                           ViewState& view);

// Ctrl+F11 after the user agreed: every selected rectangle or polyline of an
// area switches kind ("gebied" <-> "trappenhuis"), is no protected route
// ("NEE"), holds nobody (`personen_act` 0) and takes its new kind's colour.
// Unselects. Returns the number of areas switched.
int switch_selected_area_kinds(Model& model, PXHANDLE drawing);

} // namespace ravelin
