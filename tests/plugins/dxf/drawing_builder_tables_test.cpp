// The drawing builder: header values, linetypes, layers, text styles and
// blocks of a release-12 fixture, and handles the engine cannot hold.

#include "plugins/dxf/dxf_values.h"

#include "dxf_test_support.h"
#include "engine_drawing.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::dxf;
using test::EngineDrawing;

// Each test gets a new fixture object, so the file is imported again into a drawing of its own and
// no test sees what another changed. The fatal assertion in SetUp keeps a test body from running
// on a drawing whose import failed.
class DrawingBuilderTables : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(d.import(test::fixture_bytes("r12_tables_blocks_entities.dxf"))); }

    // Looks an object up by its kind and name. The tests compare the result with 0 before they
    // read properties from it, so a missing object ends the test there.
    PXHANDLE object(int kind, const char* name) const { return pxDrwGetObjectByName(d.drawing, kind, name); }

    EngineDrawing d;
};

TEST_F(DrawingBuilderTables, PutsTheHeaderValuesIntoTheDrawing)
{
    EXPECT_EQ(pxPropGetInt(d.drawing, PX_PROP_DRW_INSUNITS), 6);
    // The angle is expected in radians: a quarter turn is kPi / 2, not 90.
    EXPECT_NEAR(pxPropGetFloat(d.drawing, PX_PROP_DRW_ANGBASE), kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(d.drawing, PX_PROP_DRW_LTSCALE), 1.0);
    // The base point is read from the model-space block, not from the drawing, unlike the values
    // above.
    EXPECT_DOUBLE_EQ(pxPropGetFloat(d.model(), PX_PROP_BLOCK_BASEX), 1.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(d.model(), PX_PROP_BLOCK_BASEZ), 3.0);
}

TEST_F(DrawingBuilderTables, MakesLinetypesWithTheirPatternAndHandle)
{
    const PXHANDLE dashed = object(PX_OBJ_LINETYPE, "DASHED");
    ASSERT_NE(dashed, 0);
    // The whole pattern is one string of lengths joined by commas: a dash of 0.5, then a gap of
    // 0.25 written as a negative number.
    EXPECT_EQ(EngineDrawing::text(dashed, PX_PROP_LT_PATTERN), "0.5,-0.25");
    EXPECT_EQ(EngineDrawing::text(dashed, PX_PROP_LT_DESCR), "__ __ __");
    // The handle is compared as hexadecimal text, not as a number.
    EXPECT_EQ(EngineDrawing::text(dashed, PX_PROP_LT_HANDLE), "4C4B5C");
}

TEST_F(DrawingBuilderTables, GivesALayerOffAndLockedItsStateColourAndLinetype)
{
    const PXHANDLE walls = object(PX_OBJ_LAYER, "WALLS");
    ASSERT_NE(walls, 0);
    // DXF marks a layer as off by a negative colour number. The sign has to end up in the
    // visibility, while the colour checked below is the plain 5.
    EXPECT_FALSE(pxPropGetBool(walls, PX_PROP_LAYER_VISIBLE));
    EXPECT_TRUE(pxPropGetBool(walls, PX_PROP_LAYER_LOCKED));
    EXPECT_EQ(pxPropGetInt(walls, PX_PROP_LAYER_COLOR), 5);
    EXPECT_EQ(EngineDrawing::text(walls, PX_PROP_LAYER_LINETYPE), "DASHED");
}

// The engine property tested here covers two DXF states: a layer that is off and a frozen one both
// end up as not visible. Freezing must leave the lock alone, hence the second check.
TEST_F(DrawingBuilderTables, AFrozenLayerIsNotVisible)
{
    const PXHANDLE zero = object(PX_OBJ_LAYER, "Zero");
    ASSERT_NE(zero, 0);
    EXPECT_FALSE(pxPropGetBool(zero, PX_PROP_LAYER_VISIBLE));
    EXPECT_FALSE(pxPropGetBool(zero, PX_PROP_LAYER_LOCKED));
}

TEST_F(DrawingBuilderTables, PutsEntitiesOnTheirLayerAndLinetype)
{
    const auto made = d.entities();
    // Guards the indexing below. The checks rely on entities() giving the entities in the same
    // order at each import.
    ASSERT_GE(made.size(), 2u);
    EXPECT_EQ(EngineDrawing::text(made[0], PX_PROP_ENT_LAYER), "NEW");
    EXPECT_EQ(EngineDrawing::text(made[1], PX_PROP_ENT_LAYER), "WALLS");
    EXPECT_EQ(EngineDrawing::text(made[1], PX_PROP_ENT_LINETYPE), "DASHED");
}

TEST_F(DrawingBuilderTables, MakesTextStylesWithTheirFont)
{
    const PXHANDLE notes = object(PX_OBJ_TEXTSTYLE, "NOTES");
    ASSERT_NE(notes, 0);
    EXPECT_EQ(EngineDrawing::text(notes, PX_PROP_STYLE_FONT), "romans.shx");
    // The standard style is reached through the handle that the drawing itself keeps, not by name,
    // so this shows that the file's font went into the style the drawing uses as its standard.
    const PXHANDLE standard = pxPropGetHandle(d.drawing, PX_PROP_DRW_STYLE_STANDARD);
    EXPECT_EQ(EngineDrawing::text(standard, PX_PROP_STYLE_FONTFILE), "txt.shx");
}

