/*
 * Takes edits that the user makes in the drawing back into the model, and carries out commands
 * that reshape or switch the selected areas. Events arrive with an engine entity, whose id is
 * looked up among the records; an entity that belongs to no record leaves the model unchanged.
 * Commands go the other way: they collect the selected areas first, change each record, and then
 * bring its entity in line. Flags such as pending changes are passed in or returned, not kept
 * here.
 */
#include "drawing_edits.h"

#include "drawing_builder.h"
#include "drawing_capture.h"
#include "floorplans/engine_lookup.h"
#include "model/area_geometry.h"
#include "model/value_domains.h"
#include "record_lookup.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace ravelin {

namespace {

const QString kEscapeFirst = QStringLiteral(" Druk eerst op escape om wijzigingen te behouden");
const QString kClickOnEdge = QStringLiteral("klik op een lijnstuk van de poly om een punt toe te voegen");

// A click counts as on an edge when its distance across the edge is below
// this share of the edge's length.
constexpr double kEdgeBand = 0.2;

int entity_id(PXHANDLE entity)
{
    return pxPropGetInt(entity, PX_PROP_ENT_ID);
}

int entity_kind(PXHANDLE entity)
{
    return pxPropGetInt(entity, PX_PROP_ENT_TYPE);
}

bool is_outline_kind(int kind)
{
    return kind == PX_ENT_RECT || kind == PX_ENT_POLYLINE;
}

// Covers every form in which a colour can be reported here, so that recolouring an entity is not
// taken for an edit by entity_property_changed.
bool is_colour_property(int prop)
{
    switch (prop) {
    case PX_PROP_ENT_COLOR:
    case PX_PROP_ENT_COLOR_BYLAYER:
    case PX_PROP_ENT_COLOR_BYBLOCK:
    case PX_PROP_ENT_COLOR2_BYLAYER:
    case PX_PROP_ENT_COLOR2_BYBLOCK:
    case PX_PROP_ENT_COLOR_ACI:
    case PX_PROP_ENT_COLOR_RGB:
    case PX_PROP_ENT_COLOR2_ACI:
    case PX_PROP_ENT_COLOR2_RGB:
        return true;
    default:
        return false;
    }
}

// The shift is added to the stored end points and the line itself is not read: with dx 5, ends at
// x 10 and 30 become 15 and 35. The connection is not attached to other areas here; get_linecoords
// and vastleggen_coords do that.
std::optional<DraggedEntity> move_connection(Model& model, PXHANDLE line, double dx, double dy)
{
    const int index = record_with_id(model.verbindingen, &TVerbinding::viewid, entity_id(line));
    if (index == 0)
        return std::nullopt;
    TVerbinding& connection = model.verbindingen[index];
    connection.moved = true;
    connection.px_X0 += dx;
    connection.px_X1 += dx;
    connection.px_Y0 += dy;
    connection.px_Y1 += dy;
    return DraggedEntity{line, connection.viewid};
}

void move_area(Model& model, PXHANDLE outline)
{
    const int index = record_with_id(model.gebieden, &Tgebied::id, entity_id(outline));
    if (index == 0)
        return;
    Tgebied& area = model.gebieden[index];
    area.moved = true;
    // Closed before it is read, so that the drawn outline keeps its last edge, from the last
    // vertex back to the first.
    if (entity_kind(outline) == PX_ENT_POLYLINE)
        pxPropPutBool(outline, PX_PROP_PLINE_CLOSED, PX_TRUE);
    read_outline(area, outline);
}

void delete_floor_plan(Model& model, PXHANDLE reference)
{
    const int index = record_with_id(model.figuren, &Tfiguur::refid, entity_id(reference));
    if (index != 0)
        model.figuren[index].deleted = true;
}

void delete_label(Model& model, PXHANDLE drawing, PXHANDLE text)
{
    const int index = record_with_id(model.teksten, &Ttekst::id, entity_id(text));
    if (index == 0)
        return;
    Ttekst& label = model.teksten[index];
    label.deleted = true;
    // The label's placement rectangle is an entity of its own and would otherwise stay in the
    // drawing without its text.
    const PXHANDLE placement = pxDrwGetEntByID(drawing, label.rectid);
    if (placement != 0)
        pxEntErase(placement, PX_TRUE);
}

// Follows the erased state of a connection's line or an area's outline.
void follow_erased_state(Model& model, PXHANDLE entity, bool erased)
{
    const int kind = entity_kind(entity);
    const int id = entity_id(entity);
    if (kind == PX_ENT_LINE) {
        const int index = record_with_id(model.verbindingen, &TVerbinding::viewid, id);
        if (index != 0)
            model.verbindingen[index].deleted = erased;
    } else if (is_outline_kind(kind)) {
        const int index = record_with_id(model.gebieden, &Tgebied::id, id);
        if (index != 0)
            model.gebieden[index].deleted = erased;
    }
}

// For pictures and label texts only erasing is taken over. When one is brought back, or a picture
// is erased while floor plans are hidden, the call falls through to follow_erased_state, which
// ignores these kinds.
void take_erased_state(Model& model, PXHANDLE drawing, PXHANDLE entity, bool floorPlansVisible)
{
    const bool erased = pxPropGetBool(entity, PX_PROP_ENT_ERASED);
    const int kind = entity_kind(entity);
    if (kind == PX_ENT_IMAGEREF && erased && floorPlansVisible)
        delete_floor_plan(model, entity);
    else if (kind == PX_ENT_TEXTWIN && erased)
        delete_label(model, drawing, entity);
    else
        follow_erased_state(model, entity, erased);
}

// An outline in the selection that belongs to an area.
struct SelectedArea {
    PXHANDLE outline = 0;
    int index = 0;
};

// The selected outlines of the given kind (or both outline kinds) that
// belong to areas not deleted, in selection order; taken before anything
// changes the selection.
std::vector<SelectedArea> selected_areas(const Model& model, PXHANDLE drawing, int onlyKind = 0)
{
    std::vector<SelectedArea> found;
    const PXHANDLE block = model_space(drawing);
    for (PXHANDLE e = pxBlockGetFirstSel(block); e != 0; e = pxBlockGetNextSel(block, e)) {
        const int kind = entity_kind(e);
        if (!is_outline_kind(kind) || (onlyKind != 0 && kind != onlyKind))
            continue;
        const int index = record_with_id(model.gebieden, &Tgebied::id, entity_id(e));
        if (index != 0 && !model.gebieden[index].deleted)
            found.push_back({e, index});
    }
    return found;
}

// Whether p lies within the edge's range along u and closer to the edge line
// across it than kEdgeBand times the edge's length. `u` and `v` pick the
// coordinates, so the same rule serves with x and y exchanged.
bool on_edge_along(const Tvertex& a, const Tvertex& b, const Tvertex& p, double Tvertex::*u,
                   double Tvertex::*v, double length)
{
    // Equal u values are refused first because the interpolation below divides by their
    // difference.
    if (a.*u == b.*u || p.*u < std::min(a.*u, b.*u) || p.*u > std::max(a.*u, b.*u))
        return false;
    // The height of the edge line at p's u. For an edge from (0,0) to (10,0) it is 0, so p (4,1)
    // gives 1 / 10 = 0.1 and lies on the edge, while (4,3) gives 0.3 and does not. The band grows
    // with the edge: at length 100 it reaches almost 20 to either side.
    const double across = a.*v + (p.*u - a.*u) * (b.*v - a.*v) / (b.*u - a.*u);
    return std::fabs(p.*v - across) / length < kEdgeBand;
}

bool on_edge(const Tvertex& a, const Tvertex& b, const Tvertex& p)
{
    const double length = std::hypot(b.x - a.x, b.y - a.y);
    // An edge between two equal vertices has no direction, and its length is a divisor in
    // on_edge_along.
    if (length == 0)
        return false;
    // The second call exchanges x and y for steep edges; a vertical edge can be matched only
    // there, as the first call refuses equal x values.
    return on_edge_along(a, b, p, &Tvertex::x, &Tvertex::y, length)
        || on_edge_along(a, b, p, &Tvertex::y, &Tvertex::x, length);
}

// The first edge k (vertex k to vertex k + 1, the last back to vertex 1)
// that the point lies on; 0 when none.
int edge_under_point(const Tgebied& area, const Tvertex& p)
{
    const int n = area.nr_vertex;
    for (int k = 1; k <= n; ++k) {
        const Tvertex& a = area.vertices[static_cast<std::size_t>(k)];
        // The remainder closes the ring: with 4 vertices, k = 3 gives vertex 4 and k = 4 gives
        // vertex 1.
        const Tvertex& b = area.vertices[static_cast<std::size_t>(k % n + 1)];
        if (on_edge(a, b, p))
            return k;
    }
    return 0;
}

void insert_edge_midpoint(Tgebied& area, int k)
{
    const int n = area.nr_vertex;
    // Both ends are copied, because the insertion below may move the vector's storage and would
    // leave references dangling.
    const Tvertex a = area.vertices[static_cast<std::size_t>(k)];
    const Tvertex b = area.vertices[static_cast<std::size_t>(k % n + 1)];
    // Vertex k sits in slot k, so the new one goes into slot k + 1 and the later ones move up. For
    // the last edge of 4 vertices it becomes vertex 5, halfway between vertices 4 and 1.
    area.vertices.insert(area.vertices.begin() + k + 1, Tvertex{(a.x + b.x) / 2, (a.y + b.y) / 2});
    area.nr_vertex = n + 1;
    // Keeps the vector at four elements more than `nr_vertex`: 5 vertices give 9 elements, slots 0
    // to 8.
    area.vertices.resize(static_cast<std::size_t>(area.nr_vertex) + 4);
}

// The rectangle's corners as the vertices of its polygon, from the top left
// corner downwards and round.
void take_rectangle_corners(Tgebied& area)
{
    // `px_x` and `px_y` are the centre, so half the size goes to each side: centre (10,20), width
    // 6 and height 4 give (7,22), (7,18), (13,18) and (13,22).
    const double x = area.px_x;
    const double y = area.px_y;
    const double b2 = area.px_breed / 2;
    const double h2 = area.px_hoog / 2;
    set_polygon(area, {{x - b2, y + h2}, {x - b2, y - h2}, {x + b2, y - h2}, {x + b2, y + h2}});
    area.pxtype = QStringLiteral("poly");
}

QString switched_kind(const QString& soort)
{
    // Anything that is not "trappenhuis" becomes "trappenhuis", so a kind other than these two
    // does not return to its old value after two switches.
    return soort == kind::trappenhuis ? kind::gebied : kind::trappenhuis;
}

} // namespace

