// Reading, writing and connecting a large project.

#include "model/area_lookup.h"
#include "model/connection_rule.h"
#include "model/new_records.h"
#include "model/project_file.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

using namespace ravelin;

// Times writing a project to bytes, reading it back and applying the connection rule, on a square
// grid of rooms built by grid_model. Writing and reading stay in memory, so no disk is measured.
class NullReporter final : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
};

// A grid of side x side rooms, each joined to its right neighbour.
Model grid_model(int side)
{
    Model model;
    for (int row = 0; row < side; ++row) {
        for (int col = 0; col < side; ++col) {
            Tgebied g = new_gebied(QStringLiteral("gebied"));
            g.pxtype = QStringLiteral("poly");
            g.nr_vertex = 4;
            // The corners take places 1 to 4, with empty entries before and after them. Row 0,
            // column 1 gives (10,0), (20,0), (20,10) and (10,10).
            g.vertices = {{}, {col * 10.0, row * 10.0}, {col * 10.0 + 10, row * 10.0},
                          {col * 10.0 + 10, row * 10.0 + 10}, {col * 10.0, row * 10.0 + 10}, {}, {}, {}};
            g.naam = QStringLiteral("G%1").arg(model.gebieden.count() + 2);
            g.index = model.gebieden.add(g);
        }
    }
    for (int row = 0; row < side; ++row) {
        // The last column has no right neighbour: side 10 gives 100 rooms and 90 connections, side
        // 40 gives 1,600 and 1,560.
        for (int col = 0; col + 1 < side; ++col) {
            TVerbinding v = new_verbinding(false);
            // A short level line across the shared wall: between columns 0 and 1 it runs from x =
            // 8 to 12, over the wall at 10, halfway up the room.
            v.px_X0 = col * 10.0 + 8;
            v.px_X1 = col * 10.0 + 12;
            v.px_Y0 = v.px_Y1 = row * 10.0 + 5;
            v.naam = QStringLiteral("v%1").arg(model.verbindingen.count() + 2);
            v.index = model.verbindingen.add(v);
        }
    }
    return model;
}

void BM_WriteProject(benchmark::State& state)
{
    const Model model = grid_model(static_cast<int>(state.range(0)));
    NullReporter reporter;
    for (auto _ : state)
        benchmark::DoNotOptimize(project_bytes(model, reporter));
}
BENCHMARK(BM_WriteProject)->Arg(10)->Arg(40);

void BM_ReadProject(benchmark::State& state)
{
    NullReporter reporter;
    // Not const, because QBuffer takes a pointer to a changeable array; it must outlive each
    // buffer.
    QByteArray bytes = project_bytes(grid_model(static_cast<int>(state.range(0))), reporter);
    for (auto _ : state) {
        // A new buffer starts at the beginning of the bytes, and a new model starts without the
        // records read before.
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        Model model;
        benchmark::DoNotOptimize(read_project(model, buffer, reporter));
    }
}
BENCHMARK(BM_ReadProject)->Arg(10)->Arg(40);

void BM_ConnectAll(benchmark::State& state)
{
    // Built once, so from the second pass on the rule meets connections it has already handled.
    // Their indices run from 1 to count().
    Model model = grid_model(static_cast<int>(state.range(0)));
    for (auto _ : state)
        for (int i = 1; i <= model.verbindingen.count(); ++i)
            apply_connection_rule(model, i);
}
BENCHMARK(BM_ConnectAll)->Arg(10)->Arg(40);

} // namespace

BENCHMARK_MAIN();
