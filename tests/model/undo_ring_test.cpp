/*
 * Runs scripts of takes, backs and forwards on an undo ring and compares the positions and the
 * snapshot it ends on with fixed numbers. run() drives a ring and a model together;
 * steps_possible() then walks a copy in one direction, so the ring under test stays where the
 * script left it. Snapshots are told apart by their number of areas. The last test checks what
 * make_snapshot() takes over from a model.
 */
#include "model/undo_ring.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

using namespace ravelin;

namespace {

enum class Op { Take, Back, Forward, MakeOldest };

// A script of ring operations, each repeated `times`. Every Take first adds
// an area, so the snapshot of the k-th Take holds k areas.
struct RingCase {
    const char* what;
    std::vector<std::pair<Op, int>> script;
    // Positions run from 1 to UndoRing::kSize and wrap, so the oldest can have a higher number
    // than the newest.
    int current;
    int oldest;
    int newest;
    int backsPossible;
    int forwardsPossible;
    int areasInCurrent;
};

// The model only gains areas; going back in the ring does not restore it. A Take after some Backs
// therefore holds as many areas as there were Takes in all: five Takes, two Backs and one more
// Take give 6 areas, not 4.
void run(UndoRing& ring, Model& model, const std::vector<std::pair<Op, int>>& script)
{
    for (const auto& [op, times] : script) {
        for (int i = 0; i < times; ++i) {
            switch (op) {
            case Op::Take:
                model.gebieden.add();
                ring.take(model);
                break;
            case Op::Back:
                ring.back();
                break;
            case Op::Forward:
                ring.forward();
                break;
            case Op::MakeOldest:
                ring.makeOldest();
                break;
            }
        }
    }
}

// How often `step` succeeds on a copy of the ring until it fails (at most
// twice around the ring).
int steps_possible(UndoRing ring, bool (UndoRing::*step)())
{
    int steps = 0;
    // The limit ends the loop even if a step went on succeeding round and round.
    while (steps < 2 * UndoRing::kSize && (ring.*step)())
        ++steps;
    return steps;
}

TEST(UndoRingTest, StepsBackAndForwardStayWithinTheSnapshotsThatCanBeReached)
{
    // A new ring already stands on an empty snapshot at position 1, so the k-th Take lands on
    // position k + 1 until it wraps. Sixty Takes reach 61, which is position 11; position 12 then
    // holds the oldest of fifty, leaving 49 steps back. After 55 Takes the ring stands on 6, ten
    // Backs lead past 1 to 46, and the next Take lands on 47.
    const RingCase cases[] = {
        {"a new ring", {}, 1, 1, 1, 0, 0, 0},
        {"sixty snapshots keep the last fifty", {{Op::Take, 60}}, 11, 12, 11, 49, 0, 60},
        {"back then forward", {{Op::Take, 3}, {Op::Back, 1}, {Op::Forward, 1}}, 4, 1, 4, 3, 0, 3},
        {"two backs", {{Op::Take, 3}, {Op::Back, 2}}, 2, 1, 4, 1, 2, 1},
        {"backs stop at the oldest", {{Op::Take, 2}, {Op::Back, 5}}, 1, 1, 3, 0, 2, 0},
        {"forward stops at the newest", {{Op::Take, 2}, {Op::Forward, 3}}, 3, 1, 3, 2, 0, 2},
        {"a snapshot after backs cuts off the later ones",
         {{Op::Take, 5}, {Op::Back, 2}, {Op::Take, 1}}, 5, 1, 5, 4, 0, 6},
        {"the ring wraps after backs", {{Op::Take, 55}, {Op::Back, 10}, {Op::Take, 1}}, 47, 7, 47, 40, 0, 56},
        {"make oldest", {{Op::Take, 3}, {Op::MakeOldest, 1}}, 4, 4, 4, 0, 0, 3},
        {"make oldest after backs", {{Op::Take, 3}, {Op::Back, 2}, {Op::MakeOldest, 1}}, 2, 2, 2, 0, 0, 1},
    };
    for (const RingCase& c : cases) {
        SCOPED_TRACE(c.what);
        UndoRing ring;
        Model model;
        run(ring, model, c.script);
        EXPECT_EQ(ring.currentPosition(), c.current);
        EXPECT_EQ(ring.oldestPosition(), c.oldest);
        EXPECT_EQ(ring.newestPosition(), c.newest);
        EXPECT_EQ(steps_possible(ring, &UndoRing::back), c.backsPossible);
        EXPECT_EQ(steps_possible(ring, &UndoRing::forward), c.forwardsPossible);
        EXPECT_EQ(ring.current().gebieden.count(), c.areasInCurrent);
    }
}

TEST(UndoRingTest, EachStepBackReachesTheSnapshotBeforeIt)
{
    UndoRing ring;
    Model model;
    run(ring, model, {{Op::Take, 60}});
    // The oldest snapshot left after sixty Takes is the 11th, so the walk ends there after 49
    // steps.
    for (int areas = 59; areas >= 11; --areas) {
        ASSERT_TRUE(ring.back());
        EXPECT_EQ(ring.current().gebieden.count(), areas);
    }
    // A refused step leaves the current snapshot as it was.
    EXPECT_FALSE(ring.back());
    EXPECT_EQ(ring.current().gebieden.count(), 11);
}

TEST(UndoRingTest, TheStatusTextShowsCurrentOldestAndNewest)
{
    UndoRing ring;
    EXPECT_EQ(ring.statusText(), QStringLiteral("snapshot: 1  lastsnap: 1  firstsnap: 1"));
    Model model;
    run(ring, model, {{Op::Take, 60}, {Op::Back, 3}});
    // In this text lastsnap is the oldest position and firstsnap the newest; three backs from 11
    // give 8.
    EXPECT_EQ(ring.statusText(), QStringLiteral("snapshot: 8  lastsnap: 12  firstsnap: 11"));
}

TEST(UndoRingTest, ASnapshotHoldsTheDrawableRecordsWithoutTheirResults)
{
    Model model;
    Gresult persons;
    persons.store(3, 40);
    Vresult passages;
    passages.store(3, 7, 2);
    // Record 0 exists without add() and is not counted, so the first added area is number 1. The
    // snapshot must drop the results of record 0 as well.
    model.gebieden[0].resultaten.assign(2, persons);
    Tgebied area;
    area.naam = QStringLiteral("G1");
    area.resultaten.assign(2, persons);
    model.gebieden.add(area);
    TVerbinding connection;
    connection.naam = QStringLiteral("v1");
    connection.resultaten.assign(2, passages);
    model.verbindingen.add(connection);
    Ttekst label;
    label.tekst = QStringLiteral("Trappenhuis A");
    model.teksten.add(label);
    model.teksten.add(label);
    Tfiguur picture;
    picture.naam = QStringLiteral("plan_p1.jpg");
    model.figuren.add(picture);
    model.fouten.add();

    const Tsnapshot snapshot = make_snapshot(model);

    EXPECT_EQ(snapshot.gebieden.count(), 1);
    EXPECT_EQ(snapshot.verbindingen.count(), 1);
    EXPECT_EQ(snapshot.teksten.count(), 2);
    EXPECT_EQ(snapshot.figuren.count(), 1);
    EXPECT_EQ(snapshot.gebieden[1].naam, QStringLiteral("G1"));
    EXPECT_EQ(snapshot.verbindingen[1].naam, QStringLiteral("v1"));
    EXPECT_EQ(snapshot.teksten[2].tekst, QStringLiteral("Trappenhuis A"));
    EXPECT_EQ(snapshot.figuren[1].naam, QStringLiteral("plan_p1.jpg"));
    EXPECT_TRUE(snapshot.gebieden[0].resultaten.empty());
    EXPECT_TRUE(snapshot.gebieden[1].resultaten.empty());
    EXPECT_TRUE(snapshot.verbindingen[1].resultaten.empty());
    EXPECT_EQ(model.gebieden[1].resultaten.size(), 2u) << "the model keeps its results";
    EXPECT_EQ(model.verbindingen[1].resultaten[1].passheen_at(3), 7);
}

} // namespace
