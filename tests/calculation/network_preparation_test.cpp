/*
 * Checks what prepare_network derives from a bare model before a run: neighbour lists, regions and
 * rows for the hinterland walks, starting persons, phasing delays, fire neighbours, suction links
 * and zones, assembly neighbours and reception capacities. The tests add areas and connections,
 * set fields such as the fire area in run.brandindex before the call, and read the results from
 * the records and from ctx.network. Area 0 is the outside and the collections count from 1.
 * Several results depend on the order in which areas and connections were added, so moving builder
 * lines can change expected values.
 */
#include "calc_fixture.h"
#include "calculation/assembly_neighbours.h"
#include "calculation/network_preparation.h"
#include "calculation/phasing.h"
#include "calculation/reception_capacity.h"
#include "model/new_records.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

using test::Building;

// Keeps the order of the list, so comparisons also check the order in which the areas were found.
// The loop starts at entry 1 and leaves out slot 0.
std::vector<int> fire_list(const Collection<Tbrandbuur>& list)
{
    std::vector<int> areas;
    for (const Tbrandbuur& entry : list)
        areas.push_back(entry.g_index);
    return areas;
}

TEST(NeighbourLists, DescribeTheFlowFromTheNeighbourIntoTheArea)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"));
    const int s = b.stair(QStringLiteral("T1"));
    // The two directions get different types, and terug also its own width, so that a mix-up of
    // directions would show in the values below.
    const int v = b.connect(a, s, kTypeDeur, test::kGang);
    b.v(v).breedterug = 2;
    prepare_network(b.ctx);
    ASSERT_EQ(b.g(a).nrburen, 1);
    const Tbuur& inA = b.g(a).buren[1];
    EXPECT_EQ(inA.g_index, s);
    EXPECT_EQ(inA.v_index, v);
    // Persons coming from the stair part into G1 pass the connection from its second side to its
    // first, which is terug. The entry in T1 describes the opposite flow and has heen set.
    EXPECT_FALSE(inA.heen);
    // The terug values are used: 2 wide at 1.5 gives 3.0. Taking the heen side would give the 110
    // / 60 expected for T1.
    EXPECT_DOUBLE_EQ(inA.dc, 3.0);
    // Tells whether the neighbour is a stair part, not the area that holds the list.
    EXPECT_TRUE(inA.trappenhuis);
    ASSERT_EQ(b.g(s).nrburen, 1);
    const Tbuur& inS = b.g(s).buren[1];
    EXPECT_EQ(inS.g_index, a);
    EXPECT_TRUE(inS.heen);
    EXPECT_DOUBLE_EQ(inS.dc, 110.0 / 60);
    EXPECT_FALSE(inS.trappenhuis);
}

TEST(NeighbourLists, LeaveOutDeletedAreasAndConnections)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"));
    const int c = b.area(QStringLiteral("G2"));
    const int d = b.area(QStringLiteral("G3"));
    b.door(a, c);
    const int gone = b.door(a, d);
    b.v(gone).deleted = true;
    b.door(c, d);
    b.g(d).deleted = true;
    prepare_network(b.ctx);
    // G1 loses the connection to G3, which is deleted itself. G2 loses its connection to G3
    // although that one is intact, because the area at its other end is deleted.
    EXPECT_EQ(b.g(a).nrburen, 1);
    EXPECT_EQ(b.g(c).nrburen, 1);
}

