// Texts of whole files: code page 1251 before release 2007, UTF-8 from it on.

#include "plugins/dxf/dxf_drawing.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::entities_of;
using test::fixture;
using test::u16;

TEST(DxfCodePage, ALayerNameIsDecodedByCodePageOrAsUtf8ByTheVersion)
{
    for (const char* name : {"codepage_1251_r2000.dxf", "codepage_1251_r2007.dxf"}) {
        CDxfDrawing d;
        ASSERT_TRUE(d.read_file(fixture(name))) << name;
        EXPECT_EQ(d.code_page, 29) << name;
        const CDxfLayer* wall = d.layers.find(u16("стена"));
        ASSERT_NE(wall, nullptr) << name;
        EXPECT_EQ(wall->name, u16("Стена")) << name;
        EXPECT_EQ(wall->colour, 2) << name;
        const auto lines = entities_of<CDxfEntLine>(*d.model_space, kEntLine);
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0]->layer, wall) << name;
        EXPECT_EQ(d.layers.size(), 2u) << name;
    }
}

TEST(DxfCodePage, AnMbcsEscapeInATextBecomesItsCharacter)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("mbcs_escape_r2000.dxf")));
    const auto texts = entities_of<CDxfEntText>(*d.model_space, kEntText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, u"A\u3000B");
}

TEST(DxfCodePage, AnUnknownReleaseIsDecodedByCodePage)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("acadver_ac1027.dxf")));
    EXPECT_EQ(d.version, 0);
    const auto texts = entities_of<CDxfEntText>(*d.model_space, kEntText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, u16("Ã©")); // the two UTF-8 bytes of "é" read as Windows-1252
}

} // namespace
} // namespace kestrel