TEST_F(DrawingBuilderTables, MakesBlocksWithTheirBasePointAndEntities)
{
    const PXHANDLE door = object(PX_OBJ_BLOCK, "DOOR");
    ASSERT_NE(door, 0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(door, PX_PROP_BLOCK_BASEX), 5.0);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(door, PX_PROP_BLOCK_BASEY), 6.0);
    // With a block as argument, entities() lists what that block holds; without one it lists model
    // space.
    EXPECT_EQ(d.entities(door).size(), 2u);
}

TEST_F(DrawingBuilderTables, AVertexAfterTheSequenceEndIsNotAddedToThePolyline)
{
    const auto made = d.entities();
    ASSERT_GE(made.size(), 3u);
    // The type is asserted first, because the vertex calls below make sense for a polyline only.
    ASSERT_EQ(pxPropGetInt(made[2], PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
    // Exactly three vertices may come back. One that follows the sequence end in the file would
    // show up here as a fourth pair.
    EXPECT_EQ(EngineDrawing::vertices(made[2]), (std::vector<std::pair<double, double>>{{0, 0}, {10, 0}, {10, 10}}));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(pxPlineGetFirstVer(made[2]), PX_PROP_VER_BULGE), 0.5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(made[2], PX_PROP_ENT_ELEV), 1.5);
}

// The handles start with the hexadecimal digit D, so their top bit is set and they do not fit a
// signed 64-bit number either. The two lines carry neighbouring values, which must not fall
// together when they are replaced.
TEST(DrawingBuilderHandles, HandlesBeyondTheEngineIdsAreRenumberedAndEntitiesStillMade)
{
    EngineDrawing d;
    const std::string file =
        dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, "D9B071D01A0CB6A6"},
             {2, "Walls"}, {62, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "LINE"},
             {5, "D9B071D01A0CB6A7"}, {8, "Walls"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "LINE"},
             {5, "D9B071D01A0CB6A8"}, {8, "Walls"}, {10, "0"}, {20, "0"}, {11, "2"}, {21, "2"}, {0, "ENDSEC"},
             {0, "EOF"}});
    ASSERT_TRUE(d.import(file));
    const auto made = d.entities();
    ASSERT_EQ(made.size(), 2u);
    // The lines name their layer by text in group 8, so the link has to survive the renumbering of
    // the layer's own handle.
    EXPECT_EQ(EngineDrawing::text(made[0], PX_PROP_ENT_LAYER), "Walls");
    EXPECT_EQ(EngineDrawing::text(made[1], PX_PROP_ENT_LAYER), "Walls");
    EXPECT_NE(pxPropGetInt(made[0], PX_PROP_ENT_ID), pxPropGetInt(made[1], PX_PROP_ENT_ID));
    // Had the import used up the range of ids, adding a point would give 0 here.
    EXPECT_NE(pxBlockAddPoint(d.model(), 0, 0), 0) << "the drawing still takes new entities";
}

// FFFFFFFFFFFFFFFF is the largest unsigned 64-bit value, and counting one further wraps round to
// 0. Taking the highest handle seen plus one is therefore not enough to number the records that
// follow.
TEST(DrawingBuilderHandles, RecordsWithoutHandlesAfterTheLastPossibleHandleStillGetOne)
{
    // The layer takes the last 64-bit handle; the block, its line and the
    // reference come without handles and must not be given 0 ("none"),
    // which would leave the block without its line.
    EngineDrawing d;
    const std::string file =
        dxf({{0, "SECTION"}, {2, "TABLES"}, {0, "TABLE"}, {2, "LAYER"}, {0, "LAYER"}, {5, "FFFFFFFFFFFFFFFF"},
             {2, "Walls"}, {62, "1"}, {0, "ENDTAB"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"},
             {2, "Door"}, {10, "0"}, {20, "0"}, {0, "LINE"}, {8, "Walls"}, {10, "0"}, {20, "0"}, {11, "1"},
             {21, "0"}, {0, "ENDBLK"}, {0, "ENDSEC"}, {0, "SECTION"}, {2, "ENTITIES"}, {0, "INSERT"}, {2, "Door"},
             {8, "Walls"}, {10, "5"}, {20, "5"}, {0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_TRUE(d.import(file));
    const PXHANDLE door = pxDrwGetObjectByName(d.drawing, PX_OBJ_BLOCK, "Door");
    ASSERT_NE(door, 0);
    EXPECT_EQ(d.entities(door).size(), 1u) << "the block keeps its line";
    const auto made = d.entities();
    ASSERT_EQ(made.size(), 1u);
    // The reference must hold the handle of the very block found by name, which shows that the
    // link also works when neither record had a handle in the file.
    EXPECT_EQ(pxPropGetHandle(made[0], PX_PROP_INSERT_BLOCK), door);
}

// The count is taken from the block that the drawing names as its paper space. If the import made
// a separate block from the file's "*Paper_Space" record, the line would be missing here.
TEST(DrawingBuilderPaperSpace, PaperSpaceEntitiesGoIntoTheDrawingsPaperSpaceBlock)
{
    EngineDrawing d;
    const std::string file = dxf({{0, "SECTION"}, {2, "BLOCKS"}, {0, "BLOCK"}, {2, "*Paper_Space"}, {10, "0"},
                                  {20, "0"}, {0, "LINE"}, {10, "0"}, {20, "0"}, {11, "1"}, {21, "1"}, {0, "ENDBLK"},
                                  {0, "ENDSEC"}, {0, "EOF"}});
    ASSERT_TRUE(d.import(file));
    EXPECT_EQ(d.entities(pxPropGetHandle(d.drawing, PX_PROP_DRW_PAPER_BLOCK)).size(), 1u);
}

} // namespace
} // namespace kestrel
