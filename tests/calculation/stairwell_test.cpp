/*
 * Checks what prepare_network derives from areas and connections before any step is run: the
 * stairwells, the rank of areas, the links and areas of the suction structure, and the standtijd
 * of a stairwell. A test builds a model, calls prepare_network and reads ctx.network together with
 * the fields written back to areas and connections. Whatever influences the outcome, such as
 * distances, protection or the rekenmethode, must be set before that call. Four tests share
 * ThreeStoreys; the others build a small model for one special case.
 */
#include "calc_fixture.h"
#include "calculation/network_preparation.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

using test::Building;

// The lists of a stairwell count from 1, so slot 0 is skipped and the vector must hold at least
// count + 1 entries. The braces select the constructor from two iterators, as iterators cannot be
// read as a list of int.
std::vector<int> used(const std::vector<int>& oneBased, int count)
{
    return {oneBased.begin() + 1, oneBased.begin() + 1 + count};
}

// Three storeys (0, 3 and 6 m) with a corridor each and two stairwells. A
// has an exit of its own at the ground floor; B leaves through the ground
// floor corridor, which has an exit. A's parts are made out of level order.
struct ThreeStoreys {
    // Members are initialised in the order of their declaration, so b must stay first and the
    // areas must come before the connections that use them. The same order hands out the indices
    // on which the expected lists depend; moving a line changes them.
    Building b;
    int g0 = b.area(QStringLiteral("G0"), 0, 10);
    int g1 = b.area(QStringLiteral("G1"), 3, 10);
    int g2 = b.area(QStringLiteral("G2"), 6, 10);
    int ta2 = b.stair(QStringLiteral("TA2"), 6);
    int ta0 = b.stair(QStringLiteral("TA0"), 0);
    int ta1 = b.stair(QStringLiteral("TA1"), 3);
    int tb0 = b.stair(QStringLiteral("TB0"), 0);
    int tb1 = b.stair(QStringLiteral("TB1"), 3);
    int tb2 = b.stair(QStringLiteral("TB2"), 6);
    int exitA = b.exit(ta0);
    int exitG0 = b.exit(g0);
    int flights[4] = {b.stairs(ta0, ta1), b.stairs(ta1, ta2), b.stairs(tb0, tb1), b.stairs(tb1, tb2)};
    int doorsA[3] = {b.door(g0, ta0), b.door(g1, ta1), b.door(g2, ta2)};
    int doorG0B = b.door(g0, tb0);
    int doorsB[2] = {b.door(g1, tb1), b.door(g2, tb2)};

    ThreeStoreys()
    {
        // Distinct tie-breaks, so the order of the suction areas is fixed.
        const std::pair<int, double> distances[] = {{g0, 5}, {ta0, 10}, {ta1, 1}, {tb0, 2},
                                                    {ta2, 0}, {tb1, 3}, {tb2, 0}};
        for (const auto& [area, distance] : distances)
            b.g(area).afstandO2 = distance;
    }
};

