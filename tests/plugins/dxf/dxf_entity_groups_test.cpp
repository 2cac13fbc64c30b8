// The groups of single entities, read from small in-memory files.

#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_values.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace kestrel {
namespace {

using test::dxf;

using Pairs = std::initializer_list<std::pair<int, std::string>>;

// Reads one entity (its name and groups) in an ENTITIES section and returns
// it; the drawing keeps it.
const CDxfEntity* read_one(CDxfDrawing& d, const std::string& name, Pairs groups)
{
    std::string file = dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, name}});
    file += dxf(groups);
    file += dxf({{0, "ENDSEC"}, {0, "EOF"}});
    // Null stands alike for a failed read and for a count other than one in model space, so
    // callers assert on the pointer before they use it.
    if (!d.read_bytes(file) || d.model_space->entities.size() != 1)
        return nullptr;
    // Callers cast the result on to the class that fits the name they passed. Nothing checks that
    // cast at run time, so name and class have to be changed together.
    return static_cast<const CDxfEntity*>(d.model_space->entities.first());
}

// The rows mix accepted values with refused ones; a refused group leaves the default (scale 1,
// lineweight -1, colour 256) and does not fail the read. Lineweight -3 is kept and -4 is not;
// colour 0 is kept, -1 and 257 are not. Scales of 0, -2 and 1000 come back as 1.
TEST(DxfEntityGroups, CommonGroupsAreKeptWithinTheirRanges)
{
    const struct {
        Pairs groups;
        double linetype_scale;
        int lineweight;
        int colour;
    } cases[] = {
        {{{48, "2.5"}, {370, "50"}, {62, "0"}}, 2.5, 50, 0},
        {{{48, "0"}, {370, "-3"}, {62, "256"}}, 1.0, -3, 256},
        {{{48, "1000"}, {370, "10000"}, {62, "-1"}}, 1.0, -1, 256},
        {{{48, "-2"}, {370, "-4"}, {62, "257"}}, 1.0, -1, 256},
    };
    for (const auto& c : cases) {
        CDxfDrawing d;
        const CDxfEntity* e = read_one(d, "POINT", c.groups);
        ASSERT_NE(e, nullptr);
        EXPECT_DOUBLE_EQ(e->linetype_scale, c.linetype_scale);
        EXPECT_EQ(e->lineweight, c.lineweight);
        EXPECT_EQ(e->colour, c.colour);
    }
}

