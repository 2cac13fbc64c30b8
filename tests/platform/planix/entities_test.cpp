// Every entity kind: made by its creation call, read back by property.
#include "drawing_fixture.h"

#include <QImage>
#include <QTemporaryDir>

#include <functional>
#include <limits>
#include <utility>
#include <vector>

namespace {

using Entities = DrawingTest;

// One row of the table: how to make an entity and what it must read back. The creation is a
// function of the block, so nothing is made until the loop passes in the model block of the
// running test.
struct KindCase {
    const char* name;
    int kind;
    std::function<PXHANDLE(PXHANDLE block)> create;
    // Pairs of property id and expected value. Whole numbers and flags are listed as doubles too,
    // because the loop reads every one of them with pxPropGetFloat.
    std::vector<std::pair<int, double>> numbers;
};

TEST_F(Entities, EachKindReadsBackItsCreationValues)
{
    // Some expected values are not creation arguments but derived from them: the arc ends at 3 +
    // -1.5 = 1.5 and the rectangle's area is 4 * 3 = 12. The named alignments read back as
    // numbers, PX_ALIGN_MC as 4 and PX_ALIGN_TL as 6. Fitted text answers to its own TEXTB ids and
    // also to the plain TEXT ids for rotation and height.
    const std::vector<KindCase> cases{
        {"line", PX_ENT_LINE, [](PXHANDLE b) { return pxBlockAddLine(b, 1, 2, 3, 4); },
         {{PX_PROP_LINE_X0, 1}, {PX_PROP_LINE_Y0, 2}, {PX_PROP_LINE_X1, 3}, {PX_PROP_LINE_Y1, 4}}},
        {"polyline", PX_ENT_POLYLINE, [](PXHANDLE b) { return pxBlockAddPolyline(b, 5, 1, 0); },
         {{PX_PROP_PLINE_FIT, 5}, {PX_PROP_PLINE_CLOSED, 1}, {PX_PROP_PLINE_FILLED, 0},
          {PX_PROP_PLINE_NVER, 0}}},
        {"circle", PX_ENT_CIRCLE, [](PXHANDLE b) { return pxBlockAddCircle(b, 5, 6, 2, 0); },
         {{PX_PROP_CIRCLE_X, 5}, {PX_PROP_CIRCLE_Y, 6}, {PX_PROP_CIRCLE_R, 2}}},
        {"arc", PX_ENT_ARC, [](PXHANDLE b) { return pxBlockAddArc(b, -5, 0, 2, 3, -1.5); },
         {{PX_PROP_ARC_X, -5}, {PX_PROP_ARC_Y, 0}, {PX_PROP_ARC_R, 2}, {PX_PROP_ARC_START, 3},
          {PX_PROP_ARC_SWEEP, -1.5}, {PX_PROP_ARC_END, 1.5}}},
        {"point", PX_ENT_POINT, [](PXHANDLE b) { return pxBlockAddPoint(b, 7, 8); },
         {{PX_PROP_POINT_X, 7}, {PX_PROP_POINT_Y, 8}}},
        {"ellipse", PX_ENT_ELLIPSE,
         [](PXHANDLE b) { return pxBlockAddEllipse(b, 1, 2, 4, 2, 0.5, 0.25, 3); },
         {{PX_PROP_ELLIPSE_X, 1}, {PX_PROP_ELLIPSE_Y, 2}, {PX_PROP_ELLIPSE_R1, 4},
          {PX_PROP_ELLIPSE_R2, 2}, {PX_PROP_ELLIPSE_ROT, 0.5}, {PX_PROP_ELLIPSE_START, 0.25},
          {PX_PROP_ELLIPSE_SWEEP, 3}}},
        {"text", PX_ENT_TEXT,
         [](PXHANDLE b) { return pxBlockAddText2(b, "G1", 3, 4, PX_ALIGN_MC, 2.5, 0.8, 0.3, 0.1); },
         {{PX_PROP_TEXT_X, 3}, {PX_PROP_TEXT_Y, 4}, {PX_PROP_TEXT_ALIGN, 4},
          {PX_PROP_TEXT_HEIGHT, 2.5}, {PX_PROP_TEXT_WIDTH, 0.8}, {PX_PROP_TEXT_ROT, 0.3},
          {PX_PROP_TEXT_OBLIQUE, 0.1}}},
        {"fitted text", PX_ENT_TEXTWIN,
         [](PXHANDLE b) { return pxBlockAddTextWin2(b, "V1", 3, 4, PX_ALIGN_MC, 1.2, 1, 0.7, 0); },
         {{PX_PROP_TEXTB_X, 3}, {PX_PROP_TEXTB_Y, 4}, {PX_PROP_TEXTB_ALIGN, 4},
          {PX_PROP_TEXTB_HEIGHT, 1.2}, {PX_PROP_TEXTB_WIDTH, 1}, {PX_PROP_TEXTB_ROT, 0.7},
          {PX_PROP_TEXT_ROT, 0.7}, {PX_PROP_TEXT_HEIGHT, 1.2}}},
        {"multiline text", PX_ENT_MTEXT,
         [](PXHANDLE b) { return pxBlockAddMText(b, "a\\Pb", 1, 2, 30, PX_ALIGN_TL, 0.2, 2.5, 1); },
         {{PX_PROP_MTEXT_X, 1}, {PX_PROP_MTEXT_Y, 2}, {PX_PROP_MTEXT_WIDTH, 30},
          {PX_PROP_MTEXT_ALIGN, 6}, {PX_PROP_MTEXT_ROT, 0.2}, {PX_PROP_MTEXT_HEIGHT, 2.5},
          {PX_PROP_MTEXT_SPACING, 1}}},
        {"construction line", PX_ENT_XLINE,
         [](PXHANDLE b) { return pxBlockAddXline(b, 1, 1, 0.75, 0); },
         {{PX_PROP_XLINE_X, 1}, {PX_PROP_XLINE_Y, 1}, {PX_PROP_XLINE_ANGLE, 0.75}}},
        {"rectangle", PX_ENT_RECT,
         [](PXHANDLE b) { return pxBlockAddRect(b, 10, 20, 4, 3, 0); },
         {{PX_PROP_RECT_X, 10}, {PX_PROP_RECT_Y, 20}, {PX_PROP_RECT_WIDTH, 4},
          {PX_PROP_RECT_HEIGHT, 3}, {PX_PROP_RECT_AREA, 12}}},
    };
    for (const KindCase& c : cases) {
        const PXHANDLE entity = c.create(model);
        // A failed creation ends the test here, since the reads below would only report the same
        // failure again for each property.
        ASSERT_NE(entity, 0) << c.name;
        EXPECT_EQ(pxPropGetInt(entity, PX_PROP_ENT_TYPE), c.kind) << c.name;
        EXPECT_EQ(pxPropGetHandle(entity, PX_PROP_ENT_BLOCK), model) << c.name;
        for (const auto& [prop, value] : c.numbers)
            EXPECT_DOUBLE_EQ(pxPropGetFloat(entity, prop), value) << c.name << " property " << prop;
    }
}

TEST_F(Entities, TextsKeepTheirString)
{
    const PXHANDLE text = pxBlockAddText2(model, "Brandruimte: G1", 0, 0, 0, 1, 1, 0, 0);
    // The accented letters check that text outside ASCII comes back with the same bytes.
    const PXHANDLE fitted = pxBlockAddTextWin2(model, "één", 0, 0, 4, 1, 1, 0, 0);
    EXPECT_EQ(text_property(text, PX_PROP_TEXT_STRING), "Brandruimte: G1");
    EXPECT_EQ(text_property(fitted, PX_PROP_TEXTB_TEXT), "één");
    EXPECT_EQ(text_property(fitted, PX_PROP_TEXTB_STRING), "één");
    // Written through the plain text id and read back through the fitted one: both reach the same
    // string. It does not work the other way round, as the last check shows for a plain text.
    EXPECT_TRUE(pxPropPutStr(fitted, PX_PROP_TEXT_STRING, "twee"));
    EXPECT_EQ(text_property(fitted, PX_PROP_TEXTB_STRING), "twee");
    EXPECT_EQ(text_property(text, PX_PROP_TEXTB_STRING), "") << "a plain text has no fitted-text ids";
}

TEST_F(Entities, BlockReferenceKeepsItsBlockAndScale)
{
    const PXHANDLE door = pxDrwAddBlock(drawing, "DOOR", 0, 0);
    // The last two arguments are one scale and the rotation, so the single 2 must show up in both
    // SX and SY.
    const PXHANDLE insert = pxBlockAddBlockRef(model, door, 5, 6, 2, 0.5);
    EXPECT_EQ(pxPropGetHandle(insert, PX_PROP_INSERT_BLOCK), door);
    EXPECT_EQ(text_property(insert, PX_PROP_INSERT_BLOCK), "DOOR");
    EXPECT_DOUBLE_EQ(pxPropGetFloat(insert, PX_PROP_INSERT_SX), 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(insert, PX_PROP_INSERT_SY), 2);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(insert, PX_PROP_INSERT_ROT), 0.5);
    EXPECT_EQ(pxBlockAddBlockRef(door, door, 0, 0, 1, 0), 0) << "a block cannot hold itself";
    // The model space already refers to the door through the insert above, so this reference would
    // close the loop door, model, door.
    EXPECT_EQ(pxBlockAddBlockRef(door, model, 0, 0, 1, 0), 0) << "the model space holds the door";
}