TEST(Stairwells, GrowFromTheirFirstStairPartAndSortTheirPartsByLevel)
{
    ThreeStoreys t;
    prepare_network(t.b.ctx);
    const CalcContext& ctx = t.b.ctx;
    ASSERT_EQ(ctx.network.trappenhuizen.count(), 2);
    const Ttrappenhuis& a = ctx.network.trappenhuizen[1];
    // Tdelen is sorted by level although TA2 was made first.
    EXPECT_EQ(used(a.Tdelen, a.nrTDelen), (std::vector<int>{t.ta0, t.ta1, t.ta2}));
    // Gdelen keeps the order of growth. It starts at TA2, the part of this stairwell with the
    // lowest index, follows the flights to TA0 and then takes the corridors on the way back: G0,
    // G1, G2. B grows upwards from TB0, so its corridors come in the order G2, G1, G0.
    EXPECT_EQ(used(a.Gdelen, a.nrGDelen), (std::vector<int>{t.ta2, t.ta1, t.ta0, t.g0, t.g1, t.g2}));
    const Ttrappenhuis& b = ctx.network.trappenhuizen[2];
    EXPECT_EQ(used(b.Tdelen, b.nrTDelen), (std::vector<int>{t.tb0, t.tb1, t.tb2}));
    EXPECT_EQ(used(b.Gdelen, b.nrGDelen), (std::vector<int>{t.tb0, t.tb1, t.tb2, t.g2, t.g1, t.g0}));
    EXPECT_EQ(t.b.g(t.ta2).trapnr, 1);
    // trapdeelnr is the position in the sorted Tdelen, counted from 1, not the order in which the
    // part was made.
    EXPECT_EQ(t.b.g(t.ta2).trapdeelnr, 3);
    EXPECT_EQ(t.b.g(t.tb1).trapnr, 2);
    EXPECT_EQ(t.b.g(t.tb1).trapdeelnr, 2);
    // A corridor is listed in the Gdelen of both stairwells but belongs to neither, so its trapnr
    // stays 0.
    EXPECT_EQ(t.b.g(t.g1).trapnr, 0);
    EXPECT_EQ(a.standtijd, 900);
    EXPECT_TRUE(a.active);
    EXPECT_TRUE(b.active);
}

TEST(SuctionStructure, RanksStairPartsByFlightsFromTheirExit)
{
    ThreeStoreys t;
    prepare_network(t.b.ctx);
    // G0 and TA0 have exits and get 0. TB0 leaves through G0 and so gets 1, which puts TB2 at 3
    // while TA2, on the same level, has 2. G1 and G2 are neither stair parts nor exit areas and
    // keep -1.
    const std::pair<int, int> ranks[] = {{t.g0, 0},  {t.g1, -1}, {t.g2, -1}, {t.ta0, 0}, {t.ta1, 1},
                                         {t.ta2, 2}, {t.tb0, 1}, {t.tb1, 2}, {t.tb2, 3}};
    for (const auto& [area, rank] : ranks)
        EXPECT_EQ(t.b.g(area).Zrank, rank) << t.b.g(area).naam.toStdString();
}

TEST(SuctionStructure, LinksTheExitsAndTheDoorThatDrainsTheSecondStairwell)
{
    ThreeStoreys t;
    prepare_network(t.b.ctx);
    const Collection<Tzuigverbinding>& links = t.b.ctx.network.zuigverbindinglijst;
    // The two exits and one door make three links. The door between G0 and TA0 is not among them;
    // TA0 has an exit of its own.
    ASSERT_EQ(links.count(), 3);
    EXPECT_EQ(links[1].V_index, t.exitA);
    EXPECT_EQ(links[1].G_index, t.ta0);
    EXPECT_EQ(links[2].V_index, t.exitG0);
    EXPECT_EQ(links[2].G_index, t.g0);
    EXPECT_EQ(links[3].V_index, t.doorG0B);
    EXPECT_EQ(links[3].G_index, t.tb0);
    // The door was made from G0 to TB0, so persons leaving the stairwell use it in the terug
    // direction and heen is false.
    EXPECT_FALSE(links[3].heen);
    // zuig_V_index is the position in the list of links, not the index of a connection.
    EXPECT_EQ(t.b.v(t.doorG0B).zuig_V_index, 3);
    EXPECT_EQ(t.b.g(t.tb0).nrzuigverbindingen, 1);
    EXPECT_EQ(t.b.g(t.tb0).zuigverbindingen[1].V_index, t.doorG0B);
    EXPECT_TRUE(t.b.g(t.g0).uitgang);
    EXPECT_TRUE(t.b.g(t.ta0).uitgang);
}

