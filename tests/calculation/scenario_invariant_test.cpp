// The persons of all areas, the outside included, add up to `totaal` after
// every step of both runs, and no count goes negative: on generated
// buildings, the examples and many random small models.

#include "calc_fixture.h"
#include "calculation/demand_path.h"
#include "calculation/generated_buildings.h"
#include "calculation/scenario_driver.h"
#include "calculation/scenario_results.h"
#include "calculation/scenario_run.h"
#include "calculation/verdicts.h"
#include "model/new_records.h"
#include "model/open_project.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace ravelin {
namespace {

using test::RecordingReporter;

// Gathers what goes wrong while na_stap hands over the context after a step. One check can add
// several failures, one for a bad area and one each for the sum and the region counts, so failures
// is not a number of steps. The tests expect 0 and print first, the earliest message.
struct InvariantWatch {
    int steps = 0;
    int failures = 0;
    QString first;

    // Indices run from 0, the outside, up to and including count(), because the records proper
    // start at 1. Persons in quarantine are counted apart from personen_act, so the sum needs
    // both; otherwise 20 persons waiting at the foot of a stair would seem lost. Deleted areas are
    // left out, so persons moved into one show up as a wrong sum.
    void check(const CalcContext& ctx)
    {
        ++steps;
        long long sum = 0;
        for (int i = 0; i <= ctx.model.gebieden.count(); ++i) {
            const Tgebied& g = ctx.model.gebieden[i];
            if (g.deleted)
                continue;
            sum += g.personen_act + g.quarantaine;
            if (g.personen_act < 0 || g.quarantaine < 0)
                fail(ctx, QStringLiteral("negative count in ") + g.naam);
        }
        if (sum != ctx.network.totaal)
            fail(ctx, QStringLiteral("sum %1 instead of %2").arg(sum).arg(ctx.network.totaal));
        check_occupied_areas(ctx);
    }

    // The hinterland walks skip a region whose count of occupied areas is 0,
    // so every move of a step must keep the counts.
    void check_occupied_areas(const CalcContext& ctx)
    {
        // Counts that were never filled are a failure of their own. Returning here also keeps the
        // recount from indexing an empty vector, where at() would throw.
        if (ctx.run.occupied_now.empty())
            return fail(ctx, QStringLiteral("occupied areas not counted"));
        // Recounts from nothing: an area with personen_act other than 0 adds one to the region
        // that walk_regions gives it. Quarantine does not make an area occupied here, and deleted
        // areas are not skipped as they are in the sum.
        std::vector<int> counted(ctx.run.occupied_now.size(), 0);
        for (int i = 0; i <= ctx.model.gebieden.count(); ++i)
            if (ctx.model.gebieden[i].personen_act != 0)
                ++counted.at(static_cast<std::size_t>(ctx.network.walk_regions.at(static_cast<std::size_t>(i))));
        if (counted != ctx.run.occupied_now)
            fail(ctx, QStringLiteral("occupied areas per region out of step with the persons"));
    }