// Two storeys of a corridor and a room, joined by a stairwell of two stair
// parts, and a room whose only door was deleted: the hinterland walks'
// regions split at the stair parts and at the missing door.
TEST(WalkRegions, JoinAreasThroughOrdinaryAreasOnly)
{
    Building b;
    const int corridor0 = b.area(QStringLiteral("gang 0"));
    const int room0 = b.area(QStringLiteral("kamer 0"));
    const int stair0 = b.stair(QStringLiteral("trap 0"));
    const int corridor1 = b.area(QStringLiteral("gang 1"), 3);
    const int room1 = b.area(QStringLiteral("kamer 1"), 3);
    const int stair1 = b.stair(QStringLiteral("trap 1"), 3);
    const int apart = b.area(QStringLiteral("los"));
    b.door(room0, corridor0);
    b.door(corridor0, stair0);
    b.door(room1, corridor1);
    b.door(corridor1, stair1);
    b.stairs(stair1, stair0);
    b.exit(stair0);
    // The record stays in the model and is only marked, so the preparation has to pass over it;
    // otherwise this room would join the region of corridor 0.
    b.v(b.door(apart, corridor0)).deleted = true;
    prepare_network(b.ctx);
    auto region = [&](int area) { return b.ctx.network.walk_regions.at(static_cast<std::size_t>(area)); };
    EXPECT_EQ(region(room0), region(corridor0));
    EXPECT_EQ(region(room1), region(corridor1));
    // One area from each expected region, the outside included. Comparing them in pairs avoids
    // relying on the numbers the regions happen to get.
    const std::vector<int> apartRegions = {region(0), region(corridor0), region(corridor1), region(stair0),
                                           region(stair1), region(apart)};
    for (std::size_t i = 0; i < apartRegions.size(); ++i)
        for (std::size_t j = i + 1; j < apartRegions.size(); ++j)
            EXPECT_NE(apartRegions[i], apartRegions[j]) << i << " " << j;
    // The outside, the two storeys, the two stair parts and the room cut off by its deleted door.
    EXPECT_EQ(b.ctx.network.walk_region_count, 6);
}

// Beyond a direction, the areas form a row when every one of them has one
// ordinary neighbour further at most and the way never comes back.
TEST(WalkRows, FollowAreasWithOneWayFurther)
{
    Building b;
    std::vector<int> areas;
    for (const char* naam : {"A", "B", "C", "D", "E", "F"})
        areas.push_back(b.area(QString::fromLatin1(naam)));
    auto area = [&](char naam) { return areas[static_cast<std::size_t>(naam - 'A')]; };
    const int stair = b.stair(QStringLiteral("T"));
    // A - B - C - D, C joins the stair part, and D - E - F - D is a loop.
    const int ab = b.door(area('A'), area('B'));
    const int bc = b.door(area('B'), area('C'));
    const int ct = b.door(area('C'), stair);
    const int cd = b.door(area('C'), area('D'));
    const int de = b.door(area('D'), area('E'));
    b.door(area('E'), area('F'));
    b.door(area('F'), area('D'));
    prepare_network(b.ctx);
    // The table has an entry per connection and direction, found through walk_key. An entry holds
    // the key of the next step along the row, or one of the two marks for the end of a row and for
    // no row.
    auto next = [&](int v, bool heen) { return b.ctx.network.row_next.at(static_cast<std::size_t>(walk_key(v, heen))); };
    // Heen points at the van side: walking into A from B ends there.
    EXPECT_EQ(next(ab, true), kRowEnd);
    EXPECT_EQ(next(bc, true), walk_key(ab, true)); // into B from C, then on into A
    EXPECT_EQ(next(ct, true), kNotARow);           // into C from the stair part: B and D further
    EXPECT_EQ(next(ct, false), kRowEnd);           // into the stair part: a walk stops there
    EXPECT_EQ(next(cd, true), walk_key(bc, true)); // into C from D: the stair part is no way further
    EXPECT_EQ(next(cd, false), kNotARow);          // into D from C: E and F further
    EXPECT_EQ(next(de, false), kNotARow);          // into E from D: on to F and back into D
}

