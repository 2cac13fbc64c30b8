#pragma once

// The geometry rules that turn DXF entity values into the engine's: object
// coordinates, arcs, ellipses, text alignment codes. Plain functions, no
// engine calls.

#include "plugins/dxf/dxf_tables.h"

#include <cstdint>

namespace kestrel {

// World coordinates of a point given in the object coordinate system of
// the extrusion direction (the arbitrary axis algorithm of DXF).
DxfPoint world_point(const DxfPoint& point, const DxfPoint& extrusion);

// An extrusion direction of exactly (…, …, −1): the entity is mirrored in x.
bool mirrored(const DxfPoint& extrusion);

struct EngineArc {
    double x = 0.0;
    double start = 0.0; // radians
    double sweep = 0.0; // radians, negative = clockwise
};

// Start and sweep of an arc from its start and end angles and centre x,
// mirrored when the extrusion says so.
EngineArc engine_arc(double centre_x, double start_angle, double end_angle, bool mirror);

struct EngineEllipse {
    double major_radius = 0.0;
    double minor_radius = 0.0;
    double rotation = 0.0;
    double start = 0.0; // polar angle of the start point
    double sweep = 0.0; // 0 for a full ellipse
};

EngineEllipse engine_ellipse(const DxfPoint& major_axis, double ratio, double start_parameter,
                             double end_parameter);

// The polar angle of the ellipse point of a parameter.
double ellipse_point_angle(double parameter, double ratio);

// A true colour as the document keeps it (0x00BBGGRR) in the engine's
// form, 0xRRGGBB.
int rgb_from_bgr(std::int32_t bgr);

inline constexpr int kNoAlignment = -1;

// The engine alignment code of a TEXT's horizontal and vertical alignment,
// or kNoAlignment when the text keeps the default.
int text_alignment_code(int horizontal, int vertical);

// The engine alignment code of an MTEXT attachment point.
int mtext_alignment_code(int attachment);

} // namespace kestrel
