// The document that the reader builds from a release-12 drawing with tables,
// blocks and entities of most kinds.

#include "plugins/dxf/dxf_drawing.h"
#include "plugins/dxf/dxf_values.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::entities_of;
using test::fixture;

class DxfReaderR12 : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp skips the test body, so the tests of this fixture may use d without
    // checking the read. The file is read anew for each of them.
    void SetUp() override { ASSERT_TRUE(d.read_file(fixture("r12_tables_blocks_entities.dxf"))); }

    const CDxfBlock& model() const { return *d.model_space; }

    CDxfDrawing d;
};

TEST_F(DxfReaderR12, KeepsTheFileName)
{
    EXPECT_EQ(d.file_name, fixture("r12_tables_blocks_entities.dxf").u16string());
}

TEST_F(DxfReaderR12, ReadsTheHeaderVariables)
{
    EXPECT_EQ(d.version, 1009);
    EXPECT_EQ(d.header.handseed, 0x4C4B5Bu);
    EXPECT_EQ(d.header.insunits, 6);
    EXPECT_DOUBLE_EQ(d.header.extmin.x, -1.5);
    EXPECT_DOUBLE_EQ(d.header.extmin.z, 0.5);
    EXPECT_DOUBLE_EQ(d.header.extmax.x, 100.0);
    EXPECT_DOUBLE_EQ(d.header.extmax.y, 50.0);
    EXPECT_DOUBLE_EQ(d.header.extmax.z, 0.0);
    EXPECT_DOUBLE_EQ(d.header.insbase.z, 3.0);
    EXPECT_NEAR(d.header.angbase, kPi / 2, 1e-12);
}

TEST_F(DxfReaderR12, OutOfRangeHeaderValuesLeaveTheDefaults)
{
    EXPECT_EQ(d.header.lunits, 0);           // 21
    EXPECT_DOUBLE_EQ(d.header.ltscale, 1.0); // 0
    EXPECT_TRUE(d.header.comments.empty());  // one character
}

TEST_F(DxfReaderR12, TheHandleMaximumIsTheLargestHandleOfTheFile)
{
    // "$HANDSEED" is a group 5 as well; records without handles count on from it.
    EXPECT_EQ(d.linetypes.find(u"DASHED")->handle, 0x4C4B5Bu + 1);
    // DASHED has no handle in the file and gets the maximum plus one. NEW is made later, when an
    // entity names it, so its handle is larger still.
    EXPECT_GT(d.layers.find(u"NEW")->handle, 0x4C4B5Bu + 1);
}

// Lookup ignores case, and the spelling WALLS is kept. find would return one layer even if two had
// the name, so the loop counts the entries to show that the records were merged.
TEST_F(DxfReaderR12, LayersWithTheSameNameBecomeOneWithTheLastValues)
{
    const CDxfLayer* walls = d.layers.find(u"walls");
    ASSERT_NE(walls, nullptr);
    EXPECT_EQ(walls->name, u"WALLS");
    EXPECT_EQ(walls->colour, 5);
    EXPECT_TRUE(walls->off);
    EXPECT_TRUE(walls->locked);
    EXPECT_EQ(walls->linetype, d.linetypes.find(u"DASHED"));
    int named_walls = 0;
    for (const CDxfLayer* layer : d.layers.items())
        named_walls += equal_ignoring_case(layer->name, u"walls");
    EXPECT_EQ(named_walls, 1);
}

TEST_F(DxfReaderR12, LayerColoursOutsideOneTo255LeaveColourSeven)
{
    EXPECT_EQ(d.layers.find(u"Zero")->colour, 7);
    EXPECT_TRUE(d.layers.find(u"Zero")->frozen);
    EXPECT_EQ(d.layers.find(u"Wide")->colour, 7);
    EXPECT_FALSE(d.layers.find(u"Wide")->off);
}

// Null here, where an entity with an unknown linetype gets ltype_bylayer: code that takes a
// layer's linetype has to allow for null.
TEST_F(DxfReaderR12, ALayerWithAnUnknownLinetypeGetsNone)
{
    EXPECT_EQ(d.layers.find(u"Wide")->linetype, nullptr);
}

// A layer without a record in the tables is made when an entity names it. Colour 3 belongs to the
// line and does not pass to the new layer, which stays at 7.
TEST_F(DxfReaderR12, AnUnknownLayerIsMadeWithDefaultValues)
{
    const CDxfLayer* layer = d.layers.find(u"NEW");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->colour, 7);
    EXPECT_EQ(layer->linetype, d.ltype_continuous);
    const auto lines = entities_of<CDxfEntLine>(model(), kEntLine);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->layer, layer);
    EXPECT_EQ(lines[0]->colour, 3);
}

