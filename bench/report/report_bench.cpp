// The full report with every figure of the largest example project and of
// the 100-storey quick stairwell: time per report, and the size of the file
// as the counter "bytes".

#include "calculation/example_projects.h"
#include "calculation/generated_buildings.h"
#include "calculation/scenario_driver.h"
#include "report/report_writer.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

using namespace ravelin;

class NullReporter final : public Reporter {
public:
    void message(const QString&) override {}
    Answer ask(const QString&, bool) override { return Answer::No; }
};

struct Computed {
    Model model;
    ReportCalculation calculation;
    QString naam;
};

void compute(Computed& computed)
{
    NullReporter reporter;
    CalcContext ctx(computed.model, reporter);
    const CalculationOutcome outcome = bereken(ctx, kAlleScenarios);
    computed.calculation = report_calculation(ctx, outcome);
}

// The example with the most areas.
void largest_example(Computed& computed)
{
    std::vector<ExampleProject> examples = example_projects();
    const auto largest = std::max_element(examples.begin(), examples.end(), [](const auto& a, const auto& b) {
        return a.model.gebieden.count() < b.model.gebieden.count();
    });
    computed.model = std::move(largest->model);
    computed.naam = largest->bestand;
    compute(computed);
}

void sneltrap_100(Computed& computed)
{
    SneltrapWaarden waarden;
    waarden.bouwlagen = 100;
    add_sneltrap(computed.model, waarden);
    computed.naam = QStringLiteral("sneltrap 100");
    compute(computed);
}

void full_report(benchmark::State& state, void (*build)(Computed&))
{
    Computed computed;
    build(computed);
    ReportOptions options;
    options.viewinstelling = true;
    options.keuzelijst = all_scenarios_checked(computed.calculation);
    ReportHeader header;
    header.printmoment = QDateTime(QDate(2026, 1, 1), QTime(12, 0));
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("rapport.pdf"));
    NullReporter reporter;
    int pages = 0;
    for (auto _ : state) {
        const ReportResult result =
            write_report(computed.model, computed.calculation, options, DisplaySettings{}, header, file, reporter, true);
        if (!result.opgeslagen)
            state.SkipWithError("the report was not saved");
        pages = result.paginas;
    }
    state.SetLabel(computed.naam.toStdString());
    state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
    state.counters["pages"] = pages;
    state.counters["scenarios"] = computed.calculation.berekende_scenarios();
}

BENCHMARK_CAPTURE(full_report, largest_example, largest_example)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(full_report, sneltrap_100_storeys, sneltrap_100)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
