#include "model/area_lookup.h"
#include "test_support.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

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

// A model with what the lookup treats differently: small rooms on a grid,
// outlines of every shape, a hall over everything, a rectangle with a
// negative width, an outline with a coordinate that is not a number, deleted
// areas, and more than ten areas over one spot.
Model mixed_model()
{
    Model model;
    for (int row = 0; row < 12; ++row)
        for (int col = 0; col < 12; ++col)
            add_rect_area(model, col * 4.0, row * 3.0, 4, 3);
    add_poly_area(model, {{0, 0}, {48, 0}, {48, 36}, {0, 36}});                // the hall
    add_poly_area(model, {{5, 5}, {15, 5}, {15, 10}, {10, 10}, {10, 20}, {5, 20}}); // an L
    add_poly_area(model, {{20, 20}, {30, 22}, {25, 30}});                      // a triangle
    add_rect_area(model, 40, 10, -8, 6);
    add_poly_area(model, {{30, 30}, {std::numeric_limits<double>::quiet_NaN(), 32}, {40, 35}});
    for (int i = 0; i < 12; ++i)
        add_rect_area(model, 44, 4, 1.0 + i, 1.0 + i);
    for (int i = 5; i <= model.gebieden.count(); i += 37)
        model.gebieden[i].deleted = true;
    return model;
}

// The points that decide: corners, vertices and edge midpoints with the
// tolerances around them, and points strewn over and beyond the drawing.
std::vector<Tvertex> probe_points(const Model& model)
{
    std::vector<Tvertex> points;
    const auto around = [&points](double x, double y) {
        for (double d : {0.0, 0.000009, 0.00002, 0.0001, 0.006})
            for (auto [dx, dy] : {std::pair{d, 0.0}, {-d, 0.0}, {0.0, d}, {-d, -d}})
                points.push_back({x + dx, y + dy});
    };
    for (const Tgebied& g : model.gebieden) {
        if (g.pxtype == QStringLiteral("rect")) {
            for (double sx : {-0.5, 0.0, 0.5})
                for (double sy : {-0.5, 0.0, 0.5})
                    around(g.px_x + sx * g.px_breed, g.px_y + sy * g.px_hoog);
        } else {
            for (int i = 1; i <= g.nr_vertex; ++i) {
                const Tvertex& a = g.vertices[i];
                const Tvertex& b = g.vertices[i == g.nr_vertex ? 1 : i + 1];
                around(a.x, a.y);
                around((a.x + b.x) / 2, (a.y + b.y) / 2);
            }
        }
    }
    std::mt19937 random(17);
    std::uniform_real_distribution<double> spread(-10, 60);
    for (int i = 0; i < 1000; ++i)
        points.push_back({spread(random), spread(random)});
    return points;
}

TEST(AreaUnderAPoint, TheGridFindsExactlyWhatTheWalkThroughAllAreasFinds)
{
    const Model model = mixed_model();
    const AreaGrid grid(model.gebieden);
    int inside = 0;
    for (const Tvertex& p : probe_points(model)) {
        if (std::isnan(p.x) || std::isnan(p.y))
            continue;
        const std::vector<AreaCandidate> walked = areas_containing(model.gebieden, p.x, p.y);
        const std::vector<AreaCandidate> gridded = areas_containing(model.gebieden, p.x, p.y, &grid);
        ASSERT_EQ(gridded.size(), walked.size()) << p.x << ", " << p.y;
        for (std::size_t i = 0; i < walked.size(); ++i) {
            EXPECT_EQ(gridded[i].index, walked[i].index) << p.x << ", " << p.y;
            EXPECT_EQ(gridded[i].measure, walked[i].measure) << p.x << ", " << p.y;
        }
        inside += walked.empty() ? 0 : 1;
    }
    EXPECT_GT(inside, 500); // the probes do reach into the areas
}

TEST(AreaUnderAPoint, AGridOfNoAreasOrOfOneDegenerateAreaFindsWhatTheWalkFinds)
{
    Model model;
    const AreaGrid empty(model.gebieden);
    EXPECT_TRUE(areas_containing(model.gebieden, 0, 0, &empty).empty());
    add_rect_area(model, 3, 4, 0, 0);
    const AreaGrid grid(model.gebieden);
    for (const auto& [x, y] : {std::pair{3.0, 4.0}, {3.000005, 4.0}, {3.1, 4.0}, {-1e300, 1e300}}) {
        const std::vector<AreaCandidate> gridded = areas_containing(model.gebieden, x, y, &grid);
        EXPECT_EQ(gridded.size(), areas_containing(model.gebieden, x, y).size()) << x << ", " << y;
    }
    EXPECT_EQ(areas_containing(model.gebieden, 3, 4, &grid).size(), 1u);
}

} // namespace
} // namespace ravelin