// The record is written into the existing object, not put in its place. Pointers to
// ltype_continuous, which a newly made layer is given, therefore stay good, and the object keeps
// its special mark.
TEST_F(DxfReaderR12, ARecordNamedLikeADefaultObjectUpdatesIt)
{
    EXPECT_EQ(d.linetypes.find(u"Continuous"), d.ltype_continuous);
    EXPECT_EQ(d.ltype_continuous->description, u"Solid line");
    EXPECT_EQ(d.ltype_continuous->special, CDxfLtype::kContinuous);
    EXPECT_EQ(d.ltype_continuous->handle, 0x16u);
}

// A negative length is a gap. The pattern length counts both without sign: 0.5 + 0.25 = 0.75.
TEST_F(DxfReaderR12, LinetypeElementsCarryTheirDashes)
{
    const CDxfLtype* dashed = d.linetypes.find(u"dashed");
    ASSERT_NE(dashed, nullptr);
    ASSERT_EQ(dashed->elements.size(), 2u);
    EXPECT_DOUBLE_EQ(dashed->elements[0].dash_length, 0.5);
    EXPECT_DOUBLE_EQ(dashed->elements[1].dash_length, -0.25);
    EXPECT_DOUBLE_EQ(dashed->pattern_length, 0.75);
}

TEST_F(DxfReaderR12, AnEntityColourOutsideZeroTo256StaysByLayer)
{
    const auto circles = entities_of<CDxfEntCircle>(model(), kEntCircle);
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0]->colour, 256);
    EXPECT_EQ(circles[0]->handle, 0x2Au);
    EXPECT_EQ(circles[0]->layer, d.layers.find(u"WALLS"));
    EXPECT_EQ(circles[0]->linetype, d.linetypes.find(u"DASHED"));
    EXPECT_DOUBLE_EQ(circles[0]->radius, 2.5);
}

// A VERTEX behind SEQEND has no open polyline to go to, so three vertices remain and no extra
// entity is made.
TEST_F(DxfReaderR12, PolylineVerticesEndAtSeqendAndALaterVertexIsDropped)
{
    const auto polylines = entities_of<CDxfEntPolyline>(model(), kEntPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    const CDxfEntPolyline& p = *polylines[0];
    EXPECT_EQ(p.flags, 1);
    EXPECT_DOUBLE_EQ(p.elevation, 1.5);
    ASSERT_EQ(p.vertices.size(), 3u);
    const auto* first = static_cast<const CVertex*>(p.vertices.first());
    const auto* second = static_cast<const CVertex*>(first->next);
    EXPECT_DOUBLE_EQ(first->bulge, 0.5);
    EXPECT_DOUBLE_EQ(second->x, 10.0);
    EXPECT_DOUBLE_EQ(second->start_width, 0.1);
    EXPECT_DOUBLE_EQ(second->end_width, 0.2);
    EXPECT_DOUBLE_EQ(static_cast<const CVertex*>(p.vertices.last())->y, 10.0);
}

// The second INSERT names no known block. It is kept all the same with a null block, so code that
// follows the pointer must test it.
TEST_F(DxfReaderR12, BlockReferencesAreResolvedByNameWithoutRegardToCase)
{
    const auto inserts = entities_of<CDxfEntInsert>(model(), kEntInsert);
    ASSERT_EQ(inserts.size(), 2u);
    EXPECT_EQ(inserts[0]->block, d.blocks.find(u"DOOR"));
    EXPECT_NEAR(inserts[0]->rotation, kPi / 2, 1e-12);
    EXPECT_DOUBLE_EQ(inserts[0]->scale.x, 1.0);
    EXPECT_EQ(inserts[1]->block, nullptr);
}

TEST_F(DxfReaderR12, BlockDefinitionsHoldTheirEntities)
{
    const CDxfBlock* door = d.blocks.find(u"DOOR");
    ASSERT_NE(door, nullptr);
    EXPECT_DOUBLE_EQ(door->base.x, 5.0);
    EXPECT_EQ(door->entities.size(), 2u);
    const auto arcs = entities_of<CDxfEntArc>(*door, kEntArc);
    ASSERT_EQ(arcs.size(), 1u);
    EXPECT_NEAR(arcs[0]->end_angle, kPi / 2, 1e-12);
}

// The block takes the name used by later releases, so a lookup needs one spelling for old and new
// files; the old name is no longer found.
TEST_F(DxfReaderR12, TheRelease12PaperSpaceBlockIsRenamed)
{
    const CDxfBlock* paper = d.blocks.find(u"*Paper_Space");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->space, CDxfBlock::kPaperSpace);
    EXPECT_EQ(d.blocks.find(u"$PAPER_SPACE"), nullptr);
}

