// The pattern text that the builder hands the engine for a linetype.

#include "plugins/dxf/linetype_pattern_text.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

// Checks the text built for a linetype: dash lengths joined by commas, with at most five decimals,
// and texts or shapes in brackets after their dash. The fixture collects the elements through
// add().
TEST(PatternNumber, HasAtMostFiveDecimalsWithoutTrailingZeros)
{
    EXPECT_EQ(pattern_number(0.5), "0.5");
    EXPECT_EQ(pattern_number(-0.25), "-0.25");
    EXPECT_EQ(pattern_number(2.0), "2");
    EXPECT_EQ(pattern_number(0.123456), "0.12346");
}

class PatternText : public ::testing::Test {
protected:
    // The reference points into the vector, so fill in the element before the next add(), which
    // may move the elements.
    DxfLtypeElem& add(double dash)
    {
        DxfLtypeElem e;
        e.dash_length = dash;
        linetype.elements.push_back(e);
        return linetype.elements.back();
    }
    CDxfLtype linetype;
    CDxfStyle style;
};

TEST_F(PatternText, ListsTheDashLengths)
{
    add(0.5);
    add(-0.25);
    add(0.0);
    EXPECT_EQ(linetype_pattern_text(linetype), u"0.5,-0.25,0");
}

TEST_F(PatternText, PutsTextElementsInBracketsWithTheirStyleAndModifiers)
{
    style.name = u"STANDARD";
    add(0.5);
    DxfLtypeElem& text = add(-0.2);
    text.text = u"GAS";
    text.style = &style;
    text.scale = 0.1;
    // A rotation of 0 leaves no entry in the brackets.
    text.rotation = 0.0;
    text.x_offset = -0.1;
    text.y_offset = -0.05;
    add(-0.25);
    EXPECT_EQ(linetype_pattern_text(linetype), u"0.5,-0.2,[\"GAS\",STANDARD,S=0.1,X=-0.1,Y=-0.05],-0.25");
}

TEST_F(PatternText, PutsShapesWithTheFontFileOfTheirStyleAndTheirRotation)
{
    style.font_file = u"ltypeshp.shx";
    DxfLtypeElem& shape = add(-0.2);
    shape.shape_number = 132;
    shape.style = &style;
    shape.rotation = 90.0;
    // Absolute rotation is written as A=. A shape names its style's font file, where a text names
    // the style.
    shape.absolute_rotation = true;
    EXPECT_EQ(linetype_pattern_text(linetype), u"-0.2,[132,ltypeshp.shx,A=90]");
}

TEST_F(PatternText, LeavesOutFiguresWhoseStyleIsUnknown)
{
    // Without a style only the bracket is dropped; the dash length stays.
    DxfLtypeElem& text = add(-0.2);
    text.text = u"GAS";
    EXPECT_EQ(linetype_pattern_text(linetype), u"-0.2");
}

TEST_F(PatternText, IsEmptyWithoutElementsOrWithOneCharacter)
{
    EXPECT_EQ(linetype_pattern_text(linetype), u"");
    // A single 0.0 would give "0", one character, which counts as no pattern.
    add(0.0);
    EXPECT_EQ(linetype_pattern_text(linetype), u"");
}

} // namespace
} // namespace kestrel
