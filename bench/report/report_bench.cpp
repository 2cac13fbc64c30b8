// The full report with every figure of the largest example project, of a
// generated building of 153 areas and of the 100-storey quick stairwell:
// the time of the report after the calculation, the size of the file as the
// counter "bytes" and the peak memory of the process while the report is
// written as "peak_mb".
//
// `report_bench --write-projects FOLDER` writes the generated buildings as
// project files instead, for measuring the whole program:
//   /usr/bin/time -v ravelin-calc FOLDER/gebouw153.rvl --report out.pdf
// against the same command without --report.

#include "calculation/example_projects.h"
#include "calculation/generated_buildings.h"
#include "calculation/scenario_driver.h"
#include "model/project_file.h"
#include "report/report_writer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>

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
Model largest_example_model()
{
    std::vector<ExampleProject> examples = example_projects();
    const auto largest = std::max_element(examples.begin(), examples.end(), [](const auto& a, const auto& b) {
        return a.model.gebieden.count() < b.model.gebieden.count();
    });
    return std::move(largest->model);
}

// 153 areas: eight storeys of a corridor, fourteen rooms and two
// stairwells with lobbies, and a hall.
Model gebouw153_model()
{
    GebouwVorm vorm;
    vorm.bouwlagen = 8;
    vorm.kamers = 14;
    vorm.trappenhuizen = 2;
    Model model;
    add_gebouw(model, vorm);
    return model;
}

Model sneltrap100_model()
{
    SneltrapWaarden waarden;
    waarden.bouwlagen = 100;
    Model model;
    add_sneltrap(model, waarden);
    return model;
}

void largest_example(Computed& computed)
{
    computed.model = largest_example_model();
    computed.naam = QStringLiteral("largest example");
    compute(computed);
}

void gebouw153(Computed& computed)
{
    computed.model = gebouw153_model();
    computed.naam = QStringLiteral("gebouw 153 areas");
    compute(computed);
}

void sneltrap100(Computed& computed)
{
    computed.model = sneltrap100_model();
    computed.naam = QStringLiteral("sneltrap 100");
    compute(computed);
}

// The kernel's peak resident size of this process (VmHWM), in MB; reset
// by writing 5 to clear_refs, so that it covers what follows.
void reset_peak_memory()
{
    std::ofstream(std::string("/proc/self/clear_refs")) << "5";
}

double peak_memory_mb()
{
    std::ifstream status(std::string("/proc/self/status"));
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stod(line.substr(6)) / 1024.0;
    return 0;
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
    double peak = 0;
    for (auto _ : state) {
        reset_peak_memory();
        const ReportResult result =
            write_report(computed.model, computed.calculation, options, DisplaySettings{}, header, file, reporter, true);
        peak = std::max(peak, peak_memory_mb());
        if (!result.opgeslagen)
            state.SkipWithError("the report was not saved");
        pages = result.paginas;
    }
    state.SetLabel(computed.naam.toStdString());
    state.counters["bytes"] = static_cast<double>(QFileInfo(file).size());
    state.counters["pages"] = pages;
    state.counters["peak_mb"] = peak;
    state.counters["areas"] = computed.model.gebieden.count();
    state.counters["scenarios"] = computed.calculation.berekende_scenarios();
}

BENCHMARK_CAPTURE(full_report, largest_example, largest_example)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(full_report, gebouw_153_areas, gebouw153)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK_CAPTURE(full_report, sneltrap_100_storeys, sneltrap100)->Unit(benchmark::kMillisecond)->Iterations(1);

int write_projects(const QString& folder)
{
    NullReporter reporter;
    const bool written = write_inputfile(gebouw153_model(), QDir(folder).filePath(QStringLiteral("gebouw153.rvl")), reporter) &&
                         write_inputfile(sneltrap100_model(), QDir(folder).filePath(QStringLiteral("sneltrap100.rvl")), reporter);
    return written ? 0 : 3;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 3 && std::strcmp(argv[1], "--write-projects") == 0)
        return write_projects(QString::fromLocal8Bit(argv[2]));
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
