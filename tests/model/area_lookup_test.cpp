#include "model/area_lookup.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::add_poly_area;
using test::add_rect_area;

const std::vector<Tvertex> kSquare10 = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};

TEST(AreaUnderAPoint, ARectangleContainsItsEdgesWithinTheTolerance)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10); // 0..10 x 0..10
    EXPECT_TRUE(area_contains(model.gebieden[1], 10.0, 5.0));
    EXPECT_TRUE(area_contains(model.gebieden[1], 10.000009, 5.0));
    EXPECT_FALSE(area_contains(model.gebieden[1], 10.00002, 5.0));
}

TEST(AreaUnderAPoint, APolygonContainsPointsNearAVertexOrAnEdgeMidpoint)
{
    Model model;
    add_poly_area(model, kSquare10);
    const Tgebied& g = model.gebieden[1];
    EXPECT_TRUE(area_contains(g, 5, 5));
    EXPECT_FALSE(area_contains(g, 5, 10.01));
    // 0.003 outside the midpoint of the top edge: the crossing rule says no.
    EXPECT_TRUE(area_contains(g, 5, 10.003));
    EXPECT_FALSE(area_contains(g, 5, 10.006));
    // Just outside a vertex.
    EXPECT_TRUE(area_contains(g, 10.00004, 10.00004));
    EXPECT_FALSE(area_contains(g, 10.0001, 10.0001));
}

TEST(AreaUnderAPoint, ACorridorInsideALargerAreaWinsByTheSmallerDepth)
{
    Model model;
    const int hall = add_poly_area(model, {{0, 0}, {40, 0}, {40, 20}, {0, 20}});
    const int room = add_rect_area(model, -5, 10, 10, 6); // outside the hall on the left
    const int corridor = add_poly_area(model, {{10, 8}, {30, 8}, {30, 12}, {10, 12}});
    const ConnectionEnds ends = areas_under_ends(model.gebieden, -1, 10, 12, 10);
    EXPECT_EQ(ends.van, room);
    EXPECT_EQ(ends.naar, corridor);
    EXPECT_NE(ends.naar, hall);
}

TEST(AreaUnderAPoint, RectanglesAreWalkedBeforeOtherOutlinesAndDeletedOnesSkipped)
{
    Model model;
    const int poly = add_poly_area(model, kSquare10);
    const int rect = add_rect_area(model, 5, 5, 10, 10);
    const int gone = add_rect_area(model, 5, 5, 2, 2);
    model.gebieden[gone].deleted = true;
    const std::vector<AreaCandidate> found = areas_containing(model.gebieden, 5, 5);
    ASSERT_EQ(found.size(), 2u);
    EXPECT_EQ(found[0].index, rect);
    EXPECT_EQ(found[1].index, poly);
    EXPECT_DOUBLE_EQ(found[0].measure, 5.0);
}

TEST(AreaUnderAPoint, TheExchangeSortKeepsTheFirstFoundOnATieForTheSmallest)
{
    std::vector<AreaCandidate> list = {{1, 5.0}, {2, 7.0}, {3, 5.0}};
    sort_by_measure(list);
    EXPECT_EQ(list[0].index, 1);
    EXPECT_EQ(list[1].index, 3);
    EXPECT_EQ(list[2].index, 2);

    // A smaller measure found later swaps into first place and takes the tie
    // partner along in the order the loops leave it.
    std::vector<AreaCandidate> second = {{1, 5.0}, {2, 5.0}, {3, 4.0}};
    sort_by_measure(second);
    EXPECT_EQ(second[0].index, 3);
    EXPECT_EQ(second[1].index, 2);
    EXPECT_EQ(second[2].index, 1);
}

TEST(AreaUnderAPoint, BothEndsInOneSingleAreaLeaveTheEndWithout)
{
    Model model;
    const int a = add_rect_area(model, 5, 5, 10, 10);
    const ConnectionEnds ends = areas_under_ends(model.gebieden, 2, 2, 8, 8);
    EXPECT_EQ(ends.van, a);
    EXPECT_EQ(ends.naar, 0);
}

TEST(AreaUnderAPoint, BothEndsInTheSameAreaTakeTheSecondCandidate)
{
    Model model;
    const int big = add_rect_area(model, 10, 5, 20, 10);
    const int small = add_rect_area(model, 15, 5, 4, 4); // 13..17 x 3..7
    // The start lies only in the big area, the end in both: the end's first
    // candidate is the small one, so there is no clash.
    ConnectionEnds ends = areas_under_ends(model.gebieden, 2, 5, 15, 5);
    EXPECT_EQ(ends.van, big);
    EXPECT_EQ(ends.naar, small);
    // Both in both, both lists headed by the small area: the end takes the second.
    ends = areas_under_ends(model.gebieden, 14, 5, 16, 5);
    EXPECT_EQ(ends.van, small);
    EXPECT_EQ(ends.naar, big);
}

TEST(AreaUnderAPoint, TenCandidatesGiveNoArea)
{
    Model model;
    for (int i = 0; i < 10; ++i)
        add_rect_area(model, 0, 0, 2.0 + i, 2.0 + i);
    const int target = add_rect_area(model, 30, 0, 4, 4);
    EXPECT_EQ(areas_containing(model.gebieden, 0, 0).size(), 10u);
    const ConnectionEnds ends = areas_under_ends(model.gebieden, 0, 0, 30, 0);
    EXPECT_EQ(ends.van, 0);
    EXPECT_EQ(ends.naar, target);

    model.gebieden[10].deleted = true; // nine left: the smallest wins again
    EXPECT_EQ(areas_under_ends(model.gebieden, 0, 0, 30, 0).van, 1);
}

} // namespace
} // namespace ravelin
