#include "calc_fixture.h"
#include "calculation/issue_list.h"
#include "calculation/model_checks.h"
#include "calculation/precondition.h"
#include "calculation/run_reset.h"
#include "calculation/stair_remark.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

const QString kLooseEnd = QStringLiteral(" is niet (goed) aan verschillende gebieden gekoppeld ");

// Everything a calculation does before its first step, on any model.
void prepare_everything(Building& b)
{
    check_precondition(b.ctx);
    prepare_and_check(b.ctx);
    find_dead_ends(b.ctx);
    reset_for_run(b.ctx);
    add_stair_remarks(b.ctx);
    rebuild_issue_list(b.model);
}

TEST(DamagedModel, WithAnAreaIndexBeyondTheAreasIsReportedAsALooseConnection)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    b.stairs(a, 99);
    const int lostExit = b.exit(77);
    b.v(b.door(-3, a)).typeheen = test::kTrap;
    b.ctx.brandindex = a;
    prepare_everything(b);
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v2") + kLooseEnd));
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v3") + kLooseEnd));
    EXPECT_TRUE(b.issue_texts().contains(QStringLiteral("Verbinding v4") + kLooseEnd));
    EXPECT_EQ(b.v(lostExit).zuig_V_index, 0);
    EXPECT_EQ(b.g(a).nrburen, 0);
}

TEST(DamagedModel, WithAConnectionFromAnAreaToItselfGivesItNoNeighbour)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    b.door(a, a);
    b.ctx.brandindex = a;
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
    EXPECT_TRUE(b.issue_texts().filter(QStringLiteral("Breedte")).isEmpty());
}

TEST(DamagedModel, WithoutAreasFailsThePreconditionAndStillChecksCleanly)
{
    Building b;
    prepare_everything(b);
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
    b.ctx.brandindex = 40;
    prepare_everything(b);
    EXPECT_EQ(b.ctx.brandburen0.count(), 1);
    EXPECT_TRUE(b.g(a).uitgang);
}

TEST(DamagedModel, WithADeletedStairPartBehindAnExitLinksNothing)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int s = b.stair(QStringLiteral("T1"));
    b.exit(a);
    const int lost = b.exit(s);
    b.g(s).deleted = true;
    prepare_everything(b);
    EXPECT_EQ(b.v(lost).zuig_V_index, 0);
    EXPECT_EQ(b.ctx.trappenhuizen.count(), 0);
}

} // namespace
} // namespace ravelin
