// The main window with the largest example project: opening it (reading,
// building the drawing, the first refresh with every label and arrow
// created, the zoom), and a refresh after that, which reuses the pooled
// labels and arrows. The window is 1471 x 910 on the offscreen platform.
#include "workspace/main_window.h"

#include <QApplication>
#include <QStandardPaths>

#include <benchmark/benchmark.h>

namespace {

class Silent : public ravelin::Reporter {
public:
    void message(const QString&) override {}
    ravelin::Answer ask(const QString&, bool) override { return ravelin::Answer::No; }
};

class NoFiles : public ravelin::FileChooser {
public:
    QString projectToOpen(const QString&) override { return {}; }
    QString projectToSave(const QString&) override { return {}; }
};

const QString kLargestExample = QStringLiteral(RAVELIN_EXAMPLES "/toren12.rvl");

struct Workspace {
    Silent reporter;
    NoFiles chooser;
    ravelin::MainWindow window{&reporter, &chooser};

    Workspace()
    {
        window.show();
        QCoreApplication::processEvents();
    }
};

void BM_OpenLargestExample(benchmark::State& state)
{
    Workspace workspace;
    for (auto _ : state) {
        if (!workspace.window.openProject(kLargestExample))
            state.SkipWithError("the example did not open");
        QCoreApplication::processEvents();
    }
    state.counters["areas"] = workspace.window.model().gebieden.count();
    state.counters["connections"] = workspace.window.model().verbindingen.count();
}
BENCHMARK(BM_OpenLargestExample)->Unit(benchmark::kMillisecond);

void BM_RefreshAfterOpening(benchmark::State& state)
{
    Workspace workspace;
    if (!workspace.window.openProject(kLargestExample))
        state.SkipWithError("the example did not open");
    for (auto _ : state) {
        workspace.window.refresh();
        QCoreApplication::processEvents();
    }
    state.counters["labels"] = workspace.window.view().pools.maxlabellijst;
}
BENCHMARK(BM_RefreshAfterOpening)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The per-user settings of the benchmark stay apart from the user's own.
    QStandardPaths::setTestModeEnabled(true);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
