/*
 * Checks which page size names page_size_mm() knows and the width and height it gives for them; an
 * unknown name gives no value.
 */
#include "platform/pdf/page_sizes.h"

#include <gtest/gtest.h>

namespace ravelin::pdf {
namespace {

struct SizeCase {
    const char16_t* name;
    double width;
    double height;
};

class PageSizeByName : public ::testing::TestWithParam<SizeCase> {};

TEST_P(PageSizeByName, GivesWidthAndHeightInMillimetres)
{
    const std::optional<QSizeF> size = page_size_mm(GetParam().name);
    ASSERT_TRUE(size);
    EXPECT_DOUBLE_EQ(size->width(), GetParam().width);
    EXPECT_DOUBLE_EQ(size->height(), GetParam().height);
}

// Landscape swaps the two sides, and neither case nor extra spaces matter.
INSTANTIATE_TEST_SUITE_P(Cases, PageSizeByName,
                         ::testing::Values(SizeCase{u"A4", 210, 297}, SizeCase{u"A4 Landscape", 297, 210},
                                           SizeCase{u"A3 Landscape", 420, 297}, SizeCase{u"A0", 841, 1189},
                                           SizeCase{u"A0 Landscape", 1189, 841},
                                           SizeCase{u" a4  landscape ", 297, 210},
                                           SizeCase{u"Letter", 215.9, 279.4}));

TEST(PageSizeByName, KnowsNoOtherNames)
{
    // Names must match as a whole: A44 is not read as A4, Landscape needs a size before it, and
    // Portrait is not a known word.
    for (const char16_t* name : {u"", u"B5", u"A4 Portrait", u"Landscape", u"A44"})
        EXPECT_FALSE(page_size_mm(name)) << QString::fromUtf16(name).toStdString();
}

} // namespace
} // namespace ravelin::pdf