TEST_F(Entities, BlockReferencesThatWouldDrawThemselvesAreRefused)
{
    const PXHANDLE a = pxDrwAddBlock(drawing, "A", 0, 0);
    const PXHANDLE b = pxDrwAddBlock(drawing, "B", 0, 0);
    const PXHANDLE c = pxDrwAddBlock(drawing, "C", 0, 0);
    EXPECT_NE(pxBlockAddBlockRef(a, b, 0, 0, 1, 0), 0);
    const PXHANDLE b_to_c = pxBlockAddBlockRef(b, c, 0, 0, 1, 0);
    EXPECT_NE(b_to_c, 0);
    EXPECT_EQ(pxBlockAddBlockRef(c, a, 0, 0, 1, 0), 0) << "A -> B -> C -> A";
    // Erasing does not remove the link from the cycle check, because an erased entity can be
    // restored and would then close the loop.
    pxEntErase(b_to_c, PX_TRUE);
    EXPECT_EQ(pxBlockAddBlockRef(c, a, 0, 0, 1, 0), 0) << "the erased reference can come back";
    // Allowed at this point, since the model space does not refer to A, B or C yet.
    const PXHANDLE c_to_model = pxBlockAddBlockRef(c, model, 0, 0, 1, 0);
    // Changing the target of an existing reference goes through the same check as creation: C to A
    // would close the loop by way of B, whose erased reference to C still counts.
    EXPECT_FALSE(pxPropPutHandle(c_to_model, PX_PROP_INSERT_BLOCK, a));
    // This also clears the way for the checks below. If C still pointed to the model space, a
    // reference from the model to A would run A, B, C and back to the model, and be refused.
    EXPECT_TRUE(pxPropPutHandle(c_to_model, PX_PROP_INSERT_BLOCK, pxPropGetHandle(drawing, PX_PROP_DRW_PAPER_BLOCK)));
    EXPECT_NE(pxBlockAddBlockRef(model, a, 0, 0, 1, 0), 0) << "the same block twice is no cycle";
    EXPECT_NE(pxBlockAddBlockRef(model, a, 5, 0, 1, 0), 0);
}