// The text has its own settings apart from its style: NOTES is upside down with a width factor of
// 0.8, while the text that uses it is not upside down and has 1.0. Its rotation of 30 degrees is
// kept as π/6.
TEST_F(DxfReaderR12, TextsKeepStyleAlignmentAndAnglesInRadians)
{
    const auto texts = entities_of<CDxfEntText>(model(), kEntText);
    ASSERT_EQ(texts.size(), 1u);
    const CDxfEntText& t = *texts[0];
    EXPECT_EQ(t.text, u"Ground floor");
    EXPECT_EQ(t.style, d.styles.find(u"NOTES"));
    EXPECT_TRUE(t.backward);
    EXPECT_FALSE(t.upside_down);
    EXPECT_EQ(t.horizontal_alignment, 1);
    EXPECT_DOUBLE_EQ(t.alignment_point.x, 5.0);
    EXPECT_NEAR(t.rotation, kPi / 6, 1e-12);
    EXPECT_DOUBLE_EQ(t.width_factor, 1.0);
    const CDxfStyle* notes = d.styles.find(u"notes");
    EXPECT_TRUE(notes->backward);
    EXPECT_TRUE(notes->upside_down);
    EXPECT_DOUBLE_EQ(notes->width_factor, 0.8);
}

// Seven counts the entities themselves: vertices sit in their polyline, and the contents of DOOR
// in its block.
TEST_F(DxfReaderR12, UnknownEntitiesArePassedOver)
{
    EXPECT_EQ(model().entities.size(), 7u); // LINE CIRCLE POLYLINE 2×INSERT TEXT SOLID
    const auto solids = entities_of<CDxfEntSolid>(model(), kEntSolid);
    ASSERT_EQ(solids.size(), 1u);
    EXPECT_DOUBLE_EQ(solids[0]->corners[3].x, 1.0);
    EXPECT_DOUBLE_EQ(solids[0]->corners[3].y, 1.0);
}

// Zero stands for no handle. Objects made by the reader itself, such as the layer NEW, must have
// one too.
TEST_F(DxfReaderR12, EveryRecordAndEntityHasAHandle)
{
    for (const CDxfLayer* layer : d.layers.items())
        EXPECT_NE(layer->handle, 0u) << "layer";
    for (const CDxfBlock* block : d.blocks.items()) {
        EXPECT_NE(block->handle, 0u) << "block";
        for (const CDxfEntity* e : block->entities.items<CDxfEntity>())
            EXPECT_NE(e->handle, 0u) << "entity";
    }
}

// Paper space has two handles, 1C from its BLOCK and 1B from its BLOCK_RECORD, and an owner group
// may use the second, so a search by the first alone would miss it. The counts of 1 and 0 show
// that the line was placed in paper space and not in model space as well.
TEST(DxfReader, OwnerHandlesPlaceEntitiesInTheirBlocks)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("r2000_owners.dxf")));
    const CDxfBlock* chair = d.blocks.find(u"Chair");
    ASSERT_NE(chair, nullptr);
    EXPECT_EQ(chair->handle, 0x41u); // the BLOCK record's handle
    EXPECT_DOUBLE_EQ(chair->base.y, 2.0);
    const auto polylines = entities_of<CDxfEntLWPolyline>(*chair, kEntLWPolyline);
    ASSERT_EQ(polylines.size(), 1u);
    EXPECT_TRUE(polylines[0]->closed);
    ASSERT_EQ(polylines[0]->vertices.size(), 3u);
    const auto* second = static_cast<const CVertex*>(polylines[0]->vertices.first()->next);
    EXPECT_DOUBLE_EQ(second->bulge, 1.0);

    const CDxfBlock* paper = d.blocks.find(u"*Paper_Space");
    ASSERT_NE(paper, nullptr);
    EXPECT_EQ(paper->handle, 0x1Cu);
    EXPECT_EQ(paper->record_handle, 0x1Bu);
    // The line names its block by the BLOCK_RECORD handle 1B.
    EXPECT_EQ(entities_of<CDxfEntLine>(*paper, kEntLine).size(), 1u);
    EXPECT_EQ(entities_of<CDxfEntLine>(*d.model_space, kEntLine).size(), 0u);
    EXPECT_EQ(d.model_space->handle, 0x20u);
    EXPECT_EQ(entities_of<CDxfEntMText>(*d.model_space, kEntMText).size(), 1u);
}

// The X axis decides the rotation here: one that points straight up gives π/2. Without such an
// axis the stored angle is used, as the entity group tests show.
TEST(DxfReader, MultilineTextJoinsItsChunksAndTakesItsRotationFromTheXAxis)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("r2000_owners.dxf")));
    const auto mtexts = entities_of<CDxfEntMText>(*d.model_space, kEntMText);
    ASSERT_EQ(mtexts.size(), 1u);
    EXPECT_EQ(mtexts[0]->text, u"first part, last part");
    EXPECT_EQ(mtexts[0]->attachment, 5);
    EXPECT_NEAR(mtexts[0]->rotation, kPi / 2, 1e-12);
}

} // namespace
} // namespace kestrel
