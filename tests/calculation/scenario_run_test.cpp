/*
 * Checks the two runs of a scenario, from whole runs down to single actions within a step. Tests
 * of whole runs call run_scenario, which does the first run and leaves the second at step 0, and
 * then read the outcome, watch through na_stap or go on with stap_run2. The other tests build one
 * moment by hand: prepare_network, reset_for_run, then the time and the persons, then the function
 * under test. That order matters, because values set by hand must come after the reset to be the
 * ones the function sees.
 */
#include "calc_fixture.h"
#include "calculation/fire_events.h"
#include "calculation/generated_buildings.h"
#include "calculation/network_preparation.h"
#include "calculation/run_reset.h"
#include "calculation/scenario_results.h"
#include "calculation/scenario_run.h"
#include "calculation/step_bookkeeping.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

using test::Building;

// Returns the first area whose name matches exactly, or 0 if there is none. As 0 is also the index
// of the outside, callers must check the result before using it.
int area_named(const Model& model, const QString& naam)
{
    for (int i = 1; i <= model.gebieden.count(); ++i)
        if (model.gebieden[i].naam == naam)
            return i;
    return 0;
}

TEST(ScenarioRun, KeepsTheConnectionsOfOtherZonesInactiveUntilTheStepEndingAt180Seconds)
{
    Building b;
    SneltrapWaarden w;
    w.gefaseerd = true;
    w.bouwlagen = 3;
    add_sneltrap(b.model, w);
    // The blank at the end belongs to the generated name; without it the search finds nothing.
    const int fire = area_named(b.model, QStringLiteral("V1_1 "));
    const int otherZone = area_named(b.model, QStringLiteral("V1_2 "));
    ASSERT_GT(fire, 0);
    int lobbyDoor = 0;
    // Keeps the last connection that starts in the other zone.
    for (int i = 1; i <= b.model.verbindingen.count(); ++i)
        if (b.v(i).van_index == otherZone)
            lobbyDoor = i;
    ASSERT_GT(lobbyDoor, 0);
    b.ctx.run.brandindex = fire;
    ASSERT_TRUE(run_scenario(b.ctx));
    ASSERT_EQ(b.v(lobbyDoor).faseertijd, 150);
    // A step of 30 s is named by its end. With a faseertijd of 150 the step ending at 150 still
    // finds the door closed, and the one ending at 180, which begins at 150, is the first to use
    // it. Until then all 75 persons must stay.
    for (int tijd = 30; tijd <= 210; tijd += 30) {
        stap_run2(b.ctx);
        ASSERT_EQ(b.ctx.run.tijd, tijd);
        EXPECT_EQ(b.v(lobbyDoor).actief, tijd >= 180) << tijd;
        if (tijd < 180) {
            EXPECT_EQ(b.g(otherZone).personen_act, 75) << tijd;
        }
    }
    EXPECT_LT(b.g(otherZone).personen_act, 75);
}