TEST(PersonsReset, StartsFromTheInputAndSizesTheResultsPerScenario)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 12);
    const int c = b.area(QStringLiteral("G2"), 0, 30);
    // Left over from an earlier run, as it were; the preparation must replace it with the 12
    // persons of the input.
    b.g(a).personen_act = 3;
    b.g(c).quarantaine = 4;
    // Persons outside in the input are neither counted in the total, 12 + 30 = 42, nor kept as
    // present outside at the start.
    b.g(0).personen = 7;
    const int v = b.door(a, c);
    b.v(v).passheen = 9;
    prepare_network(b.ctx);
    EXPECT_EQ(b.ctx.network.totaal, 42);
    EXPECT_EQ(b.g(a).personen_act, 12);
    EXPECT_EQ(b.g(c).quarantaine, 0);
    EXPECT_EQ(b.g(0).personen_act, 0);
    EXPECT_EQ(b.v(v).passheen, 0);
    // One slot for the scenario without fire and one for a fire in each of the two areas, for
    // areas and connections alike.
    EXPECT_EQ(b.g(a).resultaten.size(), 3u);
    EXPECT_EQ(b.v(v).resultaten.size(), 3u);
}

// The model check alone keeps no results: with thousands of areas, arrays for
// every scenario in every record would take gigabytes.
TEST(PersonsReset, TheCheckAloneSizesNoResultArrays)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 12);
    const int c = b.area(QStringLiteral("G2"), 0, 30);
    const int v = b.door(a, c);
    // Has to be set before the preparation, which sizes the arrays. The total is still computed,
    // so the persons reset itself does not depend on it.
    b.ctx.network.resultaten_bewaren = false;
    prepare_network(b.ctx);
    EXPECT_EQ(b.ctx.network.totaal, 42);
    EXPECT_TRUE(b.g(a).resultaten.empty());
    EXPECT_TRUE(b.g(0).resultaten.empty());
    EXPECT_TRUE(b.v(v).resultaten.empty());
}

// The zones of the areas in the order in which they are added, and whether the building counts as
// phased.
struct PhasedCase {
    std::vector<const char*> zones;
    bool phased;
};

void PrintTo(const PhasedCase& c, std::ostream* os)
{
    for (const char* zone : c.zones)
        *os << zone << " ";
}

class Phasing : public testing::TestWithParam<PhasedCase> {};

TEST_P(Phasing, NeedsASecondZoneBesidesMinusOne)
{
    Building b;
    for (const char* zone : GetParam().zones)
        b.g(b.area(QStringLiteral("G"))).ontruimingszone = QString::fromLatin1(zone);
    // Looks at the model alone, so no preparation is needed.
    EXPECT_EQ(is_phased(b.model), GetParam().phased);
}

// Repeated zones count once and -1 does not count: {"-1", "1", "-1", "2"} leaves 1 and 2 and is
// phased, while {"0", "-1", "0", "-1"} leaves only 0 and is not.
INSTANTIATE_TEST_SUITE_P(Table, Phasing,
                         testing::Values(PhasedCase{{"1"}, false}, PhasedCase{{"-1", "1"}, false},
                                         PhasedCase{{"1", "-1", "1"}, false}, PhasedCase{{"1", "2"}, true},
                                         PhasedCase{{"-1", "1", "-1", "2"}, true},
                                         PhasedCase{{"0", "-1", "0", "-1"}, false}));

// Zone 1 and zone 2, each a room behind a corridor of zone -1 with the exit.
struct PhasedModel {
    // Members are initialised in the order of their declaration, so the building must come first
    // and the areas before the doors that use them. Moving a line would pass a number that is not
    // yet set.
    Building b;
    int hal = b.area(QStringLiteral("Hal"), 0, 0);
    int r1 = b.area(QStringLiteral("R1"), 0, 10);
    int r2 = b.area(QStringLiteral("R2"), 0, 10);
    int r2b = b.area(QStringLiteral("R2b"), 0, 10);
    int exit = b.exit(hal);
    int d1 = b.door(r1, hal);
    int d2 = b.door(r2, r2b);
    int d3 = b.door(r2b, hal);

    PhasedModel()
    {
        // The exit and the doors d1 and d3 touch this shared zone; only d2 lies wholly within zone
        // 2.
        b.g(hal).ontruimingszone = QStringLiteral("-1");
        b.g(r1).ontruimingszone = QStringLiteral("1");
        b.g(r2).ontruimingszone = QStringLiteral("2");
        b.g(r2b).ontruimingszone = QStringLiteral("2");
    }
};

