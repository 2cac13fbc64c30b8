/*
 * Checks the conversions between colour texts, Colour values and palette RGB numbers. Texts are
 * parsed and compared with values built directly, then values are written out and parsed again.
 * The palette is checked at a few fixed indices and by a search that feeds each palette colour
 * back in.
 */
#include "colour.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

TEST(Colour, TextsReadAsTheirNotation)
{
    struct Case {
        const char* text;
        Colour expected;
    };
    const Case cases[] = {{"0,175,0", Colour::from_rgb(0x00AF00)},
                          {" 255 , 255 , 255 ", Colour::from_rgb(0xFFFFFF)},
                          {"red", Colour::from_index(1)},
                          {"Cyan", Colour::from_index(4)},
                          {"green", Colour::from_index(3)},
                          {"210", Colour::from_index(210)},
                          {"0", Colour::by_block()},
                          {"256", Colour::by_layer()},
                          {"BYLAYER", Colour::by_layer()}};
    for (const Case& c : cases) EXPECT_EQ(parse_colour(c.text), c.expected) << c.text;
}

TEST(Colour, TextOfAColourReadsBackAsTheSameColour)
{
    for (const Colour colour : {Colour::from_rgb(0x326496), Colour::from_index(42), Colour::by_layer(),
                                Colour::by_block()})
        EXPECT_EQ(parse_colour(colour_text(colour)), colour);
}

TEST(Colour, PaletteStartsWithTheStandardColours)
{
    EXPECT_EQ(palette_rgb(1), 0xFF0000u);
    EXPECT_EQ(palette_rgb(5), 0x0000FFu);
    EXPECT_EQ(palette_rgb(7), 0xFFFFFFu);
    EXPECT_EQ(palette_rgb(10), 0xFF0000u) << "the hue wheel starts at red";
}

TEST(Colour, EveryPaletteColourIsItsOwnNearestIndexOrAnEqualOne)
{
    // RGB values are compared instead of indices because the palette holds duplicates: 1 and 10
    // are both 0xFF0000, so the search may return either.
    for (int index = 1; index <= 255; ++index)
        EXPECT_EQ(palette_rgb(nearest_palette_index(palette_rgb(index))), palette_rgb(index)) << index;
}

}  // namespace
}  // namespace planix
