/*
 * Checks how persons move within one step, from the arithmetic that divides numbers (schaal,
 * splits) through a single demand (vraag) to a whole stroom_stap. Movement works by demand: an
 * area is asked for a number of persons, gives from its own and passes the demand on to its
 * neighbours, while a DemandPath records the connections crossed. Tests that move persons first
 * call start_step, which prepares the network and fills the budgets of the step. A brandindex has
 * to be set before that.
 */
#include "calc_fixture.h"
#include "calculation/demand_path.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/scaling.h"
#include "calculation/step_bookkeeping.h"
#include "calculation/suction_flow.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

using test::Building;

// Prepares the building and starts a step ending at `tijd`.
void start_step(Building& b, int tijd, bool tweedeRun)
{
    // The order matters: the run fields are set after the reset, so that it cannot undo them, and
    // before stap_start, so that the step begins with the right time and run.
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    b.ctx.run.tweede_run = tweedeRun;
    b.ctx.run.tijd = tijd;
    stap_start(b.ctx);
}

struct ScaleCase {
    std::vector<int> values;
    int total;
    std::vector<int> expected;
};

TEST(Schaal, ScalesWholeNumbersDownToATotal)
{
    // In the first case 5 x 5 / 10, 3 x 5 / 10 and 2 x 5 / 10 round down to 2, 1 and 1, and the
    // missing 1 goes to the first. In {1, 1, 1} with total 2 all round down to 0; the first can
    // take back just 1, so the second gets the other.
    const std::vector<ScaleCase> cases = {
        {{5, 3, 2}, 5, {3, 1, 1}},   // {2, 1, 1} after the first pass, the remainder to the first
        {{5, 3, 2}, 10, {5, 3, 2}},  // a sum within the total stays
        {{5, 3, 2}, 20, {5, 3, 2}},
        {{0, 0}, 3, {0, 0}},
        {{55, 55}, 40, {20, 20}},
        {{1, 1, 1}, 2, {1, 1, 0}},   // each value at most what it was
        {{7}, 0, {0}},
    };
    for (const ScaleCase& c : cases) {
        std::vector<int> values = c.values;
        schaal(values, c.total);
        EXPECT_EQ(values, c.expected) << c.total;
    }
}

// dcap is the most the entry can take, and echt makes it eligible for a share.
Tbuur neighbour_entry(bool stair, int dcap)
{
    Tbuur entry;
    entry.trappenhuis = stair;
    entry.dcap = dcap;
    entry.echt = true;
    return entry;
}

struct SplitCase {
    int stairDcap;
    int otherDcap;
    int rest;
    int stairShare;
    int otherShare;
};

TEST(Splits, GivesTheStairPartTheLargerHalfAndHandsOverWhatAGroupCannotTake)
{
    // Of 7 the stair is due 4 and the others 3. If the others can take only 1, their unused 2 go
    // to the stair, which gets 6. With capacities 2 and 1 only 3 are given out and the remaining 4
    // go to nobody.
    const std::vector<SplitCase> cases = {
        {100, 100, 7, 4, 3},
        {100, 100, 8, 4, 4},
        {2, 100, 7, 2, 5},   // the stair takes 2, the others the rest
        {100, 1, 7, 6, 1},
        {2, 1, 7, 2, 1},     // both groups short: each its own capacity
        {0, 0, 7, 0, 0},
    };
    for (const SplitCase& c : cases) {
        // The list counts from 1, so an empty entry fills slot 0, and shares must be as long as
        // the list.
        const std::vector<Tbuur> copy = {Tbuur{}, neighbour_entry(true, c.stairDcap),
                                         neighbour_entry(false, c.otherDcap)};
        std::vector<int> shares(copy.size(), 0);
        splits(copy, shares, c.rest);
        EXPECT_EQ(shares[1], c.stairShare) << c.stairDcap << " " << c.otherDcap;
        EXPECT_EQ(shares[2], c.otherShare) << c.stairDcap << " " << c.otherDcap;
    }
}