TEST_F(Entities, ImageReferenceTakesThePictureSizeWhenGivenNone)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("plan.png");
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(file));
    const PXHANDLE image = pxDrwAddImage(drawing, "plan.png", file.toUtf8().constData());
    struct Case {
        double width, height, expected_width, expected_height;
    };
    // A size of 0 is filled in from the picture of 40 by 20 pixels. With both 0 the pixel size is
    // used; with one given, the other keeps the proportions: height 10 gives 10 * 40 / 20 = 20,
    // and width 80 gives 80 * 20 / 40 = 40. With both given they are taken as they are, even if
    // that distorts the picture.
    const Case cases[] = {{0, 0, 40, 20}, {0, 10, 20, 10}, {80, 0, 80, 40}, {5, 5, 5, 5}};
    for (const Case& c : cases) {
        const PXHANDLE ref = pxBlockAddImageRef(model, image, -250, -100, c.width, c.height);
        EXPECT_EQ(pxPropGetInt(ref, PX_PROP_ENT_TYPE), PX_ENT_IMAGEREF);
        EXPECT_EQ(pxPropGetHandle(ref, PX_PROP_IMAGEREF_IMAGE), image);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(ref, PX_PROP_IMAGEREF_X), -250);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(ref, PX_PROP_IMAGEREF_WIDTH), c.expected_width);
        EXPECT_DOUBLE_EQ(pxPropGetFloat(ref, PX_PROP_IMAGEREF_HEIGHT), c.expected_height);
    }
}

