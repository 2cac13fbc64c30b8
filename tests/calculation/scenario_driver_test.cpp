/*
 * Runs calculations through bereken on small models and checks which scenarios are computed, when
 * they end, which issues they give and what the reporter hears. A full run needs a Model, a
 * reporter and a CalcContext over both; bereken writes results and issues into the model and
 * returns a CalculationOutcome. Scenario 0 is the one without fire, another scenario has the index
 * of its burning area, and resultaten is indexed the same way. The Verdicts tests call
 * oordeel_stap themselves, so they must first prepare and reset the network and then set the clock
 * and the persons by hand.
 */
#include "calc_fixture.h"
#include "calculation/generated_buildings.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/scenario_driver.h"
#include "calculation/verdicts.h"
#include "support/address_sanitizer.h"
#include "support/thread_sanitizer.h"

#include <QThread>

#include <gtest/gtest.h>

#include <memory>

namespace ravelin {
namespace {

using test::Building;

// A reporter that keeps progress and status and can ask to stop after a
// number of stop questions.
class DriverReporter final : public Reporter {
public:
    void message(const QString& text) override { messages << text; }
    // Answers No to every question, so that a run does not wait for a user.
    Answer ask(const QString&, bool) override { return Answer::No; }
    void status(const QString& text) override { statuses << text; }
    void progress(int percent) override { progresses << percent; }
    // With stopAfter at 3 the first three questions get false and the fourth true. A negative
    // stopAfter ends the test before the increment, so questions are not counted then.
    bool stopRequested() override { return stopAfter >= 0 && ++stopQuestions > stopAfter; }

    QStringList messages;
    QStringList statuses;
    QList<int> progresses;
    int stopAfter = -1;
    int stopQuestions = 0;
};

// A hall with an exit, and two rooms joined to each other but to no way out.
struct StuckBuilding {
    Model model;
    int hall = 0;
    int stuck1 = 0;
    int stuck2 = 0;

