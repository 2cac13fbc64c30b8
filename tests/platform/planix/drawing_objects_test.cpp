// Drawings and their table objects: built-in objects, layers, linetypes,
// text styles, dimension styles, images, blocks and views.
#include "drawing_fixture.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

namespace {

using DrawingObjects = DrawingTest;

TEST_F(DrawingObjects, NewDrawingHasItsBuiltInObjectsByName)
{
    struct Case {
        int kind;
        const char* name;
        int drawing_prop;
    };
    const Case cases[] = {{PX_OBJ_LAYER, "0", PX_PROP_DRW_LAYER0},
                          {PX_OBJ_LINETYPE, "Continuous", PX_PROP_DRW_LT_CONTINUOUS},
                          {PX_OBJ_LINETYPE, "ByLayer", PX_PROP_DRW_LT_BYLAYER},
                          {PX_OBJ_LINETYPE, "ByBlock", PX_PROP_DRW_LT_BYBLOCK},
                          {PX_OBJ_TEXTSTYLE, "Standard", PX_PROP_DRW_STYLE_STANDARD},
                          {PX_OBJ_DIMSTYLE, "Standard", PX_PROP_DRW_DIMSTYLE_STANDARD},
                          {PX_OBJ_BLOCK, "*Model_Space", PX_PROP_DRW_MODEL_BLOCK},
                          {PX_OBJ_BLOCK, "*Paper_Space", PX_PROP_DRW_PAPER_BLOCK}};
    // Each built-in object can be reached in two ways, by kind and name or by a property of the
    // drawing, and both must give the same handle. The name alone is not enough as a key:
    // "Standard" is both a text style and a dimension style.
    for (const Case& c : cases) {
        const PXHANDLE object = pxDrwGetObjectByName(drawing, c.kind, c.name);
        EXPECT_NE(object, 0) << c.name;
        EXPECT_EQ(object, pxPropGetHandle(drawing, c.drawing_prop)) << c.name;
    }
}

TEST_F(DrawingObjects, ModelSpaceBlockIsTheFirstBlockAndHasTheFirstView)
{
    EXPECT_EQ(pxDrwGetFirstObject(drawing, PX_OBJ_BLOCK), model);
    const PXHANDLE view = pxDrwGetFirstObject(drawing, PX_OBJ_VIEW);
    EXPECT_NE(view, 0);
    EXPECT_EQ(view, pxPropGetHandle(drawing, PX_PROP_DRW_VIEW));
    EXPECT_EQ(view, pxDrwGetViewByBlock(drawing, model));
    EXPECT_EQ(pxPropGetHandle(view, PX_PROP_VIEW_BLOCK), model);
    // The paper space block exists from the start but has no view, so the lookup gives 0 and not
    // the model view.
    EXPECT_EQ(pxDrwGetViewByBlock(drawing, pxPropGetHandle(drawing, PX_PROP_DRW_PAPER_BLOCK)), 0);
}

TEST_F(DrawingObjects, LayerNamesAreUniqueWithoutRegardToCase)
{
    EXPECT_NE(pxDrwAddLayer(drawing, "tekenen", "255,255,255", 0, 0), 0);
    EXPECT_EQ(pxDrwAddLayer(drawing, "TEKENEN", "7", 0, 0), 0);
    // The two are the built-in layer "0" and "tekenen"; the refused duplicate leaves nothing
    // behind.
    EXPECT_EQ(pxDrwCountObjects(drawing, PX_OBJ_LAYER), 2);
}

TEST_F(DrawingObjects, LayerKeepsColourLinetypeAndFlags)
{
    const PXHANDLE dash = pxDrwAddLinetype(drawing, "dash", "1");
    const PXHANDLE layer = pxDrwAddLayer(drawing, "plattegronden", "0,175,0", dash, 25);
    // The green part of "0,175,0" is 175, which is 0xAF, so the packed value is 0x00AF00.
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR_RGB), 0x00AF00);
    EXPECT_EQ(pxPropGetHandle(layer, PX_PROP_LAYER_LINETYPE), dash);
    // The same property id answers as a handle or, when read as text, as the name of the linetype.
    EXPECT_EQ(text_property(layer, PX_PROP_LAYER_LINETYPE), "dash");
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_LINEWEIGHT), 25);
    EXPECT_TRUE(pxPropGetBool(layer, PX_PROP_LAYER_VISIBLE));
    EXPECT_FALSE(pxPropGetBool(layer, PX_PROP_LAYER_LOCKED));
    // The colour was an RGB value until here. Putting an index replaces it, and a colour name such
    // as "cyan" then reads back as its index, 4.
    EXPECT_TRUE(pxPropPutInt(layer, PX_PROP_LAYER_COLOR, 3));
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR), 3);
    EXPECT_TRUE(pxPropPutStr(layer, PX_PROP_LAYER_COLOR, "cyan"));
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR), 4);
    EXPECT_FALSE(pxPropPutInt(layer, PX_PROP_LAYER_COLOR, 256)) << "a layer cannot be by layer";
}