TEST_F(Entities, CreationRefusesImpossibleValues)
{
    EXPECT_EQ(pxBlockAddCircle(model, 0, 0, -1, 0), 0);
    EXPECT_EQ(pxBlockAddArc(model, 0, 0, -1, 0, 1), 0);
    EXPECT_EQ(pxBlockAddRect(model, 0, 0, -1, 1, 0), 0);
    EXPECT_EQ(pxBlockAddText2(model, "x", 0, 0, 9, 1, 1, 0, 0), 0) << "alignment 9 does not exist";
    EXPECT_EQ(pxBlockAddText2(model, "x", 0, 0, 0, -1, 1, 0, 0), 0);
    EXPECT_EQ(pxBlockAddLine(model, 0, 0, std::numeric_limits<double>::infinity(), 1), 0);
    // None of the refused calls may leave an entity behind, so the block is still empty.
    EXPECT_EQ(pxBlockGetFirstEnt(model), 0);
}

TEST_F(Entities, PolylineVerticesAreAppendedInsertedAndDeleted)
{
    const PXHANDLE pline = pxBlockAddPolyline(model, 0, 1, 0);
    const PXHANDLE a = pxPlineAddVer(pline, 0, 0, 0);
    const PXHANDLE c = pxPlineAddVer(pline, 0, 2, 0);
    // With a vertex as the reference the new one goes right after it, so B, made last, ends up
    // between A and C. The first two calls pass 0 and append.
    const PXHANDLE b = pxPlineAddVer(pline, a, 1, 1);
    EXPECT_EQ(pxPropGetInt(pline, PX_PROP_PLINE_NVER), 3);
    EXPECT_EQ(pxPlineGetFirstVer(pline), a);
    EXPECT_EQ(pxPlineGetNextVer(pline, a), b);
    EXPECT_EQ(pxPlineGetNextVer(pline, b), c);
    EXPECT_EQ(pxPlineGetNextVer(pline, c), 0);
    EXPECT_EQ(pxPlineGetVer(pline, 1), b);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(b, PX_PROP_VER_Y), 1);
    // The neighbours are joined again, so A is now followed by C, and the deleted vertex's handle
    // reads as 0 instead of reaching another vertex.
    EXPECT_TRUE(pxPlineDeleteVer(pline, b));
    EXPECT_EQ(pxPlineGetNextVer(pline, a), c);
    EXPECT_EQ(pxPropGetInt(pline, PX_PROP_PLINE_NVER), 2);
    EXPECT_EQ(pxPropGetFloat(b, PX_PROP_VER_X), 0.0) << "a deleted vertex's handle is stale";
}

