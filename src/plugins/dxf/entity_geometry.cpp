/*
 * Calculates engine values from DXF coordinates, angles, colours and alignment numbers. No state
 * is kept, so the functions can be called in any order. world_point builds a full set of axes from
 * the extrusion, while engine_arc needs only the yes or no of mirrored. engine_ellipse sends both
 * ends through ellipse_point_angle before it takes their difference.
 */
#include "plugins/dxf/entity_geometry.h"

#include "plugins/dxf/dxf_values.h"

#include <cmath>

namespace kestrel {

namespace {

constexpr double kTwoPi = 2.0 * kPi;
// Below this on x and y, the extrusion counts as close to the world z axis.
constexpr double kArbitraryAxisThreshold = 1.0 / 64.0;
// Ellipse sweeps closer than this to 0 or a full turn are full ellipses.
constexpr double kSweepTolerance = 0.000001;
constexpr double kLargestSweep = 1000000.0;

DxfPoint cross(const DxfPoint& a, const DxfPoint& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

DxfPoint unit(const DxfPoint& v)
{
    const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector has no direction; the z axis stands in and avoids a division by zero.
    if (length == 0.0)
        return {0.0, 0.0, 1.0};
    return {v.x / length, v.y / length, v.z / length};
}

} // namespace

DxfPoint world_point(const DxfPoint& point, const DxfPoint& extrusion)
{
    const DxfPoint n = unit(extrusion);
    const bool near_z = std::fabs(n.x) < kArbitraryAxisThreshold && std::fabs(n.y) < kArbitraryAxisThreshold;
    // Near the z axis, a cross product with z would almost vanish, so y is used instead. Extrusion
    // (0, 0, 1) gives the world axes and leaves points unchanged.
    const DxfPoint ax = unit(cross(near_z ? DxfPoint{0.0, 1.0, 0.0} : DxfPoint{0.0, 0.0, 1.0}, n));
    const DxfPoint ay = unit(cross(n, ax));
    return {point.x * ax.x + point.y * ay.x + point.z * n.x, point.x * ax.y + point.y * ay.y + point.z * n.y,
            point.x * ax.z + point.y * ay.z + point.z * n.z};
}

bool mirrored(const DxfPoint& extrusion)
{
    return extrusion.z == -1.0;
}

EngineArc engine_arc(double centre_x, double start_angle, double end_angle, bool mirror)
{
    EngineArc arc{centre_x, start_angle, end_angle - start_angle};
    // An arc through angle 0 ends below its start: 350° to 10° gives −340° + 360° = 20°.
    if (end_angle <= start_angle)
        arc.sweep += kTwoPi;
    if (!mirror)
        return arc;
    arc.x = -centre_x;
    arc.sweep = -arc.sweep;
    // Mirroring turns angle a into 180° − a: an arc from 30° to 90° starts at 150° and sweeps
    // −60°. Above 180° a full turn is added to keep the start positive.
    if (start_angle <= kPi)
        arc.start = kPi - start_angle;
    else if (start_angle <= kTwoPi)
        arc.start = 3.0 * kPi - start_angle;
    return arc;
}

double ellipse_point_angle(double parameter, double ratio)
{
    const double c = std::cos(parameter);
    const double s = std::sin(parameter);
    // On the axes parameter and polar angle agree, and the division by c is avoided.
    if (c == 0.0 || s == 0.0)
        return parameter;
    // Worked out in the first quadrant, then moved back by the signs: with ratio 0.5, 45° gives
    // about 26.6° and 135° about 153.4°.
    const double a = std::atan(std::fabs(s) * ratio / std::fabs(c));
    if (s > 0.0)
        return c > 0.0 ? a : kPi - a;
    return c > 0.0 ? kTwoPi - a : kPi + a;
}

EngineEllipse engine_ellipse(const DxfPoint& major_axis, double ratio, double start_parameter,
                             double end_parameter)
{
    EngineEllipse e;
    e.major_radius = std::hypot(major_axis.x, major_axis.y);
    e.minor_radius = ratio * e.major_radius;
    e.rotation = direction_angle(major_axis.x, major_axis.y);
    e.start = ellipse_point_angle(start_parameter, ratio);
    double end = ellipse_point_angle(end_parameter, ratio);
    if (end <= e.start)
        end += kTwoPi;
    double sweep = std::fmod(end - e.start, kTwoPi);
    if (sweep < 0.0)
        sweep += kTwoPi;
    // Rounding can leave a full ellipse just below a full turn; both ends of the range become 0.
    if (sweep < kSweepTolerance || sweep > kTwoPi - kSweepTolerance || std::fabs(sweep) > kLargestSweep)
        sweep = 0.0;
    e.sweep = sweep;
    return e;
}

int rgb_from_bgr(std::int32_t bgr)
{
    // Swaps the outer bytes: 0x102030 becomes 0x302010.
    return (bgr & 0xFF) << 16 | (bgr & 0xFF00) | (bgr >> 16 & 0xFF);
}

int text_alignment_code(int horizontal, int vertical)
{
    switch (horizontal) {
    case 0:
        return vertical == 2 ? 3 : vertical == 3 ? 6 : kNoAlignment;
    case 1:
    case 2: {
        const int base = horizontal; // 1 centre, 2 right
        if (vertical == 0 || vertical == 1)
            return base;
        if (vertical == 2)
            return base + 3;
        if (vertical == 3)
            return base + 6;
        return kNoAlignment;
    }
    // For 3, 4 and 5 the vertical value is ignored.
    case 3:
        return 11;
    case 4:
        return 4;
    case 5:
        return 12;
    default:
        return kNoAlignment;
    }
}

int mtext_alignment_code(int attachment)
{
    // DXF counts rows from the top, these codes from the bottom: 1 gives 6, 7 gives 0. Values out
    // of range also give 0.
    constexpr int codes[] = {6, 7, 8, 3, 4, 5, 0, 1, 2};
    return attachment >= 1 && attachment <= 9 ? codes[attachment - 1] : 0;
}

} // namespace kestrel
