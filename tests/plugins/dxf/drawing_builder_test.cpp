// The drawing builder: DXF entities and tables become engine objects.

#include "plugins/dxf/dxf_values.h"

#include "dxf_test_support.h"
#include "engine_drawing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace kestrel {
namespace {

using test::dxf;
using test::EngineDrawing;
using test::entities_section;

// For results that pass through angle conversion or trigonometry and may be off in the last
// digits. Coordinates and sizes taken over directly are compared with EXPECT_DOUBLE_EQ or exactly.
constexpr double kTolerance = 1e-9;

class DrawingBuilder : public ::testing::Test {
protected:
    // Imports the entities and gives back those of model space.
    std::vector<PXHANDLE> import_entities(const std::string& pairs)
    {
        // A fatal assertion can't be used in a function that returns a value. After a failed
        // import the function still returns what the drawing holds, and the test that called it
        // goes on.
        EXPECT_TRUE(d.import(entities_section(pairs)));
        return d.entities();
    }
    EngineDrawing d;
};

// Equal start and end angles would give a sweep of 0, and the arc is taken as a full turn instead.
// The second arc has radius 0 and must vanish, so one entity remains of the two.
TEST_F(DrawingBuilder, AnArcWithEqualAnglesBecomesACircleOnlyWithARadius)
{
    const auto made = import_entities(
        dxf({{0, "ARC"}, {10, "1"}, {20, "1"}, {40, "2"}, {50, "30"}, {51, "30"},
             {0, "ARC"}, {10, "1"}, {20, "1"}, {40, "0"}, {50, "30"}, {51, "30"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(pxPropGetInt(made[0], PX_PROP_ENT_TYPE), PX_ENT_CIRCLE);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_CIRCLE_R), 2.0);
}

// Extrusion -1 changes the sign of x. The arc starts at (6, 0) and ends at (5, 1), which become
// (-6, 0) and (-5, 1). Seen from the new centre (-5, 0) these lie at the angles π and π/2, so the
// sweep is -π/2: the mirror image runs clockwise.
TEST_F(DrawingBuilder, AnArcWithExtrusionMinusOneIsMirroredAndClockwise)
{
    const auto made = import_entities(dxf({{0, "ARC"}, {10, "5"}, {20, "0"}, {40, "1"}, {50, "0"}, {51, "90"},
                                           {210, "0"}, {220, "0"}, {230, "-1"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_ARC_X), -5.0);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ARC_START), kPi, kTolerance);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ARC_SWEEP), -kPi / 2, kTolerance);
}

// From 270 to 90 degrees the difference is -180. A full turn is added, which gives 180 degrees or
// π, so that the arc keeps running counter-clockwise.
TEST_F(DrawingBuilder, AnArcEndingBeforeItsStartSweepsThroughZero)
{
    const auto made = import_entities(dxf({{0, "ARC"}, {10, "0"}, {20, "0"}, {40, "1"}, {50, "270"}, {51, "90"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ARC_SWEEP), kPi, 1e-9);
}

// A circle under the same extrusion lies where the mirrored arc lies.
TEST_F(DrawingBuilder, ACircleWithExtrusionMinusOneIsMirrored)
{
    const auto made = import_entities(
        dxf({{0, "CIRCLE"}, {10, "5"}, {20, "2"}, {40, "1"}, {210, "0"}, {220, "0"}, {230, "-1"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_CIRCLE_X), -5.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_CIRCLE_Y), 2.0);
}

TEST_F(DrawingBuilder, AnEllipseFromParameterZeroToTwoPiIsAFullEllipse)
{
    const auto made = import_entities(dxf({{0, "ELLIPSE"}, {10, "1"}, {20, "2"}, {11, "0"}, {21, "3"}, {40, "0.5"},
                                           {41, "0"}, {42, "6.283185307179586"}}));
    ASSERT_EQ(made.size(), 1u);
    // A full ellipse has sweep 0 in the engine, not 2π, so the whole parameter range of the file
    // must be recognised and replaced.
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_SWEEP), 0.0);
    // Group 11/21 is the end of the major axis relative to the centre. Its length √(0² + 3²) = 3
    // is the first radius, the ratio 0.5 makes the second 1.5, and its direction straight up is
    // the rotation π/2.
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_R1), 3.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_R2), 1.5);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_ROT), kPi / 2, kTolerance);
}