TEST(Splits, GivesIneligibleEntriesNothing)
{
    std::vector<Tbuur> copy = {Tbuur{}, neighbour_entry(false, 50), neighbour_entry(false, 50)};
    copy[1].echt = false;
    // Starting at 9 shows that splits writes a 0 for an entry it passes over instead of leaving
    // the old value.
    std::vector<int> shares(copy.size(), 9);
    splits(copy, shares, 30);
    EXPECT_EQ(shares[1], 0);
    EXPECT_EQ(shares[2], 30);
}

TEST(StroomStap, SendsFortyPersonsBehindAnExitOfFiftyFivePerStepOutInTheFirstStep)
{
    Building b;
    const int a = b.area(QStringLiteral("Kantine"), 0, 40);
    const int exit = b.exit(a); // 1 m single door: 55 persons per step
    start_step(b, 30, false);
    ASSERT_EQ(b.v(exit).dt_maxpassheen, 55);
    stroom_stap(b.ctx, false);
    EXPECT_EQ(b.g(a).personen_act, 0);
    EXPECT_EQ(b.g(0).personen_act, 40);
    EXPECT_EQ(b.v(exit).passheen, 40);
    // The budget of the step goes down with the persons booked: 55 - 40 = 15 are left for further
    // demands in the same step.
    EXPECT_EQ(b.v(exit).dt_maxpassheen, 15);
}

TEST(StroomStap, LetsPersonsComingDownAStairOfThreeMetresWaitAtItsFoot)
{
    Building b;
    const int upper = b.area(QStringLiteral("Boven"), 3, 20);
    const int foot = b.area(QStringLiteral("Voet"), 0, 0);
    const int hall = b.area(QStringLiteral("Hal"), 0, 0);
    b.stairs(upper, foot);
    b.door(foot, hall);
    b.exit(hall);
    start_step(b, 30, false);
    stroom_stap(b.ctx, false);
    // The 20 persons arrive in quarantine, where the hall cannot ask for them. Had they been added
    // to personen_act, they could have walked on through the hall in the same step, as if the
    // stair took no time.
    EXPECT_EQ(b.g(upper).personen_act, 0);
    EXPECT_EQ(b.g(foot).quarantaine, 20);
    EXPECT_EQ(b.g(foot).personen_act, 0);
    EXPECT_EQ(b.g(hall).personen_act, 0);
    // The next step start lets them go on.
    b.ctx.run.tijd = 60;
    stap_start(b.ctx);
    EXPECT_EQ(b.g(foot).personen_act, 20);
    EXPECT_EQ(b.g(foot).quarantaine, 0);
}

TEST(StroomStap, ClosesTheTerugDirectionAfterANetHeenBookingOnlyInTheSecondRun)
{
    // The first run leaves both directions open, so persons may still go back. In the second run a
    // net booking forward closes the way back by setting terugleeg and bringing maxpassterug to 0.
    for (const bool tweedeRun : {false, true}) {
        Building b;
        const int room = b.area(QStringLiteral("Kamer"), 0, 10);
        const int hall = b.area(QStringLiteral("Hal"), 0, 0);
        const int door = b.door(room, hall);
        b.exit(hall);
        start_step(b, 30, tweedeRun);
        stroom_stap(b.ctx, false);
        EXPECT_GT(b.v(door).passheen, 0);
        EXPECT_EQ(b.v(door).terugleeg, tweedeRun);
        EXPECT_EQ(b.v(door).maxpassterug == 0, tweedeRun);
        EXPECT_FALSE(b.v(door).heenleeg);
    }
}

TEST(StroomStap, TheFireAreaPassesNoDemandOnWithoutDeadEnds)
{
    Building b;
    const int back = b.area(QStringLiteral("Achter"), 0, 10);
    const int fire = b.area(QStringLiteral("Brand"), 0, 0);
    const int front = b.area(QStringLiteral("Voor"), 0, 0);
    b.door(back, fire);
    b.door(fire, front);
    b.exit(front);
    // Without this exit the back room could leave only through the fire area, and the case would
    // be one with dead ends.
    b.exit(back); // the back room has a way out of its own: no dead end
    b.ctx.run.brandindex = fire;
    start_step(b, 30, false);
    find_dead_ends(b.ctx);
    ASSERT_FALSE(b.ctx.network.doodlopend);
    const int before = b.g(back).personen_act;
    // The front area asks the fire area; the fire area passes nothing on.
    DemandPath path = start_path(0, false);
    // The demand starts at the front area itself, on level 1 and with no connection crossed. Front
    // and fire area are empty, so persons could come only from the 10 in the back room, through
    // the fire area.
    const int got = vraag(b.ctx, 10, front, front, 0, 1, path);
    EXPECT_EQ(got, 0);
    EXPECT_EQ(b.g(back).personen_act, before);
}

