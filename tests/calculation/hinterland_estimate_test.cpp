#include "calc_fixture.h"
#include "calculation/hinterland_estimate.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/step_bookkeeping.h"
#include "calculation/walk_shortcuts.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace ravelin {
namespace {

using test::Building;

// The building prepared and reset for a run, at the end of its first step;
// the caller takes the step start once the persons are as it wants them.
void ready_for_first_step(Building& b)
{
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    b.ctx.run.tijd = 30;
}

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
            ready_for_first_step(b);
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
        ready_for_first_step(b);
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

// A row of five rooms behind an exit, 4, 0, 0, 6 and 9 persons from the exit
// inwards, every door letting 40 through in a step. Walks along the row
// answer from what earlier walks found until persons move: a walk after a
// move finds what the move left, and the step-start walk what the step
// started with.
TEST(HinterlandEstimate, AlongARowAnswersFromEarlierWalksUntilPersonsMove)
{
    Building b;
    const int held[] = {4, 0, 0, 6, 9};
    std::vector<int> rooms;
    for (int i = 0; i < 5; ++i)
        rooms.push_back(b.area(QStringLiteral("kamer %1").arg(i), 0, held[i]));
    const int exit = b.exit(rooms[0]);
    std::vector<int> doors;
    for (int i = 1; i < 5; ++i)
        doors.push_back(b.door(rooms[static_cast<std::size_t>(i)], rooms[static_cast<std::size_t>(i - 1)]));
    for (int v : doors) {
        b.v(v).maxpersheen = 40;
        b.v(v).maxpersterug = 40;
    }
    ready_for_first_step(b);
    stap_start(b.ctx);
    ASSERT_GE(b.ctx.network.row_next.at(static_cast<std::size_t>(walk_key(exit, true))), 0);
    struct Ask {
        int door;   // index into doors; -1: the exit
        int bound;
        int found;  // min(found, bound) expected
    };
    const Ask before[] = {{-1, 100, 19}, {0, 100, 15}, {2, 100, 15}, {3, 3, 3}, {-1, 10, 10}, {1, 100, 15}};
    auto walk = [&](const Ask& ask, bool current) {
        const int v = ask.door < 0 ? exit : doors[static_cast<std::size_t>(ask.door)];
        const int found = current ? achterland_nu(b.ctx, v, true, ask.bound) : achterland_start(b.ctx, v, true, ask.bound);
        return std::min(found, ask.bound);
    };
    for (const Ask& ask : before) {
        SCOPED_TRACE(testing::Message() << "door " << ask.door << ", bound " << ask.bound);
        EXPECT_EQ(walk(ask, true), ask.found);
        EXPECT_EQ(walk(ask, false), ask.found);
    }
    // Five persons of the far room move out of the building.
    add_persons(b.ctx, rooms[4], -5);
    add_persons(b.ctx, 0, 5);
    const Ask after[] = {{-1, 100, 14}, {2, 100, 10}, {3, 100, 4}};
    for (std::size_t i = 0; i < std::size(after); ++i) {
        SCOPED_TRACE(testing::Message() << "after the move, door " << after[i].door);
        EXPECT_EQ(walk(after[i], true), after[i].found);
        EXPECT_EQ(walk(after[i], false), after[i].found + 5);
    }
}

} // namespace
} // namespace ravelin