TEST(SuctionStructure, OrdersSuctionAreasByRankThenByDistance)
{
    ThreeStoreys t;
    prepare_network(t.b.ctx);
    std::vector<int> order;
    for (const Tzuiggebied& z : t.b.ctx.network.zuiggebieden)
        order.push_back(z.G_index);
    // Rank 0 holds G0 (5) and TA0 (10), rank 1 TA1 (1) and TB0 (2), rank 2 TA2 (0) and TB1 (3),
    // rank 3 TB2. TA2 has distance 0 and still comes after TB0, because the distance only decides
    // within a rank.
    EXPECT_EQ(order, (std::vector<int>{t.g0, t.ta0, t.ta1, t.tb0, t.ta2, t.tb1, t.tb2}));
    // The areas must point back to their place in the sorted list, so the index has to be written
    // after sorting.
    for (int p = 1; p <= t.b.ctx.network.zuiggebieden.count(); ++p)
        EXPECT_EQ(t.b.g(t.b.ctx.network.zuiggebieden[p].G_index).zuiggebied_index, p);
}

TEST(SuctionStructure, RanksAStairwellWithoutExitThroughAnotherStairwellInALaterPass)
{
    Building b;
    const int g0 = b.area(QStringLiteral("G0"), 0, 5);
    const int g1 = b.area(QStringLiteral("G1"), 3, 5);
    const int g2 = b.area(QStringLiteral("G2"), 6, 5);
    const int ta0 = b.stair(QStringLiteral("TA0"), 0);
    const int ta1 = b.stair(QStringLiteral("TA1"), 3);
    // TC has no exit and no door to an exit area. Its way out is through G1 to TA1, whose rank
    // must be known first: TA1 gets 1, so TC1 gets 2 and TC2 gets 3. The door of G2 leads nowhere
    // else and offers no shorter way.
    const int tc1 = b.stair(QStringLiteral("TC1"), 3);
    const int tc2 = b.stair(QStringLiteral("TC2"), 6);
    b.exit(ta0);
    b.exit(g0);
    b.stairs(ta0, ta1);
    b.stairs(tc1, tc2);
    b.door(g0, ta0);
    b.door(g1, ta1);
    const int viaG1 = b.door(g1, tc1);
    b.door(g2, tc2);
    prepare_network(b.ctx);
    EXPECT_EQ(b.g(ta1).Zrank, 1);
    EXPECT_EQ(b.g(tc1).Zrank, 2);
    EXPECT_EQ(b.g(tc2).Zrank, 3);
    EXPECT_TRUE(b.ctx.network.trappenhuizen[b.g(tc1).trapnr].active);
    EXPECT_GT(b.v(viaG1).zuig_V_index, 0);
}

TEST(SuctionStructure, EndsTheRankSearchOnACycleOfAreas)
{
    Building b;
    const int s = b.stair(QStringLiteral("T1"), 0);
    const int g1 = b.area(QStringLiteral("G1"), 0, 5);
    const int g2 = b.area(QStringLiteral("G2"));
    const int g3 = b.area(QStringLiteral("G3"));
    // G1, G2 and G3 form a ring without an exit. A search that did not remember where it had been
    // would go round for ever; it must end with the stairwell inactive, its part at -1 and no
    // links.
    b.door(s, g1);
    b.door(g1, g2);
    b.door(g2, g3);
    b.door(g3, g1);
    prepare_network(b.ctx);
    EXPECT_FALSE(b.ctx.network.trappenhuizen[1].active);
    EXPECT_EQ(b.g(s).Zrank, -1);
    EXPECT_EQ(b.ctx.network.zuigverbindinglijst.count(), 0);
}

