// Text extents come from the metrics of the style's real font.
#include "drawing_fixture.h"

namespace {

using TextExtent = DrawingTest;

// Regenerates the drawing before reading, so the extent reflects the text's current style and
// size. The drawing is reached through the text's block, which lets the tests pass just the text.
double extent(PXHANDLE text)
{
    pxDrwRegenViews(pxPropGetHandle(pxPropGetHandle(text, PX_PROP_ENT_BLOCK), PX_PROP_OBJ_DRAWING));
    return pxPropGetFloat(text, PX_PROP_TEXT_EXTENT);
}

TEST_F(TextExtent, WidthGrowsWithHeightAndWidthFactor)
{
    const double base = extent(pxBlockAddText2(model, "Gebied 12", 0, 0, 0, 1, 1, 0, 0));
    EXPECT_GT(base, 0);
    // Height and width factor both scale the extent linearly: height 2 doubles it and factor 0.5
    // halves it.
    EXPECT_NEAR(extent(pxBlockAddText2(model, "Gebied 12", 0, 0, 0, 2, 1, 0, 0)), 2 * base, 1e-9);
    EXPECT_NEAR(extent(pxBlockAddText2(model, "Gebied 12", 0, 0, 0, 1, 0.5, 0, 0)), base / 2, 1e-9);
}

TEST_F(TextExtent, NarrowLettersGiveAShorterTextThanWideOnes)
{
    EXPECT_LT(extent(pxBlockAddText2(model, "iiii", 0, 0, 0, 1, 1, 0, 0)),
              extent(pxBlockAddText2(model, "WWWW", 0, 0, 0, 1, 1, 0, 0)))
        << "a proportional font, not a fixed estimate per character";
}

TEST_F(TextExtent, EmptyTextHasNoWidth)
{
    EXPECT_EQ(extent(pxBlockAddText2(model, "", 0, 0, 0, 1, 1, 0, 0)), 0.0);
}

TEST_F(TextExtent, StyleFontDecidesTheWidth)
{
    const PXHANDLE times = pxDrwAddTextStyle(drawing, "New Style", "Times New Roman");
    const PXHANDLE text = pxBlockAddText2(model, "Resultaten niet up-to-date", 0, 0, 0, 1, 1, 0, 0);
    // Measured before the style is changed; the same text is then measured again, so nothing but
    // the style can cause the difference.
    const double in_standard = extent(text);
    EXPECT_TRUE(pxPropPutHandle(text, PX_PROP_TEXT_STYLE, times));
    EXPECT_NE(extent(text), in_standard);
}

TEST_F(TextExtent, TheStyleWidthFactorMultipliesTheTextsOwn)
{
    const PXHANDLE plain_style = pxDrwAddTextStyle(drawing, "Plain", "Arial");
    const PXHANDLE wide = pxDrwAddTextStyle(drawing, "Wide", "Arial");
    // Both styles use the same font and differ in this factor alone. The text keeps its own 1.5,
    // so the widths compare as 1 x 1.5 to 2 x 1.5, a ratio of 2.
    ASSERT_TRUE(pxPropPutFloat(wide, PX_PROP_STYLE_WIDTH, 2));
    const PXHANDLE text = pxBlockAddText2(model, "Gebied 12", 0, 0, 0, 1, 1.5, 0, 0);
    ASSERT_TRUE(pxPropPutHandle(text, PX_PROP_TEXT_STYLE, plain_style));
    const double plain = extent(text);
    ASSERT_TRUE(pxPropPutHandle(text, PX_PROP_TEXT_STYLE, wide));
    EXPECT_NEAR(extent(text), 2 * plain, 1e-9);
}

TEST_F(TextExtent, FittedTextHasAnExtentToo)
{
    const PXHANDLE fitted = pxBlockAddTextWin2(model, "V12", 0, 0, 4, 1.5, 1, 0, 0);
    const PXHANDLE plain = pxBlockAddText2(model, "V12", 0, 0, 0, 1.5, 1, 0, 0);
    // Content, height and width factor are equal, so the extents must be too; the 4 given to the
    // fitted text, against 0 for the plain one, has no influence.
    EXPECT_DOUBLE_EQ(extent(fitted), extent(plain));
}

}  // namespace
