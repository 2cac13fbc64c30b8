/*
 * Runs the model checks on small buildings and compares the issues they record. A table gives one
 * faulty building per case with the exact text and object numbers of its issue; the single tests
 * after it cover the number of issues, a building that raises none, flags set by the checks, and
 * the precondition that decides whether a calculation may start. Areas and connections are
 * numbered from 1 in the order in which they are added, and 0 stands for the outside. The expected
 * numbers, and names such as v2, therefore depend on the order of the builder calls.
 */
#include "calc_fixture.h"
#include "calculation/model_checks.h"
#include "calculation/precondition.h"

#include <gtest/gtest.h>

#include <functional>

namespace ravelin {
namespace {

using test::Building;

// One faulty building and the issue it must raise. The object numbers are those of the case's own
// building, so adding an area or connection earlier in its build function shifts them.
struct CheckCase {
    const char* name;
    // Receives an empty building and adds what the case needs; the checks run only after it
    // returns.
    std::function<void(Building&)> build;
    // The whole text of the issue, compared character for character, so spacing and trailing
    // blanks count.
    QString text;
    // The connection concerned, or 0 when the issue is about an area alone.
    int o1;
    // The first area recorded with the issue; 0 when none is recorded, even if the text names
    // areas.
    int o2;
    // The second area recorded with the issue, again 0 for none. The order matters: the zone case
    // expects 2 and then 1.
    int o3;
};

// GoogleTest finds this overload by the type of its argument and prints the case name when a case
// fails, instead of the raw bytes of the struct.
void PrintTo(const CheckCase& c, std::ostream* os)
{
    *os << c.name;
}

// Two areas G1 (index 1) and G2 (index 2), G1 with an exit (connection 1).
Building& with_two_areas(Building& b, double nivo2 = 0)
{
    // The area is added before its exit because the argument is evaluated first. The exit takes
    // connection number 1, so the first connection a case adds itself is v2.
    b.exit(b.area(QStringLiteral("G1"), 0, 10));
    b.area(QStringLiteral("G2"), nivo2, 10);
    return b;
}

// Two stair parts T1 (index 2) and T2 (index 3) at 0 and the given level,
// with G1 (index 1) and its exit.
Building& with_two_stair_parts(Building& b, double nivo2)
{
    // As above the exit is v1; the stair parts take area numbers 2 and 3, which the cases use
    // directly.
    b.exit(b.area(QStringLiteral("G1"), 0, 10));
    b.stair(QStringLiteral("T1"), 0);
    b.stair(QStringLiteral("T2"), nivo2);
    return b;
}

class ModelCheck : public testing::TestWithParam<CheckCase> {};

TEST_P(ModelCheck, AddsItsIssueWithTheObjectsConcerned)
{
    const CheckCase& c = GetParam();
    Building b;
    c.build(b);
    // The number of issues is not compared, since a faulty building may well break more than one
    // rule; the case asks only that its own issue is among them.
    prepare_and_check(b.ctx);
    const Tfout* found = nullptr;
    for (const Tfout& f : b.model.fouten)
        if (f.foutstr == c.text)
            found = &f;
    // Must stop the test here, as the lines below read through the pointer. The message lists the
    // issues that were raised, which shows whether the text changed or the check did not fire.
    ASSERT_NE(found, nullptr) << "issues: " << b.issue_texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_EQ(found->o1, c.o1);
    EXPECT_EQ(found->o2, c.o2);
    EXPECT_EQ(found->o3, c.o3);
}

// The levels and widths lie just past the limits named in the texts, for example 2.0 under 2.1 m,
// 6.5 over 6 m, 0.3 over 0.21 m and 0.45 under 0.50. A change to a limit in the checks needs new
// values here as well as new texts.
const CheckCase kCheckCases[] = {
    {"stair across zones",
     [](Building& b) {
         // A difference of 3 m is within the limits for a stair, which leaves the two zones as the
         // thing to report.
         with_two_areas(b, 3);
         b.g(1).ontruimingszone = QStringLiteral("1");
         b.g(2).ontruimingszone = QStringLiteral("2");
         b.stairs(1, 2);
     },
     QStringLiteral("Open trap of vide v2 mag alleen twee gebieden in dezelfde ontruimingszone verbinden "), 2, 0, 0},
    {"stair one way",
     [](Building& b) { with_two_areas(b, 3).connect(1, 2, test::kTrap, kTypeDeur, QStringLiteral("geen")); },
     QStringLiteral("Verbinding type \"trap\" v2 moet in beide richtingen van het type \"trap\" zijn"), 2, 0, 0},
    {"stair parts too close",
     [](Building& b) { with_two_stair_parts(b, 2.0).stairs(2, 3); },
     QStringLiteral("Nivo verschil tussen trapdelen T1 en T2verbonden door v2 is kleiner dan 2,1m"), 2, 2, 3},
    {"stair parts too far apart",
     [](Building& b) { with_two_stair_parts(b, 6.5).stairs(2, 3); },
     QStringLiteral("Nivo verschil tussen trapdelen T1 en T2verbonden door v2 is groter dan 6 m"), 2, 2, 3},
    {"open stair too high",
     [](Building& b) { with_two_areas(b, 7).stairs(1, 2); },
     QStringLiteral("Nivo verschil tussen G1 en G2verbonden door v2 is groter dan 6 m"), 2, 1, 2},
    {"void one way",
     [](Building& b) { with_two_areas(b, 3).connect(1, 2, test::kVide, kTypeDeur, QStringLiteral("geen")); },
     QStringLiteral("Verbinding type \"vide\" v2 moet in beide richtingen van het type \"vide\" zijn"), 2, 0, 0},
    {"ramp one way",
     [](Building& b) { with_two_areas(b, 0.5).connect(1, 2, kTypeDeur, test::kHelling); },
     QStringLiteral("Verbinding type \"hellingbaan\" v2 moet in beide richtingen van het type \"hellingbaan\" zijn"),
     2, 0, 0},
    {"ramp too steep",
     [](Building& b) { with_two_areas(b, 1.5).connect(1, 2, test::kHelling, test::kHelling); },
     QStringLiteral("Nivo verschil tussen G1 en G2is > 1 m  : v2 mag geen type \"hellingbaan\" zijn"), 2, 1, 2},
    {"stair parts joined by a door",
     [](Building& b) { with_two_stair_parts(b, 3).door(2, 3); },
     QStringLiteral("Verbindingstype van verbinding v2 tussen trappenhuis-delen T1 en T2 moet een trap zijn "), 2, 2, 3},
    {"door wider than the stair",
     [](Building& b) { b.v(with_two_stair_parts(b, 3).door(2, 3)).breedheen = 1.5; },
     QStringLiteral("Verbindingstrap v2 tussen trappenhuis-delen T1 en T2 is breder dan de trap in de trappehuisdelen "),
     2, 0, 0},
    {"second stair between the same areas",
     [](Building& b) {
         with_two_areas(b, 3).stairs(1, 2);
         // Runs from G2 to G1 while the first stair runs from G1 to G2: a second stair is found
         // whichever way it was drawn. The text follows the order of v3 itself.
         b.stairs(2, 1);
     },
     QStringLiteral("Trap v3 is niet de enige (trap-)verbinding tussen  G2 en G1"), 3, 0, 0},
    {"exit at a stair end",
     [](Building& b) {
         with_two_stair_parts(b, 3).stairs(2, 3);
         // Marks T1 as an end part; the exit added next is v3, after the exit of G1 and the stair.
         b.g(2).trapeinde = kJa;
         b.exit(2);
     },
     QStringLiteral("Trap gedeelte T1 is een eindstuk, maar zit ook aan een uitgang "), 3, 2, 0},
    {"void with fire resistance",
     [](Building& b) { with_two_areas(b, 3).connect(1, 2, test::kVide, test::kVide, QStringLiteral("B30")); },
     QStringLiteral("Open verbinding (vide) v2tussen G1 en G2 mag geen brandwerendheid hebben."), 2, 0, 0},
    {"loose end",
     [](Building& b) { with_two_areas(b).door(1, 0); },
     QStringLiteral("Verbinding v2 is niet (goed) aan verschillende gebieden gekoppeld "), 2, 0, 0},
    {"protected route without fire resistance",
     [](Building& b) {
         with_two_areas(b).door(1, 2, QStringLiteral("geen"));
         // The protected area is at the second side of the door here and at the first side in the
         // next case, so the two cases look at the door from both ends.
         b.g(2).beschermdVR = kJa;
     },
     QStringLiteral("Verbinding v2 tussen (verblijfs)gebied en beschermde VR moet brandwerend zijn "), 2, 0, 0},
    {"extra protected route behind B20",
     [](Building& b) {
         with_two_areas(b).door(1, 2, QStringLiteral("B20"));
         b.g(1).beschermdVR = kExtra;
     },
     QStringLiteral("Verbinding v2 tussen (verblijfs)gebied en extra beschermde VR moet minimaal B30 brandwerend zijn "),
     2, 0, 0},
    {"void as exit",
     [](Building& b) {
         with_two_areas(b).door(1, 2);
         // G1 already has an ordinary exit, so the building has one apart from this void.
         b.exit(2, test::kVide);
     },
     QStringLiteral("Vide mag geen uitgang zijn (niet met buiten verbonden zijn): v3"), 3, 0, 0},
    {"negative width",
     [](Building& b) { b.v(with_two_areas(b).door(1, 2)).breedterug = -1; },
     QStringLiteral("Negatieve breedte van verbinding v2 is niet toegestaan "), 2, 0, 0},
    {"narrow heen",
     [](Building& b) { b.v(with_two_areas(b).door(1, 2)).breedheen = 0.45; },
     QStringLiteral("Breedte \"heen\" van verbinding v2 is kleiner dan 0.50"), 2, 0, 0},
    {"narrow terug with a decimal comma",
     [](Building& b) {
         // Has to be set before the checks run, because they write the limit with this sign: 0,50
         // here against 0.50 in the case above.
         b.ctx.network.decimaalteken = QLatin1Char(',');
         b.v(with_two_areas(b).door(1, 2)).breedterug = 0.3;
     },
     QStringLiteral("Breedte \"terug\" van verbinding v2 is kleiner dan 0,50"), 2, 0, 0},
    {"isolated area with persons",
     [](Building& b) {
         with_two_areas(b).door(1, 2);
         // The single person is what makes this an issue; an area without connections and without
         // persons becomes a dummy instead.
         b.area(QStringLiteral("G3"), 0, 1);
     },
     QStringLiteral("Gebied G3 is niet verbonden met een ander gebied/buiten, maar er zijn wel pers. aanwezig "), 0, 3,
     0},
    {"stair part without a flight",
     [](Building& b) { with_two_stair_parts(b, 3).door(1, 2); },
     QStringLiteral("Trap gebied T1 is niet verbonden met een andere verdieping "), 0, 2, 0},
    {"door between flat areas more than 1 m apart",
     [](Building& b) { with_two_areas(b, 1.5).door(1, 2); },
     QStringLiteral("Verbinding v2 tussen vlakke gebieden met hoogteverschil groter dan 1 m (G1 en G2) moet een trap "
                    "of vide zijn"),
     2, 0, 0},
    {"stair on one level",
     [](Building& b) { with_two_areas(b).stairs(1, 2); },
     QStringLiteral("Verbindingstype van verbinding v2 tussen gebieden op hetzelfde nivo (G1 en G2) mag geen (open) "
                    "trap zijn"),
     2, 0, 0},
    {"step between area and stair part",
     [](Building& b) {
         // Gives T1 a flight to another storey, so the step of 0.5 m at the door v3 is what
         // remains to be found.
         with_two_stair_parts(b, 3).stairs(2, 3);
         b.g(1).nivo = 0.5;
         b.door(1, 2);
     },
     QStringLiteral("Nivo verschil via verbinding v3 tussen een gebied en een trappenhuis is te groot (> 0,21 m)"), 3, 1,
     2},
    {"step between flat areas",
     [](Building& b) { with_two_areas(b, 0.3).door(1, 2); },
     QStringLiteral("Nivo verschil tussen vlakke gebieden via v2 (> 0.21 m) moet door een trap/hellingbaan/vide worden "
                    "overbrugd"),
     2, 1, 2},
    {"areas of different zones",
     [](Building& b) {
         with_two_areas(b).door(1, 2);
         b.g(2).ontruimingszone = QStringLiteral("3");
     },
     QStringLiteral("Direct verbonden gebieden G1 en G2 moeten deel uitmaken van dezelfde ontruimingszone!"), 2, 2, 1},
};

// The generated tests are numbered by their position in the table, so a case inserted in the
// middle renumbers those after it; the printed name does not change.
INSTANTIATE_TEST_SUITE_P(Table, ModelCheck, testing::ValuesIn(kCheckCases));

TEST(ModelChecks, FindTwoIssuesInAModelWithoutExits)
{
    Building b;
    b.door(b.area(QStringLiteral("G1"), 0, 10), b.area(QStringLiteral("G2"), 0, 10));
    b.ctx.run.tijd = 30;
    // The returned number equals the number of issues recorded. The first carries the time of the
    // run, 30, and the second has time 0.
    EXPECT_EQ(prepare_and_check(b.ctx), 2);
    EXPECT_EQ(b.issue_texts(), QStringList({QStringLiteral("Geen uitgangen aanwezig in het gebouw!"),
                                            QStringLiteral("Geen uitgangen aanwezig. Berekening afgebroken!")}));
    EXPECT_EQ(b.model.fouten[1].tijd, 30);
    EXPECT_EQ(b.model.fouten[2].tijd, 0);
}

// This building has to satisfy every check at once: doors join areas on one level, the stair spans
// 3 m, both stair parts have a flight and there is an exit. A check that becomes too strict shows
// up here.
TEST(ModelChecks, FindNothingInASoundModel)
{
    Building b;
    const int hall = b.area(QStringLiteral("Hal"), 0, 10);
    const int room = b.area(QStringLiteral("Kamer"), 0, 20);
    const int t0 = b.stair(QStringLiteral("T0"), 0);
    const int t1 = b.stair(QStringLiteral("T1"), 3);
    const int upper = b.area(QStringLiteral("Boven"), 3, 20);
    b.exit(hall);
    b.door(room, hall);
    b.door(hall, t0);
    b.stairs(t0, t1);
    b.door(upper, t1);
    EXPECT_EQ(prepare_and_check(b.ctx), 0) << b.issue_texts().join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(b.reporter.messages.isEmpty());
}

TEST(ModelChecks, CountAVoidExitAsAnExit)
{
    Building b;
    const int exit = b.exit(b.area(QStringLiteral("G1"), 0, 10), test::kVide);
    // A void with fire resistance is an issue of its own, and the list below may hold only the one
    // about the exit. That no issue about absent exits appears shows that the void was counted.
    b.v(exit).brandwh = QStringLiteral("geen");
    prepare_and_check(b.ctx);
    EXPECT_EQ(b.issue_texts(),
              QStringList({QStringLiteral("Vide mag geen uitgang zijn (niet met buiten verbonden zijn): v1")}));
}

TEST(ModelChecks, TreatAnAreaWithoutConnectionsOrPersonsAsADummy)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 10);
    b.exit(a);
    const int empty = b.area(QStringLiteral("Leeg"));
    // Set wrongly on purpose: the checks must work the flag out again for both areas, clearing it
    // here and setting it on the empty one.
    b.g(a).dummy = true;
    EXPECT_EQ(prepare_and_check(b.ctx), 0);
    EXPECT_TRUE(b.g(empty).dummy);
    EXPECT_FALSE(b.g(a).dummy);
}

