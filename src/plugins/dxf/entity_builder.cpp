// Engine entities from DXF entities: one creation call per entity, its
// common properties right after it, then its own properties and vertices.

#include "plugins/dxf/entity_builder.h"

#include "plugins/dxf/dxf_values.h"
#include "plugins/dxf/engine_text.h"
#include "plugins/dxf/entity_geometry.h"

#include <cmath>

namespace kestrel {

namespace {

// Points closer than this in x and y count as one (text alignment).
constexpr double kSamePointTolerance = 0.0000001;

// By layer, by block (only the flag is cleared: the engine's default
// stays), a palette index or a true colour, each for both colours.
void put_colour(PXHANDLE entity, const CDxfEntity& e, BuildContext& c)
{
    // A true colour wins over the colour index. The test is >= 0 because 0 is itself a colour,
    // black; a negative value falls through to the index.
    if (e.true_colour >= 0) {
        c.checked(pxPropPutInt(entity, PX_PROP_ENT_COLOR_RGB, rgb_from_bgr(e.true_colour)));
        c.checked(pxPropPutInt(entity, PX_PROP_ENT_COLOR2_RGB, rgb_from_bgr(e.true_colour)));
    } else if (e.colour == 0) {
        c.checked(pxPropPutBool(entity, PX_PROP_ENT_COLOR_BYBLOCK, PX_FALSE));
        c.checked(pxPropPutBool(entity, PX_PROP_ENT_COLOR2_BYBLOCK, PX_FALSE));
    } else if (e.colour == 256) {
        c.checked(pxPropPutBool(entity, PX_PROP_ENT_COLOR_BYLAYER, PX_TRUE));
        c.checked(pxPropPutBool(entity, PX_PROP_ENT_COLOR2_BYLAYER, PX_TRUE));
    } else {
        c.checked(pxPropPutInt(entity, PX_PROP_ENT_COLOR_ACI, e.colour));
        c.checked(pxPropPutInt(entity, PX_PROP_ENT_COLOR2_ACI, e.colour));
    }
}

// The properties every entity gets right after its creation.
void put_common(PXHANDLE entity, const CDxfEntity& e, BuildContext& c)
{
    c.checked(pxPropPutStr(entity, PX_PROP_ENT_ID, c.handle_text(e.handle).c_str()));
    // When the lookup gives no engine layer, the property is left alone and the entity keeps the
    // layer it was created with. Linetypes are treated the same way, so both kinds must be known
    // to the context before entities are built.
    if (e.layer)
        if (const PXHANDLE layer = c.object(PX_OBJ_LAYER, e.layer->handle))
            c.checked(pxPropPutHandle(entity, PX_PROP_ENT_LAYER, layer));
    if (e.linetype)
        if (const PXHANDLE linetype = c.object(PX_OBJ_LINETYPE, e.linetype->handle))
            c.checked(pxPropPutHandle(entity, PX_PROP_ENT_LINETYPE, linetype));
    c.checked(pxPropPutFloat(entity, PX_PROP_ENT_LTSCALE, e.linetype_scale));
    put_colour(entity, e, c);
    c.checked(pxPropPutInt(entity, PX_PROP_ENT_LINEWIDTH, e.lineweight));
    c.checked(pxPropPutBool(entity, PX_PROP_ENT_HIDDEN, e.invisible));
}

// The entity just created, with its common properties; 0 when the engine
// did not create it (an engine error of the creation is noted).
PXHANDLE with_common(PXHANDLE entity, const CDxfEntity& e, BuildContext& c)
{
    // Properties go only onto an entity that exists. The handle is returned even when it is 0, so
    // callers test it before they set anything more.
    if (c.checked(entity))
        put_common(entity, e, c);
    return entity;
}

void put_elevation(PXHANDLE entity, double z, BuildContext& c)
{
    c.checked(pxPropPutFloat(entity, PX_PROP_ENT_ELEV, z));
}

// The position comes from `at`, which the caller has already converted where needed; `v` supplies
// only widths and bulge. at.z is written only when with_z is set.
void add_vertex(PXHANDLE polyline, const CVertex& v, const DxfPoint& at, bool with_z, BuildContext& c)
{
    const PXHANDLE vertex = c.checked(pxPlineAddVer(polyline, 0, at.x, at.y));
    if (with_z)
        c.checked(pxPropPutFloat(vertex, PX_PROP_VER_Z, at.z));
    c.checked(pxPropPutFloat(vertex, PX_PROP_VER_WIDTH0, v.start_width));
    c.checked(pxPropPutFloat(vertex, PX_PROP_VER_WIDTH1, v.end_width));
    c.checked(pxPropPutFloat(vertex, PX_PROP_VER_BULGE, v.bulge));
}

void build_point(const CDxfEntPoint& e, BuildContext& c, PXHANDLE block)
{
    if (const PXHANDLE point = with_common(pxBlockAddPoint(block, e.position.x, e.position.y), e, c))
        put_elevation(point, e.position.z, c);
}

void build_line(const CDxfEntLine& e, BuildContext& c, PXHANDLE block)
{
    const PXHANDLE line = with_common(pxBlockAddLine(block, e.start.x, e.start.y, e.end.x, e.end.y), e, c);
    if (!line)
        return;
    // The entity has a single elevation, taken from the start point; the two z properties after it
    // carry a slope, such as z 0 at the start and 5 at the end.
    put_elevation(line, e.start.z, c);
    c.checked(pxPropPutFloat(line, PX_PROP_LINE_Z0, e.start.z));
    c.checked(pxPropPutFloat(line, PX_PROP_LINE_Z1, e.end.z));
}

void build_lwpolyline(const CDxfEntLWPolyline& e, BuildContext& c, PXHANDLE block)
{
    // Created open and without fit; the closed flag follows as a property.
    const PXHANDLE polyline = with_common(pxBlockAddPolyline(block, PX_FIT_NONE, PX_FALSE, PX_FALSE), e, c);
    if (!polyline)
        return;
    c.checked(pxPropPutBool(polyline, PX_PROP_PLINE_CLOSED, e.closed));
    put_elevation(polyline, e.elevation, c);
    // Vertices are 2D points in object coordinates, with the shared elevation as their z. With
    // extrusion (0, 0, −1) and elevation 5, vertex (3, 2) lands at (−3, 2, −5).
    for (const CVertex* v : e.vertices.items<CVertex>())
        add_vertex(polyline, *v, world_point({v->x, v->y, e.elevation}, e.extrusion), true, c);
}

// Only the quadratic and cubic smooth types are handed on to the engine; every other value gives a
// polyline without fit.
int fit_type(const CDxfEntPolyline& e)
{
    return e.smooth_type == PX_FIT_QUADRATIC || e.smooth_type == PX_FIT_CUBIC ? e.smooth_type : PX_FIT_NONE;
}

void build_polyline(const CDxfEntPolyline& e, BuildContext& c, PXHANDLE block)
{
    // Meshes share this entity type but are not outlines. They are left out before anything is
    // created, so no empty polyline stays in the block.
    if (e.flags & (CDxfEntPolyline::kPolygonMesh | CDxfEntPolyline::kPolyfaceMesh))
        return;
    const bool closed = e.flags & CDxfEntPolyline::kClosed;
    const PXHANDLE polyline = with_common(pxBlockAddPolyline(block, fit_type(e), closed, PX_FALSE), e, c);
    if (!polyline)
        return;
    const bool three_d = e.flags & CDxfEntPolyline::k3dPolyline;
    // A 3D polyline has no common elevation, so this is set only for the flat kind.
    if (!three_d)
        put_elevation(polyline, e.elevation, c);
    for (const CVertex* v : e.vertices.items<CVertex>()) {
        // Vertices of a 3D polyline are taken as they stand, while those of a flat one are in
        // object coordinates and go through world_point.
        if (three_d)
            add_vertex(polyline, *v, {v->x, v->y, v->z}, false, c);
        else
            add_vertex(polyline, *v, world_point({v->x, v->y, e.elevation}, e.extrusion), true, c);
    }
}

// A circle whose extrusion mirrors it lies at −x, as a mirrored arc does.
void build_circle(const CDxfEntCircle& e, BuildContext& c, PXHANDLE block)
{
    // Only x changes sign: centre (4, 2) is created at (−4, 2). A circle has no start point or
    // direction, so nothing else has to be turned.
    const double x = mirrored(e.extrusion) ? -e.centre.x : e.centre.x;
    if (const PXHANDLE circle = with_common(pxBlockAddCircle(block, x, e.centre.y, e.radius, PX_FALSE), e, c))
        put_elevation(circle, e.centre.z, c);
}

void build_arc(const CDxfEntArc& e, BuildContext& c, PXHANDLE block)
{
    PXHANDLE arc = 0;
    // Equal angles mean a full turn, which is created as a circle rather than as an arc whose ends
    // meet. The comparison is exact; angles that differ by any amount take the arc branch.
    if (e.start_angle == e.end_angle) {
        if (e.radius <= 0.0)
            return;
        const double x = mirrored(e.extrusion) ? -e.centre.x : e.centre.x;
        arc = pxBlockAddCircle(block, x, e.centre.y, e.radius, PX_FALSE);
    } else {
        // For a mirrored arc the centre x, start and sweep change together, so all three are taken
        // from the result; y and radius stay as they are.
        const EngineArc a = engine_arc(e.centre.x, e.start_angle, e.end_angle, mirrored(e.extrusion));
        arc = pxBlockAddArc(block, a.x, e.centre.y, e.radius, a.start, a.sweep);
    }
    // The creation result is passed through with_common once for both branches, so circle and arc
    // get the same properties.
    if (with_common(arc, e, c))
        put_elevation(arc, e.centre.z, c);
}

void build_ellipse(const CDxfEntEllipse& e, BuildContext& c, PXHANDLE block)
{
    // DXF gives the ends of an elliptical arc as parameters, the engine wants polar angles and a
    // sweep. A full ellipse arrives here with sweep 0.
    const EngineEllipse el = engine_ellipse(e.major_axis, e.ratio, e.start_parameter, e.end_parameter);
    const PXHANDLE ellipse = with_common(pxBlockAddEllipse(block, e.centre.x, e.centre.y, el.major_radius,
                                                           el.minor_radius, el.rotation, el.start, el.sweep),
                                         e, c);
    if (ellipse)
        put_elevation(ellipse, e.centre.z, c);
}

// Falls back to the drawing's standard style both when the entity names no style and when the
// named one has no engine object.
PXHANDLE text_style(const CDxfStyle* style, BuildContext& c)
{
    const PXHANDLE found = style ? c.object(PX_OBJ_TEXTSTYLE, style->handle) : 0;
    return found ? found : c.checked(pxPropGetHandle(c.drawing, PX_PROP_DRW_STYLE_STANDARD));
}

void put_text_alignment(PXHANDLE text, const CDxfEntText& e, const DxfPoint& first, const DxfPoint& second,
                        BuildContext& c)
{
    // Without an alignment code the text stays as it was created, anchored at the bottom left on
    // its first point.
    const int code = text_alignment_code(e.horizontal_alignment, e.vertical_alignment);
    if (code == kNoAlignment)
        return;
    // These two kinds stretch the text between two points, so both are stored. The other kinds are
    // anchored at the second point alone.
    if (code == PX_ALIGN_ALIGNED || code == PX_ALIGN_FIT) {
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_ALIGNX, first.x));
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_ALIGNY, first.y));
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_X2, second.x));
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_Y2, second.y));
    } else {
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_ALIGNX, second.x));
        c.checked(pxPropPutFloat(text, PX_PROP_TEXT_ALIGNY, second.y));
        // Points that coincide give no direction, and then the rotation from the creation call
        // stays.
        if (std::fabs(second.x - first.x) > kSamePointTolerance || std::fabs(second.y - first.y) > kSamePointTolerance)
            c.checked(pxPropPutFloat(text, PX_PROP_TEXT_ROT, direction_angle(second.x - first.x, second.y - first.y)));
    }
    c.checked(pxPropPutInt(text, PX_PROP_TEXT_ALIGN, code));
}