TEST(PhasingDelays, HoldBackTheConnectionsOfOtherZonesThanTheFireZone)
{
    PhasedModel m;
    m.b.ctx.run.brandindex = m.r1;
    prepare_network(m.b.ctx);
    EXPECT_TRUE(m.b.ctx.network.gefaseerd);
    // Both sides of d2 are in zone 2 while the fire is in zone 1, so this door is held back.
    EXPECT_EQ(m.b.v(m.d2).faseertijd, 150);
    // Between the fire zone and the corridor, so persons near the fire may leave at once.
    EXPECT_EQ(m.b.v(m.d1).faseertijd, 0);
    EXPECT_EQ(m.b.v(m.d3).faseertijd, 0); // the corridor is zone -1
    EXPECT_EQ(m.b.v(m.exit).faseertijd, 0);
}

TEST(PhasingDelays, AreNoneWithoutFireOrWithAFireInZoneMinusOne)
{
    for (const bool fireInHal : {false, true}) {
        PhasedModel m;
        // Fire area 0 means a run without fire. In both cases the building is still phased, as
        // that follows from its zones, but no fire zone is there to hold others back for.
        m.b.ctx.run.brandindex = fireInHal ? m.hal : 0;
        prepare_network(m.b.ctx);
        EXPECT_TRUE(m.b.ctx.network.gefaseerd);
        EXPECT_EQ(m.b.v(m.d2).faseertijd, 0);
    }
}

TEST(PhasingDelays, PutStairPartsThatAreNoStairEndInZoneMinusOne)
{
    Building b;
    const int s = b.stair(QStringLiteral("T1"));
    const int e = b.stair(QStringLiteral("T2"));
    // Set before the preparation, which reads it to decide the zone; the other stair part leaves
    // the field as it was created.
    b.g(e).trapeinde = kJa;
    prepare_network(b.ctx);
    EXPECT_EQ(b.g(s).ontruimingszone, QStringLiteral("-1"));
    EXPECT_EQ(b.g(e).ontruimingszone, QStringLiteral("0"));
}

TEST(FireNeighbours, ListTheFireGroupThroughConnectionsWithoutResistance)
{
    Building b;
    const int f = b.area(QStringLiteral("F"));
    const int n1 = b.area(QStringLiteral("N1"));
    const int n2 = b.area(QStringLiteral("N2"));
    const int shut = b.area(QStringLiteral("N3"));
    b.door(f, n1, QStringLiteral("geen"));
    b.door(n1, n2, QStringLiteral("geen"));
    b.door(f, shut, QStringLiteral("B30"));
    b.ctx.run.brandindex = f;
    prepare_network(b.ctx);
    // Starts with the fire area itself, then goes on through n1 to n2, so the group extends beyond
    // direct neighbours. The B30 door keeps N3 out.
    EXPECT_EQ(fire_list(b.ctx.network.brandburen0), (std::vector<int>{f, n1, n2}));
    // Slot 0, which loops over the list pass by, holds the fire area too.
    EXPECT_EQ(b.ctx.network.brandburen0[0].g_index, f);
    EXPECT_TRUE(b.ctx.network.brandburenlijst.contains(n2));
    EXPECT_FALSE(b.ctx.network.brandburenlijst.contains(shut));
}

TEST(FireNeighbours, WithinThirtyMinutesTakeOneB20ButNotTwo)
{
    Building b;
    const int f = b.area(QStringLiteral("F"));
    const int n1 = b.area(QStringLiteral("N1"));
    const int n2 = b.area(QStringLiteral("N2"));
    b.door(f, n1, QStringLiteral("B20"));
    b.door(n1, n2, QStringLiteral("B20"));
    b.ctx.run.brandindex = f;
    prepare_network(b.ctx);
    // N1 lies behind 20 minutes, but N2 behind 20 + 20 = 40, which is more than 30. Unlike the
    // list without resistance, this one does not contain the fire area.
    ASSERT_EQ(b.ctx.network.brandburen30.count(), 1);
    EXPECT_EQ(b.ctx.network.brandburen30[1].g_index, n1);
    EXPECT_EQ(b.ctx.network.brandburen30[1].Bxx, 20);
}