TEST(ModelChecks, CountAreasWhoseFloorIsNotSlopedAsFlat)
{
    for (const char* hellend : {"NEE", "", "JA"}) {
        Building b;
        with_two_areas(b, 1.5).door(1, 2);
        b.g(1).hellend = QString::fromLatin1(hellend);
        prepare_and_check(b.ctx);
        const bool flat = QString::fromLatin1(hellend) != kJa;
        // The 1.5 m step breaks two rules for flat areas, the one above 1 m and the one above 0.21
        // m, and both texts contain these words. One sloped area is enough to silence both; an
        // empty field counts as not sloped.
        EXPECT_EQ(b.issue_texts().filter(QStringLiteral("tussen vlakke gebieden")).size(), flat ? 2 : 0) << hellend;
    }
}

TEST(ModelChecks, AcceptARampBackForAStepBetweenFlatAreas)
{
    Building b;
    // Only the way back is a ramp. That satisfies the step check but is still an issue for a ramp
    // in one direction, so the test looks for one text instead of an empty list.
    with_two_areas(b, 0.3).connect(1, 2, kTypeDeur, test::kHelling);
    prepare_and_check(b.ctx);
    EXPECT_TRUE(b.issue_texts().filter(QStringLiteral("trap/hellingbaan/vide")).isEmpty());
}