TEST(SuctionStructure, OfAModelWithoutStairPartsIsItsExitAreasAlone)
{
    Building b;
    const int e = b.area(QStringLiteral("G1"), 0, 10);
    const int m = b.area(QStringLiteral("G2"), 0, 10);
    const int f = b.area(QStringLiteral("G3"), 0, 10);
    const int exit = b.exit(e);
    b.door(e, m);
    b.door(m, f);
    prepare_network(b.ctx);
    // Without stairwells the structure does not grow beyond the area with the exit. Its neighbours
    // keep rank -1, and a zuiggebied_index of -1 marks an area that is not in the list.
    EXPECT_EQ(b.ctx.network.trappenhuizen.count(), 0);
    ASSERT_EQ(b.ctx.network.zuiggebieden.count(), 1);
    EXPECT_EQ(b.ctx.network.zuiggebieden[1].G_index, e);
    EXPECT_EQ(b.ctx.network.zuiggebieden[1].V_index, exit);
    ASSERT_EQ(b.ctx.network.zuigverbindinglijst.count(), 1);
    EXPECT_EQ(b.g(e).Zrank, 0);
    EXPECT_EQ(b.g(m).Zrank, -1);
    EXPECT_EQ(b.g(f).zuiggebied_index, -1);
}

TEST(SuctionStructure, AnExitAgainstTheEscapeDirectionIsALinkButNoExitOfItsArea)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int exit = b.exit(a, test::kTegenNieuw);
    prepare_network(b.ctx);
    // Being in the list of links does not make a connection an exit for its area: the link is
    // there and the connection points to it, yet uitgang stays false and nruitgangen 0.
    EXPECT_FALSE(b.g(a).uitgang);
    EXPECT_EQ(b.g(a).nruitgangen, 0);
    ASSERT_EQ(b.ctx.network.zuigverbindinglijst.count(), 1);
    EXPECT_EQ(b.ctx.network.zuigverbindinglijst[1].V_index, exit);
    EXPECT_EQ(b.v(exit).zuig_V_index, 1);
}

// One row of the table below: beschermdVR is set on the area beside the stairwell, vvr on the
// stair part itself.
struct StandingCase {
    const char* beschermdVR;
    const char* vvr;
    int rekenmethode;
    int standtijd;
};

class StandingTime : public testing::TestWithParam<StandingCase> {};

TEST_P(StandingTime, FollowsTheRouteIntoTheStairwellAndTheRuleSet)
{
    const StandingCase& c = GetParam();
    Building b;
    // The rule set must be chosen before prepare_network, which works out standtijd. The ASSERT
    // stops a row whose rekenmethode is refused, as it would otherwise be judged by another rule
    // set.
    ASSERT_TRUE(b.ctx.set_rekenmethode(c.rekenmethode));
    const int s = b.stair(QStringLiteral("T1"), 0);
    const int g = b.area(QStringLiteral("G1"), 0, 5);
    b.g(g).beschermdVR = QString::fromLatin1(c.beschermdVR);
    b.g(s).vvr = QString::fromLatin1(c.vvr);
    b.exit(s);
    b.door(s, g);
    prepare_network(b.ctx);
    EXPECT_EQ(b.ctx.network.trappenhuizen[1].standtijd, c.standtijd);
}

// Under rekenmethode 0 a protected area raises 900 to 1200, with no difference between JA and
// EXTRA, and vvr on the stair part raises it to 1800. The last two rows show that other rule sets
// have values of their own.
INSTANTIATE_TEST_SUITE_P(Table, StandingTime,
                         testing::Values(StandingCase{"NEE", "NEE", 0, 900}, StandingCase{"JA", "NEE", 0, 1200},
                                         StandingCase{"EXTRA", "NEE", 0, 1200}, StandingCase{"NEE", "JA", 0, 1800},
                                         StandingCase{"NEE", "NEE", 3, 2700}, StandingCase{"JA", "JA", 4, 4080}));

TEST(StandingTime, StaysAtItsStartWithoutAreasAroundTheStairwell)
{
    Building b;
    const int s0 = b.stair(QStringLiteral("T0"), 0);
    const int s1 = b.stair(QStringLiteral("T1"), 3);
    b.stairs(s0, s1);
    b.exit(s0);
    prepare_network(b.ctx);
    // No area adjoins the two stair parts, so nothing replaces the start value. It lies above all
    // values in the table; a single plain area next to the stairwell brings it down to 900.
    EXPECT_EQ(b.ctx.network.trappenhuizen[1].standtijd, 4200);
}

} // namespace
} // namespace ravelin