TEST_F(DrawingBuilder, AnEllipseArcRunsBetweenThePolarAnglesOfItsEndPoints)
{
    // Parameter π/4 on an ellipse of ratio 0.5 is the point (cos, 0.5 sin):
    // polar angle atan(0.5).
    const auto made = import_entities(dxf({{0, "ELLIPSE"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "0"}, {40, "0.5"},
                                           {41, "0.7853981633974483"}, {42, "3.141592653589793"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_START), std::atan(0.5), kTolerance);
    // Parameter π lies on the major axis, where parameter and polar angle agree. Just the start is
    // shifted, so the sweep is π - atan(0.5), about 2.678, and not the 3π/4 between the
    // parameters.
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_ELLIPSE_SWEEP), kPi - std::atan(0.5), kTolerance);
}

// One solid with the outline expected from it.
struct SolidCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // letters, digits and underscores.
    const char* name;
    std::string corners; // groups 10 to 33
    std::vector<std::pair<double, double>> outline;
};

// DrawingBuilder already brings in ::testing::Test, so just the parameter interface is added.
// TestWithParam would bring in the same base a second time.
class SolidCorners : public DrawingBuilder, public ::testing::WithParamInterface<SolidCase> {};

TEST_P(SolidCorners, AreJoinedInTheOrderOfTheSolid)
{
    // The corners are already DXF text, so the record's opening pair, a group code line and a
    // value line, is put in front of them by hand.
    const auto made = import_entities("0\nSOLID\n" + GetParam().corners);
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(pxPropGetInt(made[0], PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_PLINE_CLOSED));
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_PLINE_FILLED));
    EXPECT_EQ(EngineDrawing::vertices(made[0]), GetParam().outline);
}

// A SOLID stores its corners in a zigzag: the third lies across from the fourth. For (0,0), (1,0),
// (0,1), (1,1) the order one, two, four, three walks round the square, while the stored order
// would cross itself. When the last two corners are equal, one of them is dropped. The third case
// gives group 230 alone, so 210 and 220 have to count as 0 for the mirroring to apply.
const SolidCase kSolids[] = {
    {"FourCornersGoOneTwoFourThree",
     dxf({{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}}),
     {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    {"EqualThirdAndFourthCornersMakeATriangle",
     dxf({{10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "0"}, {23, "1"}}),
     {{0, 0}, {1, 0}, {0, 1}}},
    {"ExtrusionMinusOneMirrorsTheCorners",
     dxf({{10, "1"}, {20, "0"}, {11, "2"}, {21, "0"}, {12, "1"}, {22, "1"}, {13, "1"}, {23, "1"}, {230, "-1"}}),
     {{-1, 0}, {-2, 0}, {-1, 1}}},
};

INSTANTIATE_TEST_SUITE_P(Solids, SolidCorners, ::testing::ValuesIn(kSolids),
                         [](const auto& info) { return std::string(info.param.name); });

// These are the corners of the first solid above, but here they are expected in the order of the
// file. The exchange of the last two corners must not reach TRACE.
TEST_F(DrawingBuilder, ATraceKeepsTheOrderOfItsCorners)
{
    const auto made = import_entities(
        dxf({{0, "TRACE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {12, "0"}, {22, "1"}, {13, "1"}, {23, "1"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(EngineDrawing::vertices(made[0]), (std::vector<std::pair<double, double>>{{0, 0}, {1, 0}, {0, 1}, {1, 1}}));
}

// A pair of DXF justification values, groups 72 and 73, with the engine's alignment code expected
// for it.
struct AlignmentCase {
    int horizontal;
    int vertical;
    int code; // -1: the text keeps its default alignment 0 and takes no alignment point
};

// Joins the fixture and the parameter in the same way as SolidCorners.
class TextAlignment : public DrawingBuilder, public ::testing::WithParamInterface<AlignmentCase> {};

TEST_P(TextAlignment, GivesTheEngineCodeAndTheAlignmentPoint)
{
    const AlignmentCase& c = GetParam();
    // The two points share y = 2 and differ in x, 1 against 4, so it is x that tells which of them
    // the builder used.
    const auto made = import_entities(dxf({{0, "TEXT"}, {1, "Door"}, {10, "1"}, {20, "2"}, {11, "4"}, {21, "2"},
                                           {72, std::to_string(c.horizontal)}, {73, std::to_string(c.vertical)}}));
    ASSERT_EQ(made.size(), 1u);
    const PXHANDLE text = made[0];
    // With the default alignment the second point has to be ignored, so x must not be 4.
    if (c.code < 0) {
        EXPECT_EQ(pxPropGetInt(text, PX_PROP_TEXT_ALIGN), PX_ALIGN_BL);
        EXPECT_NE(pxPropGetFloat(text, PX_PROP_TEXT_ALIGNX), 4.0);
        return;
    }
    EXPECT_EQ(pxPropGetInt(text, PX_PROP_TEXT_ALIGN), c.code);
    // These two alignments stretch the text between two points, so both are kept: the insertion
    // point as the alignment point and the second one as X2. The other alignments are placed by
    // the second point alone.
    if (c.code == PX_ALIGN_ALIGNED || c.code == PX_ALIGN_FIT) {
        EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXT_ALIGNX), 1.0);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXT_X2), 4.0);
    } else {
        EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXT_ALIGNX), 4.0);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(text, PX_PROP_TEXT_ALIGNY), 2.0);
    }
}