TEST(Vraag, RefillsTheAreaAskedInTheSecondRunEvenWhenItCouldGiveEverythingItself)
{
    for (const bool tweedeRun : {false, true}) {
        Building b;
        const int exitArea = b.area(QStringLiteral("Uitgang"), 0, 0);
        const int x = b.area(QStringLiteral("X"), 0, 50);
        const int y = b.area(QStringLiteral("Y"), 0, 50);
        const int xe = b.door(x, exitArea);
        b.door(y, x);
        b.exit(exitArea);
        start_step(b, 30, tweedeRun);
        DemandPath path = start_path(0, false);
        // The level handed to vraag must already describe the connection just crossed, here the
        // door from X to the exit area, on level 2.
        path[2] = crossing_level(b.model, xe, true, false, b.v(xe).dc_heen);
        const int got = vraag(b.ctx, 10, exitArea, x, xe, 2, path);
        EXPECT_EQ(got, 10);
        EXPECT_EQ(b.g(exitArea).personen_act, 10);
        // The refill of the second run fills the room X just freed from Y.
        EXPECT_EQ(b.g(x).personen_act, tweedeRun ? 90 : 40) << tweedeRun;
        EXPECT_EQ(b.g(y).personen_act, tweedeRun ? 0 : 50) << tweedeRun;
    }
}

TEST(Vraag, SkipsNeighboursThatWouldNeedAPathLevelBeyondTheLast)
{
    Building b;
    const int exitArea = b.area(QStringLiteral("Uitgang"), 0, 0);
    const int x = b.area(QStringLiteral("X"), 0, 0);
    const int y = b.area(QStringLiteral("Y"), 0, 30);
    const int xe = b.door(x, exitArea);
    b.door(y, x);
    b.exit(exitArea);
    // X is empty, so the 10 must come from Y, one level deeper. From kMaxPathLevel - 1 that is the
    // last level and still allowed; from kMaxPathLevel it would lie past the end of the path, so Y
    // is skipped and nothing comes.
    for (const int depth : {kMaxPathLevel - 1, kMaxPathLevel}) {
        start_step(b, 30, false);
        DemandPath path = start_path(0, false);
        path[static_cast<std::size_t>(depth)] = crossing_level(b.model, xe, true, false, b.v(xe).dc_heen);
        const int got = vraag(b.ctx, 10, exitArea, x, xe, depth, path);
        EXPECT_EQ(got, depth < kMaxPathLevel ? 10 : 0) << depth;
    }
}

TEST(OpPad, FindsAnAreaOnlyOnPositiveLevelsUpToTheDepth)
{
    Building b;
    const int a = b.area(QStringLiteral("A"), 0, 0);
    const int c = b.area(QStringLiteral("C"), 0, 0);
    const int d = b.area(QStringLiteral("D"), 0, 0);
    const int ac = b.door(a, c);
    const int cd = b.door(c, d);
    // A is an end of the connection given to start_path, yet it does not count as on the path. D
    // is entered on level 2, so it is found at depth 2 but not at depth 1, even though the entry
    // is already filled in.
    DemandPath path = start_path(-ac, true);
    path[2] = crossing_level(b.model, cd, true, false, 1);
    EXPECT_FALSE(op_pad(b.model, a, 2, path)); // only on the refill level
    EXPECT_TRUE(op_pad(b.model, d, 2, path));
    EXPECT_FALSE(op_pad(b.model, d, 1, path));
}

} // namespace
} // namespace ravelin
