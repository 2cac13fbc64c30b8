// The geometry rules of the builder: object coordinates, arcs, ellipse
// angles and the alignment codes of multiline texts.

#include "plugins/dxf/entity_geometry.h"
#include "plugins/dxf/dxf_values.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel {
namespace {

// An absolute limit for the rounding left by normalising vectors and by arithmetic with π.
constexpr double kTolerance = 1e-12;

struct OcsCase {
    const char* name;
    DxfPoint extrusion;
    DxfPoint point;
    DxfPoint world;
};

class ObjectCoordinates : public ::testing::TestWithParam<OcsCase> {};

TEST_P(ObjectCoordinates, BecomeWorldCoordinatesByTheArbitraryAxisAlgorithm)
{
    // The point's coordinates are multiplied by the axes Ax, Ay and N that follow from the
    // extrusion direction, and the products are added.
    const DxfPoint w = world_point(GetParam().point, GetParam().extrusion);
    EXPECT_NEAR(w.x, GetParam().world.x, kTolerance);
    EXPECT_NEAR(w.y, GetParam().world.y, kTolerance);
    EXPECT_NEAR(w.z, GetParam().world.z, kTolerance);
}

// For WorldX, N is (1, 0, 0), so Ax is (0, 1, 0) and Ay is (0, 0, 1). The point (1, 2, 3) becomes
// 1·Ax + 2·Ay + 3·N = (3, 1, 2).
const OcsCase kOcs[] = {
    {"WorldZ", {0, 0, 1}, {1, 2, 3}, {1, 2, 3}},
    {"MinusZMirrorsXAndZ", {0, 0, -1}, {1, 2, 3}, {-1, 2, -3}},
    // Far from z: Ax = Wz × N, Ay = N × Ax.
    {"WorldX", {1, 0, 0}, {1, 2, 3}, {3, 1, 2}},
    {"UnnormalisedDirection", {0, 0, 5}, {1, 2, 3}, {1, 2, 3}},
    {"ZeroDirectionCountsAsWorldZ", {0, 0, 0}, {1, 2, 3}, {1, 2, 3}},
};

INSTANTIATE_TEST_SUITE_P(Directions, ObjectCoordinates, ::testing::ValuesIn(kOcs),
                         [](const auto& info) { return std::string(info.param.name); });

// Close to z (x and y below 1/64) the y axis is the reference.
TEST(ObjectCoordinates, NearTheZAxisTheWorldYAxisIsTheReference)
{
    // 0.01 is below 1/64 = 0.015625. With the z axis as the reference, Ax would point along world
    // y and the result would be (0, 1, 0), so the two checks tell the rules apart.
    const DxfPoint n{0.01, 0.0, 1.0};
    const DxfPoint w = world_point({1, 0, 0}, n);
    EXPECT_NEAR(w.y, 0.0, kTolerance); // Ax = Wy × N lies in the x-z plane
    EXPECT_GT(w.x, 0.99);
}

// The angles are in radians. The expected arc holds the centre's x, the start and a signed sweep,
// negative for clockwise.
struct ArcCase {
    const char* name;
    double start;
    double end;
    bool mirror;
    EngineArc expected;
};

class ArcAngles : public ::testing::TestWithParam<ArcCase> {};

TEST_P(ArcAngles, GiveStartAndSweep)
{
    const ArcCase& c = GetParam();
    const EngineArc a = engine_arc(5.0, c.start, c.end, c.mirror);
    EXPECT_DOUBLE_EQ(a.x, c.expected.x);
    EXPECT_NEAR(a.start, c.expected.start, kTolerance);
    EXPECT_NEAR(a.sweep, c.expected.sweep, kTolerance);
}

// An end before the start gains a full turn: π/2 - 1.5π + 2π = π. Mirroring negates x and the
// sweep and turns a start a into π - a, so 0 becomes π, and 1.5π becomes -π/2, which is the same
// as 1.5π.
const ArcCase kArcs[] = {
    {"CounterClockwise", 0.0, kPi / 2, false, {5.0, 0.0, kPi / 2}},
    {"ThroughZero", 1.5 * kPi, kPi / 2, false, {5.0, 1.5 * kPi, kPi}},
    {"MirroredStartUpToPi", 0.0, kPi / 2, true, {-5.0, kPi, -kPi / 2}},
    {"MirroredStartAbovePi", 1.5 * kPi, 2.0 * kPi, true, {-5.0, 1.5 * kPi, -kPi / 2}},
    {"MirroredStartAboveTwoPiStays", 2.5 * kPi, 3.0 * kPi, true, {-5.0, 2.5 * kPi, -kPi / 2}},
};

INSTANTIATE_TEST_SUITE_P(Arcs, ArcAngles, ::testing::ValuesIn(kArcs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EllipseAngles, ParametersOnTheAxesKeepTheirValue)
{
    EXPECT_DOUBLE_EQ(ellipse_point_angle(0.0, 0.5), 0.0);
    EXPECT_DOUBLE_EQ(ellipse_point_angle(kPi, 0.5), kPi);
}

TEST(EllipseAngles, ParametersInEachQuadrantGiveThePolarAngleOfThePoint)
{
    // At the parameter π/4 the point is (cos π/4, 0.5 · sin π/4), so its polar angle is atan(0.5)
    // and not π/4. The other quadrants mirror this angle about the axes.
    const double a = std::atan(0.5);
    EXPECT_NEAR(ellipse_point_angle(kPi / 4, 0.5), a, kTolerance);
    EXPECT_NEAR(ellipse_point_angle(3 * kPi / 4, 0.5), kPi - a, kTolerance);
    EXPECT_NEAR(ellipse_point_angle(5 * kPi / 4, 0.5), kPi + a, kTolerance);
    EXPECT_NEAR(ellipse_point_angle(7 * kPi / 4, 0.5), 2 * kPi - a, kTolerance);
}

TEST(EllipseSweep, AnEllipseEndingBeforeItsStartGoesRoundThroughZero)
{
    // 0.5π - 1.5π is -π, and a full turn makes it π.
    const EngineEllipse e = engine_ellipse({2, 0, 0}, 1.0, 1.5 * kPi, 0.5 * kPi);
    EXPECT_NEAR(e.sweep, kPi, 1e-9);
}

TEST(MTextAlignment, AttachmentPointsMapToEngineCodes)
{
    // The index is the attachment point. The rows come in reverse order, so 1 to 3 give 6 to 8 and
    // 7 to 9 give 0 to 2; 0 and 10 lie outside the range and give 0.
    const int expected[] = {0, 6, 7, 8, 3, 4, 5, 0, 1, 2, 0};
    for (int attachment = 0; attachment <= 10; ++attachment)
        EXPECT_EQ(mtext_alignment_code(attachment), expected[attachment]) << attachment;
}

TEST(TrueColour, TurnsFromBlueGreenRedIntoRedGreenBlue)
{
    // The outer bytes change places and the middle one, 22, stays.
    EXPECT_EQ(rgb_from_bgr(0x00332211), 0x112233);
}

} // namespace
} // namespace kestrel
