/*
 * Turns the groups of one record into fields, one pair per call. The overload of own_group is
 * chosen at compile time from the entity's class, so classes that share a base, such as SOLID and
 * TRACE, share one overload. Codes an entity does not know are ignored, and a repeated scalar
 * group overwrites the earlier value. Vertex lists, clip points and MTEXT chunks depend on the
 * order of the pairs. MTEXT also needs finish() once its last group has been offered.
 */
#include "plugins/dxf/dxf_entity_groups.h"

#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_values.h"

namespace kestrel {

namespace {

// DXF stores these angles in degrees: 90 becomes about 1.5708.
double radians(const DxfPair& p)
{
    return p.real() * kDegreesToRadians;
}

// Groups first (x), first + 10 (y) and first + 20 (z) of a point.
bool point_group(DxfPoint& point, int first, const DxfPair& p)
{
    // With first = 11, code 21 sets y and code 31 sets z. Any other code leaves the point alone
    // and returns false, so callers can chain several points or go on to their own codes.
    if (p.code == first)
        point.x = p.real();
    else if (p.code == first + 10)
        point.y = p.real();
    else if (p.code == first + 20)
        point.z = p.real();
    else
        return false;
    return true;
}

CVertex* last_vertex(CZuList& vertices)
{
    // The cast holds because only CVertex objects are put in these lists. Callers must handle
    // null, which stands for a list without vertices.
    return static_cast<CVertex*>(vertices.last());
}

} // namespace

void own_group(CDxfDrawing&, CDxfEntPoint& e, const DxfPair& p, EntityScratch&)
{
    point_group(e.position, 10, p);
}

void own_group(CDxfDrawing&, CDxfEntLine& e, const DxfPair& p, EntityScratch&)
{
    // The || only stops the second attempt once the first point has taken the pair; the result is
    // not needed.
    point_group(e.start, 10, p) || point_group(e.end, 11, p);
}

void own_group(CDxfDrawing&, CDxfEntLWPolyline& e, const DxfPair& p, EntityScratch&)
{
    // Group 10 opens a new vertex, and the per-vertex groups up to the next 10 belong to it. The
    // pairs 10, 20, 42, 10, 20 thus give two vertices, with the bulge on the first.
    if (p.code == 10) {
        auto* vertex = new CVertex;
        vertex->x = p.real();
        e.vertices.append(vertex);
        return;
    }
    // These belong to the whole polyline, so they are handled before the vertex lookup and work
    // even when no vertex exists yet.
    switch (p.code) {
    case 38: e.elevation = p.real(); return;
    case 43: e.constant_width = p.real(); return;
    // Only bit 1 is kept: 129 and 1 both mean closed, while 128 means open.
    case 70: e.closed = (p.integer() & 1) != 0; return;
    default: break;
    }
    // A per-vertex group ahead of the first group 10 has nowhere to go and is dropped.
    CVertex* vertex = last_vertex(e.vertices);
    if (!vertex)
        return;
    switch (p.code) {
    case 20: vertex->y = p.real(); break;
    case 40: vertex->start_width = p.real(); break;
    case 41: vertex->end_width = p.real(); break;
    case 42: vertex->bulge = p.real(); break;
    default: break;
    }
}

void own_group(CDxfDrawing&, CDxfEntPolyline& e, const DxfPair& p, EntityScratch&)
{
    // Groups 10 and 20 are not stored: the position comes from the VERTEX records, and only group
    // 30 matters here. Widths 40 and 41 are the polyline's defaults, separate from those of each
    // vertex.
    switch (p.code) {
    case 30: e.elevation = p.real(); break;
    case 40: e.default_start_width = p.real(); break;
    case 41: e.default_end_width = p.real(); break;
    case 70: e.flags = p.integer(); break;
    case 71: e.mesh_m = p.integer(); break;
    case 72: e.mesh_n = p.integer(); break;
    case 73: e.smooth_m = p.integer(); break;
    case 74: e.smooth_n = p.integer(); break;
    case 75: e.smooth_type = p.integer(); break;
    default: break;
    }
}

void vertex_group(CVertex& v, const DxfPair& p)
{
    switch (p.code) {
    case 10: v.x = p.real(); break;
    case 20: v.y = p.real(); break;
    case 30: v.z = p.real(); break;
    case 40: v.start_width = p.real(); break;
    case 41: v.end_width = p.real(); break;
    case 42: v.bulge = p.real(); break;
    case 50: v.tangent = p.real(); break;
    case 70: v.flags = p.integer(); break;
    case 71:
    case 72:
    case 73:
    // The case labels limit the code to 71 to 74, which keeps the index within 0 to 3.
    case 74: v.face_vertex[p.code - 71] = p.integer(); break;
    case 91: v.vertex_id = p.integer(); break;
    default: break;
    }
}

void own_group(CDxfDrawing&, CDxfEntCircle& e, const DxfPair& p, EntityScratch&)
{
    // The point comes first; only a pair it did not take is tested as the radius.
    if (!point_group(e.centre, 10, p) && p.code == 40)
        e.radius = p.real();
}

void own_group(CDxfDrawing&, CDxfEntArc& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.centre, 10, p))
        return;
    switch (p.code) {
    case 40: e.radius = p.real(); break;
    case 50: e.start_angle = radians(p); break;
    case 51: e.end_angle = radians(p); break;
    default: break;
    }
}

void own_group(CDxfDrawing&, CDxfEntEllipse& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.centre, 10, p) || point_group(e.major_axis, 11, p))
        return;
    switch (p.code) {
    case 40: e.ratio = p.real(); break;
    // Ellipse parameters are taken as they stand, unlike the arc angles above, which go through
    // radians().
    case 41: e.start_parameter = p.real(); break;
    case 42: e.end_parameter = p.real(); break;
    default: break;
    }
}