    void fail(const CalcContext& ctx, const QString& what)
    {
        // The test uses the count from before the increment, so the first failure sets the text
        // and later ones, which may just follow from it, only raise the count.
        if (failures++ == 0)
            first = QStringLiteral("scenario %1, tijd %2, tweede run %3: ")
                        .arg(ctx.run.brandindex)
                        .arg(ctx.run.tijd)
                        .arg(ctx.run.tweede_run) +
                    what;
    }
};

// Computes all scenarios under the watch; returns the outcome.
CalculationOutcome compute_watched(Model& model, InvariantWatch& watch, int rekenmethode = 0)
{
    RecordingReporter reporter;
    CalcContext ctx(model, reporter);
    ctx.set_rekenmethode(rekenmethode);
    // The callback holds watch by reference. ctx ends with this function, so it cannot outlive the
    // watch of the caller.
    ctx.na_stap = [&](const CalcContext& c) { watch.check(c); };
    return bereken(ctx, kAlleScenarios);
}

TEST(ScenarioInvariant, HoldsInEveryStepOfTheQuickStairwellVariants)
{
    // Entry 0 keeps the defaults, so the other variants can be compared with the plain stairwell.
    std::vector<SneltrapWaarden> variants(4);
    variants[1].trappen = 2;
    variants[2].sluis = false;
    variants[3].gefaseerd = true;
    variants[3].bouwlagen = 8;
    for (const SneltrapWaarden& w : variants) {
        Model model;
        add_sneltrap(model, w);
        InvariantWatch watch;
        const CalculationOutcome outcome = compute_watched(model, watch);
        EXPECT_TRUE(outcome.resultaten_geldig);
        // One first run takes 60 steps, so a count above 60 means that the watch saw more than a
        // single first run.
        EXPECT_GT(watch.steps, 60);
        EXPECT_EQ(watch.failures, 0) << watch.first.toStdString();
    }
}

TEST(ScenarioInvariant, HoldsInEveryStepOfGeneratedBuildings)
{
    std::vector<GebouwVorm> shapes(3);
    shapes[1].bouwlagen = 6;
    shapes[1].trappenhuizen = 1;
    shapes[1].personen_per_kamer = 40; // more than the stairs take in time
    shapes[2].zaal = false;
    shapes[2].kamers = 12;
    for (const GebouwVorm& vorm : shapes) {
        Model model;
        add_gebouw(model, vorm);
        InvariantWatch watch;
        const CalculationOutcome outcome = compute_watched(model, watch);
        EXPECT_TRUE(outcome.resultaten_geldig);
        EXPECT_EQ(watch.failures, 0) << watch.first.toStdString();
    }
}

// A random small model: areas and stair parts on three levels, connections
// of every passage type between random pairs, exits, fire resistances,
// zones, buffer times and protected routes drawn at random, and now and
// then a deleted record or a connection index outside the areas.
Model random_model(std::mt19937& rng)
{
    // Gives 0 to n - 1; n must be above 0. The plain remainder of mt19937 gives the same numbers
    // with every standard library, which the standard distributions do not promise. Adding,
    // dropping or moving a pick changes all models drawn after it.
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    const QStringList zones = {QStringLiteral("-1"), QStringLiteral("0"), QStringLiteral("1")};
    Model model;
    const int areas = 2 + pick(9);
    for (int i = 1; i <= areas; ++i) {
        Tgebied g = new_gebied(pick(4) == 0 ? kind::trappenhuis : kind::gebied);
        // Six names for 2 to 10 areas: with 7 or more areas at least two share a name, so nothing
        // in a run may rely on unique names.
        g.naam = QStringLiteral("G%1").arg(pick(6));
        g.nivo = 3.0 * pick(3);
        g.personen = g.soort == kind::gebied ? pick(120) : 0;
        g.oppervlakte = 5 + pick(60);
        g.Uopvangcapaciteit = pick(2) == 0 ? 4 : 2;
        g.vultijd = vultijd_values().at(pick(static_cast<int>(vultijd_values().size())));
        g.ontruimingszone = zones.at(pick(3));
        g.beschermdVR = beschermdVR_values().at(pick(3));
        g.bijeenkomstfunctie = pick(5) == 0 ? kJa : kNee;
        g.trapeinde = pick(6) == 0 ? kJa : kNee;
        g.deleted = pick(15) == 0;
        // The record carries its own position, which is known only once add has returned it.
        const int index = model.gebieden.add(g);
        model.gebieden[index].index = index;
    }
    const int connections = 2 + pick(2 * areas);
    for (int i = 1; i <= connections; ++i) {
        const bool exit = pick(4) == 0;
        TVerbinding v = new_verbinding(exit);
        v.van_index = 1 + pick(areas);
        // An exit leads to index 0, the outside. Otherwise both ends are drawn apart, so a
        // connection may join an area to itself or repeat a pair.
        v.naar_index = exit ? 0 : 1 + pick(areas);
        // The draw covers 1 to kPassageTypeCount - 1, so type 0 does not occur. In about a third
        // of the cases the way back gets a draw of its own.
        v.typeheen = passage_type(1 + pick(kPassageTypeCount - 1));
        v.typeterug = pick(3) == 0 ? passage_type(1 + pick(kPassageTypeCount - 1)) : v.typeheen;
        v.breedheen = 0.5 + 0.1 * pick(15);
        v.breedterug = v.breedheen;
        v.brandwh = brandwh_values().at(pick(4));
        if (pick(8) == 0)
            v.maxpersheen = 10 + pick(50);
        // Damage the reader lets through: indices outside the areas, deleted records.
        if (pick(12) == 0)
            v.van_index = pick(2) == 0 ? -1 : areas + 1 + pick(5);
        // This also hits exits, which then no longer lead to 0. With 4 areas the index becomes -2
        // or 5 to 9.
        if (pick(12) == 0)
            v.naar_index = pick(2) == 0 ? -2 : areas + 1 + pick(5);
        v.deleted = pick(15) == 0;
        v.naam = QStringLiteral("v%1").arg(i);
        const int index = model.verbindingen.add(v);
        model.verbindingen[index].index = index;
    }
    return model;
}

// Runs every scenario straight through the scenario run and the second run,
// whatever the model checks say.
void run_scenarios(Model& model, InvariantWatch& watch, int rekenmethode, const std::vector<int>& scenarios)
{
    RecordingReporter reporter;
    CalcContext ctx(model, reporter);
    ctx.set_rekenmethode(rekenmethode);
    ctx.na_stap = [&](const CalcContext& c) { watch.check(c); };
    for (int i : scenarios) {
        ctx.run.brandindex = i;
        // A refused scenario ends the whole list, not just its own turn.
        if (!run_scenario(ctx))
            return;
        // run_scenario has done the first run; this loop drives the second. The results of a step
        // are stored before it is judged, and the end is determined first because the verdict must
        // know whether this is the last step. Scenario 0 never gets the closing verdict.
        while (!ctx.run.klaar) {
            stap_run2(ctx);
            bewaar_resultaten(ctx);
            const bool ends = ctx.run.klaar || scenario_end_time(ctx, ctx.run.tijd);
            oordeel_stap(ctx, ends && i > 0);
            // The old value is kept in the condition, so a klaar set by oordeel_stap also ends the
            // loop.
            ctx.run.klaar = ctx.run.klaar || ends;
        }
    }
}

void run_every_scenario(Model& model, InvariantWatch& watch, int rekenmethode)
{
    run_scenarios(model, watch, rekenmethode, scenario_list(model));
}

TEST(ScenarioInvariant, HoldsInEveryStepOfTheExamples)
{
    const QDir examples(QStringLiteral(RAVELIN_EXAMPLES));
    const QStringList files = examples.entryList({QStringLiteral("*.rvl")}, QDir::Files);
    // A wrong directory gives an empty list, and the loop would then pass without testing
    // anything.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files) {
        Model model;
        RecordingReporter reporter;
        ASSERT_TRUE(open_project(model, examples.filePath(file), reporter).ok) << file.toStdString();
        InvariantWatch watch;
        run_every_scenario(model, watch, 0);
        // A scenario refused at once leaves 0 failures too; this shows that steps were really
        // taken.
        EXPECT_GT(watch.steps, 0) << file.toStdString();
        EXPECT_EQ(watch.failures, 0) << file.toStdString() << ": " << watch.first.toStdString();
    }
}

