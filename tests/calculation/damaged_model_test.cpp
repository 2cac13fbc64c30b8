/*
 * Puts models with faulty records through the steps that precede a calculation and checks that
 * nothing derived from them points outside the model. The tests with hand-built models each
 * contain one kind of damage, go through prepare_everything and then look at issue texts, links,
 * neighbours or capacities. The last test does the same with 300 random models and checks only
 * index ranges, since no exact outcome is known for them.
 */
#include "calc_fixture.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/precondition.h"
#include "calculation/run_reset.h"
#include "calculation/stair_remark.h"

#include <gtest/gtest.h>

#include <random>

namespace ravelin {
namespace {

using test::Building;

// The tail of an issue text after the connection's name. The tests look up whole list entries with
// contains, so the spaces at both ends count.
const QString kLooseEnd = QStringLiteral(" is niet (goed) aan verschillende gebieden gekoppeld ");

// Everything a calculation does before its first step, on any model.
void prepare_everything(Building& b)
{
    // The outcome of the precondition is not looked at, so the later steps also run on a model
    // that fails it, such as one without areas.
    check_precondition(b.ctx);
    prepare_and_check(b.ctx);
    find_dead_ends(b.ctx);
    reset_for_run(b.ctx);
    add_stair_remarks(b.ctx);
    // Comes last because the tests read their issue texts from the model after this call.
    rebuild_issue_list(b.model);
}

TEST(DamagedModel, WithAnAreaIndexBeyondTheAreasIsReportedAsALooseConnection)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    // Area 1 is the only one, so v2 has a bad far end, v3 a bad start and v4 a negative start.
    // Both ends and both sides of the range are covered.
    b.stairs(a, 99);
    const int lostExit = b.exit(77);
    b.v(b.door(-3, a)).typeheen = test::kTrap;
    b.ctx.run.brandindex = a;
    prepare_everything(b);
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v2") + kLooseEnd));
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v3") + kLooseEnd));
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v4") + kLooseEnd));
    EXPECT_EQ(b.v(lostExit).zuig_V_index, 0);
    // No connection joins area 1 to another existing area, so none may count as a neighbour.
    EXPECT_EQ(b.g(a).nrburen, 0);
}

TEST(DamagedModel, WithAConnectionFromAnAreaToItselfGivesItNoNeighbour)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    // Both indices are valid here, so a range check alone would let this connection pass. It has
    // to be caught because its ends are equal.
    b.door(a, a);
    b.ctx.run.brandindex = a;
    prepare_everything(b);
    EXPECT_EQ(b.g(a).nrburen, 0);
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v2") + kLooseEnd));
}

TEST(DamagedModel, WithWidthsOfZeroHasNoCapacityAndNoCrash)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int c = b.area(QStringLiteral("G2"), 0, 10);
    const int exit = b.exit(a);
    const int door = b.door(a, c);
    for (const int v : {exit, door}) {
        b.v(v).breedheen = 0;
        b.v(v).breedterug = 0;
    }
    prepare_everything(b);
    EXPECT_EQ(b.v(door).dt_maxpassheen, 0);
    EXPECT_EQ(b.v(exit).dt_maxpassheen, 0);
    // Plain filter matches part of a text, so an issue that mentions "Breedte" anywhere would fail
    // this.
    EXPECT_TRUE(b.issue_texts().filter(QStringLiteral("Breedte")).isEmpty());
}

TEST(DamagedModel, WithoutAreasFailsThePreconditionAndStillChecksCleanly)
{
    Building b;
    prepare_everything(b);
    // Compares the complete list: the steps after the failed precondition may not add a message of
    // their own.
    EXPECT_EQ(b.reporter.messages,
              QStringList({QStringLiteral("Geen personen aanwezig in model: berekening afgebroken!")}));
    EXPECT_EQ(b.issue_texts().size(), 3);
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Geen uitgangen aanwezig in het gebouw!")));
}