    StuckBuilding()
    {
        Building b;
        hall = b.area(QStringLiteral("Hal"), 0, 10);
        stuck1 = b.area(QStringLiteral("Opsluiting 1"), 0, 20);
        stuck2 = b.area(QStringLiteral("Opsluiting 2"), 0, 5);
        b.exit(hall);
        b.door(stuck1, stuck2);
        // Building ends with this constructor, so its model is copied out. The indexes kept above
        // are valid in the copy too, and a test makes its own CalcContext on it.
        model = b.model;
    }
};

// The issues of one scenario with their times, sorted (the issue list may
// change the order of equal times).
QStringList texts_of(const Model& model, int brandindex)
{
    QStringList texts;
    for (const Tfout& f : model.fouten)
        if (f.brandindex == brandindex)
            texts << f.foutstr + QStringLiteral(" @") + QString::number(f.tijd);
    texts.sort();
    return texts;
}

// The persons in the two closed rooms can't get out, so no scenario ends early and lastcalc shows
// the limit itself.
TEST(Driver, EndsAScenarioWithoutFireAfterTheRuleSetsStepsAndAFireScenarioAt360Seconds)
{
    for (const int rekenmethode : {0, 3}) {
        StuckBuilding s;
        DriverReporter reporter;
        CalcContext ctx(s.model, reporter);
        // The rule set has to be chosen before bereken; the expected number of steps is read from
        // the context afterwards, because it belongs to that rule set.
        ctx.set_rekenmethode(rekenmethode);
        const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
        ASSERT_TRUE(outcome.resultaten_geldig);
        EXPECT_EQ(s.model.gebieden[s.stuck1].resultaten[0].lastcalc, ctx.network.regels.aantalstappen);
        // Resultaten is indexed by the burning area, here the hall: 360 s in steps of 30 s makes
        // 12.
        EXPECT_EQ(s.model.gebieden[s.stuck1].resultaten[s.hall].lastcalc, 12);
    }
}

// Three steps let out 165 persons and the fourth the last 35, so the scenario ends there and not
// at the limit of the rule set.
TEST(Driver, EndsTheSecondRunInTheStepInWhichEverybodyIsOut)
{
    Building b;
    const int hall = b.area(QStringLiteral("Hal"), 0, 200);
    const int side = b.area(QStringLiteral("Zij"), 0, 0);
    b.exit(hall);
    b.door(hall, side);
    DriverReporter reporter;
    CalcContext ctx(b.model, reporter);
    ASSERT_TRUE(bereken(ctx, kAlleScenarios).resultaten_geldig);
    // 55 per step: 200 persons are out in the step ending at 120 s.
    EXPECT_EQ(b.g(0).resultaten[0].lastcalc, 4);
    // Area 0 stands for outside: its persons are those who are out.
    EXPECT_EQ(b.g(0).resultaten[0].personen_at(4), 200);
}

TEST(Driver, ShowsTheThreeClosingLinesWhenThereAreNoIssues)
{
    Building b;
    const int hall = b.area(QStringLiteral("Hal"), 0, 0);
    const int room = b.area(QStringLiteral("Kamer"), 0, 20);
    b.exit(hall);
    b.door(room, hall);
    DriverReporter reporter;
    CalcContext ctx(b.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    ASSERT_TRUE(outcome.resultaten_geldig);
    // The list is compared as a whole, so a single issue or remark from any scenario makes this
    // fail.
    EXPECT_EQ(outcome.foutlist, (QStringList{QStringLiteral("Berekening afgelopen"), QString(),
                                              QStringLiteral("Geen bijzonderheden geconstateerd")}))
        << outcome.foutlist.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(outcome.suggesties_zichtbaar);
    EXPECT_EQ(reporter.statuses.back(), QStringLiteral("Berekeningen afgelopen"));
}

TEST(Driver, GivesOneNotConnectedIssuePerFireScenarioForTheFirstStuckAreaAtItsEnd)
{
    StuckBuilding s;
    DriverReporter reporter;
    CalcContext ctx(s.model, reporter);
    bereken(ctx, kAlleScenarios);
    // Both rooms still hold persons at 360 s, but just the first by index is named.
    EXPECT_EQ(texts_of(s.model, s.hall),
              QStringList{QStringLiteral("Opsluiting 1 is niet verbonden met een uitgang. Geblokkeerd door brand? @360")});
    // Without fire the standing time of the rule set judges them instead.
    EXPECT_EQ(texts_of(s.model, 0),
              (QStringList{QStringLiteral("Opsluiting 1 is niet binnen 20 min leeg (standtijd) @1200"),
                           QStringLiteral("Opsluiting 2 is niet binnen 20 min leeg (standtijd) @1200")}));
    // With the fire in a stuck room its neighbour is judged by the fire zone
    // verdict, and no area is left for the not-connected one.
    EXPECT_EQ(texts_of(s.model, s.stuck1),
              (QStringList{QStringLiteral("De vluchtroutes in Opsluiting 1 zijn geblokkeerd door brand voordat het "
                                          "gebied ontruimd is @60"),
                           QStringLiteral("Gebied Opsluiting 2 in de \"brandzone/verd\" is niet binnen 6 min "
                                          "ontruimd  @360")}));
}

TEST(Driver, ReportsAThirtySevenPerMinuteExitWithMoreThan37PersonsBehindItAt60Seconds)
{
    Building b;
    const int hall = b.area(QStringLiteral("Hal"), 0, 80);
    const int side = b.area(QStringLiteral("Zij"), 0, 0);
    const int exit = b.exit(hall, QStringLiteral("draaideur (37/min)"));
    b.door(hall, side);
    DriverReporter reporter;
    CalcContext ctx(b.model, reporter);
    // Scenario 0 alone, so that no fire scenario adds its issues to the list.
    bereken(ctx, 0);
    ASSERT_GE(b.model.fouten.count(), 1);
    // The issue list counts from 1, like the areas and connections; count() of at least 1 makes
    // this index valid.
    const Tfout& first = b.model.fouten[1];
    EXPECT_EQ(first.foutstr, QStringLiteral("verbinding v1 is tvidd met 37 pers/min. In gebied Hal zijn meer dan 37 "
                                            "pers aangewezen op deze uitgang: kies ander verbindingstype!"));
    // At 37 per minute 43 of the 80 persons are still inside after 60 s, which is more than 37.
    EXPECT_EQ(first.tijd, 60);
    // In this issue o1 is the connection and o2 the area behind it.
    EXPECT_EQ(first.o1, exit);
    EXPECT_EQ(first.o2, hall);
    int doorIssues = 0;
    for (const Tfout& f : b.model.fouten)
        doorIssues += f.o1 == exit ? 1 : 0;
    EXPECT_EQ(doorIssues, 1); // once per scenario
}

// Klein has 2 persons for 4 places in the first step and 6 in the next two, which gives two
// issues. Vol has 6 from the first step on, never had room, and gives none.
TEST(Verdicts, ReportAnOverfilledAreaInEveryStepOnlyOnceItHadRoom)
{
    Building b;
    const int small = b.area(QStringLiteral("Klein"), 0, 0);
    const int full = b.area(QStringLiteral("Vol"), 0, 0);
    b.g(small).oppervlakte = 1; // room for 4
    b.g(full).oppervlakte = 1;
    b.door(small, full);
    b.exit(small);
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    // Set by hand because oordeel_stap gives no issues outside the second run, as the next test
    // shows.
    b.ctx.run.tweede_run = true;
    const int persons[][2] = {{2, 6}, {6, 6}, {6, 6}};
    for (int step = 0; step < 3; ++step) {
        b.ctx.run.tijd = 30 * (step + 1);
        b.g(small).personen_act = persons[step][0];
        b.g(full).personen_act = persons[step][1];
        oordeel_stap(b.ctx, false);
    }
    EXPECT_EQ(b.issue_texts(),
              (QStringList{QStringLiteral("Meer aanwezigen in gebied Klein (=6) dan opvangcapaciteit (4)"),
                           QStringLiteral("Meer aanwezigen in gebied Klein (=6) dan opvangcapaciteit (4)")}));
}

// An area marked as having had room and filled with 500 persons still gives nothing, since
// tweede_run is left as the reset leaves it.
TEST(Verdicts, ActOnlyInTheSecondRun)
{
    Building b;
    const int small = b.area(QStringLiteral("Klein"), 0, 0);
    b.exit(small);
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    b.ctx.run.tijd = 30;
    b.g(small).plekvrij = true;
    b.g(small).personen_act = 500;
    oordeel_stap(b.ctx, true);
    EXPECT_TRUE(b.issue_texts().isEmpty());
}

TEST(Driver, ComputesOnlyTheChosenScenarioForOneScenario)
{
    StuckBuilding s;
    DriverReporter reporter;
    CalcContext ctx(s.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, s.hall);
    ASSERT_EQ(outcome.combo_brand.size(), 1u);
    EXPECT_EQ(outcome.combo_brand[0].brandindex, s.hall);
    EXPECT_EQ(outcome.combo_brand[0].tekst, QStringLiteral("Hal"));
    // One chosen scenario starts the bar at 50; the four scenarios of the next test take it
    // through 25, 50, 75 and 100.
    EXPECT_EQ(reporter.progresses.front(), 50);
    for (const Tfout& f : s.model.fouten)
        EXPECT_EQ(f.brandindex, s.hall);
}

TEST(Driver, ListsTheScenariosInNameOrderWithTheScenarioWithoutFireFirst)
{
    StuckBuilding s;
    DriverReporter reporter;
    CalcContext ctx(s.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    QStringList items;
    for (const ScenarioItem& item : outcome.combo_brand)
        items << item.tekst;
    EXPECT_EQ(items, (QStringList{QStringLiteral("ontruiming zonder brand"), QStringLiteral("Hal"),
                                  QStringLiteral("Opsluiting 1"), QStringLiteral("Opsluiting 2")}));
    // Takes the first four calls and leaves out those that follow once the bar is full.
    EXPECT_EQ(reporter.progresses.mid(0, 4), (QList<int>{25, 50, 75, 100}));
}

// The areas left out have names that sort before the plain one, so one that slipped through would
// stand ahead of it in the list. Each is left out for a different reason: beschermdVR kJa, kExtra,
// the dummy flag and being a stair part.
TEST(Driver, NeverBurnsAProtectedRouteADummyOrAStairPart)
{
    Building b;
    const int plain = b.area(QStringLiteral("d"), 0, 10);
    const int ja = b.area(QStringLiteral("c"), 0, 0);
    const int extra = b.area(QStringLiteral("b"), 0, 0);
    const int dummy = b.area(QStringLiteral("a"), 0, 0);
    const int stair = b.stair(QStringLiteral("T"), 0);
    b.g(ja).beschermdVR = kJa;
    b.g(extra).beschermdVR = kExtra;
    b.g(dummy).dummy = true;
    EXPECT_EQ(scenario_list(b.model), (std::vector<int>{0, plain}));
    (void)stair;
}

TEST(Driver, SortsTheScenarioListByCharacterCode)
{
    Building b;
    const int lower = b.area(QStringLiteral("a"), 0, 1);
    const int upper = b.area(QStringLiteral("B"), 0, 1);
    const int digit = b.area(QStringLiteral("1"), 0, 1);
    // By code "1" is 49, "B" 66 and "a" 97. A comparison by the rules of a language would put "a"
    // before "B".
    EXPECT_EQ(scenario_list(b.model), (std::vector<int>{0, digit, upper, lower}));
}

// A stable sort would give 0, 2, 3, 1. Putting one in its place changes the order of scenarios
// whose areas have the same name.
TEST(Driver, SortsEqualNamesAsTheExchangeSortLeavesThem)
{
    Building b;
    b.area(QStringLiteral("b"), 0, 1);
    b.area(QStringLiteral("a"), 0, 1);
    b.area(QStringLiteral("a"), 0, 1);
    // Swapping "b" with the last "a" puts the equal names in reverse order.
    EXPECT_EQ(scenario_list(b.model), (std::vector<int>{0, 3, 2, 1}));
}

TEST(Driver, StopsBetweenSecondRunStepsWhenTheUserAsks)
{
    StuckBuilding s;
    DriverReporter reporter;
    // Three questions are answered with no and the fourth with yes, so three steps are finished,
    // as lastcalc shows below.
    reporter.stopAfter = 3;
    CalcContext ctx(s.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    EXPECT_TRUE(outcome.afgebroken);
    EXPECT_FALSE(outcome.resultaten_geldig);
    EXPECT_TRUE(outcome.combo_brand.empty());
    EXPECT_EQ(reporter.statuses.back(), QStringLiteral("Afgebroken door gebruiker"));
    // The steps computed before the stop remain in the model; resultaten_geldig is what tells a
    // reader not to use them.
    EXPECT_EQ(s.model.gebieden[s.stuck1].resultaten[0].lastcalc, 3);
}

TEST(Driver, StopsEveryThreadWhenTheUserAsks)
{
    StuckBuilding s;
    DriverReporter reporter;
    // The very first question already asks to stop. How far the threads got is not checked, just
    // that the outcome is the same as for a stop with one thread.
    reporter.stopAfter = 0;
    CalcContext ctx(s.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios, 3);
    EXPECT_TRUE(outcome.afgebroken);
    EXPECT_FALSE(outcome.resultaten_geldig);
    EXPECT_TRUE(outcome.combo_brand.empty());
    EXPECT_EQ(reporter.statuses.back(), QStringLiteral("Afgebroken door gebruiker"));
}

// What a calculation leaves in the records and the context besides the
// results, as the report and the results window read it.
QStringList end_state(const CalcContext& ctx)
{
    // One line for the run, then one per area and per connection. The thread test compares these
    // lines, so a field that is not written here can differ between thread counts without being
    // noticed.
    QStringList state{QStringLiteral("brand %1 tijd %2 klaar %3 tweede %4 totaal %5 buren %6 zones %7")
                          .arg(ctx.run.brandindex)
                          .arg(ctx.run.tijd)
                          .arg(ctx.run.klaar)
                          .arg(ctx.run.tweede_run)
                          .arg(ctx.network.totaal)
                          .arg(ctx.network.brandburen0.count())
                          .arg(ctx.network.zuigzones.count())};
    for (const Tgebied& g : ctx.model.gebieden)
        state << QStringLiteral("%1 %2 %3 %4").arg(g.naam).arg(g.personen_act).arg(g.pers_60).arg(g.doorstroom);
    for (const TVerbinding& v : ctx.model.verbindingen)
        state << QStringLiteral("%1 %2 %3 %4 %5")
                     .arg(v.naam)
                     .arg(v.passheen)
                     .arg(v.passterug)
                     .arg(v.maxpassheen)
                     .arg(v.passheen60);
    return state;
}

TEST(Driver, EndsWithTheSameModelAndOutcomeWithAnyNumberOfThreads)
{
    GebouwVorm vorm;
    vorm.bouwlagen = 3;
    vorm.kamers = 3;
    vorm.personen_per_kamer = 40;
    Model original;
    add_gebouw(original, vorm);
    struct Run {
        CalculationOutcome outcome;
        QStringList state;
        QList<int> progresses;
    };
    auto run = [&](int threads) {
        // A calculation writes into its model, so each run gets a fresh copy; otherwise the second
        // would start from the end state of the first.
        Model model = original;
        DriverReporter reporter;
        CalcContext ctx(model, reporter);
        Run r{bereken(ctx, kAlleScenarios, threads), {}, {}};
        // Read after bereken has returned, since it is the state left behind that is compared.
        r.state = end_state(ctx);
        r.progresses = reporter.progresses;
        return r;
    };
    const Run one = run(1);
    ASSERT_TRUE(one.outcome.resultaten_geldig);
    // With more than two scenarios there is work to divide among the threads.
    ASSERT_GT(one.outcome.combo_brand.size(), 2u);
    for (int threads : {2, 5}) {
        const Run many = run(threads);
        EXPECT_TRUE(many.outcome.resultaten_geldig);
        EXPECT_EQ(many.outcome.foutlist, one.outcome.foutlist) << threads;
        EXPECT_EQ(many.outcome.opmerkingen, one.outcome.opmerkingen);
        // Must hold before the loop, which uses one index for both lists.
        ASSERT_EQ(many.outcome.combo_brand.size(), one.outcome.combo_brand.size());
        for (std::size_t i = 0; i < one.outcome.combo_brand.size(); ++i)
            EXPECT_EQ(many.outcome.combo_brand[i].brandindex, one.outcome.combo_brand[i].brandindex);
        EXPECT_EQ(many.state, one.state) << threads;
        // Every scenario counted once, then the bar is full and taken away.
        EXPECT_EQ(many.progresses, one.progresses) << threads;
    }
}

// Every walk and demand of the calculation along a chain of 5,000 rooms
// needs no more stack than a thread of 512 KB has: none recurses in
// proportion to the length of the chain. The sanitizers' frames are several
// times larger.
TEST(Driver, ComputesALongRowOfRoomsOnASmallStack)
{
    constexpr unsigned kStack = kAddressSanitizer || kThreadSanitizer ? 4096 * 1024 : 512 * 1024;
    Model model;
    add_kamerrij(model, 5000);
    DriverReporter reporter;
    CalcContext ctx(model, reporter);
    ctx.network.resultaten_bewaren = false; // arrays for 5,001 scenarios are not what is tested here
    CalculationOutcome outcome;
    // The lambda writes to outcome, model and ctx by reference, so these are declared outside it
    // and must outlive the thread.
    std::unique_ptr<QThread> thread(QThread::create([&] { outcome = bereken(ctx, 0); }));
    // The stack size has to be set before start(); it has no effect on a thread that is already
    // running.
    thread->setStackSize(kStack);
    thread->start();
    // Nothing the thread writes may be read before it has finished.
    ASSERT_TRUE(thread->wait());
    EXPECT_TRUE(outcome.resultaten_geldig);
    long long persons = 0;
    // Runs from 0 up to and including count(), because area 0 is outside and the others are
    // numbered from 1. Persons in quarantaine are counted apart from personen_act, so both are
    // needed to find everybody back.
    for (int i = 0; i <= model.gebieden.count(); ++i)
        persons += model.gebieden[i].personen_act + model.gebieden[i].quarantaine;
    EXPECT_EQ(persons, ctx.network.totaal);
    EXPECT_EQ(ctx.network.totaal, 5 * 5000);
    EXPECT_GT(model.gebieden[0].personen_act, 0); // some went out through the far end
}

TEST(Driver, StopsBeforeAnyScenarioWhenTheChecksFindIssues)
{
    Building b;
    const int a = b.area(QStringLiteral("A"), 0, 10);
    const int c = b.area(QStringLiteral("C"), 0, 10);
    // Two connections between the same areas and no exit: the checks give issues, so the list of
    // scenarios stays empty.
    b.door(a, c);
    b.door(c, a);
    DriverReporter reporter;
    CalcContext ctx(b.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    EXPECT_FALSE(outcome.resultaten_geldig);
    EXPECT_TRUE(outcome.combo_brand.empty());
    EXPECT_TRUE(outcome.foutlist.join(QLatin1Char('\n')).contains(QStringLiteral("Geen uitgangen aanwezig")));
}

TEST(Driver, AddsTheStairRemarkAfterTheCalculation)
{
    Building b;
    const int upper = b.area(QStringLiteral("Boven"), 5, 10);
    const int lower = b.area(QStringLiteral("Beneden"), 0, 0);
    b.stairs(upper, lower);
    b.exit(lower);
    DriverReporter reporter;
    CalcContext ctx(b.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    ASSERT_TRUE(outcome.resultaten_geldig);
    // A remark is counted apart from the issues and leaves the results valid, though its text
    // stands in the same list.
    EXPECT_EQ(outcome.opmerkingen, 1);
    EXPECT_TRUE(outcome.foutlist.join(QLatin1Char('\n')).contains(QStringLiteral("Opm: Verbinding v1 overbrugt")));
}

// Equal names give the first area, upper and lower case must match, and a deleted area is not
// found. The result -1 means no area, since 0 already stands for the scenario without fire.
TEST(ScenarioGebied, FindsTheAreaAnItemStandsFor)
{
    Building b;
    b.area(QStringLiteral("Hal"));
    const int second = b.area(QStringLiteral("Kamer"));
    b.area(QStringLiteral("Kamer"));
    const int gone = b.area(QStringLiteral("Weg"));
    b.g(gone).deleted = true;
    EXPECT_EQ(scenario_gebied(b.model, QStringLiteral("ontruiming zonder brand")), 0);
    EXPECT_EQ(scenario_gebied(b.model, QStringLiteral("Kamer")), second);
    EXPECT_EQ(scenario_gebied(b.model, QStringLiteral("kamer")), -1);
    EXPECT_EQ(scenario_gebied(b.model, QStringLiteral("Weg")), -1);
}

TEST(Vultijdgebieden, ListsTheAreasWithAnotherBufferTimeCutAt40Characters)
{
    Building b;
    b.area(QStringLiteral("Gewoon"));
    const int a = b.area(QStringLiteral("Atrium"));
    b.g(a).vultijd = 90;
    EXPECT_EQ(vultijdgebieden(b.model), QStringLiteral("Atrium"));
    const int c = b.area(QStringLiteral("Een heel lange naam van een gebied"));
    b.g(c).vultijd = 120;
    // The two names with their comma are 41 characters, one too many: 40 are kept and the dots
    // come on top of those. Gewoon keeps the usual buffer time and is not listed.
    EXPECT_EQ(vultijdgebieden(b.model), QStringLiteral("Atrium,Een heel lange naam van een gebie..."));
}

} // namespace
} // namespace ravelin