// For horizontal values 0 to 2 the code is the horizontal value, plus 3 for vertical 2 and plus 6
// for vertical 3: {2, 3} gives 2 + 6 = 8. Vertical 0 and 1 give the same code. Horizontal 3 to 5
// have codes of their own, where 4 equals {1, 2}. The value 6 lies outside the DXF range and falls
// back to the default.
const AlignmentCase kAlignments[] = {
    {0, 0, -1}, {0, 1, -1}, {0, 2, 3}, {0, 3, 6}, {1, 0, 1}, {1, 1, 1}, {1, 2, 4}, {1, 3, 7},
    {2, 0, 2},  {2, 1, 2},  {2, 2, 5}, {2, 3, 8}, {3, 0, 11}, {4, 0, 4}, {5, 0, 12}, {6, 0, -1},
};

// Appended piece by piece: g++ 12 at -O3 takes "H" + std::to_string(…) for
// an overlapping copy (-Wrestrict).
INSTANTIATE_TEST_SUITE_P(Codes, TextAlignment, ::testing::ValuesIn(kAlignments), [](const auto& info) {
    // Gives names such as H1V2, which are unique because no pair occurs twice in the table.
    std::string name = "H";
    name += std::to_string(info.param.horizontal);
    name += 'V';
    name += std::to_string(info.param.vertical);
    return name;
});