void build_text(const CDxfEntText& e, BuildContext& c, PXHANDLE block)
{
    // Nothing is created for an empty text, so no invisible entity ends up in the block.
    if (e.text.empty())
        return;
    const PXHANDLE style = text_style(e.style, c);
    const DxfPoint first = world_point(e.first_point, e.extrusion);
    const DxfPoint second = world_point(e.alignment_point, e.extrusion);
    // The UTF-8 string is a temporary that lives until the whole call has returned, so the pointer
    // from c_str() stays valid for the engine. The text is first placed at the bottom left;
    // put_text_alignment moves the anchor afterwards.
    const PXHANDLE text = c.checked(pxBlockAddText2(block, utf8_text(e.text).c_str(), first.x, first.y,
                                                    PX_ALIGN_BL, e.height, e.width_factor, e.rotation,
                                                    e.oblique_angle));
    if (!text)
        return;
    put_elevation(text, first.z, c);
    // Called directly rather than through with_common, since the creation result has already gone
    // through checked.
    put_common(text, e, c);
    c.checked(pxPropPutHandle(text, PX_PROP_TEXT_STYLE, style));
    c.checked(pxPropPutBool(text, PX_PROP_TEXT_BACKWARD, e.backward));
    c.checked(pxPropPutBool(text, PX_PROP_TEXT_UPSIDEDOWN, e.upside_down));
    put_text_alignment(text, e, first, second, c);
}

