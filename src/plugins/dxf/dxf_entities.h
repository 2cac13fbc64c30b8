/*
 * Holds the entities of a drawing in memory as plain data with public fields. The entity classes
 * derive from CDxfEntity, which carries the shared groups, while CVertex stands apart and lives in
 * the vertex list of a polyline. An object starts with defaults that stand for groups missing from
 * its record, and reading then overwrites fields group by group. The number passed up by each
 * constructor tells later code which class lies behind a CZuObject pointer. Bare numbers in the
 * field comments are DXF group codes.
 */
#pragma once

// The entities of a DXF document. The entity type number is also the object
// kind; every entity belongs to the entity list of one block.

#include "plugins/dxf/dxf_tables.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kestrel {

// The value is stored as the object's kind, so two concrete classes must not share one.
enum DxfEntityType : std::uint16_t {
    kEntPoint = 1,
    kEntLine = 2,
    kEntLWPolyline = 3,
    kEntPolyline = 4,
    kEntVertex = 5, // the vertex of a polyline, not an entity of its own
    kEntCircle = 6,
    kEntArc = 7,
    kEntEllipse = 8,
    kEntText = 9,
    kEntMText = 10,
    kEntInsert = 11,
    kEntSolid = 12,
    kEntXline = 13,
    kEntRay = 14,
    kEntTrace = 15,
    kEnt3dFace = 16,
    kEntViewport = 17,
    kEntWipeout = 18,
};

// The groups shared by every entity, with their defaults.
class CDxfEntity : public CZuObject {
public:
    // The category alone does not prove that an object is a CDxfEntity, because CVertex uses the
    // same one. Check the kind before a downcast.
    explicit CDxfEntity(DxfEntityType type) : CZuObject(type, kCategoryEntity) {}

    DxfEntityType type() const { return static_cast<DxfEntityType>(kind); }

    // 0 means no handle yet; the reader gives such an entity a fresh one before storing it.
    std::uint64_t handle = 0;
    // Null until a group 330 sets it. A block that is being defined takes precedence over it when
    // the entity is stored.
    CDxfBlock* owner = nullptr;           // 330: the block with that handle
    const CDxfLayer* layer = nullptr;     // 8; the drawing sets layer "0"
    const CDxfLtype* linetype = nullptr;  // 6; the drawing sets "ByLayer"
    // The reader takes only values above 0 and below 1000, so otherwise this default stays.
    double linetype_scale = 1.0;          // 48
    int lineweight = -1;                  // 370
    int colour = 256;                     // 62; 256 by layer, 0 by block
    // The marker is -1 because 0 is a real colour, black. Pure red, 0x00FF0000 in the file, is
    // 0x000000FF here.
    std::int32_t true_colour = -1;        // 420 as 0x00BBGGRR, or -1 for none
    double thickness = 0.0;               // 39
    DxfPoint extrusion{0.0, 0.0, 1.0};    // 210, 220, 230
    bool invisible = false;               // 60
};

// A polyline vertex (LWPOLYLINE, POLYLINE).
class CVertex : public CZuObject {
public:
    CVertex() : CZuObject(kEntVertex, kCategoryEntity) {}

    // For an LWPOLYLINE z stays 0, as the height of the whole outline is in the entity's
    // elevation.
    double x = 0.0, y = 0.0, z = 0.0;
    // Tangent of a quarter of the arc's angle to the next vertex: 0 is a straight segment, and 1 a
    // half circle, since tan(180 / 4 degrees) = 1. The sign gives the direction, positive being
    // counter-clockwise.
    double bulge = 0.0;
    double start_width = 0.0;
    double end_width = 0.0;
    // VERTEX only
    double tangent = 0.0;         // 50
    int flags = 0;                // 70
    // Group 71 goes to index 0 and group 74 to index 3. An entry stays 0 when its group is absent.
    int face_vertex[4] = {};      // 71 to 74
    int vertex_id = 0;            // 91
};

class CDxfEntPoint : public CDxfEntity {
public:
    CDxfEntPoint() : CDxfEntity(kEntPoint) {}
    DxfPoint position;
};