// Group 50 asks for 10 degrees, but the direction from (0, 0) to (0, 3) decides, and that is 90
// degrees.
TEST_F(DrawingBuilder, AnAlignedTextTurnsTowardsItsAlignmentPoint)
{
    const auto made = import_entities(
        dxf({{0, "TEXT"}, {1, "Up"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "3"}, {50, "10"}, {72, "1"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_TEXT_ROT), kPi / 2, kTolerance);
}

// Neither record has a group 1, so there is no string to show. Both TEXT and MTEXT must be dropped
// without failing the import.
TEST_F(DrawingBuilder, EmptyTextsAreLeftOut)
{
    EXPECT_TRUE(import_entities(dxf({{0, "TEXT"}, {10, "0"}, {20, "0"}, {0, "MTEXT"}, {10, "0"}, {20, "0"}})).empty());
}

// Attachment points count from 1 to 9, row by row from the top left, so 5 is the middle of the
// second row.
TEST_F(DrawingBuilder, AnMTextWithAttachmentPointFiveIsCentredInTheMiddle)
{
    const auto made = import_entities(dxf({{0, "MTEXT"}, {1, "Exit"}, {10, "1"}, {20, "2"}, {40, "2.5"}, {71, "5"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(pxPropGetInt(made[0], PX_PROP_MTEXT_ALIGN), PX_ALIGN_MC);
    EXPECT_EQ(EngineDrawing::text(made[0], PX_PROP_MTEXT_STRING), "Exit");
}

TEST_F(DrawingBuilder, MeshesAreLeftOutAndThreeDimensionalPolylinesKeepXAndY)
{
    const auto made = import_entities(
        dxf({{0, "POLYLINE"}, {66, "1"}, {70, "16"}, {0, "VERTEX"}, {10, "0"}, {20, "0"}, {0, "SEQEND"},
             {0, "POLYLINE"}, {66, "1"}, {70, "8"}, {0, "VERTEX"}, {10, "1"}, {20, "2"}, {30, "3"}, {70, "32"},
             {0, "VERTEX"}, {10, "4"}, {20, "5"}, {30, "6"}, {70, "32"}, {0, "SEQEND"}}));
    // Flag 16 marks the first polyline as a mesh, which goes together with its vertex. Flag 8
    // marks the second as three-dimensional: it stays, but its z values 3 and 6 are not taken
    // over.
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(EngineDrawing::vertices(made[0]), (std::vector<std::pair<double, double>>{{1, 2}, {4, 5}}));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(pxPlineGetFirstVer(made[0]), PX_PROP_VER_Z), 0.0);
}

// The extrusion comes after the vertices in the record, so they can be turned only once the whole
// record is known. With -1, x changes sign, and so does the elevation: 2 becomes a z of -2.
TEST_F(DrawingBuilder, LightweightPolylineVerticesAreTurnedIntoWorldCoordinates)
{
    const auto made = import_entities(dxf({{0, "LWPOLYLINE"}, {90, "2"}, {70, "1"}, {38, "2"}, {10, "1"}, {20, "1"},
                                           {42, "0.5"}, {10, "3"}, {20, "1"}, {230, "-1"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_PLINE_CLOSED));
    EXPECT_EQ(EngineDrawing::vertices(made[0]), (std::vector<std::pair<double, double>>{{-1, 1}, {-3, 1}}));
    const PXHANDLE first = pxPlineGetFirstVer(made[0]);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(first, PX_PROP_VER_Z), -2.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(first, PX_PROP_VER_BULGE), 0.5);
}

// The file defines no block of that name, so the reference would have nothing to point to. It is
// dropped, and the import still succeeds.
TEST_F(DrawingBuilder, AnInsertOfAnUnknownBlockIsLeftOut)
{
    EXPECT_TRUE(import_entities(dxf({{0, "INSERT"}, {2, "NOWHERE"}, {10, "0"}, {20, "0"}})).empty());
}

TEST_F(DrawingBuilder, AnInsertReferencesItsBlockWithItsScales)
{
    // The block is called "Door" and the reference asks for "DOOR", so names must match without
    // regard to case. The name read back below is the block's own spelling.
    const std::string file = dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "Door"}, {10, "0"}, {20, "0"},
                                  {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}})
        + entities_section(dxf({{0, "INSERT"}, {2, "DOOR"}, {10, "3"}, {20, "4"}, {41, "2"}, {42, "-1"}, {50, "90"}}));
    ASSERT_TRUE(d.import(file));
    const auto made = d.entities();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(EngineDrawing::text(made[0], PX_PROP_INSERT_BLOCK), "Door");
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_INSERT_SX), 2.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[0], PX_PROP_INSERT_SY), -1.0);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_INSERT_ROT), kPi / 2, 1e-9);
}

