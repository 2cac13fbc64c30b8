// Property access: conversions between types, colours, references by name,
// read-only values and the stored settings of the engine, drawings and views.
#include "drawing_fixture.h"

#include <cmath>

namespace {

using Properties = DrawingTest;

TEST_F(Properties, ColourTextsInTheThreeNotations)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    struct Case {
        const char* put;
        const char* text;
        int rgb;
        int index;
    };
    // A -1 in the rgb or index column means that value is not checked for the case. The text
    // column holds the form read back, which can differ from the one put: "cyan" returns as "4"
    // and "byblock" as "ByBlock". For "0,175,0" the middle part 175 is hexadecimal AF, hence
    // 0x00AF00.
    const Case cases[] = {{"0,175,0", "0,175,0", 0x00AF00, -1},
                          {"cyan", "4", 0x00FFFF, 4},
                          {"200", "200", -1, 200},
                          {"ByLayer", "ByLayer", -1, 256},
                          {"byblock", "ByBlock", -1, 0}};
    for (const Case& c : cases) {
        EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_COLOR, c.put)) << c.put;
        EXPECT_EQ(text_property(line, PX_PROP_ENT_COLOR), c.text) << c.put;
        if (c.rgb >= 0) {
            EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_RGB), c.rgb) << c.put;
        }
        if (c.index >= 0) {
            EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_ACI), c.index) << c.put;
        }
    }
}

TEST_F(Properties, MalformedColourTextsAreRefused)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // A known colour is put first, so that the last check can tell a refusal from a silent reset.
    pxPropPutStr(line, PX_PROP_ENT_COLOR, "1,2,3");
    // The texts cover nothing at all, too few and too many parts, parts outside 0 to 255, an
    // unknown name, an index that is too high and parts that are not numbers.
    for (const char* text : {"", "0,175", "0,175,0,1", "256,0,0", "-1,0,0", "purple", "300", "a,b,c"})
        EXPECT_FALSE(pxPropPutStr(line, PX_PROP_ENT_COLOR, text)) << text;
    EXPECT_EQ(text_property(line, PX_PROP_ENT_COLOR), "1,2,3");
}

TEST_F(Properties, RgbColourReportsTheNearestPaletteIndex)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    pxPropPutStr(line, PX_PROP_ENT_COLOR, "254,1,0");
    // Index 1 is pure red, 255,0,0, which differs from this colour by one step in red and one in
    // green.
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_ACI), 1);
    EXPECT_FALSE(pxPropGetBool(line, PX_PROP_ENT_COLOR_BYLAYER));
}

TEST_F(Properties, ByLayerAndByBlockFlags)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // A new line is by layer. Putting false only takes by block away where it was set, so here the
    // call succeeds and changes nothing.
    EXPECT_TRUE(pxPropPutBool(line, PX_PROP_ENT_COLOR_BYBLOCK, PX_FALSE));
    EXPECT_TRUE(pxPropGetBool(line, PX_PROP_ENT_COLOR_BYLAYER)) << "false into by block changes a by-layer colour not";
    EXPECT_TRUE(pxPropPutBool(line, PX_PROP_ENT_COLOR_BYBLOCK, PX_TRUE));
    // By block is stored as index 0, so the flag and the index are two views of one colour, and
    // putting index 5 below ends by block.
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_ACI), 0);
    EXPECT_TRUE(pxPropPutInt(line, PX_PROP_ENT_COLOR_ACI, 5));
    EXPECT_EQ(text_property(line, PX_PROP_ENT_COLOR), "5");
    EXPECT_TRUE(pxPropPutInt(line, PX_PROP_ENT_COLOR2_RGB, 0x102030));
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR2_RGB), 0x102030);
    EXPECT_EQ(text_property(line, PX_PROP_ENT_COLOR), "5") << "the second colour is separate";
}

TEST_F(Properties, ByLayerColourReadsAsTheLayersRgb)
{
    const PXHANDLE layer = pxDrwAddLayer(drawing, "walls", "0,0,255", 0, 0);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutHandle(line, PX_PROP_ENT_LAYER, layer));
    // The line keeps its by-layer colour, so the value has to be looked up through the layer at
    // the time of reading.
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_COLOR_RGB), 0x0000FF);
}