void build_mtext(const CDxfEntMText& e, BuildContext& c, PXHANDLE block)
{
    if (e.text.empty())
        return;
    const PXHANDLE style = text_style(e.style, c);
    // The attachment point, 1 to 9, selects the alignment already at creation, so no alignment
    // step follows as it does for TEXT.
    const PXHANDLE text =
        c.checked(pxBlockAddMText(block, utf8_text(e.text).c_str(), e.insertion.x, e.insertion.y,
                                  e.reference_width, mtext_alignment_code(e.attachment), e.rotation, e.height, 1.0));
    if (!text)
        return;
    put_elevation(text, e.insertion.z, c);
    put_common(text, e, c);
    c.checked(pxPropPutHandle(text, PX_PROP_MTEXT_STYLE, style));
}

void build_insert(const CDxfEntInsert& e, BuildContext& c, PXHANDLE block)
{
    if (!e.block)
        return;
    // The reference needs the engine's own block, so the definition must be known to the context
    // before an insert of it is built; otherwise the insert is dropped.
    const PXHANDLE referenced = c.object(PX_OBJ_BLOCK, e.block->handle);
    if (!referenced)
        return;
    const PXHANDLE ref = with_common(
        pxBlockAddBlockRef(block, referenced, e.insertion.x, e.insertion.y, 1.0, e.rotation), e, c);
    if (!ref)
        return;
    put_elevation(ref, e.insertion.z, c);
    // The creation call takes one factor, but x and y may differ, as in a reference scaled by 2
    // and −1. They are therefore set separately afterwards.
    c.checked(pxPropPutFloat(ref, PX_PROP_INSERT_SX, e.scale.x));
    c.checked(pxPropPutFloat(ref, PX_PROP_INSERT_SY, e.scale.y));
}

