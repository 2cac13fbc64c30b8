#include "calc_fixture.h"
#include "calculation/hinterland_estimate.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/step_bookkeeping.h"
#include "calculation/walk_regions.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace ravelin {
namespace {

using test::Building;

struct BoundCase {
    int farthest; // persons in the last area of the row at the step start
    int bound;
    int whole;    // what the whole walk finds
};

// A row of three areas behind an exit, 10, 5 and `farthest` persons from
// the exit inwards, every door wide enough for all of them: both walks may
// stop at the caller's bound only while no area holds a negative number of
// persons, and a stopped walk keeps the whole walk's minimum with the bound
// and its sign.
TEST(HinterlandEstimate, StopsAtTheCallersBoundOnlyWhileEveryAreaHoldsPersons)
{
    const BoundCase cases[] = {
        {5, 100, 20},  // the whole row
        {5, 12, 20},   // enough after the second area
        {5, 0, 20},    // nothing asked
        {-10, 12, 5},  // the third area takes back what the first two gave
        {-10, 100, 5},
        {-15, 0, 0},   // nothing left in the end
    };
    for (const auto& [walk, estimate] : {std::pair{"start", &achterland_start}, {"current", &achterland_nu}}) {
        for (const BoundCase& c : cases) {
            Building b;
            const int first = b.area(QStringLiteral("A"), 0, 10);
            const int second = b.area(QStringLiteral("B"), 0, 5);
            const int third = b.area(QStringLiteral("C"), 0, 0);
            const int exit = b.exit(first);
            b.door(second, first);
            b.door(third, second);
            prepare_network(b.ctx);
            reset_for_run(b.ctx);
            b.ctx.run.tijd = 30;
            b.g(third).personen_act = c.farthest;
            stap_start(b.ctx);
            const int found = estimate(b.ctx, exit, true, c.bound);
            SCOPED_TRACE(testing::Message() << walk << ", farthest " << c.farthest << ", bound " << c.bound);
            EXPECT_EQ(std::min(found, c.bound), std::min(c.whole, c.bound));
            EXPECT_EQ(found > 0, c.whole > 0);
        }
    }
}

// A room beyond a stair part and a corridor, the two of them a region of
// their own, empty at the step start. A walk into an empty region finds
// nobody; persons moved into it during the step count for the walk by the
// current values, not for the one by the step-start values.
TEST(HinterlandEstimate, FindsNobodyInARegionThatHoldsNobody)
{
    struct MoveCase {
        int moved; // persons moved into the room during the step
        int start;
        int now;
    };
    const MoveCase cases[] = {{0, 0, 0}, {7, 0, 7}};
    for (const MoveCase& c : cases) {
        Building b;
        const int stair = b.stair(QStringLiteral("T"));
        const int corridor = b.area(QStringLiteral("gang"), 0, 0);
        const int room = b.area(QStringLiteral("kamer"), 0, 0);
        const int down = b.area(QStringLiteral("beneden"), 0, 25);
        const int flight = b.door(corridor, stair);
        b.door(room, corridor);
        b.door(stair, down);
        b.exit(down);
        prepare_network(b.ctx);
        reset_for_run(b.ctx);
        b.ctx.run.tijd = 30;
        stap_start(b.ctx);
        ASSERT_TRUE(walk_region_empty(b.ctx, corridor, false));
        add_persons(b.ctx, room, c.moved);
        add_persons(b.ctx, down, -c.moved);
        SCOPED_TRACE(testing::Message() << "moved " << c.moved);
        EXPECT_EQ(achterland_start(b.ctx, flight, true, 100), c.start);
        EXPECT_EQ(achterland_nu(b.ctx, flight, true, 100), c.now);
        EXPECT_EQ(walk_region_empty(b.ctx, corridor, true), c.moved == 0);
    }
}

} // namespace
} // namespace ravelin