TEST_F(DrawingObjects, NegativeLayerColourOfASwitchedOffLayerKeepsItsColour)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "hidden", "7", 0, 0);
    // The sign is dropped and the index kept, so -3 is stored as 3. The visible flag does not
    // change with it.
    EXPECT_TRUE(pxPropPutInt(layer, PX_PROP_LAYER_COLOR, -3));
    EXPECT_EQ(pxPropGetInt(layer, PX_PROP_LAYER_COLOR), 3);
    EXPECT_TRUE(pxPropGetBool(layer, PX_PROP_LAYER_VISIBLE)) << "visibility is put on its own";
}

TEST_F(DrawingObjects, LinetypeListsTheDashesOfItsPattern)
{
    const PXHANDLE linetype = pxDrwAddLinetype(drawing, "DASHDOT", "0.5,-0.25,0,-0.25");
    EXPECT_EQ(pxPropGetInt(linetype, PX_PROP_LT_NELEM), 4);
    // Gaps are negative, and the pattern length adds the absolute values: 0.5 + 0.25 + 0 + 0.25 =
    // 1.0. The element of length 0 adds nothing here but still counts as one of the four.
    EXPECT_DOUBLE_EQ(pxPropGetFloat(linetype, PX_PROP_LT_PATLEN), 1.0);
    const double expected[] = {0.5, -0.25, 0, -0.25};
    for (int i = 0; i < 4; ++i) {
        // The element index is state kept on the linetype: it selects which element the next
        // length read returns, so it has to be put before each read.
        EXPECT_TRUE(pxPropPutInt(linetype, PX_PROP_LT_ELEMINDEX, i));
        EXPECT_DOUBLE_EQ(pxPropGetFloat(linetype, PX_PROP_LT_ELEMLEN), expected[i]);
    }
    // Putting an index one past the end succeeds; it is the length read after it that answers 0.
    EXPECT_TRUE(pxPropPutInt(linetype, PX_PROP_LT_ELEMINDEX, 4));
    EXPECT_EQ(pxPropGetFloat(linetype, PX_PROP_LT_ELEMLEN), 0.0) << "no fifth dash";
}

TEST_F(DrawingObjects, OnlyTheBuiltInByLayerLinetypeIsByLayer)
{
    EXPECT_TRUE(pxPropGetBool(pxPropGetHandle(drawing, PX_PROP_DRW_LT_BYLAYER), PX_PROP_LT_ISBYLAYER));
    EXPECT_FALSE(pxPropGetBool(pxPropGetHandle(drawing, PX_PROP_DRW_LT_CONTINUOUS), PX_PROP_LT_ISBYLAYER));
}

TEST_F(DrawingObjects, TextStyleKeepsItsFontAndCanBecomeCurrent)
{
    const PXHANDLE style = pxDrwAddTextStyle(drawing, "New Style", "Times New Roman");
    EXPECT_EQ(text_property(style, PX_PROP_STYLE_FONT), "Times New Roman");
    EXPECT_FALSE(pxPropGetBool(style, PX_PROP_STYLE_ISSTANDARD));
    // A new text takes the style that is current when it is made, so the style has to be put on
    // the drawing before the text is added.
    EXPECT_TRUE(pxPropPutHandle(drawing, PX_PROP_DRW_TEXTSTYLE, style));
    const PXHANDLE text = pxBlockAddText2(model, "x", 0, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(pxPropGetHandle(text, PX_PROP_TEXT_STYLE), style);
}

TEST_F(DrawingObjects, CurrentLayerTakesNewEntities)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "tekenen", "7", 0, 0);
    // As with the text style, the current layer is read at creation, so the line has to come after
    // this call.
    EXPECT_TRUE(pxPropPutHandle(drawing, PX_PROP_DRW_LAYER, layer));
    EXPECT_EQ(pxPropGetHandle(pxBlockAddLine(model, 0, 0, 1, 1), PX_PROP_ENT_LAYER), layer);
    EXPECT_FALSE(pxPropPutHandle(drawing, PX_PROP_DRW_LAYER, model)) << "a block is no layer";
}