std::optional<DraggedEntity> entity_moved(Model& model, PXHANDLE entity, double dx, double dy)
{
    const int kind = entity_kind(entity);
    if (kind == PX_ENT_LINE)
        return move_connection(model, entity, dx, dy);
    if (is_outline_kind(kind))
        move_area(model, entity);
    return std::nullopt;
}

PropertyChange entity_property_changed(Model& model, PXHANDLE drawing, PXHANDLE entity, int prop,
                                       bool floorPlansVisible)
{
    // The default result reports no pending change and LabelDrag::Keep, so a label being dragged
    // is still remembered after a colour change.
    if (is_colour_property(prop))
        return {};
    if (prop == PX_PROP_ENT_ERASED)
        take_erased_state(model, drawing, entity, floorPlansVisible);
    PropertyChange change;
    // Set for every property that is not a colour, whether or not the entity belongs to a record.
    change.changesPending = true;
    change.labelDrag = LabelDrag::Forget;
    if (prop == PX_PROP_TEXTB_POS || prop == PX_PROP_TEXTB_ROT) {
        change.labelDrag = LabelDrag::Remember;
        change.label = {entity, entity_id(entity)};
    }
    return change;
}

bool add_polygon_vertex(Model& model, PXHANDLE drawing, double x, double y, Reporter& reporter,
                        bool changesPending)
{
    if (changesPending) {
        reporter.message(kEscapeFirst);
        return false;
    }
    bool added = false;
    // Without a selected polygon area the loop does not run, and the result is false without a
    // message.
    for (const SelectedArea& selected : selected_areas(model, drawing, PX_ENT_POLYLINE)) {
        Tgebied& area = model.gebieden[selected.index];
        const int k = edge_under_point(area, Tvertex{x, y});
        if (k == 0) {
            reporter.message(kClickOnEdge);
            // Stops at the first selected area that the point misses. Vertices already added to
            // earlier areas stay, so `added` is returned instead of false to let the caller
            // refresh.
            return added;
        }
        insert_edge_midpoint(area, k);
        put_polyline_vertices(selected.outline, area);
        added = true;
    }
    return added;
}