// A closed, filled polyline through the given corners.
void build_filled(const CDxfEntity& e, std::initializer_list<DxfPoint> corners, BuildContext& c, PXHANDLE block)
{
    // Closed at creation, so the first corner must not be repeated at the end of the list.
    const PXHANDLE polyline = with_common(pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_TRUE), e, c);
    if (!polyline)
        return;
    for (const DxfPoint& corner : corners)
        c.checked(pxPlineAddVer(polyline, 0, corner.x, corner.y));
}

void build_solid(const CDxfEntSolid& e, BuildContext& c, PXHANDLE block)
{
    DxfPoint p[4] = {e.corners[0], e.corners[1], e.corners[2], e.corners[3]};
    if (mirrored(e.extrusion))
        for (DxfPoint& corner : p)
            corner.x = -corner.x;
    // DXF stores a three-cornered solid with its last corner repeated. The test reads the corners
    // before mirroring, which makes no difference, as equal corners stay equal.
    const bool triangle = e.corners[2].x == e.corners[3].x && e.corners[2].y == e.corners[3].y
        && e.corners[2].z == e.corners[3].z;
    if (triangle)
        build_filled(e, {p[0], p[1], p[2]}, c, block);
    else
        build_filled(e, {p[0], p[1], p[3], p[2]}, c, block);
}

void build_trace(const CDxfEntTrace& e, BuildContext& c, PXHANDLE block)
{
    build_filled(e, {e.corners[0], e.corners[1], e.corners[2], e.corners[3]}, c, block);
}

