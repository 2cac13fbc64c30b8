/*
 * Checks how many persons a connection lets through, from the capacity per second for its type and
 * width, through the stair factor for the level difference, to whole persons per time step. It
 * also checks the table of rule sets that gives standing times and step counts. Most capacity
 * tests call flow_capacity straight on a fresh model; one prepares the network and resets the run
 * first, then reads the values stored in the connection. Value tables feed the parameterized
 * tests, so a new case is one more row.
 */
#include "calc_fixture.h"
#include "calculation/flow_capacity.h"
#include "calculation/network_preparation.h"
#include "calculation/rule_set.h"
#include "calculation/run_reset.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

// The width is in metres and perSecond is the expected total for that width, not a value per
// metre.
struct CapacityCase {
    const char* type;
    double width;
    double perSecond;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// CapacityCase. Without it a failing case would be shown as raw bytes.
void PrintTo(const CapacityCase& c, std::ostream* os)
{
    *os << c.type << " width " << c.width;
}

class CapacityPerType : public testing::TestWithParam<CapacityCase> {};

// The two areas lie 3 m apart, where a stair carries 0.75 persons per metre and second.
TEST_P(CapacityPerType, FollowsTheFirstWordFoundInTheType)
{
    const CapacityCase& c = GetParam();
    Building b;
    const int low = b.area(QStringLiteral("G1"), 0);
    const int high = b.area(QStringLiteral("G2"), 3);
    // The degree sign in some types is not ASCII, so the text is decoded as UTF-8.
    const QString type = QString::fromUtf8(c.type);
    const int v = b.connect(low, high, type, type);
    b.v(v).breedheen = c.width;
    EXPECT_NEAR(flow_capacity(b.model, v, true, &b.reporter), c.perSecond, 1e-12);
    EXPECT_TRUE(b.reporter.messages.isEmpty());
}

// Most rows scale with width: 1.2 m of single door gives 1.2 * 110 / 60 = 2.2. The 37/min door
// expects 37 / 60 at 2 m wide, and a vide expects 0 at 3 m. The order in which words are tried
// matters, because "doorgang" also contains "gang" but has its own values.
INSTANTIATE_TEST_SUITE_P(
    Table, CapacityPerType,
    testing::Values(CapacityCase{"deur tegen vluchtri.(37/min)", 2.0, 37.0 / 60},
                    CapacityCase{"deur tegen vluchtri.(nieuw)", 1.2, 1.8},
                    CapacityCase{"deur tegen vluchtri.(bestaand)", 1.0, 1.5},
                    CapacityCase{"trap (aantrede > 0.17m)", 1.0, 0.75},
                    CapacityCase{"opentrap", 2.0, 1.5},
                    CapacityCase{"ruimte / gang", 2.0, 3.0},
                    CapacityCase{"dubbele deur (< 135°)", 1.0, 1.5},
                    CapacityCase{"enkele deur (< 135°)", 1.0, 110.0 / 60},
                    CapacityCase{"enkele deur (ohoek < 135°)", 1.2, 1.2 * 110 / 60},
                    CapacityCase{"doorgang (45 p/m.min)", 1.0, 0.75},
                    CapacityCase{"doorgang (90 p/m.min)", 1.0, 1.5},
                    CapacityCase{"andere doorgang", 1.0, 2.25},
                    CapacityCase{"vide (open verbinding)", 3.0, 0.0},
                    CapacityCase{"hellingbaan (max 1:20)", 1.0, 1.5},
                    CapacityCase{"enkele deur (< 135°)", 0.0, 0.0}));

struct FactorCase {
    double levelDifference;
    double factor;
};

void PrintTo(const FactorCase& c, std::ostream* os)
{
    *os << "level difference " << c.levelDifference;
}

class StairFactor : public testing::TestWithParam<FactorCase> {};

// Up to and including 1 m the factor is 1.5, then it falls at once to 0.75 and stays there up to 4
// m. Above that it shrinks as (8 - difference) / 4 * 0.75, so 6 m gives 0.375. At 8 m this would
// reach zero and beyond it turn negative, where the minimum of 0.034 takes over.
TEST_P(StairFactor, ChangesAtOneAndFourMetresAndNeverDropsBelowItsMinimum)
{
    const FactorCase& c = GetParam();
    Building b;
    const int low = b.area(QStringLiteral("G1"), 0);
    const int high = b.area(QStringLiteral("G2"), c.levelDifference);
    // Runs from high to low, while CapacityPerType runs from low to high; a stair between 1 and 4
    // m expects 0.75 either way.
    const int v = b.stairs(high, low);
    EXPECT_NEAR(stair_factor(b.model, b.v(v)), c.factor, 1e-12);
    EXPECT_NEAR(flow_capacity(b.model, v, false, nullptr), c.factor, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(Boundaries, StairFactor,
                         testing::Values(FactorCase{0.0, 1.5}, FactorCase{1.0, 1.5}, FactorCase{1.00002, 0.75},
                                         FactorCase{4.0, 0.75}, FactorCase{4.1, 3.9 * 0.25 * 0.75},
                                         FactorCase{6.0, 0.375}, FactorCase{8.0, 0.034},
                                         FactorCase{12.0, 0.034}));

TEST(StairFactor, IsTheMiddleValueForAConnectionWithANegativeAreaIndex)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0);
    // This area is not connected. Its level of 20 would give the minimum 0.034 if it were picked
    // up by mistake, so 0.75 shows that it plays no part.
    b.area(QStringLiteral("G2"), 20);
    const int v = b.stairs(a, -1);
    EXPECT_DOUBLE_EQ(stair_factor(b.model, b.v(v)), 0.75);
}

TEST(FlowCapacity, OfATypeWithoutRuleIsZeroWithAMessagePerDirection)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"));
    const int c = b.area(QStringLiteral("G2"));
    const int v = b.connect(a, c, QStringLiteral("-"), QStringLiteral("onbekend"));
    EXPECT_EQ(flow_capacity(b.model, v, true, &b.reporter), 0.0);
    EXPECT_EQ(flow_capacity(b.model, v, false, &b.reporter), 0.0);
    // Messages are kept in call order. The call with true reports "onbekend" as a type without a
    // rule, the call with false reports "-" as no type at all.
    EXPECT_EQ(b.reporter.messages,
              QStringList({QStringLiteral("geen correct deurtype gevonden bij verbinding 1 v1 - onbekend"),
                           QStringLiteral("geen deurtype gevonden bij verbinding 1 v1")}));
}