TEST(ScenarioRun, SendsTheFireGroupOutThroughItsExitsAt60Seconds)
{
    // The exits of the fire group get the capacity of 60 s minus what passed;
    // the persons leave from those present first, then from quarantine.
    struct Case {
        int present;
        int quarantine;
        int passed;
        int expectPresent;
        int expectQuarantine;
    };
    const Case cases[] = {
        {100, 0, 20, 10, 0},  // 110 - 20 = 90 leave
        {5, 50, 80, 0, 25},   // 30 leave: 5 present, 25 from quarantine
        {10, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        Building b;
        const int fire = b.area(QStringLiteral("Brand"), 0, 0);
        const int exit = b.exit(fire); // 1 m single door: 110 persons in 60 s
        // The second exit is deleted before the network is prepared and must add no capacity. If
        // it counted, another 110 could pass and the first case would leave nobody behind instead
        // of 10.
        b.exit(fire);
        b.v(2).deleted = true;
        b.ctx.run.brandindex = fire;
        prepare_network(b.ctx);
        reset_for_run(b.ctx);
        b.ctx.run.tweede_run = true;
        b.ctx.run.tijd = 60;
        // In the third case 110 could leave but only 10 are present, so the count stops at 0. The
        // outside must gain exactly what the fire group lost: in the second case 5 + 50 - 0 - 25 =
        // 30.
        b.g(fire).personen_act = c.present;
        b.g(fire).quarantaine = c.quarantine;
        b.v(exit).passheen = c.passed;
        uitgang_inhaal(b.ctx, fire);
        EXPECT_EQ(b.g(fire).personen_act, c.expectPresent) << c.present;
        EXPECT_EQ(b.g(fire).quarantaine, c.expectQuarantine) << c.present;
        EXPECT_EQ(b.g(0).personen_act, c.present + c.quarantine - c.expectPresent - c.expectQuarantine);
    }
}

TEST(ScenarioRun, EmptiesTheFireGroupIntoNeighboursWithRoomWhenItsBufferTimeRunsOut)
{
    // The time is 60 in both rounds. A vultijd of 60 has then run out, the limit itself included,
    // and all 30 persons move in one call; with 90 nobody moves yet.
    for (const int vultijd : {60, 90}) {
        Building b;
        const int fire = b.area(QStringLiteral("Brand"), 0, 0);
        const int next = b.area(QStringLiteral("Buur"), 0, 0);
        b.door(fire, next, QStringLiteral("B30"));
        b.exit(next);
        b.ctx.run.brandindex = fire;
        b.g(fire).vultijd = vultijd;
        prepare_network(b.ctx);
        reset_for_run(b.ctx);
        b.ctx.run.tweede_run = true;
        b.ctx.run.tijd = 60;
        b.g(fire).personen_act = 30;
        leeg_brandgroep(b.ctx, fire);
        EXPECT_EQ(b.g(fire).personen_act, vultijd == 60 ? 0 : 30) << vultijd;
        EXPECT_EQ(b.g(next).personen_act, vultijd == 60 ? 30 : 0) << vultijd;
    }
}

TEST(ScenarioRun, AsksEachExitItsHinterlandUpToOneStepWithoutTheRoundingMargin)
{
    Building b;
    const int a = b.area(QStringLiteral("Hal"), 0, 80);
    // One area with an exit is refused by run_scenario, as StopsAtAFailedPrecondition shows, so
    // this empty area and its door make the model large enough to run.
    b.area(QStringLiteral("Rest"), 0, 0);
    const int exit = b.exit(a);
    b.door(a, 2);
    b.v(exit).breedheen = 0.99999999; // 30 x capacity = 54.9999998
    // The value -1 remains if the callback never meets the step, so the test cannot pass by
    // accident.
    int firstDemand = -1;
    int firstBudget = -1;
    b.ctx.na_stap = [&](const CalcContext& ctx) {
        // Later steps and the second run would overwrite the values of the first step. The demand
        // is cut down to 54, while the budget of the door has the rounding margin and becomes 55.
        if (ctx.run.tijd == 30 && !ctx.run.tweede_run) {
            firstDemand = ctx.model.verbindingen[exit].dt_vraag;
            firstBudget = ctx.model.verbindingen[exit].dt_maxpassheen;
        }
    };
    ASSERT_TRUE(run_scenario(b.ctx));
    EXPECT_EQ(firstDemand, 54);
    EXPECT_EQ(firstBudget, 55);
}

TEST(ScenarioRun, RunsTheFirstRunThroughAndStartsTheResultsAtStepZeroOfTheSecondRun)
{
    Building b;
    const int a = b.area(QStringLiteral("Hal"), 0, 200);
    const int rest = b.area(QStringLiteral("Rest"), 0, 0);
    const int exit = b.exit(a);
    b.door(a, rest);
    std::vector<int> outAtStep;
    std::vector<int> storedAtStep;
    b.ctx.na_stap = [&](const CalcContext& ctx) {
        if (ctx.run.tweede_run)
            return;
        const TVerbinding& v = ctx.model.verbindingen[exit];
        outAtStep.push_back(v.passheen);
        storedAtStep.push_back(v.resultaten[0].passheen_at(step_number(ctx.run.tijd)));
    };
    ASSERT_TRUE(run_scenario(b.ctx));
    // With 55 persons per step the exit has passed 55, 110, 165 and then 200, so index 3, the
    // fourth step, is the first to show everybody out.
    ASSERT_EQ(outAtStep.size(), 60u); // everybody is out after 4 steps; the first run still runs 60
    EXPECT_EQ(outAtStep[0], 55);
    EXPECT_EQ(outAtStep[3], 200);
    EXPECT_EQ(outAtStep[59], 200);
    // The first run leaves no results; after the hand-over they hold the
    // initial state of step 0 only.
    EXPECT_EQ(storedAtStep, std::vector<int>(60, 0));
    const Gresult& hal = b.g(a).resultaten[0];
    // Step 0 is the last one stored, so personen_at(1) gives 0 because nothing is there yet, not
    // because the area is empty.
    EXPECT_EQ(hal.lastcalc, 0);
    EXPECT_EQ(hal.personen_at(0), 200);
    EXPECT_EQ(hal.personen_at(1), 0);
    EXPECT_EQ(b.v(exit).resultaten[0].passheen_at(4), 0);
}

TEST(Results, KeepTheStepsUpToTheLastOneStored)
{
    Gresult r;
    for (int k = 0; k <= 5; ++k)
        r.store(k, 10 * k);
    EXPECT_EQ(r.lastcalc, 5);
    EXPECT_EQ(r.personen_at(5), 50);
    EXPECT_EQ(r.personen_at(6), 0);
    EXPECT_EQ(r.personen_at(-1), 0);
    // Storing an earlier step cuts off what came after it: lastcalc drops from 5 to 2, and step 3,
    // which held 30, reads as 0 again.
    r.store(2, 7);
    EXPECT_EQ(r.lastcalc, 2);
    EXPECT_EQ(r.personen_at(2), 7);
    EXPECT_EQ(r.personen_at(3), 0);
    r.store(kResultSteps, 1); // beyond the last step: ignored
    EXPECT_EQ(r.lastcalc, 2);
    Vresult v;
    // Step 1 is stored without a step 0 before it; the skipped step must read as 0.
    v.store(1, 4, 3);
    EXPECT_EQ(v.passheen_at(0), 0);
    EXPECT_EQ(v.passheen_at(1), 4);
    EXPECT_EQ(v.passterug_at(1), 3);
}

TEST(ScenarioRun, LimitsTheSecondRunToTheNetFirstRunFlow)
{
    Building b;
    const int room = b.area(QStringLiteral("Kamer"), 0, 30);
    const int hall = b.area(QStringLiteral("Hal"), 0, 0);
    const int door = b.door(room, hall);
    b.exit(hall);
    // All 30 persons use the door forward in the first run and none come back. The second run
    // therefore may pass 30 forward and 0 back.
    ASSERT_TRUE(run_scenario(b.ctx));
    EXPECT_EQ(b.v(door).mem_passheen, 30);
    EXPECT_EQ(b.v(door).maxpassheen, 30);
    EXPECT_EQ(b.v(door).maxpassterug, 0);
}

TEST(ScenarioRun, StopsAtAFailedPrecondition)
{
    Building b;
    const int a = b.area(QStringLiteral("Hal"), 0, 10);
    b.exit(a);
    EXPECT_FALSE(run_scenario(b.ctx));
    // klaar is set on refusal too, so a loop that runs until klaar does not start.
    EXPECT_TRUE(b.ctx.run.klaar);
    EXPECT_EQ(b.issue_texts(), QStringList{QStringLiteral("Te weinig gebieden, verbindingen of personen aanwezig")});
}

TEST(StepBookkeeping, RestoresThePassOfAStepFromItsCopies)
{
    Building b;
    const int room = b.area(QStringLiteral("Kamer"), 0, 30);
    const int hall = b.area(QStringLiteral("Hal"), 0, 0);
    const int door = b.door(room, hall);
    b.exit(hall);
    prepare_network(b.ctx);
    reset_for_run(b.ctx);
    b.ctx.run.tijd = 30;
    // stap_start makes the copies, so the changes below must come after it. They touch persons,
    // passed counts, limits and the flag alike, since a field left out of the restore would carry
    // over into the next pass of the same step.
    stap_start(b.ctx);
    b.g(room).personen_act = 3;
    b.g(hall).quarantaine = 27;
    b.v(door).passheen = 27;
    b.v(door).maxpassheen = 1;
    b.v(door).dt_maxpassheen = 0;
    b.v(door).terugleeg = true;
    stap_herstel(b.ctx);
    EXPECT_EQ(b.g(room).personen_act, 30);
    EXPECT_EQ(b.g(hall).quarantaine, 0);
    EXPECT_EQ(b.v(door).passheen, 0);
    EXPECT_EQ(b.v(door).maxpassheen, 9999);
    EXPECT_EQ(b.v(door).dt_maxpassheen, 55);
    EXPECT_FALSE(b.v(door).terugleeg);
}

} // namespace
} // namespace ravelin
