// The main window with the largest example project: opening it (reading,
// building the drawing, the first refresh with every label and arrow
// created, the zoom), a refresh after that, which reuses the pooled labels
// and arrows, selecting everything with a window drag (the property panel
// filled with the common values of every object), and one undo step. The
// window is 1471 x 910 on the offscreen platform.
#include "workspace/main_window.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTest>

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

// A window drag over the whole drawing window: everything is selected and
// the panel filled.
void select_everything(ravelin::MainWindow& window)
{
    QWidget* drawing = window.drawingPanel()->findChild<QWidget*>();
    QTest::mousePress(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(1, 1));
    QTest::mouseMove(drawing, QPoint(drawing->width() - 2, drawing->height() - 2));
    QTest::mouseRelease(drawing, Qt::LeftButton, Qt::NoModifier, QPoint(drawing->width() - 2, drawing->height() - 2));
}

int selected_areas(const ravelin::Model& model)
{
    int selected = 0;
    for (const ravelin::Tgebied& area : model.gebieden)
        selected += area.selected ? 1 : 0;
    return selected;
}

void BM_SelectEverythingAndFillThePanel(benchmark::State& state)
{
    Workspace workspace;
    if (!workspace.window.openProject(kLargestExample))
        state.SkipWithError("the example did not open");
    for (auto _ : state) {
        select_everything(workspace.window);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (selected_areas(workspace.window.model()) != workspace.window.model().gebieden.count())
            state.SkipWithError("not every area was selected");
        workspace.window.handleDrawingKey(Qt::Key_Escape, Qt::NoModifier);
        pxBlockUnselect(pxPropGetHandle(workspace.window.drawing(), PX_PROP_DRW_MODEL_BLOCK));
        state.ResumeTiming();
    }
    state.counters["areas"] = workspace.window.model().gebieden.count();
}
BENCHMARK(BM_SelectEverythingAndFillThePanel)->Unit(benchmark::kMillisecond);

// Ctrl+Z after an edit taken over with Esc: every record and entity put
// back from the snapshot of the opened project, and the refresh; Ctrl+Y
// (not timed) goes forward again.
void BM_OneUndoStep(benchmark::State& state)
{
    Workspace workspace;
    if (!workspace.window.openProject(kLargestExample))
        state.SkipWithError("the example did not open");
    workspace.window.view().changesPending = true;
    workspace.window.handleDrawingKey(Qt::Key_Escape, Qt::NoModifier);
    const int edited = workspace.window.undoHistory().ring().currentPosition();
    for (auto _ : state) {
        workspace.window.handleDrawingKey(Qt::Key_Z, Qt::ControlModifier);
        QCoreApplication::processEvents();
        state.PauseTiming();
        if (workspace.window.undoHistory().ring().currentPosition() == edited)
            state.SkipWithError("nothing was undone");
        workspace.window.handleDrawingKey(Qt::Key_Y, Qt::ControlModifier);
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OneUndoStep)->Unit(benchmark::kMillisecond);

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