TEST_F(Properties, LayerAndLinetypeCanBePutByName)
{
    pxDrwAddLayer(drawing, "tekenen", "7", 0, 0);
    pxDrwAddLinetype(drawing, "dash", "1");
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_LAYER, "tekenen"));
    EXPECT_TRUE(pxPropPutStr(line, PX_PROP_ENT_LINETYPE, "dash"));
    EXPECT_EQ(text_property(line, PX_PROP_ENT_LAYER), "tekenen");
    EXPECT_EQ(text_property(line, PX_PROP_ENT_LINETYPE), "dash");
    // A name that matches no layer makes the put fail and leaves the earlier reference in place;
    // no layer is created for it.
    EXPECT_FALSE(pxPropPutStr(line, PX_PROP_ENT_LAYER, "nowhere"));
    EXPECT_EQ(text_property(line, PX_PROP_ENT_LAYER), "tekenen");
}

TEST_F(Properties, ReferenceToAnotherDrawingIsRefused)
{
    // Both drawings are alive during the put, so the handle is valid and only its owner is wrong.
    const PXHANDLE other = pxCreateDrawing();
    const PXHANDLE foreign = pxDrwAddLayer(other, "foreign", "7", 0, 0);
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_FALSE(pxPropPutHandle(line, PX_PROP_ENT_LAYER, foreign));
    pxDeleteDrawing(other);
}

TEST_F(Properties, NumbersConvertBetweenIntFloatAndBool)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    EXPECT_TRUE(pxPropPutInt(line, PX_PROP_LINE_X1, 3));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(line, PX_PROP_LINE_X1), 3);
    // The type decides and not the value: 75 is a whole number, but put as a real it is refused
    // for an integer property. The other direction, integer into real, works.
    EXPECT_TRUE(pxPropPutFloat(line, PX_PROP_ENT_LINEWIDTH, 75) == PX_FALSE) << "a real is no integer";
    EXPECT_TRUE(pxPropPutInt(line, PX_PROP_ENT_LINEWIDTH, 75));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(line, PX_PROP_ENT_LINEWIDTH), 75);
    EXPECT_TRUE(pxPropPutInt(line, PX_PROP_ENT_NOSNAP, 1));
    EXPECT_TRUE(pxPropGetBool(line, PX_PROP_ENT_NOSNAP));
    EXPECT_EQ(pxPropGetInt(line, PX_PROP_ENT_NOSNAP), 1);
    EXPECT_FALSE(pxPropPutStr(line, PX_PROP_LINE_X0, "3")) << "a text is no number";
}

TEST_F(Properties, ReadOnlyPropertiesCannotBePut)
{
    const PXHANDLE pline = pxBlockAddPolyline(model, 0, 0, 0);
    // The type and the vertex count follow from the entity itself, so putting them must fail even
    // though the value has the right type.
    EXPECT_FALSE(pxPropPutInt(pline, PX_PROP_ENT_TYPE, PX_ENT_LINE));
    EXPECT_FALSE(pxPropPutInt(pline, PX_PROP_PLINE_NVER, 3));
    EXPECT_FALSE(pxPropPutHandle(drawing, PX_PROP_DRW_MODEL_BLOCK, model));
    EXPECT_FALSE(pxPropPutBool(model, PX_PROP_BLOCK_USER, PX_TRUE));
    EXPECT_EQ(pxPropGetInt(pline, PX_PROP_ENT_TYPE), PX_ENT_POLYLINE);
}

TEST_F(Properties, PropertyOfAnotherKindIsRefused)
{
    const PXHANDLE circle = pxBlockAddCircle(model, 0, 0, 1, 0);
    EXPECT_FALSE(pxPropPutFloat(circle, PX_PROP_LINE_X0, 1));
    // Reading a property the entity does not have gives 0.0, which looks the same as a stored
    // zero; only the put reports the mismatch.
    EXPECT_EQ(pxPropGetFloat(circle, PX_PROP_LINE_X0), 0.0);
    const PXHANDLE layer = pxPropGetHandle(drawing, PX_PROP_DRW_LAYER0);
    EXPECT_FALSE(pxPropPutFloat(layer, PX_PROP_CIRCLE_R, 1));
}