class CDxfEntLine : public CDxfEntity {
public:
    CDxfEntLine() : CDxfEntity(kEntLine) {}
    DxfPoint start;
    DxfPoint end;
};

class CDxfEntLWPolyline : public CDxfEntity {
public:
    CDxfEntLWPolyline() : CDxfEntity(kEntLWPolyline) {}
    double elevation = 0.0;      // 38
    // Kept beside the widths of the vertices and not copied into them.
    double constant_width = 0.0; // 43
    bool closed = false;         // bit 1 of 70
    CZuList vertices;            // of CVertex
};

class CDxfEntPolyline : public CDxfEntity {
public:
    // Bits that are combined in flags: a closed 3D polyline has 1 + 8 = 9.
    enum Flags {
        kClosed = 1,
        kCurveFit = 2,
        kSplineFit = 4,
        k3dPolyline = 8,
        kPolygonMesh = 16,
        kMeshClosedN = 32,
        kPolyfaceMesh = 64,
        kPatternContinued = 128,
    };
    CDxfEntPolyline() : CDxfEntity(kEntPolyline) {}
    double elevation = 0.0;           // 30
    double default_start_width = 0.0; // 40
    double default_end_width = 0.0;   // 41
    int flags = 0;                    // 70
    int mesh_m = 0;                   // 71
    int mesh_n = 0;                   // 72
    int smooth_m = 0;                 // 73
    int smooth_n = 0;                 // 74
    int smooth_type = 0;              // 75
    // Filled after the polyline itself has been stored, one VERTEX record at a time, until SEQEND.
    CZuList vertices;                 // of CVertex
};

class CDxfEntCircle : public CDxfEntity {
public:
    CDxfEntCircle() : CDxfEntity(kEntCircle) {}
    DxfPoint centre;
    double radius = 0.0;
};

class CDxfEntArc : public CDxfEntity {
public:
    CDxfEntArc() : CDxfEntity(kEntArc) {}
    DxfPoint centre;
    double radius = 0.0;
    // Converted from the degrees of the file. The arc runs counter-clockwise from start_angle to
    // end_angle.
    double start_angle = 0.0; // radians
    double end_angle = 0.0;   // radians
};

class CDxfEntEllipse : public CDxfEntity {
public:
    CDxfEntEllipse() : CDxfEntity(kEntEllipse) {}
    DxfPoint centre;
    // With centre (10, 10), major_axis (4, 0) and ratio 0.5, the major axis ends at (14, 10) and
    // the minor half axis is 2 long.
    DxfPoint major_axis; // end of the major axis, relative to the centre
    double ratio = 1.0;
    // Parameters of the ellipse, stored without the degree conversion that arcs get. The defaults,
    // 0 to 2 pi, describe a full ellipse.
    double start_parameter = 0.0;
    double end_parameter = 2.0 * 3.14159265358979323846;
};

class CDxfEntText : public CDxfEntity {
public:
    CDxfEntText() : CDxfEntity(kEntText) {}
    std::u16string text;
    const CDxfStyle* style = nullptr; // 7, or none when the name is unknown
    DxfPoint first_point;             // 10
    DxfPoint alignment_point;         // 11
    double height = 1.0;
    double width_factor = 1.0;
    double rotation = 0.0;      // radians
    double oblique_angle = 0.0; // radians
    bool backward = false;      // bit 2 of 71
    bool upside_down = false;   // bit 4 of 71
    int horizontal_alignment = 0; // 72
    int vertical_alignment = 0;   // 73
};