TEST(ModelChecks, GiveTheZoneIssueTheTimeAndScenario)
{
    Building b;
    with_two_areas(b).door(1, 2);
    b.g(2).ontruimingszone = QStringLiteral("3");
    b.ctx.run.tijd = 60;
    b.ctx.run.brandindex = 2;
    // The fire area number 2 and the time 60 are copied into the record, so the same fault found
    // in another scenario can be told apart.
    prepare_and_check(b.ctx);
    ASSERT_EQ(b.model.fouten.count(), 1);
    EXPECT_EQ(b.model.fouten[1].tijd, 60);
    EXPECT_EQ(b.model.fouten[1].brandindex, 2);
}

TEST(Precondition, RefusesAModelWithoutPersons)
{
    Building b;
    b.exit(b.area(QStringLiteral("G1")));
    // A second exit on area 1, because a single connection is already refused for another reason,
    // as the next test shows. This leaves the lack of persons as the cause.
    b.exit(1);
    b.ctx.run.brandindex = 1;
    EXPECT_FALSE(check_precondition(b.ctx));
    // A refusal also marks the run as finished, besides returning false.
    EXPECT_TRUE(b.ctx.run.klaar);
    EXPECT_EQ(b.reporter.messages,
              QStringList({QStringLiteral("Geen personen aanwezig in model: berekening afgebroken!")}));
    ASSERT_EQ(b.model.fouten.count(), 1);
    // The recorded issue has one general text, while the message to the reporter names the lack of
    // persons.
    EXPECT_EQ(b.model.fouten[1].foutstr, QStringLiteral("Te weinig gebieden, verbindingen of personen aanwezig"));
    EXPECT_EQ(b.model.fouten[1].brandindex, 1);
}

TEST(Precondition, RefusesAModelWithOneConnection)
{
    Building b;
    // One area with persons and one connection is too few; the next test passes with the same area
    // and two connections.
    b.exit(b.area(QStringLiteral("G1"), 0, 5));
    EXPECT_FALSE(check_precondition(b.ctx));
    EXPECT_EQ(b.reporter.messages, QStringList({QStringLiteral(
                                       "Te weinig gebieden/verbindingen/uitgangen aanwezig: berekening afgebroken!")}));
}

TEST(Precondition, AcceptsAreasConnectionsAndPersons)
{
    Building b;
    const int a = b.area(QStringLiteral("G1"), 0, 5);
    b.exit(a);
    b.exit(a);
    EXPECT_TRUE(check_precondition(b.ctx));
    // An accepted model leaves no trace: neither a record nor a message.
    EXPECT_TRUE(b.model.fouten.empty());
    EXPECT_TRUE(b.reporter.messages.isEmpty());
}

} // namespace
} // namespace ravelin