TEST(ScenarioInvariant, HoldsInAChainOfAreasLongerThanTheDemandPath)
{
    test::Building b;
    int previous = b.area(QStringLiteral("Uitgang"), 0, 0);
    b.exit(previous);
    // The corridor is twice as long as a demand path can be, with 20 persons in every 50th area,
    // so the far groups lie beyond the reach of a single demand from the exit.
    for (int i = 1; i <= 2 * kMaxPathLevel; ++i) {
        const int next = b.area(QStringLiteral("Gang %1").arg(i), 0, i % 50 == 0 ? 20 : 0);
        b.door(next, previous);
        previous = next;
    }
    InvariantWatch watch;
    // Scenario 0 and one with brandindex about halfway along the chain, which cuts the far half
    // off from the exit behind that area.
    run_scenarios(b.model, watch, 0, {0, kMaxPathLevel});
    EXPECT_GT(watch.steps, 0);
    EXPECT_GT(b.g(0).personen_act, 0);
    EXPECT_EQ(watch.failures, 0) << watch.first.toStdString();
}

TEST(ScenarioInvariant, HoldsInEveryStepOfManyRandomSmallModelsRunWhateverTheChecksSay)
{
    // The fixed seed makes a failing round repeatable. round % 6 passes the values 0 to 5 for
    // rekenmethode, 50 models each, and the ASSERT stops at the first bad model.
    std::mt19937 rng(7);
    for (int round = 0; round < 300; ++round) {
        Model model = random_model(rng);
        InvariantWatch watch;
        run_every_scenario(model, watch, round % 6);
        ASSERT_EQ(watch.failures, 0) << "round " << round << ": " << watch.first.toStdString();
    }
}

} // namespace
} // namespace ravelin
