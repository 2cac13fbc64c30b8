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

// Releases after 2010 keep the version number 0, but their texts are UTF-8
// as in every release from 2007 on (read by the code page, "é" would become "Ã©").
TEST(DxfCodePage, ALaterReleaseHasNoVersionNumberButUtf8Texts)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("acadver_ac1027.dxf")));
    EXPECT_EQ(d.version, 0);
    EXPECT_TRUE(d.utf8);
    const auto texts = entities_of<CDxfEntText>(*d.model_space, kEntText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, u16("é"));
}

TEST(DxfCodePage, UnicodeEscapesBecomeTheirCharacters)
{
    CDxfDrawing d;
    ASSERT_TRUE(d.read_file(fixture("unicode_escape_r12.dxf")));
    EXPECT_NE(d.layers.find(u16("ΛΑΓΕΡÄ")), nullptr);
    const auto texts = entities_of<CDxfEntText>(*d.model_space, kEntText);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->text, u16("∅ 5 \\U+12 \\U+D800"));
}

} // namespace
} // namespace kestrel
