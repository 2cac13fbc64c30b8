// The main window with the largest example project: opening it (reading,
// building the drawing, the first refresh with every label and arrow
// created, the zoom), a refresh after that, which reuses the pooled labels
// and arrows, selecting everything with a window drag (the property panel
// filled with the common values of every object), and one undo step. The
// window is 1471 x 910 on the offscreen platform. Then one step of the time
// slider on a computed building with a thousand labels, and opening a project
// with three floor plans.
#include "calculation/generated_buildings.h"
#include "model/project_file.h"
#include "support/no_files.h"
#include "support/plan_pdf.h"
#include "support/scripted_chooser.h"
#include "support/scripted_reporter.h"
#include "workspace/main_window.h"
#include "workspace/results_browser.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QSlider>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

const QString kLargestExample = QStringLiteral(RAVELIN_EXAMPLES "/toren12.rvl");

struct Workspace {
    ravelin::ScriptedReporter reporter = ravelin::quiet_reporter();
    ravelin::NoFiles chooser;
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

// A building of about a thousand labels (areas and connections) computed
// without fire; one step of the time slider loads the step's persons and
// passages, refreshes the labels and arrows and repaints the drawing
// window. The slider goes back and forth between two steps in the middle of
// the evacuation, where most labels change.
void BM_OneStepOfTheTimeSlider(benchmark::State& state)
{
    ravelin::GebouwVorm vorm;
    vorm.bouwlagen = 30;
    vorm.kamers = 12;
    ravelin::Model building;
    ravelin::add_gebouw(building, vorm);
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("gebouw.rvl"));
    Workspace workspace;
    if (!ravelin::write_inputfile(building, project, workspace.reporter) || !workspace.window.openProject(project)) {
        state.SkipWithError("the building did not open");
        return;
    }
    workspace.window.handleDrawingKey(Qt::Key_R, Qt::NoModifier);
    while (workspace.window.results()->computing())
        QTest::qWait(20);
    auto* slider = workspace.window.findChild<QSlider*>(QStringLiteral("TrackBar1"));
    QWidget* drawing = workspace.window.drawingPanel()->findChild<QWidget*>();
    const int middle = slider->maximum() / 2;
    if (middle < 1) {
        state.SkipWithError("the calculation has no steps");
        return;
    }
    int step = middle;
    for (auto _ : state) {
        step = step == middle ? middle + 1 : middle;
        slider->setValue(step);
        drawing->repaint();
    }
    state.counters["labels"] = workspace.window.view().pools.nrlabellijst;
    state.counters["entities"] = [&] {
        int count = 0;
        const PXHANDLE block = pxPropGetHandle(workspace.window.drawing(), PX_PROP_DRW_MODEL_BLOCK);
        for (PXHANDLE e = pxBlockGetFirstEnt(block); e != 0; e = pxBlockGetNextEnt(block, e))
            ++count;
        return count;
    }();
}
BENCHMARK(BM_OneStepOfTheTimeSlider)->Unit(benchmark::kMillisecond);

// A project with three floor plans (A3 PDF pages imported into kantoor4 and
// saved): opening it reads the project, loads the three pictures into the
// engine and places them, and draws the building over them.
void BM_OpenProjectWithThreeFloorPlans(benchmark::State& state)
{
    QTemporaryDir folder;
    const QString project = folder.filePath(QStringLiteral("kantoor.rvl"));
    const QString pdf = folder.filePath(QStringLiteral("plattegronden.pdf"));
    ravelin::write_plan_pdf(pdf, QPageSize::A3, 3);
    ravelin::ScriptedReporter reporter = ravelin::quiet_reporter();
    ravelin::ScriptedChooser chooser;
    chooser.floorPlan = pdf;
    ravelin::MainWindow window(&reporter, &chooser);
    window.show();
    QCoreApplication::processEvents();
    if (!QFile::copy(QStringLiteral(RAVELIN_EXAMPLES "/kantoor4.rvl"), project) || !window.openProject(project)) {
        state.SkipWithError("the project did not open");
        return;
    }
    for (QAction* action : window.findChildren<QAction*>())
        if (action->text() == QLatin1String("Import pdf/bitmap"))
            action->trigger();
    if (window.model().figuren.count() != 3 || !window.saveProject()) {
        state.SkipWithError("the floor plans were not imported and saved");
        return;
    }
    for (auto _ : state) {
        if (!window.openProject(project))
            state.SkipWithError("the project did not open");
        QCoreApplication::processEvents();
    }
    state.counters["floor_plans"] = window.model().figuren.count();
}
BENCHMARK(BM_OpenProjectWithThreeFloorPlans)->Unit(benchmark::kMillisecond);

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
