/*
 * Checks how apply_connection_rule completes a drawn connection: it looks up the areas under both
 * ends, stores their indices, and picks the types and the fire resistance from the kinds and
 * levels of those areas. Each test builds a small model of rectangles given by centre and size,
 * adds one connection, applies the rule and reads the same record back. Records count from 1, so
 * an index of 0 means that an end has no area.
 */
#include "model/connection_rule.h"
#include "model/value_domains.h"
#include "test_support.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::add_connection;
using test::add_rect_area;

// The levels of the start and end areas, and whether a door (true) or a stair (false) must come
// out.
struct LevelCase {
    double nivoA;
    double nivoB;
    bool door;
};

// GoogleTest finds this function through the namespace of LevelCase, so the two must stay
// together; without it a failing case would be shown as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os)
{
    *os << "levels " << c.nivoA << " and " << c.nivoB;
}

class DoorOrStair : public testing::TestWithParam<LevelCase> {};

TEST_P(DoorOrStair, FollowsTheLevelDifferenceOfTwoAreas)
{
    const LevelCase& c = GetParam();
    Model model;
    add_rect_area(model, 5, 5, 10, 10, kind::gebied, c.nivoA);
    add_rect_area(model, 15, 5, 10, 10, kind::gebied, c.nivoB);
    // The areas cover x 0..10 and 10..20, so the ends at x = 8 and x = 12 each fall in just one of
    // them.
    const int v = add_connection(model, 8, 5, 12, 5);
    apply_connection_rule(model, v);
    const TVerbinding& con = model.verbindingen[v];
    EXPECT_EQ(con.van_index, 1);
    EXPECT_EQ(con.naar_index, 2);
    EXPECT_EQ(con.typeheen, c.door ? kTypeDeur : kTypeTrap);
    EXPECT_EQ(con.typeterug, con.typeheen);
    EXPECT_EQ(con.brandwh, c.door ? QStringLiteral("B30") : QStringLiteral("geen"));
}

// A difference of up to 0.2 in either direction still gives a door, and 0.21 gives a stair. In
// doubles 3.2 - 3.0 comes out slightly above 0.2, so a bare comparison with 0.2 would fail the
// pair 3.0 and 3.2.
INSTANTIATE_TEST_SUITE_P(Table, DoorOrStair,
                         testing::Values(LevelCase{0, 0, true}, LevelCase{0, 0.2, true},
                                         LevelCase{0, 0.21, false}, LevelCase{3.0, 3.2, true},
                                         LevelCase{3.2, 3.0, true}, LevelCase{0, -3.0, false}));

TEST(ConnectionRule, JoinsTwoStairPartsByAStairWithTheirCorrectedWidths)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10, kind::trappenhuis);
    add_rect_area(model, 15, 5, 10, 10, kind::trappenhuis);
    model.gebieden[1].Tbreed_corr = 1.1;
    model.gebieden[2].Tbreed_corr = 0.9;
    const int v = add_connection(model, 8, 5, 12, 5);
    apply_connection_rule(model, v);
    TVerbinding& con = model.verbindingen[v];
    EXPECT_EQ(con.typeheen, kTypeTrap);
    EXPECT_EQ(con.typeterug, kTypeTrap);
    // The outward width comes from the start area and the return width from the end area.
    EXPECT_DOUBLE_EQ(con.breedheen, 1.1);
    EXPECT_DOUBLE_EQ(con.breedterug, 0.9);
    EXPECT_EQ(con.brandwh, QStringLiteral("geen"));
    // The open stair is recognised from the stored type, on the next take-over.
    EXPECT_FALSE(con.opentrap);
    apply_connection_rule(model, v);
    EXPECT_TRUE(con.opentrap);
}

// The kinds decide before the levels do: the stair part's level of 3.0 does not turn this door
// into a stair.
TEST(ConnectionRule, JoinsAnAreaAndAStairPartByADoorKeepingItsFireResistance)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10, kind::gebied);
    add_rect_area(model, 15, 5, 10, 10, kind::trappenhuis, 3.0);
    const int v = add_connection(model, 8, 5, 12, 5);
    apply_connection_rule(model, v);
    EXPECT_EQ(model.verbindingen[v].typeheen, kTypeDeur);
    EXPECT_EQ(model.verbindingen[v].typeterug, kTypeDeur);
    EXPECT_EQ(model.verbindingen[v].brandwh, QStringLiteral("B30"));
}

// With both types filled in beforehand the rule leaves them alone, even with the second area at
// level 4.0, and the fire resistance stays as well.
TEST(ConnectionRule, KeepsTypesThatAreBothSet)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10);
    add_rect_area(model, 15, 5, 10, 10, kind::gebied, 4.0);
    const int v = add_connection(model, 8, 5, 12, 5);
    model.verbindingen[v].typeheen = QStringLiteral("vide (open verbinding)");
    model.verbindingen[v].typeterug = QStringLiteral("ruimte / gang");
    apply_connection_rule(model, v);
    EXPECT_EQ(model.verbindingen[v].typeheen, QStringLiteral("vide (open verbinding)"));
    EXPECT_EQ(model.verbindingen[v].typeterug, QStringLiteral("ruimte / gang"));
    EXPECT_EQ(model.verbindingen[v].brandwh, QStringLiteral("B30"));
}

TEST(ConnectionRule, AnExitDrawnFromOutsideIsTurnedToStartInItsArea)
{
    Model model;
    const int a = add_rect_area(model, 5, 5, 10, 10);
    // The last argument marks the connection as an exit. Its start (-3, 5) lies outside 0..10 and
    // its end (2, 6) inside, so the rule must swap the coordinates as well as the indices.
    const int v = add_connection(model, -3, 5, 2, 6, true);
    apply_connection_rule(model, v);
    const TVerbinding& con = model.verbindingen[v];
    EXPECT_EQ(con.van_index, a);
    EXPECT_EQ(con.naar_index, 0);
    EXPECT_DOUBLE_EQ(con.px_X0, 2);
    EXPECT_DOUBLE_EQ(con.px_Y0, 6);
    EXPECT_DOUBLE_EQ(con.px_X1, -3);
    EXPECT_DOUBLE_EQ(con.px_Y1, 5);
    EXPECT_EQ(con.typeheen, kTypeDeur);
    EXPECT_EQ(con.typeterug, kTypeDeur);
}

TEST(ConnectionRule, AnExitBetweenTwoAreasLeadsOutsideFromItsStart)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10);
    add_rect_area(model, 15, 5, 10, 10);
    const int v = add_connection(model, 8, 5, 12, 5, true);
    apply_connection_rule(model, v);
    EXPECT_EQ(model.verbindingen[v].van_index, 1);
    // The end (12, 5) does lie in area 2, but for an exit that area is ignored.
    EXPECT_EQ(model.verbindingen[v].naar_index, 0);
}

TEST(ConnectionRule, AnEndInNoAreaGivesZeroAndADefaultType)
{
    Model model;
    add_rect_area(model, 5, 5, 10, 10);
    const int v = add_connection(model, 5, 5, 50, 50);
    apply_connection_rule(model, v);
    EXPECT_EQ(model.verbindingen[v].van_index, 1);
    EXPECT_EQ(model.verbindingen[v].naar_index, 0);
    // With no second area there is no level to compare, and the type falls back to a door.
    EXPECT_EQ(model.verbindingen[v].typeheen, kTypeDeur);
}

} // namespace
} // namespace ravelin
