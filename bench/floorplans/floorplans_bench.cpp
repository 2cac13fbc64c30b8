// Importing a one-page A1 PDF plan into an empty project: loading the PDF,
// rendering its page at 141 dots per inch, writing the JPEG page file,
// loading it into the engine and placing it. The page file is removed
// between iterations, so every import renders.
#include "floorplans/floor_plan_import.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <planix.h>

namespace {

// Times import_floor_plan on a plan that write_a1_plan draws once, before the loop. The engine is
// started in a temporary folder and gets one drawing with two layers, which all iterations share;
// the Model is new each time. Silent keeps the last message, so that an import that places nothing
// can report it as the reason. After the loop, the files that are left supply the size counters.
class Silent : public ravelin::Reporter {
public:
    void message(const QString& text) override { last = text; }
    ravelin::Answer ask(const QString&, bool) override { return ravelin::Answer::No; }
    QString last;
};

// A plan-like page: a grid of walls with some text.
void write_a1_plan(const QString& path)
{
    QPdfWriter writer(path);
    // The page layout is set before the painter starts, so that viewport() gives the size of the
    // landscape page.
    writer.setPageSize(QPageSize(QPageSize::A1));
    writer.setPageOrientation(QPageLayout::Landscape);
    writer.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter(&writer);
    const QRect page = painter.viewport();
    painter.setPen(QPen(Qt::black, 12));
    for (int i = 1; i < 40; ++i) {
        painter.drawLine(page.width() * i / 40, 0, page.width() * i / 40, page.height());
        painter.drawLine(0, page.height() * i / 40, page.width(), page.height() * i / 40);
    }
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    for (int i = 1; i < 40; ++i)
        painter.drawText(page.width() * i / 40 + 20, page.height() * i / 40 - 20, QStringLiteral("Ruimte %1").arg(i));
}

void BM_ImportOnePageA1Pdf(benchmark::State& state)
{
    QTemporaryDir folder;
    pxInitialize(folder.filePath(QStringLiteral("engine")).toUtf8().constData());
    QDir(folder.path()).mkpath(QStringLiteral("project"));
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    const QString projectFile = folder.filePath(QStringLiteral("project/gebouw.rvl"));
    // Has to be the name the import itself uses for page 1, since the loop removes this file and
    // the counters read it.
    const QString pageFile = ravelin::page_file_name(folder.filePath(QStringLiteral("project")), pdf, 1);
    write_a1_plan(pdf);
    const PXHANDLE drawing = pxCreateDrawing();
    pxDrwAddLayer(drawing, "plattegronden", "255,255,255", 0, 0);
    pxDrwAddLayer(drawing, "tekenen", "255,255,255", 0, 0);
    Silent reporter;
    for (auto _ : state) {
        // Removing the file and making the model stay out of the measured time.
        state.PauseTiming();
        QFile::remove(pageFile);
        ravelin::Model model;
        state.ResumeTiming();
        const ravelin::FloorPlanImport result =
            ravelin::import_floor_plan(model, drawing, projectFile, pdf, true, reporter);
        if (result.placed != 1)
            state.SkipWithError(qPrintable(QStringLiteral("nothing placed: ") + reporter.last));
    }
    // Reads the page file of the last iteration, so it must come before the temporary folder goes
    // at the end of the function.
    const QSize pixels = QImageReader(pageFile).size();
    state.counters["page_px_w"] = pixels.width();
    state.counters["page_px_h"] = pixels.height();
    state.counters["page_kB"] = double(QFile(pageFile).size()) / 1000.0;
    state.counters["pdf_kB"] = double(QFile(pdf).size()) / 1000.0;
    // The drawing belongs to the engine and is deleted before the engine is shut down.
    pxDeleteDrawing(drawing);
    pxUninitialize();
}
BENCHMARK(BM_ImportOnePageA1Pdf)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin when the application object is made, so this has to come first.
    // A value set by the caller is kept; otherwise no screen is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