TEST_F(DrawingObjects, DimensionStylesAreListedAfterTheStandardOne)
{
    const PXHANDLE style = pxDrwAddDimStyle(drawing, "ISO-25");
    EXPECT_EQ(pxDrwCountObjects(drawing, PX_OBJ_DIMSTYLE), 2);
    // The walk follows the order of creation: the built-in "Standard" comes first and the added
    // style is next.
    EXPECT_EQ(pxDrwGetNextObject(drawing, PX_OBJ_DIMSTYLE, pxDrwGetFirstObject(drawing, PX_OBJ_DIMSTYLE)), style);
    EXPECT_EQ(text_property(style, PX_PROP_DIMSTYLE_NAME), "ISO-25");
}

TEST_F(DrawingObjects, BlockKeepsBasePointAndRefusesADuplicateName)
{
    const PXHANDLE block = pxDrwAddBlock(drawing, "DOOR", 1.5, 2.5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(block, PX_PROP_BLOCK_BASEX), 1.5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(block, PX_PROP_BLOCK_BASEY), 2.5);
    EXPECT_TRUE(pxPropGetBool(block, PX_PROP_BLOCK_USER));
    EXPECT_FALSE(pxPropGetBool(model, PX_PROP_BLOCK_USER));
    EXPECT_EQ(pxPropGetHandle(block, PX_PROP_OBJ_DRAWING), drawing);
    // Block names are compared without regard to case, so "door" clashes with "DOOR". The name of
    // a built-in block is refused in the same way.
    EXPECT_EQ(pxDrwAddBlock(drawing, "door", 0, 0), 0);
    EXPECT_EQ(pxDrwAddBlock(drawing, "*Paper_Space", 0, 0), 0);
}

TEST_F(DrawingObjects, ObjectsAreFoundByTheirHandleText)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "walls", "7", 0, 0);
    // The handle text is given in lower case and read back in upper case. The lookup below is
    // limited to one kind, so the layer's "2F" is not found among the linetypes, and a text such
    // as "zz" simply finds nothing.
    EXPECT_TRUE(pxPropPutStr(layer, PX_PROP_LAYER_HANDLE, "2f"));
    EXPECT_EQ(text_property(layer, PX_PROP_LAYER_HANDLE), "2F");
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "2F"), layer);
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LINETYPE, "2F"), 0);
    EXPECT_EQ(pxDrwGetObjectByIDH(drawing, PX_OBJ_LAYER, "zz"), 0);
}

TEST_F(DrawingObjects, ImageIsLoadedWithItsPixelSizeInTheUsualFormats)
{
    QTemporaryDir folder;
    for (const char* name : {"plan.png", "plan.jpg", "plan.bmp"}) {
        const QString file = folder.filePath(name);
        // The pixels are never filled in because only the size is read back. QImage picks the file
        // format from the suffix, which gives one real file of each format.
        ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(file)) << name;
        const PXHANDLE image = pxDrwAddImage(drawing, name, file.toUtf8().constData());
        ASSERT_NE(image, 0) << name;
        EXPECT_EQ(pxPropGetInt(image, PX_PROP_IMAGE_WIDTH), 40) << name;
        EXPECT_EQ(pxPropGetInt(image, PX_PROP_IMAGE_HEIGHT), 20) << name;
        EXPECT_EQ(pxDrwGetObjectByName(drawing, PX_OBJ_IMAGE, name), image);
    }
}

TEST_F(DrawingObjects, AddingAnImageOfAKnownNameLoadsItAgain)
{
    QTemporaryDir folder;
    const QString file = folder.filePath("plan_p1.jpg");
    // The explicit "PNG" overrides the suffix, so the file holds PNG data under a .jpg name and
    // the engine cannot go by the extension.
    ASSERT_TRUE(QImage(40, 20, QImage::Format_RGB32).save(file, "PNG"));
    const PXHANDLE image = pxDrwAddImage(drawing, "plan_p1.jpg", file.toUtf8().constData());
    ASSERT_TRUE(QImage(30, 60, QImage::Format_RGB32).save(file, "PNG"));
    // The second add returns the existing handle and updates the object behind it, so handles
    // taken earlier see the new width of 30. The count stays at one.
    EXPECT_EQ(pxDrwAddImage(drawing, "plan_p1.jpg", file.toUtf8().constData()), image);
    EXPECT_EQ(pxPropGetInt(image, PX_PROP_IMAGE_WIDTH), 30) << "PNG data under a .jpg name is read too";
    EXPECT_EQ(pxDrwCountObjects(drawing, PX_OBJ_IMAGE), 1);
}