TEST_F(Properties, FittedTextPositionAndAlignmentByBothIdFamilies)
{
    // A fitted text answers to the TEXT and the TEXTB ids alike. Each value is put through one
    // family and read through the other, which proves that both reach the same stored field.
    const PXHANDLE label = pxBlockAddTextWin2(model, "G1", 0, 0, 4, 1, 1, 0, 0);
    EXPECT_TRUE(pxPropPutFloat(label, PX_PROP_TEXTB_X, 12.5));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXT_X), 12.5);
    EXPECT_TRUE(pxPropPutFloat(label, PX_PROP_TEXT_HEIGHT, 2));
    EXPECT_DOUBLE_EQ(pxPropGetFloat(label, PX_PROP_TEXTB_HEIGHT), 2);
    EXPECT_TRUE(pxPropPutInt(label, PX_PROP_TEXTB_ALIGN, 3));
    // The refused code must leave the 3 from the line before in place, which the next check reads
    // through the other family.
    EXPECT_FALSE(pxPropPutInt(label, PX_PROP_TEXTB_ALIGN, 10));
    EXPECT_EQ(pxPropGetInt(label, PX_PROP_TEXT_ALIGN), 3);
    EXPECT_TRUE(pxPropPutBool(label, PX_PROP_TEXTB_SKIP, PX_TRUE));
    EXPECT_TRUE(pxPropGetBool(label, PX_PROP_TEXTB_SKIP));
}

TEST_F(Properties, AlignmentCodesOutsideTheirFamilyAreRefused)
{
    const PXHANDLE text = pxBlockAddText2(model, "t", 0, 0, 0, 1, 1, 0, 0);
    const PXHANDLE mtext = pxBlockAddMText(model, "t", 0, 0, 10, 0, 0, 1, 1);
    // The accepted codes are not one unbroken range: 8 and 11 pass, while 9 and 10 between them
    // are refused.
    for (int code : {0, 4, 8, 11, 12}) EXPECT_TRUE(pxPropPutInt(text, PX_PROP_TEXT_ALIGN, code)) << code;
    for (int code : {-1, 9, 10, 13}) EXPECT_FALSE(pxPropPutInt(text, PX_PROP_TEXT_ALIGN, code)) << code;
    EXPECT_TRUE(pxPropPutInt(mtext, PX_PROP_MTEXT_ALIGN, 8));
    // Code 11 is valid for a plain text but not for a multi-line one, so each kind needs a check
    // of its own.
    EXPECT_FALSE(pxPropPutInt(mtext, PX_PROP_MTEXT_ALIGN, 11));
    // Creation applies the same rule as the put: a bad alignment gives handle 0 and no entity.
    EXPECT_EQ(pxBlockAddMText(model, "t", 0, 0, 10, 12, 0, 1, 1), 0);
}