int rectangles_to_polygons(Model& model, PXHANDLE drawing, const DisplaySettings& settings,
                           ViewState& view)
{
    // The scenario ends even when no rectangle is selected. The new outlines can then take the
    // colour of their kind alone, as no fire colour applies any more.
    model.brandindex = 0;
    view.brandburenlijst.clear();
    const PXHANDLE block = model_space(drawing);
    const std::vector<SelectedArea> rectangles = selected_areas(model, drawing, PX_ENT_RECT);
    for (const SelectedArea& selected : rectangles) {
        Tgebied& area = model.gebieden[selected.index];
        // Has to come before add_area_outline, which draws a polyline only once `pxtype` is "poly"
        // and takes its points from `vertices`.
        take_rectangle_corners(area);
        const PXHANDLE polyline = add_area_outline(block, area);
        pxPropPutStr(polyline, PX_PROP_ENT_COLOR, kind_colour(area.soort));
        pxPropPutInt(polyline, PX_PROP_ENT_LINEWIDTH, settings.areaEngineWidth());
        // The area takes the polyline's id before the rectangle goes, so that
        // erasing the rectangle does not delete the area.
        area.id = entity_id(polyline);
        pxEntErase(selected.outline, PX_TRUE);
    }
    pxBlockUnselect(block);
    return static_cast<int>(rectangles.size());
}

int switch_selected_area_kinds(Model& model, PXHANDLE drawing)
{
    // The list is complete before any record changes, and a selected outline without an area, or
    // with a deleted one, is neither switched nor counted.
    const std::vector<SelectedArea> outlines = selected_areas(model, drawing);
    for (const SelectedArea& selected : outlines) {
        Tgebied& area = model.gebieden[selected.index];
        area.soort = switched_kind(area.soort);
        area.beschermdVR = kNee;
        area.personen_act = 0;
        // kind_colour looks at the kind alone, so a fire colour on the outline is replaced as
        // well, although the scenario itself is left as it is.
        pxPropPutStr(selected.outline, PX_PROP_ENT_COLOR, kind_colour(area.soort));
    }
    pxBlockUnselect(model_space(drawing));
    return static_cast<int>(outlines.size());
}

} // namespace ravelin