TEST(FireNeighbours, WithinSixtyMinutesStopAtASecondSeparationOfThirtyOrMore)
{
    Building b;
    const int f = b.area(QStringLiteral("F"));
    const int a = b.area(QStringLiteral("A"));
    const int beyond = b.area(QStringLiteral("B"));
    const int c = b.area(QStringLiteral("C"));
    const int d = b.area(QStringLiteral("D"));
    const int s = b.stair(QStringLiteral("T"));
    b.door(f, a, QStringLiteral("B30"));
    b.door(a, beyond, QStringLiteral("B30"));
    b.door(f, c, QStringLiteral("B60"));
    b.door(c, d, QStringLiteral("B20"));
    b.door(f, s, QStringLiteral("geen"));
    b.ctx.run.brandindex = f;
    prepare_network(b.ctx);
    // A is reached through one B30, but the second B30 stops the way to B. D is still reached, as
    // a B20 after the B60 is no second separation of 30 or more. The stair part is left out
    // although its door has no resistance.
    EXPECT_EQ(fire_list(b.ctx.network.brandburen60), (std::vector<int>{a, c, d}));
    // Bxx adds up the resistances on the way: 60 + 20. A plain limit on this sum would not give
    // the same list, since B with 30 + 30 is out and D with 80 is in.
    EXPECT_EQ(b.ctx.network.brandburen60[3].Bxx, 80);
    EXPECT_FALSE(b.ctx.network.brandburen60lijst.contains(beyond));
}

TEST(FireGroupSuction, CountsAnExitAreaWhoseStairEndFieldIsStillEmpty)
{
    Building b;
    const int f = b.area(QStringLiteral("F"), 0, 5);
    const int g = b.area(QStringLiteral("G"), 0, 5);
    const int e = b.area(QStringLiteral("E"), 0, 5);
    b.exit(e);
    b.door(f, g, QStringLiteral("geen"));
    b.door(g, e);
    // Guards the premise: the test would say nothing about an empty field if the fixture filled it
    // in.
    ASSERT_TRUE(b.g(e).trapeinde.isEmpty());
    b.ctx.run.brandindex = f;
    prepare_network(b.ctx);
    // G belongs to the group around the fire through the open door and has a door to the exit
    // area. F is in the same group but has no such door itself.
    EXPECT_TRUE(b.g(g).B0zuiger);
    EXPECT_FALSE(b.g(f).B0zuiger);
}

TEST(Hinterlands, GrowWaveByWaveWithoutStairPartsVoidsOrTheDrainedArea)
{
    Building b;
    const int h1 = b.area(QStringLiteral("H1"), 0, 5);
    const int s0 = b.stair(QStringLiteral("T0"), 0);
    const int s1 = b.stair(QStringLiteral("T1"), 3);
    const int h2 = b.area(QStringLiteral("H2"));
    const int h3 = b.area(QStringLiteral("H3"));
    const int h4 = b.area(QStringLiteral("H4"));
    const int h5 = b.area(QStringLiteral("H5"));
    b.exit(h1);
    b.stairs(s0, s1);
    // The link whose hinterland is examined: it drains T0, and the hinterland begins with H1 on
    // the other side.
    const int drain = b.door(s0, h1);
    b.door(h1, h2);
    b.connect(h1, h4, test::kVide, test::kVide, QStringLiteral("geen"));
    // Added before the door to H5, but found in the same wave as H2 whatever lies behind H2.
    b.door(h1, h3);
    b.door(h2, h5);
    prepare_network(b.ctx);
    const int link = b.v(drain).zuig_V_index;
    // Stops here if the connection got no link, as the number is used as an index in the next
    // line.
    ASSERT_GT(link, 0);
    const Tzuigverbinding& l = b.ctx.network.zuigverbindinglijst[link];
    EXPECT_EQ(l.G_index, s0);
    // Entry 0 is no part of the hinterland and is left out. H2 and H3 come one step after H1 and
    // H5 two steps; following one branch to its end first would put H5 before H3. H4 lies behind a
    // void and T1 behind the stair.
    EXPECT_EQ(std::vector<int>(l.achterland.begin() + 1, l.achterland.end()), (std::vector<int>{h1, h2, h3, h5}));
    EXPECT_EQ(l.nrachter, 4);
}