void own_group(CDxfDrawing& d, CDxfEntText& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.first_point, 10, p) || point_group(e.alignment_point, 11, p))
        return;
    switch (p.code) {
    case 1: e.text = d.text(p); break;
    // The name is normalised by name_text() before the lookup. A failed lookup also replaces a
    // style set by an earlier group 7.
    case 7: e.style = d.styles.find(name_text(d.text(p))); break;
    case 40: e.height = p.real(); break;
    case 41: e.width_factor = p.real(); break;
    case 50: e.rotation = radians(p); break;
    case 51: e.oblique_angle = radians(p); break;
    // Both flags come from one number: 6 = 2 + 4 sets both, and 0 clears both.
    case 71:
        e.backward = (p.integer() & 2) != 0;
        e.upside_down = (p.integer() & 4) != 0;
        break;
    case 72: e.horizontal_alignment = p.integer(); break;
    case 73: e.vertical_alignment = p.integer(); break;
    default: break;
    }
}

void own_group(CDxfDrawing& d, CDxfEntMText& e, const DxfPair& p, EntityScratch& s)
{
    if (point_group(e.insertion, 10, p) || point_group(e.x_direction, 11, p))
        return;
    switch (p.code) {
    case 1:
    case 3:
        // A long text comes in chunks of group 3 and ends with group 1.
        if (s.mtext.size() < kMaxTextLength * 4)
            s.mtext.append(p.value());
        break;
    case 7: e.style = d.styles.find(name_text(d.text(p))); break;
    case 40: e.height = p.real(); break;
    case 41: e.reference_width = p.real(); break;
    case 42: e.group42 = p.real(); break;
    case 43: e.group43 = p.real(); break;
    case 44: e.line_spacing = p.real(); break;
    case 45: e.fill_box_scale = p.real(); break;
    case 48: e.column_width = p.real(); break;
    case 49: e.column_gutter = p.real(); break;
    case 50: e.rotation = p.real(); break;
    case 63: e.fill_colour = p.integer(); break;
    case 71: e.attachment = p.integer(); break;
    case 72: e.drawing_direction = p.integer(); break;
    case 73: e.line_spacing_style = p.integer(); break;
    case 75: e.column_type = p.integer(); break;
    case 76: e.column_count = p.integer(); break;
    case 78: e.column_flow_reversed = p.integer(); break;
    case 79: e.column_auto_height = p.integer(); break;
    case 90: e.fill_flags = p.integer(); break;
    default: break;
    }
}

void finish(CDxfDrawing& d, CDxfEntMText& e, EntityScratch& s)
{
    // Decoding waits until the chunks are joined, so a character or escape sequence split between
    // two chunks is still seen whole.
    e.text = d.decoder.decode(s.mtext);
    const DxfPoint& x = e.x_direction;
    // An all-zero vector counts as absent and leaves the rotation of group 50 in place.
    if (x.x != 0.0 || x.y != 0.0 || x.z != 0.0)
        e.rotation = direction_angle(x.x, x.y);
}

void own_group(CDxfDrawing& d, CDxfEntInsert& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.insertion, 10, p))
        return;
    switch (p.code) {
    // Only the name is kept here; the block pointer is not touched.
    case 2: e.block_name = name_text(d.text(p)); break;
    case 41: e.scale.x = p.real(); break;
    case 42: e.scale.y = p.real(); break;
    case 43: e.scale.z = p.real(); break;
    case 44: e.column_spacing = p.real(); break;
    case 45: e.row_spacing = p.real(); break;
    case 50: e.rotation = radians(p); break;
    case 70: e.column_count = p.integer(); break;
    case 71: e.row_count = p.integer(); break;
    default: break;
    }
}

void own_group(CDxfDrawing&, CDxfEntFourCorners& e, const DxfPair& p, EntityScratch&)
{
    // Corner 2 is tried with first = 12, so it takes groups 12, 22 and 32. The code ranges of the
    // four corners do not overlap.
    for (int corner = 0; corner < 4; ++corner)
        if (point_group(e.corners[corner], 10 + corner, p))
            return;
}

void own_group(CDxfDrawing& d, CDxfEnt3dFace& e, const DxfPair& p, EntityScratch& s)
{
    if (p.code == 70)
        e.invisible_edges = p.integer();
    else
        own_group(d, static_cast<CDxfEntFourCorners&>(e), p, s);
}

void own_group(CDxfDrawing&, CDxfEntDirected& e, const DxfPair& p, EntityScratch&)
{
    point_group(e.base, 10, p) || point_group(e.direction, 11, p);
}

void own_group(CDxfDrawing&, CDxfEntViewport& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.centre, 10, p))
        return;
    if (p.code == 40)
        e.width = p.real();
    else if (p.code == 41)
        e.height = p.real();
}

void own_group(CDxfDrawing&, CDxfEntWipeout& e, const DxfPair& p, EntityScratch&)
{
    if (point_group(e.insertion, 10, p) || point_group(e.u_vector, 11, p) || point_group(e.v_vector, 12, p))
        return;
    switch (p.code) {
    case 13: e.image_size.x = p.real(); break;
    case 23: e.image_size.y = p.real(); break;
    // y starts at 0 and is filled in by the group 24 that follows.
    case 14: e.clip.push_back({p.real(), 0.0}); break;
    case 24:
        // A group 24 before any group 14 has no point to complete, and back() on an empty vector
        // is undefined.
        if (!e.clip.empty())
            e.clip.back().y = p.real();
        break;
    case 70: e.display_flags = p.integer(); break;
    case 71: e.clip_type = p.integer(); break;
    case 91: e.clip_count = p.integer(); break;
    default: break;
    }
}

} // namespace kestrel
