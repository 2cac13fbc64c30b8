/*
 * Puts small hand-made networks through prepare_network and reset_for_run and checks the limits,
 * stair marks and clock with which a run begins; the last two tests call find_dead_ends in place
 * of the reset. Preparation comes first: it fills in tviddheen and tviddterug, which the limits
 * after the reset follow. Several tests spoil a field beforehand, so that a value left by an
 * earlier run would show. Heen runs from the first area given to a connection to the second, terug
 * the other way.
 */
#include "calc_fixture.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

TEST(RunReset, BlocksAnOpenStairUpwardsWhenTheLowerAreaCanBeDrainedWithoutIt)
{
    for (const bool lowerDrained : {true, false}) {
        Building b;
        const int upper = b.area(QStringLiteral("Boven"), 3, 10);
        const int lower = b.area(QStringLiteral("Beneden"), 0, 10);
        const int hall = b.area(QStringLiteral("Hal"), 0, 0);
        const int stair = b.stairs(upper, lower);
        b.exit(hall);
        const int door = b.door(lower, hall);
        // Zero width from lower to hall takes away the way out without the stair, so upwards must
        // then stay open.
        if (!lowerDrained)
            b.v(door).breedheen = 0;
        prepare_network(b.ctx);
        reset_for_run(b.ctx);
        EXPECT_EQ(b.v(stair).maxpassterug, lowerDrained ? 0 : 9999) << lowerDrained;
        EXPECT_EQ(b.v(stair).maxpassheen, 9999);
    }
}

TEST(RunReset, GivesDoorsAgainstTheEscapeDirectionTheirRunLimits)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int c = b.area(QStringLiteral("G2"), 0, 10);
    b.exit(a);
    const int v = b.connect(a, c, test::kTegenNieuw, test::kTegenBestaand);
    // The tighter of two limits counts: 50 here against the 60 of the connection type gives a
    // maxpassterug of 50.
    b.v(v).maxpersterug = 50;
    prepare_network(b.ctx);
    EXPECT_EQ(b.v(v).tviddheen, 37);
    EXPECT_EQ(b.v(v).tviddterug, 60);
    // A leftover of an earlier run; the reset must put 37 back.
    b.v(v).maxpassheen = 3;
    reset_for_run(b.ctx);
    EXPECT_EQ(b.v(v).maxpassheen, 37);
    EXPECT_EQ(b.v(v).maxpassterug, 50);
    // Times the 30 s of a step, 1.5 per second gives 45. This is kept apart from the run limit of
    // 37.
    EXPECT_EQ(b.v(v).dt_maxpassheen, 45); // 1 m x 90/60 per second
}

TEST(RunReset, ClosesAVoidInBothDirections)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int c = b.area(QStringLiteral("G2"), 3, 10);
    b.exit(a);
    const int v = b.connect(a, c, test::kVide, test::kVide, QStringLiteral("geen"));
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    EXPECT_EQ(b.v(v).maxpassheen, 0);
    EXPECT_EQ(b.v(v).maxpassterug, 0);
    EXPECT_EQ(b.v(v).tviddheen, 0);
    EXPECT_EQ(b.v(v).dt_maxpassheen, 0);
}

TEST(RunReset, MarksEveryConnectionReachedFromAStairEnd)
{
    Building b;
    const int end = b.stair(QStringLiteral("T1"));
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int c = b.area(QStringLiteral("G2"), 0, 10);
    const int other = b.stair(QStringLiteral("T2"));
    const int far = b.area(QStringLiteral("G3"), 0, 10);
    b.g(end).trapeinde = kJa;
    const int v1 = b.door(end, a);
    const int v2 = b.door(a, c);
    const int v3 = b.door(c, other);
    const int v4 = b.door(other, far);
    b.exit(c);
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    EXPECT_TRUE(b.v(v1).trapeindegebied);
    EXPECT_TRUE(b.v(v2).trapeindegebied);
    EXPECT_TRUE(b.v(v3).trapeindegebied);
    // The marking takes in v3, which leads to the second stair T2, but does not go on behind it.
    EXPECT_FALSE(b.v(v4).trapeindegebied);
    EXPECT_EQ(b.g(a).trapeinde, kNee);
}

TEST(RunReset, StartsTheClockAgain)
{
    Building b;
    b.exit(b.area(QStringLiteral("G1"), 0, 10));
    prepare_network(b.ctx);
    b.ctx.run.tijd = 300;
    b.ctx.run.klaar = true;
    // Areas are numbered from 1, so this is G1.
    b.g(1).tijdfout = true;
    b.g(1).quarantaine = 4;
    reset_for_run(b.ctx);
    EXPECT_EQ(b.ctx.run.tijd, 0);
    EXPECT_FALSE(b.ctx.run.klaar);
    EXPECT_FALSE(b.g(1).tijdfout);
    EXPECT_EQ(b.g(1).quarantaine, 0);
}

TEST(DeadEnds, AreConnectionsOfTheFireGroupToAreasWithoutAWayOut)
{
    Building b;
    const int fire = b.area(QStringLiteral("F"), 0, 10);
    const int pocket = b.area(QStringLiteral("P"), 0, 10);
    const int hall = b.area(QStringLiteral("H"), 0, 10);
    const int exitArea = b.area(QStringLiteral("E"), 0, 10);
    b.exit(exitArea);
    const int toPocket = b.door(fire, pocket);
    const int toHall = b.door(fire, hall);
    b.door(hall, exitArea);
    b.ctx.run.brandindex = fire;
    prepare_network(b.ctx);
    find_dead_ends(b.ctx);
    EXPECT_TRUE(b.ctx.network.doodlopend);
    // P has no door but the one to the burning area; H leads on to the exit of E.
    EXPECT_TRUE(b.v(toPocket).doodeinde);
    EXPECT_FALSE(b.v(toHall).doodeinde);
}

TEST(DeadEnds, DoNotExistWithoutFire)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int pocket = b.area(QStringLiteral("P"), 0, 10);
    b.exit(a);
    const int v = b.door(a, pocket);
    // An old mark must be gone afterwards, although the pocket has no other way out.
    b.v(v).doodeinde = true;
    prepare_network(b.ctx);
    find_dead_ends(b.ctx);
    EXPECT_FALSE(b.ctx.network.doodlopend);
    EXPECT_FALSE(b.v(v).doodeinde);
}

} // namespace
} // namespace ravelin