class CDxfEntMText : public CDxfEntity {
public:
    CDxfEntMText() : CDxfEntity(kEntMText) {}
    // Empty while the groups are read; finish() decodes the collected bytes into it.
    std::u16string text;              // 3 chunks followed by 1
    const CDxfStyle* style = nullptr; // 7
    DxfPoint insertion;               // 10
    DxfPoint x_direction;             // 11
    double height = 0.0;              // 40
    double reference_width = 0.0;     // 41
    double group42 = 0.0;             // 42, as stored
    double group43 = 0.0;             // 43, as stored
    double line_spacing = 1.0;        // 44
    double fill_box_scale = 0.0;      // 45
    double column_width = 0.0;        // 48
    double column_gutter = 0.0;       // 49
    // A non-zero x_direction replaces the value of group 50 at the end of the record, whichever of
    // them came first.
    double rotation = 0.0;            // 50 radians, or the angle of x_direction
    int fill_colour = 0;              // 63
    int attachment = 0;               // 71
    int drawing_direction = 0;        // 72
    int line_spacing_style = 0;       // 73
    int column_type = 0;              // 75
    int column_count = 0;             // 76
    int column_flow_reversed = 0;     // 78
    int column_auto_height = 0;       // 79
    int fill_flags = 0;               // 90
};

class CDxfEntInsert : public CDxfEntity {
public:
    CDxfEntInsert() : CDxfEntity(kEntInsert) {}
    std::u16string block_name;
    // Reading the INSERT record sets only block_name, so this is still null when the entity is
    // stored.
    const CDxfBlock* block = nullptr; // resolved from block_name
    DxfPoint insertion;
    DxfPoint scale{1.0, 1.0, 1.0}; // 41, 42, 43
    double column_spacing = 0.0;   // 44
    double row_spacing = 0.0;      // 45
    double rotation = 0.0;         // radians
    int column_count = 0;          // 70
    int row_count = 0;             // 71
};

// SOLID, TRACE and 3DFACE: four corners.
class CDxfEntFourCorners : public CDxfEntity {
public:
    explicit CDxfEntFourCorners(DxfEntityType type) : CDxfEntity(type) {}
    // In file order: groups 10, 11, 12 and 13 give the x of corners 0 to 3. A SOLID or TRACE is
    // outlined in the order 0, 1, 3, 2, whereas a 3DFACE goes round 0, 1, 2, 3.
    DxfPoint corners[4];
};

class CDxfEntSolid : public CDxfEntFourCorners {
public:
    CDxfEntSolid() : CDxfEntFourCorners(kEntSolid) {}
};

class CDxfEntTrace : public CDxfEntFourCorners {
public:
    CDxfEntTrace() : CDxfEntFourCorners(kEntTrace) {}
};

class CDxfEnt3dFace : public CDxfEntFourCorners {
public:
    CDxfEnt3dFace() : CDxfEntFourCorners(kEnt3dFace) {}
    // One bit for each edge, 1, 2, 4 and 8: the value 5 hides the first and third edges.
    int invisible_edges = 0; // 70
};

// XLINE and RAY: a base point and a direction.
class CDxfEntDirected : public CDxfEntity {
public:
    explicit CDxfEntDirected(DxfEntityType type) : CDxfEntity(type) {}
    DxfPoint base;
    DxfPoint direction;
};

class CDxfEntXline : public CDxfEntDirected {
public:
    CDxfEntXline() : CDxfEntDirected(kEntXline) {}
};

class CDxfEntRay : public CDxfEntDirected {
public:
    CDxfEntRay() : CDxfEntDirected(kEntRay) {}
};

class CDxfEntViewport : public CDxfEntity {
public:
    CDxfEntViewport() : CDxfEntity(kEntViewport) {}
    DxfPoint centre;
    double width = 0.0;
    double height = 0.0;
};

struct DxfPoint2 {
    double x = 0.0;
    double y = 0.0;
};

class CDxfEntWipeout : public CDxfEntity {
public:
    CDxfEntWipeout() : CDxfEntity(kEntWipeout) {}
    DxfPoint insertion;                 // 10
    DxfPoint u_vector;                  // 11
    DxfPoint v_vector;                  // 12
    DxfPoint2 image_size;               // 13, 23
    // Each group 14 adds a point and the group 24 after it completes that point.
    std::vector<DxfPoint2> clip;        // 14, 24
    int display_flags = 0;              // 70
    int clip_type = 0;                  // 71
    // Not used to size clip, so it can differ from clip.size().
    int clip_count = 0;                 // 91, as stored
};

} // namespace kestrel