TEST(SuctionZones, GroupAreasJoinedWithoutStairsOrVoidsAndFindTheirLinks)
{
    Building b;
    const int e = b.area(QStringLiteral("E"), 0, 5);
    const int a = b.area(QStringLiteral("A"));
    const int up = b.area(QStringLiteral("U"), 3);
    const int v = b.area(QStringLiteral("V"), 3);
    const int s = b.stair(QStringLiteral("T"));
    b.exit(e);
    const int ea = b.door(e, a);
    b.stairs(a, up);
    b.connect(e, v, test::kVide, test::kVide, QStringLiteral("geen"));
    b.door(e, s);
    prepare_network(b.ctx);
    // A stair and a void both end a zone, so U and V each start one of their own. Zones are
    // numbered in the order of the first area in them.
    ASSERT_EQ(b.ctx.network.zuigzones.count(), 3);
    EXPECT_EQ(b.g(e).zuigzone, 1);
    EXPECT_EQ(b.g(a).zuigzone, 1);
    EXPECT_EQ(b.g(up).zuigzone, 2);
    EXPECT_EQ(b.g(v).zuigzone, 3);
    // Stair parts belong to no zone, which is written as 0.
    EXPECT_EQ(b.g(s).zuigzone, 0);
    const Tzuigzone& zone = b.ctx.network.zuigzones[1];
    EXPECT_EQ(zone.nrGebieden, 2);
    // Only the door between E and A counts as a link within the zone; the exit, the stair, the
    // void and the door to the stair part do not.
    ASSERT_EQ(zone.nrzuigV, 1);
    // This array counts from 0, unlike the zones it belongs to.
    EXPECT_EQ(zone.zuigv_indexen[0], ea);
    EXPECT_EQ(b.v(ea).zuigzone, 1);
}

TEST(SuctionZones, KnowTheZoneOfTheFire)
{
    Building b;
    const int e = b.area(QStringLiteral("E"), 0, 5);
    const int up = b.area(QStringLiteral("U"), 3, 5);
    b.exit(e);
    b.stairs(up, e);
    b.ctx.run.brandindex = up;
    prepare_network(b.ctx);
    EXPECT_EQ(b.ctx.network.brandzuigzone, 2);
    // Preparing the same building again without fire must clear the zone found before, so the
    // value may not be kept from one call to the next.
    b.ctx.run.brandindex = 0;
    prepare_network(b.ctx);
    EXPECT_EQ(b.ctx.network.brandzuigzone, 0);
}

TEST(SuctionZones, GoOnInANewZoneBeyondAHundredAreas)
{
    Building b;
    int previous = b.area(QStringLiteral("G"), 0, 1);
    b.exit(previous);
    // Makes one long row of 101 areas. A zone takes at most 100 of them, so the last area, number
    // 101, lands in a second zone although an ordinary door joins it to the first.
    for (int i = 2; i <= 101; ++i) {
        const int next = b.area(QStringLiteral("G"));
        b.door(previous, next);
        previous = next;
    }
    prepare_network(b.ctx);
    ASSERT_EQ(b.ctx.network.zuigzones.count(), 2);
    EXPECT_EQ(b.ctx.network.zuigzones[1].nrGebieden, 100);
    EXPECT_EQ(b.ctx.network.zuigzones[2].nrGebieden, 1);
    EXPECT_EQ(b.g(101).zuigzone, 2);
}