void build_xline(const CDxfEntDirected& e, BuildContext& c, PXHANDLE block)
{
    // Only the angle of the direction in the xy plane is used, so its length has no effect.
    const double angle = direction_angle(e.direction.x, e.direction.y);
    if (const PXHANDLE xline = with_common(pxBlockAddXline(block, e.base.x, e.base.y, angle, 0), e, c))
        put_elevation(xline, e.base.z, c);
}

void build_wipeout(const CDxfEntWipeout& e, BuildContext& c, PXHANDLE block)
{
    // Fewer than three points enclose no area to cover.
    if (e.clip_count < 3)
        return;
    const PXHANDLE polyline = with_common(pxBlockAddPolyline(block, PX_FIT_NONE, PX_TRUE, PX_TRUE), e, c);
    if (!polyline)
        return;
    c.checked(pxPropPutBool(polyline, PX_PROP_PLINE_WIPEOUT, PX_TRUE));
    const PXHANDLE drawing = c.checked(pxPropGetHandle(block, PX_PROP_OBJ_DRAWING));
    // The fill takes the background colour of the view that shows this block, so that it hides
    // what lies beneath. This has to come after with_common, which would otherwise put the
    // entity's own colour back. When the block has no view, that own colour remains.
    if (const PXHANDLE view = c.checked(pxDrwGetViewByBlock(drawing, block)))
        c.checked(pxPropPutInt(polyline, PX_PROP_ENT_COLOR_RGB, c.checked(pxPropGetInt(view, PX_PROP_VIEW_BKCOLOR))));
    const double ux = e.u_vector.x;
    const double vy = e.v_vector.y;
    // Clip points are measured from the image centre with y pointing down, hence the half offsets
    // and the minus. With insertion (10, 20), ux = 4 and vy = 2, clip point (−0.5, −0.5) becomes
    // (10, 22) and (0.5, 0.5) becomes (14, 20).
    for (const DxfPoint2& p : e.clip)
        c.checked(pxPlineAddVer(polyline, 0, e.insertion.x + 0.5 * ux + p.x * ux, e.insertion.y + 0.5 * vy - p.y * vy));
}

// An unchecked downcast: the type must match the entity's type(), which the switch in build_entity
// sees to.
template <class E>
const E& as(const CDxfEntity& e)
{
    return static_cast<const E&>(e);
}

} // namespace

void build_entity(const CDxfEntity& e, BuildContext& c, PXHANDLE block)
{
    // There is no default branch, so a kind that is not listed builds nothing and reports nothing.
    // A new kind needs its own case here.
    switch (e.type()) {
    case kEntPoint: build_point(as<CDxfEntPoint>(e), c, block); break;
    case kEntLine: build_line(as<CDxfEntLine>(e), c, block); break;
    case kEntLWPolyline: build_lwpolyline(as<CDxfEntLWPolyline>(e), c, block); break;
    case kEntPolyline: build_polyline(as<CDxfEntPolyline>(e), c, block); break;
    case kEntCircle: build_circle(as<CDxfEntCircle>(e), c, block); break;
    case kEntArc: build_arc(as<CDxfEntArc>(e), c, block); break;
    case kEntEllipse: build_ellipse(as<CDxfEntEllipse>(e), c, block); break;
    case kEntText: build_text(as<CDxfEntText>(e), c, block); break;
    case kEntMText: build_mtext(as<CDxfEntMText>(e), c, block); break;
    case kEntInsert: build_insert(as<CDxfEntInsert>(e), c, block); break;
    case kEntSolid: build_solid(as<CDxfEntSolid>(e), c, block); break;
    case kEntTrace: build_trace(as<CDxfEntTrace>(e), c, block); break;
    // Both kinds are read through the same base and direction, and both become an engine xline.
    case kEntXline:
    case kEntRay: build_xline(as<CDxfEntDirected>(e), c, block); break;
    case kEntWipeout: build_wipeout(as<CDxfEntWipeout>(e), c, block); break;
    // Vertices are built by their polyline, which walks its own list; one met by itself adds
    // nothing.
    case kEnt3dFace:
    case kEntViewport:
    case kEntVertex: break;
    }
}

} // namespace kestrel