TEST_F(DrawingBuilder, ColoursAreByLayerByIndexOrTrueColour)
{
    // Index 256 stands for the colour of the layer. The third point has both an index and a true
    // colour, and the true colour wins: 16711935 is 0xFF00FF.
    const auto made = import_entities(dxf({{0, "POINT"}, {62, "256"}, {0, "POINT"}, {62, "3"},
                                           {0, "POINT"}, {62, "3"}, {420, "16711935"}}));
    ASSERT_EQ(made.size(), 3u);
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_ENT_COLOR_BYLAYER));
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_ENT_COLOR2_BYLAYER));
    EXPECT_FALSE(pxPropGetBool(made[1], PX_PROP_ENT_COLOR_BYLAYER));
    EXPECT_EQ(pxPropGetInt(made[1], PX_PROP_ENT_COLOR_ACI), 3);
    EXPECT_EQ(pxPropGetInt(made[2], PX_PROP_ENT_COLOR_RGB), 0xFF00FF);
}

TEST_F(DrawingBuilder, EntitiesKeepTheirHandles)
{
    const auto made = import_entities(dxf({{0, "LINE"}, {5, "2F"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}}));
    ASSERT_EQ(made.size(), 1u);
    // Handles are hexadecimal text: "2F" must arrive as 47.
    EXPECT_EQ(pxPropGetInt(made[0], PX_PROP_ENT_ID), 0x2F);
}

TEST_F(DrawingBuilder, AWipeoutBecomesAFilledPolylineInTheViewBackground)
{
    // The clip vertices are relative to the image's centre, with y pointing down. The first,
    // (-0.5, -0.5), gives x = 10 + 2 - 2 = 10 and y = 20 + 1 + 1 = 22.
    const auto made = import_entities(dxf({{0, "WIPEOUT"}, {10, "10"}, {20, "20"}, {11, "4"}, {21, "0"}, {12, "0"},
                                           {22, "2"}, {91, "3"}, {14, "-0.5"}, {24, "-0.5"}, {14, "0.5"},
                                           {24, "-0.5"}, {14, "0.5"}, {24, "0.5"}}));
    ASSERT_EQ(made.size(), 1u);
    EXPECT_TRUE(pxPropGetBool(made[0], PX_PROP_PLINE_WIPEOUT));
    // x + 0.5 ux + cx ux, y + 0.5 vy − cy vy
    EXPECT_EQ(EngineDrawing::vertices(made[0]),
              (std::vector<std::pair<double, double>>{{10, 22}, {14, 22}, {14, 20}}));
    // The expected colour is read from the model view instead of being written down, so the test
    // holds for whatever background the view has.
    const PXHANDLE view = pxPropGetHandle(d.drawing, PX_PROP_DRW_MODEL_VIEW);
    EXPECT_EQ(pxPropGetInt(made[0], PX_PROP_ENT_COLOR_RGB), pxPropGetInt(view, PX_PROP_VIEW_BKCOLOR));
}

// Two vertices enclose no area, so there is nothing to cover.
TEST_F(DrawingBuilder, AWipeoutWithFewerThanThreeClipVerticesIsLeftOut)
{
    EXPECT_TRUE(import_entities(dxf({{0, "WIPEOUT"}, {91, "2"}, {14, "0"}, {24, "0"}, {14, "1"}, {24, "1"}})).empty());
}

TEST_F(DrawingBuilder, RaysAndConstructionLinesPointAlongTheirDirection)
{
    // The direction (0, -1) is -π/2, expected here as the positive angle 1.5π. The construction
    // line has no direction at all; it is still made, with angle 0.
    const auto made = import_entities(dxf({{0, "RAY"}, {10, "1"}, {20, "2"}, {11, "0"}, {21, "-1"},
                                           {0, "XLINE"}, {10, "0"}, {20, "0"}, {11, "0"}, {21, "0"}}));
    ASSERT_EQ(made.size(), 2u);
    EXPECT_NEAR(pxPropGetFloat(made[0], PX_PROP_XLINE_ANGLE), 1.5 * kPi, kTolerance);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[1], PX_PROP_XLINE_ANGLE), 0.0);
}

} // namespace
} // namespace kestrel
