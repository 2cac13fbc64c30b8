// The network preparation and the model checks on an office building of
// several storeys; all scenarios of the quick stairwell and of generated
// buildings.

#include "calculation/calc_context.h"
#include "calculation/model_checks.h"
#include "bench_buildings.h"
#include "calculation/precondition.h"
#include "calculation/run_reset.h"
#include "calculation/scenario_driver.h"
#include "model/new_records.h"
#include "model/value_domains.h"

#include <benchmark/benchmark.h>

namespace {

using namespace ravelin;

// Times the network preparation with its checks, the reset before a run and whole calculations on
// buildings made in memory, so no file reading is in the figures. The first two benchmarks use the
// building put together here by office(); the others take theirs from bench_buildings.h. A
// building is made before the timed loop, and each benchmark gives its number of areas as a
// counter, to set time against size. Messages go to a reporter that drops them, which keeps output
// out of the timings.
class NullReporter final : public Reporter {
public:
    void message(const QString&) override {}
    // Answers at once, so a question cannot hold up a timed pass.
    Answer ask(const QString&, bool) override { return Answer::No; }
};

int add_area(Model& model, const QString& soort, double nivo, int personen)
{
    Tgebied g = new_gebied(soort);
    g.nivo = nivo;
    g.personen = personen;
    // Taken before the add, so the first area is G1.
    g.naam = QStringLiteral("G%1").arg(model.gebieden.count() + 1);
    const int index = model.gebieden.add(g);
    // The record carries its own index, which is known only once it has been added.
    model.gebieden[index].index = index;
    return index;
}

// Joins area a to area b with the same type in both directions. An exit passes 0 for b and true
// for uitgang.
void add_connection(Model& model, int a, int b, const QString& type, bool uitgang = false)
{
    TVerbinding v = new_verbinding(uitgang);
    v.van_index = a;
    v.naar_index = b;
    v.typeheen = type;
    v.typeterug = type;
    v.naam = QStringLiteral("v%1").arg(model.verbindingen.count() + 1);
    if (type == kTypeTrap)
        v.brandwh = QStringLiteral("geen");
    const int index = model.verbindingen.add(v);
    model.verbindingen[index].index = index;
}

// Per storey a corridor with `rooms` rooms and two stairwells; the ground
// floor corridor and the first stairwell have exits.
Model office(int storeys, int rooms)
{
    Model model;
    // The stairwell part one storey down, for each of the two stairwells; 0 means there is none
    // yet, so the ground floor gets no stair connection.
    int stairs[2] = {0, 0};
    for (int s = 0; s < storeys; ++s) {
        const double nivo = 3.0 * s;
        const int corridor = add_area(model, kind::gebied, nivo, 0);
        for (int r = 0; r < rooms; ++r)
            add_connection(model, add_area(model, kind::gebied, nivo, 8), corridor, kTypeDeur);
        // By reference, so that the part stored at the end of the pass is the one the next storey
        // connects to.
        for (int& below : stairs) {
            const int part = add_area(model, kind::trappenhuis, nivo, 0);
            add_connection(model, corridor, part, kTypeDeur);
            if (below != 0)
                add_connection(model, part, below, kTypeTrap);
            below = part;
        }
        if (s == 0) {
            add_connection(model, corridor, 0, kTypeDeur, true);
            add_connection(model, stairs[0], 0, kTypeDeur, true);
        }
    }
    return model;
}

void BM_PrepareAndCheck(benchmark::State& state)
{
    Model model = office(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NullReporter reporter;
    for (auto _ : state) {
        CalcContext ctx(model, reporter);
        // Every pass uses the same model, so the errors of the pass before are removed first.
        model.fouten.clear();
        benchmark::DoNotOptimize(prepare_and_check(ctx));
    }
    state.counters["areas"] = model.gebieden.count();
}
// Storeys and rooms per storey. A storey has rooms + 3 areas, so these are 5 x 13 = 65, 10 x 23 =
// 230 and 20 x 23 = 460 areas.
BENCHMARK(BM_PrepareAndCheck)->Args({5, 10})->Args({10, 20})->Args({20, 20})->Unit(benchmark::kMillisecond);

void BM_RunReset(benchmark::State& state)
{
    Model model = office(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    NullReporter reporter;
    CalcContext ctx(model, reporter);
    // Done once and untimed: the loop measures the reset alone, on a context that is already
    // prepared.
    prepare_and_check(ctx);
    for (auto _ : state)
        reset_for_run(ctx);
    state.counters["areas"] = model.gebieden.count();
}
BENCHMARK(BM_RunReset)->Args({5, 10})->Args({20, 20})->Unit(benchmark::kMillisecond);

void compute_all(benchmark::State& state, const Model& original)
{
    NullReporter reporter;
    for (auto _ : state) {
        // A fresh copy per pass, so that no pass starts from the results of another. The copy and
        // the context are part of the measured time.
        Model model = original;
        CalcContext ctx(model, reporter);
        benchmark::DoNotOptimize(bereken(ctx, kAlleScenarios).resultaten_geldig);
    }
    state.counters["areas"] = original.gebieden.count();
}

// The default quick stairwell (5 storeys) and one of 100 storeys.
void BM_AlleScenariosSneltrap(benchmark::State& state)
{
    compute_all(state, bench::quick_stairwell(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AlleScenariosSneltrap)->Arg(5)->Arg(100)->Unit(benchmark::kMillisecond);

// Generated buildings of 101, 201, 501 and 1,001 areas: the time per
// scenario against the number of areas.
void BM_AlleScenariosGebouw(benchmark::State& state)
{
    compute_all(state, bench::office_building(static_cast<int>(state.range(0))));
}
// The arguments are storeys: 4 x 25 + 1 = 101 areas up to 40 x 25 + 1 = 1,001. One pass per
// repetition keeps the long runs bounded, and three repetitions show the spread.
BENCHMARK(BM_AlleScenariosGebouw)->Arg(4)->Arg(8)->Arg(20)->Arg(40)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// Rooms in a row: every scenario of 300 rooms, deeper than the levels the
// calculation follows.
void BM_AlleScenariosKamerrij(benchmark::State& state)
{
    compute_all(state, bench::room_row(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AlleScenariosKamerrij)->Arg(50)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

// The check before the first scenario (`ravelin-calc --check`) and the
// scenario without fire of long rows: both must grow linearly.
void BM_CheckKamerrij(benchmark::State& state)
{
    const Model original = bench::room_row(static_cast<int>(state.range(0)));
    NullReporter reporter;
    for (auto _ : state) {
        Model model = original;
        CalcContext ctx(model, reporter);
        ctx.network.resultaten_bewaren = false; // as ravelin-calc --check
        // When the precondition fails, && skips the preparation and the time covers the first
        // check only.
        benchmark::DoNotOptimize(check_precondition(ctx) && prepare_and_check(ctx) == 0);
    }
    state.counters["areas"] = original.gebieden.count();
}
BENCHMARK(BM_CheckKamerrij)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_ZonderBrandKamerrij(benchmark::State& state)
{
    const Model original = bench::room_row(static_cast<int>(state.range(0)));
    NullReporter reporter;
    for (auto _ : state) {
        Model model = original;
        CalcContext ctx(model, reporter);
        benchmark::DoNotOptimize(bereken(ctx, 0).resultaten_geldig);
    }
    state.counters["areas"] = original.gebieden.count();
}
// With linear growth, 5,000 rooms take about five times as long as 1,000.
BENCHMARK(BM_ZonderBrandKamerrij)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

} // namespace

BENCHMARK_MAIN();