TEST_F(Properties, EngineDrawingAndViewSettingsAreStoredAsPut)
{
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    // Handle 0 addresses the engine itself, so these settings need no drawing.
    EXPECT_TRUE(pxPropPutInt(0, PX_PROP_ENG_103, 3));
    EXPECT_TRUE(pxPropPutBool(0, PX_PROP_ENG_155, PX_TRUE));
    EXPECT_TRUE(pxPropPutInt(0, PX_PROP_ENG_124, 8036607));
    EXPECT_TRUE(pxPropPutStr(drawing, PX_PROP_DRW_BKCOLOR, "0,0,0"));
    EXPECT_TRUE(pxPropPutInt(drawing, PX_PROP_DRW_433, 1));
    EXPECT_TRUE(pxPropPutBool(drawing, PX_PROP_DRW_LWDISPLAY, PX_TRUE));
    EXPECT_TRUE(pxPropPutInt(view, PX_PROP_VIEW_1284, 39));
    EXPECT_TRUE(pxPropPutStr(view, PX_PROP_VIEW_1278, "yellow"));
    EXPECT_TRUE(pxPropPutBool(view, PX_PROP_VIEW_1281, PX_FALSE));
    // Reading starts only after all the puts, so a setting that overwrote another would show up
    // here.
    EXPECT_EQ(pxPropGetInt(0, PX_PROP_ENG_103), 3);
    EXPECT_TRUE(pxPropGetBool(0, PX_PROP_ENG_155));
    EXPECT_EQ(pxPropGetInt(0, PX_PROP_ENG_124), 8036607);
    EXPECT_EQ(text_property(drawing, PX_PROP_DRW_BKCOLOR), "0,0,0");
    EXPECT_EQ(pxPropGetInt(drawing, PX_PROP_DRW_433), 1);
    EXPECT_TRUE(pxPropGetBool(drawing, PX_PROP_DRW_LWDISPLAY));
    EXPECT_EQ(pxPropGetInt(view, PX_PROP_VIEW_1284), 39);
    // This setting returns the text as it was put, unlike an entity colour, where a name such as
    // "cyan" reads back as its index.
    EXPECT_EQ(text_property(view, PX_PROP_VIEW_1278), "yellow");
    EXPECT_FALSE(pxPropGetBool(view, PX_PROP_VIEW_1281));
}

TEST_F(Properties, ViewBackgroundFollowsTheDrawingColour)
{
    const PXHANDLE view = pxPropGetHandle(drawing, PX_PROP_DRW_VIEW);
    pxPropPutStr(drawing, PX_PROP_DRW_BKCOLOR, "10,20,30");
    // The parts 10, 20 and 30 are 0A, 14 and 1E in hexadecimal, with red in the highest byte.
    EXPECT_EQ(pxPropGetInt(view, PX_PROP_VIEW_BKCOLOR), 0x0A141E);
}

TEST_F(Properties, TextBufferIsCutAndTheNeededSizeReturned)
{
    const PXHANDLE text = pxBlockAddText2(model, "Ontruiming", 0, 0, 0, 1, 1, 0, 0);
    char small[5] = "????";
    // The result counts the whole text plus its terminator, 10 + 1 = 11, whatever the buffer
    // holds. Five bytes take four letters and the terminator.
    EXPECT_EQ(pxPropGetStr(text, PX_PROP_TEXT_STRING, small, sizeof small), 11);
    EXPECT_STREQ(small, "Ontr");
    // A null buffer of size 0 only asks for the size, so a caller can measure first and allocate
    // afterwards.
    EXPECT_EQ(pxPropGetStr(text, PX_PROP_TEXT_STRING, nullptr, 0), 11);
    char empty[4] = "abc";
    const PXHANDLE blank = pxBlockAddText2(model, "", 0, 0, 0, 1, 1, 0, 0);
    // Even an empty text needs one byte, and the old content of the buffer must be overwritten.
    EXPECT_EQ(pxPropGetStr(blank, PX_PROP_TEXT_STRING, empty, sizeof empty), 1);
    EXPECT_STREQ(empty, "");
}

TEST_F(Properties, NullTextArgumentCountsAsEmpty)
{
    const PXHANDLE text = pxBlockAddText2(model, nullptr, 0, 0, 0, 1, 1, 0, 0);
    EXPECT_EQ(text_property(text, PX_PROP_TEXT_STRING), "");
    // A null name counts as an empty one, which matches no layer, so the put fails instead of
    // crashing.
    EXPECT_FALSE(pxPropPutStr(text, PX_PROP_ENT_LAYER, nullptr));
}

TEST_F(Properties, NotANumberIsRefused)
{
    const PXHANDLE line = pxBlockAddLine(model, 0, 0, 1, 1);
    // A NaN compares unequal to everything, itself included, and would spoil later geometry, so it
    // is stopped at the put and the old coordinate stays.
    EXPECT_FALSE(pxPropPutFloat(line, PX_PROP_LINE_X0, std::nan("")));
    EXPECT_EQ(pxPropGetFloat(line, PX_PROP_LINE_X0), 0.0);
}

}  // namespace