TEST(AssemblyNeighbours, ShareOneVisitedListOverTheWholeLoop)
{
    Building b;
    const int a1 = b.area(QStringLiteral("G1"));
    const int a2 = b.area(QStringLiteral("G2"));
    const int hub = b.area(QStringLiteral("G3"));
    const int hall = b.area(QStringLiteral("G4"));
    const int lone = b.area(QStringLiteral("G5"));
    const int s = b.stair(QStringLiteral("T1"));
    b.g(hall).bijeenkomstfunctie = kJa;
    b.door(a1, hub);
    b.door(a2, hub);
    b.door(hub, hall);
    b.door(lone, s);
    prepare_network(b.ctx);
    // The search from G1 passes G3 and reaches the hall in G4.
    EXPECT_EQ(b.g(a1).bijeenkomstbuur, kJa);
    // G3 was visited by the search from G1 before its own turn.
    EXPECT_EQ(b.g(a2).bijeenkomstbuur, kNee);
    EXPECT_EQ(b.g(hub).bijeenkomstbuur, kJa);
    EXPECT_EQ(b.g(hall).bijeenkomstbuur, kJa);
    EXPECT_EQ(b.g(lone).bijeenkomstbuur, kNee);
    // Stair parts get no answer at all, which differs from a no.
    EXPECT_TRUE(b.g(s).bijeenkomstbuur.isEmpty());
}

TEST(ReceptionCapacity, OfAStairPartThatIsNoExitPartCountsLandingsAndSteps)
{
    Tgebied part = new_gebied(kind::trappenhuis);
    part.Treden = 20;
    part.Tbreed = 1.1;
    part.ToppBovenbordes = 4;
    part.ToppTussenbordes = 2;
    // The upper landing gives 4 x 4 = 16, as the exit part below shows; the other 18 come from the
    // intermediate landing and the steps.
    EXPECT_EQ(stair_part_capacity(part, false), 34.0);
    part.Tbreed = 1.2;
    part.Tbreed_corr = 1.0;
    EXPECT_EQ(stair_part_capacity(part, false), 42.0);
    // An exit part counts its upper landing alone, so the steps, the intermediate landing and the
    // width no longer matter.
    EXPECT_EQ(stair_part_capacity(part, true), 16.0);
}

TEST(ReceptionCapacity, RoundsHalfToEven)
{
    Tgebied part = new_gebied(kind::trappenhuis);
    part.ToppBovenbordes = 1.125;
    // 1.125 x 4 = 4.5 goes down to 4 and 1.375 x 4 = 5.5 goes up to 6. Both products are exact in
    // binary, so these are true halves; rounding halves up would give 5 for the first.
    EXPECT_EQ(stair_part_capacity(part, true), 4.0);
    part.ToppBovenbordes = 1.375;
    EXPECT_EQ(stair_part_capacity(part, true), 6.0);
}

TEST(ReceptionCapacity, OfAreasFollowsTheirReceptionAreaAndOfTheOutsideIsUnlimited)
{
    Building b;
    const int four = b.area(QStringLiteral("G1"));
    const int two = b.area(QStringLiteral("G2"));
    const int drained = b.stair(QStringLiteral("T1"));
    const int hanging = b.stair(QStringLiteral("T2"), 3);
    b.g(four).oppervlakte = 25.9;
    b.g(two).Uopvangcapaciteit = 2;
    b.exit(drained);
    b.stairs(drained, hanging);
    b.g(drained).ToppBovenbordes = 3;
    prepare_network(b.ctx);
    EXPECT_EQ(b.g(0).opvangcapaciteit, 999999.0);
    // 25.9 x 4 = 103.6 is cut to 103 and not rounded to 104, unlike the capacity of a stair part.
    EXPECT_EQ(b.g(four).opvangcapaciteit, 103.0);
    EXPECT_EQ(b.g(two).opvangcapaciteit, 50.0);
    // T1 has an exit, so only its upper landing counts: 3 x 4 = 12. T2 has none and counts more
    // than its landing.
    EXPECT_EQ(b.g(drained).opvangcapaciteit, 12.0);
    EXPECT_EQ(b.g(hanging).opvangcapaciteit, 4.0 * 10 + 10);
}

} // namespace
} // namespace ravelin
