/*
 * Checks how positions and lengths in the chosen unit become PDF points, which count from the
 * bottom left corner of the page.
 */
#include "platform/pdf/coordinates.h"

#include <gtest/gtest.h>

namespace ravelin::pdf {
namespace {

struct OriginCase {
    Origin origin;
    double x;
    double y;
};

class PagePosition : public ::testing::TestWithParam<OriginCase> {};

// (10 mm, 20 mm) from each corner of an A4 page, in points from the bottom left.
TEST_P(PagePosition, CountsFromTheOriginCorner)
{
    const QSizeF a4(595.2756, 841.8898);
    CoordinateSystem coordinates;
    coordinates.set_units(Units::Millimetres);
    coordinates.set_origin(GetParam().origin);
    const QPointF p = coordinates.to_page(10, 20, a4);
    EXPECT_NEAR(p.x(), GetParam().x, 1e-3);
    EXPECT_NEAR(p.y(), GetParam().y, 1e-3);
}

// 10 mm is 10 * 72 / 25.4 = 28.3465 points and 20 mm is 56.6929. An origin at the right or the top
// subtracts these from the page width or height, because distances then run into the page from
// that side.
INSTANTIATE_TEST_SUITE_P(Cases, PagePosition,
                         ::testing::Values(OriginCase{Origin::BottomLeft, 28.3465, 56.6929},
                                           OriginCase{Origin::TopLeft, 28.3465, 841.8898 - 56.6929},
                                           OriginCase{Origin::TopRight, 595.2756 - 28.3465, 841.8898 - 56.6929},
                                           OriginCase{Origin::BottomRight, 595.2756 - 28.3465, 56.6929}));

TEST(Units, ConvertLengthsToPoints)
{
    CoordinateSystem coordinates;
    // Without set_units() lengths are already in points.
    EXPECT_DOUBLE_EQ(coordinates.to_points(10), 10);
    coordinates.set_units(Units::Millimetres);
    EXPECT_DOUBLE_EQ(coordinates.to_points(25.4), 72);
    coordinates.set_units(Units::Inches);
    EXPECT_DOUBLE_EQ(coordinates.to_points(2), 144);
    EXPECT_DOUBLE_EQ(coordinates.from_points(36), 0.5);
}

} // namespace
} // namespace ravelin::pdf