TEST(FlowCapacity, OfADeletedConnectionIsZero)
{
    Building b;
    const int v = b.door(b.area(QStringLiteral("G1")), b.area(QStringLiteral("G2")));
    b.v(v).deleted = true;
    EXPECT_EQ(flow_capacity(b.model, v, true, &b.reporter), 0.0);
}

TEST(FlowCapacity, OfASingleDoorOfOneMetreLets55PersonsThroughPerStep)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    const int door = b.exit(a, QStringLiteral("enkele deur (< 135°)"));
    b.exit(a);
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    EXPECT_NEAR(b.v(door).dc_heen, 1.8333333333, 1e-9);
    // 110 / 60 persons per second over a step of 30 seconds makes 55.
    EXPECT_EQ(b.v(door).dt_maxpassheen, 55);
}

TEST(PersonsPerStep, KeepsAnAbsurdCapacityWithinRange)
{
    // Converting a double outside the range of int is undefined in C++, so the limit has to be
    // applied before the conversion. Half the range also leaves room to add two such values
    // without overflow.
    EXPECT_EQ(persons_per_step(1e300, kTijdstap), INT_MAX / 2);
    EXPECT_EQ(persons_per_step(-1e300, kTijdstap), INT_MIN / 2);
    // 37 / 60 * 30 is 18.5, and the half person is dropped.
    EXPECT_EQ(persons_per_step(37.0 / 60, kTijdstap), 18);
}

struct RuleCase {
    int index;
    RuleSet rules;
};

class RuleSets : public testing::TestWithParam<RuleCase> {};

TEST_P(RuleSets, GiveTheStandingTimesAndStepsOfTheirIndex)
{
    RuleSet rules;
    // An assert, because the comparisons below mean nothing when no rule set was filled in.
    ASSERT_TRUE(rule_set(GetParam().index, rules));
    const RuleSet& want = GetParam().rules;
    // Fields are compared one by one, so a field added to RuleSet needs its own line here.
    EXPECT_EQ(rules.rekenmethode, want.rekenmethode);
    EXPECT_EQ(rules.standtijd1, want.standtijd1);
    EXPECT_EQ(rules.standtijd2, want.standtijd2);
    EXPECT_EQ(rules.standtijd3, want.standtijd3);
    EXPECT_EQ(rules.aantalstappen, want.aantalstappen);
}

// For 0 to 4 the step count times 30 seconds equals the third standing time, as in 76 * 30 = 2280.
// Index 5 differs: 150 steps make 4500 seconds against 6000.
INSTANTIATE_TEST_SUITE_P(Table, RuleSets,
                         testing::Values(RuleCase{0, {0, 900, 1200, 1800, 60}}, RuleCase{1, {1, 900, 1200, 1800, 60}},
                                         RuleCase{2, {2, 1380, 1680, 2280, 76}},
                                         RuleCase{3, {3, 2700, 3000, 3600, 120}},
                                         RuleCase{4, {4, 3180, 3480, 4080, 136}},
                                         RuleCase{5, {5, 6000, 6000, 6000, 150}}));

TEST(RuleSets, OutsideZeroToFiveLeaveTheContextUnchanged)
{
    Building b;
    // Starts from a valid index, so that a refused call which still wrote something would show up
    // against 3 and 120.
    ASSERT_TRUE(b.ctx.set_rekenmethode(3));
    EXPECT_FALSE(b.ctx.set_rekenmethode(6));
    EXPECT_FALSE(b.ctx.set_rekenmethode(-1));
    EXPECT_EQ(b.ctx.network.regels.rekenmethode, 3);
    EXPECT_EQ(b.ctx.network.regels.aantalstappen, 120);
    // The list has five items although the rule table covers six indices, so its size is no
    // measure of the valid range.
    EXPECT_EQ(rekenmethode_items().size(), 5);
    EXPECT_EQ(rekenmethode_items()[4], QStringLiteral("Hoogbouw richtlijn concept B met BMI"));
}

} // namespace
} // namespace ravelin