TEST(DamagedModel, WithAFireAreaOutsideTheAreasPreparesWithoutFire)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    b.exit(a);
    b.ctx.run.brandindex = 40;
    prepare_everything(b);
    EXPECT_EQ(b.ctx.network.brandburen0.count(), 1);
    EXPECT_TRUE(b.g(a).uitgang);
}

TEST(DamagedModel, WithADeletedStairPartBehindAnExitLinksNothing)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int s = b.stair(QStringLiteral("T1"));
    b.exit(a);
    const int lost = b.exit(s);
    // Set after the exit is made, so index s still leads to a record and only the flag tells that
    // the stair part is gone.
    b.g(s).deleted = true;
    prepare_everything(b);
    EXPECT_EQ(b.v(lost).zuig_V_index, 0);
    EXPECT_EQ(b.ctx.network.trappenhuizen.count(), 0);
}

// A model of random records: indices partly outside the areas, any type of
// the panel's list or none, widths from negative to wide, random flags.
void fill_random(Building& b, std::mt19937& random)
{
    // Both bounds are included. All draws share one generator, so adding or moving a draw changes
    // every model after it.
    const auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The extra last entry is a type outside the panel's list, drawn as often as any single entry
    // in it.
    const QStringList types = passage_type_choices() << QStringLiteral("onbekend");
    const int areas = pick(0, 12);
    for (int i = 0; i < areas; ++i) {
        const int g = pick(0, 3) == 0 ? b.stair(QStringLiteral("T"), pick(0, 3) * 3.0)
                                      : b.area(QStringLiteral("G"), pick(0, 6) * 0.5, pick(0, 20));
        b.g(g).deleted = pick(0, 9) == 0;
        b.g(g).trapeinde = pick(0, 4) == 0 ? kJa : kNee;
        b.g(g).ontruimingszone = ontruimingszone_values()[pick(0, 3)];
        b.g(g).beschermdVR = beschermdVR_values()[pick(0, 2)];
        b.g(g).bijeenkomstfunctie = ja_nee_values()[pick(0, 1)];
    }
    const int connections = pick(0, 20);
    for (int i = 0; i < connections; ++i) {
        // Valid areas run from 1 to areas. With 5 areas the start is drawn from -2 to 7, so -2,
        // -1, 0, 6 and 7 are bad ends.
        const int v = b.connect(pick(-2, areas + 2), pick(-1, areas + 2), types[pick(0, types.size() - 1)],
                                types[pick(0, types.size() - 1)], brandwh_values()[pick(0, 3)]);
        b.v(v).uitgang = pick(0, 3) == 0;
        b.v(v).deleted = pick(0, 9) == 0;
        // Gives -0.5 to 2.0 in steps of a half, so negative and zero widths both occur.
        b.v(v).breedheen = pick(-1, 4) * 0.5;
        b.v(v).breedterug = pick(-1, 4) * 0.5;
    }
    b.ctx.run.brandindex = pick(-1, areas + 1);
}

TEST(DamagedModel, OfRandomRecordsKeepsEveryDerivedIndexWithinTheModel)
{
    // The fixed seed lets a failing run number be repeated with the same build.
    std::mt19937 random(20261214);
    for (int run = 0; run < 300; ++run) {
        Building b;
        fill_random(b, random);
        prepare_everything(b);
        for (const Tzuigverbinding& link : b.ctx.network.zuigverbindinglijst) {
            ASSERT_GE(link.G_index, 1) << "run " << run;
            ASSERT_LE(link.G_index, b.model.gebieden.count()) << "run " << run;
        }
        for (const Tzuiggebied& area : b.ctx.network.zuiggebieden)
            ASSERT_TRUE(b.model.gebieden.contains(area.G_index)) << "run " << run;
        // Neighbours are read from slot 1 up to and including nrburen; slot 0 is not checked.
        for (const Tgebied& g : b.model.gebieden)
            for (int e = 1; e <= g.nrburen; ++e)
                ASSERT_TRUE(b.model.gebieden.contains(g.buren[static_cast<std::size_t>(e)].g_index)) << "run " << run;
    }
}

} // namespace
} // namespace ravelin