TEST_F(DrawingObjects, MissingOrBrokenPictureFileGivesNoImage)
{
    QTemporaryDir folder;
    const QString broken = folder.filePath("broken.jpg");
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("no picture");
    // Closing writes out the buffered bytes, so the engine finds the text on disk and not an empty
    // file.
    file.close();
    EXPECT_EQ(pxDrwAddImage(drawing, "a", folder.filePath("missing.png").toUtf8().constData()), 0);
    EXPECT_EQ(pxDrwAddImage(drawing, "b", broken.toUtf8().constData()), 0);
    // Neither failure, a missing file or unreadable content, leaves a half-made image object in
    // the drawing.
    EXPECT_EQ(pxDrwCountObjects(drawing, PX_OBJ_IMAGE), 0);
}

TEST_F(DrawingObjects, DrwNewEmptiesTheDrawingAndMakesFreshBuiltIns)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "walls", "7", 0, 0);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // The drawing's own handle survives this call, and the fixture still needs it in TearDown.
    // Handles to the objects inside go stale: the old line reads as type 0 and the old layer as an
    // empty name.
    EXPECT_TRUE(pxDrwNew(drawing, 0, 0));
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_TYPE), 0) << "the old line is gone";
    EXPECT_EQ(pxDrwGetObjectByName(drawing, PX_OBJ_LAYER, "walls"), 0);
    EXPECT_EQ(text_property(layer, PX_PROP_LAYER_NAME), "");
    // The fixture's model member still holds the old block, so the new one has to be fetched from
    // the drawing.
    const PXHANDLE new_model = pxPropGetHandle(drawing, PX_PROP_DRW_MODEL_BLOCK);
    EXPECT_NE(new_model, model);
    EXPECT_EQ(pxBlockGetFirstEnt(new_model), 0);
}

TEST_F(DrawingObjects, ViewFitsTheVisibleContentWhenSetToNothing)
{
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    pxBlockAddLine(model, -5, 2, 10, 7);
    pxBlockAddCircle(model, 0, 0, 3, 0);
    // The erased point at 100,100 and the hidden one at -100,-100 lie far outside the rest, so
    // counting either of them would visibly stretch the fitted rectangle.
    pxEntErase(pxBlockAddPoint(model, 100, 100), PX_TRUE);
    pxPropPutBool(pxBlockAddPoint(model, -100, -100), PX_PROP_ENT_HIDDEN, PX_TRUE);
    // An empty rectangle asks for a fit. The line spans x -5 to 10 and y 2 to 7, the circle -3 to
    // 3 both ways, so together they give -5, -3, 10, 7: the circle sets the bottom and the line
    // the other three sides.
    EXPECT_TRUE(pxViewSetRect(view, 0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_X0), -5);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_Y0), -3);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_X1), 10);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_Y1), 7);
}

TEST_F(DrawingObjects, ViewOfAnEmptyBlockStaysWhenSetToNothing)
{
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    // A known rectangle is set first, so that the fit below, which has no content to go by, can be
    // seen to leave it alone.
    EXPECT_TRUE(pxViewSetRect(view, -250, -100, 250, 100));
    EXPECT_TRUE(pxViewSetRect(view, 0, 0, 0, 0));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_X0), -250);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_Y1), 100);
}

TEST_F(DrawingObjects, ViewKeepsItsGrid)
{
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    // The arguments are the grid's origin x and y, then its spacing in x and y, so the y spacing
    // read below is 5.
    EXPECT_TRUE(pxViewSetGrid(view, 1, 2, 10, 5));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_GRID_X0), 1);
    EXPECT_DOUBLE_EQ(pxPropGetFloat(view, PX_PROP_VIEW_GRID_DY), 5);
    EXPECT_FALSE(pxViewSetGrid(view, 0, 0, 0, 10)) << "a spacing of 0 is refused";
}

}  // namespace