TEST_F(Entities, WalkAfterChangesInTheMiddleListsTheVerticesInOrder)
{
    const PXHANDLE pline = pxBlockAddPolyline(model, 0, 0, 0);
    std::vector<PXHANDLE> vertices;
    // The x of each vertex equals its position, from 0 to 5, so the list of x values below shows
    // the order directly.
    for (int i = 0; i < 6; ++i) vertices.push_back(pxPlineAddVer(pline, 0, i, 0));
    int walked = 0;  // a first walk leaves the engine's position hints behind
    for (PXHANDLE v = pxPlineGetFirstVer(pline); v; v = pxPlineGetNextVer(pline, v)) ++walked;
    EXPECT_EQ(walked, 6);
    // One vertex is inserted after x = 1 and the one at x = 4 is deleted, so positions shift both
    // up and down after the first walk. The expected order is 0, 1, 1.5, 2, 3, 5; a position
    // remembered from before the changes would skip or repeat a vertex.
    const PXHANDLE inserted = pxPlineAddVer(pline, vertices[1], 1.5, 0);
    pxPlineDeleteVer(pline, vertices[4]);
    std::vector<double> xs;
    for (PXHANDLE v = pxPlineGetFirstVer(pline); v; v = pxPlineGetNextVer(pline, v))
        xs.push_back(pxPropGetFloat(v, PX_PROP_VER_X));
    EXPECT_EQ(xs, (std::vector<double>{0, 1, 1.5, 2, 3, 5}));
    // These lookups start at the end and then jump back to the middle, so they don't follow the
    // order of a walk.
    EXPECT_EQ(pxPlineGetNextVer(pline, vertices[5]), 0);
    EXPECT_EQ(pxPlineGetNextVer(pline, inserted), vertices[2]);
}

TEST_F(Entities, VertexKeepsWidthsBulgeAndZ)
{
    const PXHANDLE pline = pxBlockAddPolyline(model, 0, 0, 0);
    const PXHANDLE vertex = pxPlineAddVer(pline, 0, 1, 2);
    // No two values are equal, so a property stored in the wrong field would show. The bulge is
    // negative on purpose: it may be, while a width may not, as the last check shows.
    const std::pair<int, double> values[] = {{PX_PROP_VER_X, 5}, {PX_PROP_VER_Y, 6},
                                             {PX_PROP_VER_Z, 7}, {PX_PROP_VER_WIDTH0, 0.5},
                                             {PX_PROP_VER_WIDTH1, 0.25}, {PX_PROP_VER_BULGE, -1}};
    for (const auto& [prop, value] : values) {
        EXPECT_TRUE(pxPropPutFloat(vertex, prop, value));
        EXPECT_DOUBLE_EQ(pxPropGetFloat(vertex, prop), value);
    }
    EXPECT_FALSE(pxPropPutFloat(vertex, PX_PROP_VER_WIDTH0, -1));
}

TEST_F(Entities, ClosedPolylineHasTheAreaOfItsOutline)
{
    const PXHANDLE pline = pxBlockAddPolyline(model, 0, 1, 0);
    // The first pair names its type so that the list's element type can be deduced; the other
    // braces are then converted to it.
    for (auto [x, y] : {std::pair{0.0, 0.0}, {4.0, 0.0}, {4.0, 3.0}, {0.0, 3.0}})
        pxPlineAddVer(pline, 0, x, y);
    // No vertex repeats the start point: the closed flag given at creation supplies the last side.
    // The outline is 4 by 3, so the area is 12.
    EXPECT_DOUBLE_EQ(pxPropGetFloat(pline, PX_PROP_PLINE_AREA), 12);
}

TEST_F(Entities, NewEntityIsOnTheCurrentLayerByLayer)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // No layer was made current, so a fresh drawing puts new entities on layer "0". Colour and
    // linetype start as by layer, which means that they follow that layer until they are put on
    // the entity itself.
    EXPECT_EQ(pxPropGetHandle(line, PX_PROP_ENT_LAYER), pxPropGetHandle(drawing, PX_PROP_DRW_LAYER0));
    EXPECT_EQ(pxPropGetHandle(line, PX_PROP_ENT_LINETYPE), pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYLAYER));
    EXPECT_TRUE(pxPropGetBool(line, PX_PROP_ENT_COLOR_BYLAYER));
    EXPECT_FALSE(pxPropGetBool(line, PX_PROP_ENT_ERASED));
    EXPECT_FALSE(pxPropGetBool(line, PX_PROP_ENT_HIDDEN));
}

}  // namespace