// Group 420 holds a decimal number, here 1193046. Its bytes 12, 34, 56 come out as 56, 34, 12: the
// outer two change places and green stays in the middle.
TEST(DxfEntityGroups, TrueColourIsKeptWithRedAndBlueExchanged)
{
    CDxfDrawing d;
    const CDxfEntity* e = read_one(d, "LINE", {{420, std::to_string(0x123456)}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->true_colour, 0x563412);
}

TEST(DxfEntityGroups, ExtrusionThicknessAndInvisibilityAreKept)
{
    CDxfDrawing d;
    const CDxfEntity* e = read_one(d, "CIRCLE", {{210, "0"}, {220, "0"}, {230, "-1"}, {39, "2"}, {60, "1"}});
    ASSERT_NE(e, nullptr);
    EXPECT_DOUBLE_EQ(e->extrusion.z, -1.0);
    EXPECT_DOUBLE_EQ(e->thickness, 2.0);
    EXPECT_TRUE(e->invisible);
}

// An entity whose linetype name is not found falls back to the ByLayer object, not to null; a
// layer record with an unknown linetype gets null instead. Without a group 8 the entity sits on
// layer0.
TEST(DxfEntityGroups, AnUnknownLinetypeNameLeavesByLayer)
{
    CDxfDrawing d;
    const CDxfEntity* e = read_one(d, "LINE", {{6, "NOSUCH"}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->linetype, d.ltype_bylayer);
    EXPECT_EQ(e->layer, d.layer0);
}

// read_one gives a pointer just when the entity is in model space, so the non-null result already
// proves the placement. No block answers to handle ABC, so owner stays null.
TEST(DxfEntityGroups, AnUnknownOwnerLeavesTheEntityInModelSpace)
{
    CDxfDrawing d;
    const CDxfEntity* e = read_one(d, "LINE", {{330, "ABC"}});
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->owner, nullptr);
}

TEST(DxfEntityGroups, ArcAnglesAreReadInDegreesAndKeptInRadians)
{
    CDxfDrawing d;
    const auto* arc = static_cast<const CDxfEntArc*>(
        read_one(d, "ARC", {{10, "5"}, {20, "0"}, {40, "2"}, {50, "180"}, {51, "270"}}));
    ASSERT_NE(arc, nullptr);
    EXPECT_NEAR(arc->start_angle, kPi, 1e-12);
    EXPECT_NEAR(arc->end_angle, 1.5 * kPi, 1e-12);
    EXPECT_DOUBLE_EQ(arc->centre.x, 5.0);
    EXPECT_DOUBLE_EQ(arc->radius, 2.0);
}

TEST(DxfEntityGroups, AnEllipseWithoutRatioAndParametersIsWhole)
{
    CDxfDrawing d;
    const auto* ellipse = static_cast<const CDxfEntEllipse*>(read_one(d, "ELLIPSE", {{11, "3"}, {21, "4"}}));
    ASSERT_NE(ellipse, nullptr);
    EXPECT_DOUBLE_EQ(ellipse->ratio, 1.0);
    EXPECT_DOUBLE_EQ(ellipse->start_parameter, 0.0);
    EXPECT_DOUBLE_EQ(ellipse->end_parameter, 2 * kPi);
    EXPECT_DOUBLE_EQ(ellipse->major_axis.y, 4.0);
}

// Group 71 is a set of bits: 4 turns on upside_down and leaves backward off. The oblique angle is
// converted, 15 degrees to π/12, while height and width factor fall back to 1, where 0 would
// flatten the text.
TEST(DxfEntityGroups, ATextWithoutHeightAndWidthHasOneForBoth)
{
    CDxfDrawing d;
    const auto* text = static_cast<const CDxfEntText*>(read_one(d, "TEXT", {{1, "x"}, {71, "4"}, {51, "15"}}));
    ASSERT_NE(text, nullptr);
    EXPECT_DOUBLE_EQ(text->height, 1.0);
    EXPECT_DOUBLE_EQ(text->width_factor, 1.0);
    EXPECT_TRUE(text->upside_down);
    EXPECT_FALSE(text->backward);
    EXPECT_NEAR(text->oblique_angle, kPi / 12, 1e-12);
    EXPECT_EQ(text->style, nullptr); // no group 7
}

// Group 50 of MTEXT is taken as it stands, 0.5 staying 0.5, unlike the degrees of ARC. It counts
// here because no group 11 gives an X axis. The paragraph mark \P stays in the text undecoded.
TEST(DxfEntityGroups, MultilineTextKeepsItsStoredRotationWithoutXAxis)
{
    CDxfDrawing d;
    const auto* mtext = static_cast<const CDxfEntMText*>(
        read_one(d, "MTEXT", {{1, "a\\Pb"}, {50, "0.5"}, {44, "1.5"}, {71, "9"}}));
    ASSERT_NE(mtext, nullptr);
    EXPECT_EQ(mtext->text, u"a\\Pb");
    EXPECT_DOUBLE_EQ(mtext->rotation, 0.5);
    EXPECT_DOUBLE_EQ(mtext->line_spacing, 1.5);
    EXPECT_EQ(mtext->attachment, 9);
}

TEST(DxfEntityGroups, InsertScalesDefaultToOne)
{
    CDxfDrawing d;
    const auto* insert = static_cast<const CDxfEntInsert*>(
        read_one(d, "INSERT", {{2, "B"}, {42, "-1"}, {70, "3"}, {71, "2"}, {44, "1.5"}}));
    ASSERT_NE(insert, nullptr);
    EXPECT_DOUBLE_EQ(insert->scale.x, 1.0);
    EXPECT_DOUBLE_EQ(insert->scale.y, -1.0);
    EXPECT_DOUBLE_EQ(insert->scale.z, 1.0);
    EXPECT_EQ(insert->column_count, 3);
    EXPECT_EQ(insert->row_count, 2);
    EXPECT_DOUBLE_EQ(insert->column_spacing, 1.5);
}

// Each corner gets one coordinate, which shows how the codes are split: the tens digit picks the
// axis and the units digit the corner. Code 32 is thus z of corners[2], and 13 is x of corners[3].
TEST(DxfEntityGroups, CornerEntitiesKeepFourCorners)
{
    for (const char* name : {"SOLID", "TRACE", "3DFACE"}) {
        CDxfDrawing d;
        const auto* e = static_cast<const CDxfEntFourCorners*>(
            read_one(d, name, {{10, "1"}, {21, "2"}, {32, "3"}, {13, "4"}, {70, "5"}}));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_DOUBLE_EQ(e->corners[0].x, 1.0) << name;
        EXPECT_DOUBLE_EQ(e->corners[1].y, 2.0) << name;
        EXPECT_DOUBLE_EQ(e->corners[2].z, 3.0) << name;
        EXPECT_DOUBLE_EQ(e->corners[3].x, 4.0) << name;
    }
    CDxfDrawing d;
    const auto* face = static_cast<const CDxfEnt3dFace*>(read_one(d, "3DFACE", {{70, "5"}}));
    ASSERT_NE(face, nullptr);
    EXPECT_EQ(face->invisible_edges, 5);
}

TEST(DxfEntityGroups, XlinesAndRaysKeepBaseAndDirection)
{
    for (const char* name : {"XLINE", "RAY"}) {
        CDxfDrawing d;
        const auto* e = static_cast<const CDxfEntDirected*>(
            read_one(d, name, {{10, "1"}, {20, "2"}, {11, "0"}, {21, "1"}}));
        ASSERT_NE(e, nullptr) << name;
        EXPECT_DOUBLE_EQ(e->base.y, 2.0) << name;
        EXPECT_DOUBLE_EQ(e->direction.y, 1.0) << name;
    }
}

// Each group 14 opens a vertex and the 24 after it fills in its y, so three 14/24 pairs give three
// vertices. Group 91 is kept beside them in clip_count.
TEST(DxfEntityGroups, AWipeoutCollectsItsClipVertices)
{
    CDxfDrawing d;
    const auto* wipeout = static_cast<const CDxfEntWipeout*>(read_one(
        d, "WIPEOUT",
        {{10, "1"}, {20, "2"}, {11, "0.5"}, {22, "0.25"}, {13, "1"}, {23, "1"}, {91, "3"}, {14, "-0.5"},
         {24, "-0.5"}, {14, "0.5"}, {24, "-0.5"}, {14, "0"}, {24, "0.5"}, {280, "1"}, {71, "2"}}));
    ASSERT_NE(wipeout, nullptr);
    EXPECT_DOUBLE_EQ(wipeout->u_vector.x, 0.5);
    EXPECT_DOUBLE_EQ(wipeout->v_vector.y, 0.25);
    EXPECT_EQ(wipeout->clip_count, 3);
    EXPECT_EQ(wipeout->clip_type, 2);
    ASSERT_EQ(wipeout->clip.size(), 3u);
    EXPECT_DOUBLE_EQ(wipeout->clip[2].y, 0.5);
}

TEST(DxfEntityGroups, AViewportKeepsCentreAndSize)
{
    CDxfDrawing d;
    const auto* viewport = static_cast<const CDxfEntViewport*>(
        read_one(d, "VIEWPORT", {{10, "5"}, {20, "6"}, {40, "100"}, {41, "50"}}));
    ASSERT_NE(viewport, nullptr);
    EXPECT_DOUBLE_EQ(viewport->centre.y, 6.0);
    EXPECT_DOUBLE_EQ(viewport->width, 100.0);
    EXPECT_DOUBLE_EQ(viewport->height, 50.0);
}

TEST(DxfEntityGroups, AVertexWithoutAPolylineIsDropped)
{
    CDxfDrawing d;
    EXPECT_EQ(read_one(d, "VERTEX", {{10, "1"}}), nullptr);
    EXPECT_TRUE(d.model_space->entities.empty());
}

// Codes 70 and 71 occur twice: before VERTEX they belong to the polyline, after it to the vertex.
// Within the vertex, codes 71 to 74 stand for face_vertex[0] to [3], so 74 with -4 lands in index
// 3 with its sign kept.
TEST(DxfEntityGroups, PolylineVerticesKeepTheirOwnGroups)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_bytes(dxf({{0, "SECTION"}, {2, "ENTITIES"}, {0, "POLYLINE"}, {70, "64"}, {71, "3"},
                                  {72, "1"}, {75, "6"}, {0, "VERTEX"}, {8, "ELSEWHERE"}, {70, "128"},
                                  {71, "1"}, {74, "-4"}, {91, "7"}, {50, "0.5"}, {0, "SEQEND"}, {0, "ENDSEC"}})));
    const auto* polyline = static_cast<const CDxfEntPolyline*>(d.model_space->entities.first());
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->flags, CDxfEntPolyline::kPolyfaceMesh);
    EXPECT_EQ(polyline->smooth_type, 6);
    ASSERT_EQ(polyline->vertices.size(), 1u);
    const auto* vertex = static_cast<const CVertex*>(polyline->vertices.first());
    EXPECT_EQ(vertex->flags, 128);
    EXPECT_EQ(vertex->face_vertex[0], 1);
    EXPECT_EQ(vertex->face_vertex[3], -4);
    EXPECT_EQ(vertex->vertex_id, 7);
    EXPECT_DOUBLE_EQ(vertex->tangent, 0.5);
    // An entity that names an unknown layer causes that layer to be made, so a missing ELSEWHERE
    // shows that group 8 was not looked up.
    EXPECT_EQ(d.layers.find(u"ELSEWHERE"), nullptr); // a vertex takes no common groups
}

} // namespace
} // namespace kestrel
