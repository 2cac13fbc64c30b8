// Cost of a figure page as the report draws it: per time layer one content
// stream with a white box and a number for every area and a line with a
// label for every connection; then compression, encryption and saving.

#include "platform/pdf/pdf_document.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using ravelin::pdf::PdfDocument;

// Times building and saving a one-page PDF with layers, and separately the measuring of one text.
// BM_FigurePageWithLayers first makes a content group for each step, then the page, and then one
// content stream per step, which draw_layer fills before it is tied to its group. These two
// constants set the work per layer.
constexpr int kAreas = 300;
constexpr int kConnections = 300;

void draw_layer(PdfDocument& document, int step)
{
    // Set before the loop because the boxes are sized from the measured width and height of the
    // text.
    document.SetTextSize(4);
    document.SetTextAlign(1);
    for (int area = 0; area < kAreas; ++area) {
        // Twenty areas to a row, 50 apart: area 45 is in column 5 of row 2, at x = 300 and y =
        // 150.
        const double x = 50 + (area % 20) * 50;
        const double y = 50 + (area / 20) * 50;
        // The step is part of the number, so the layers differ in content: area 0 shows 300 in
        // step 0 and 301 in step 1.
        const QString label = QString(" %1 ").arg(kAreas - area + step);
        document.SetFillColor(1, 1, 1);
        // Half the text width to the left centres the box on x. It is drawn before the text, which
        // would otherwise be covered.
        document.DrawRotatedBox(x - document.GetTextWidth(label) / 2, y - 0.2 * document.GetTextHeight(),
                                document.GetTextWidth(label), document.GetTextHeight(), 0, 1);
        document.SetTextColor(0, 0, 0);
        document.DrawRotatedText(x, y, 0, label);
    }
    for (int connection = 0; connection < kConnections; ++connection) {
        // Starts at 75 to lie midway between two area columns.
        const double x = 75 + (connection % 20) * 50;
        const double y = 50 + (connection / 20) * 50;
        document.SetLineColor(0.5, 0.7, 0.7);
        document.SetLineWidth(0.3);
        document.DrawLine(x, y - 10, x, y + 10);
        // Connection 7 in step 12 reads "v7(36)[2 ]".
        document.DrawRotatedText(x, y, 90, QString("v%1(%2)[%3 ]").arg(connection).arg(step * 3).arg(step % 10));
    }
}

void BM_FigurePageWithLayers(benchmark::State& state)
{
    const int steps = int(state.range(0));
    QTemporaryDir dir;
    qint64 bytes = 0;
    for (auto _ : state) {
        PdfDocument document;
        document.SetMeasurementUnits(1);
        document.SelectFont(document.AddTrueTypeFont("Arial", false));
        std::vector<int> layers;
        for (int step = 0; step < steps; ++step) {
            // Half a minute per step; dividing by 2.0 keeps the fraction, so step 3 gives 1.5.
            layers.push_back(document.NewOptionalContentGroup(QString("tijd: %1 min").arg(step / 2.0, 0, 'f', 1)));
            // Only the first layer starts visible.
            document.SetOptionalContentGroupVisible(layers.back(), step == 0);
        }
        document.InsertPages(1, 1);
        document.SetPageSize("A0 Landscape");
        for (int step = 0; step < steps; ++step) {
            document.NewContentStream();
            draw_layer(document, step);
            // layers was filled in step order, so the step is also the index of its group.
            document.SetContentStreamOptional(layers[std::size_t(step)]);
        }
        document.CompressContent();
        document.Encrypt("owner", "", 1, document.EncodePermissions(true, true, false, false, false, true, true, true));
        benchmark::DoNotOptimize(document.SaveToFile(dir.filePath("figure.pdf")));
        // Each iteration writes the same file, so the counter shows the size of the last one.
        bytes = QFileInfo(dir.filePath("figure.pdf")).size();
    }
    state.counters["file_kB"] = double(bytes) / 1000.0;
}
BENCHMARK(BM_FigurePageWithLayers)->Arg(13)->Arg(150)->Unit(benchmark::kMillisecond);

void BM_TextWidth(benchmark::State& state)
{
    PdfDocument document;
    // Font and size are chosen outside the loop, which leaves only the measuring in the time.
    document.SelectFont(document.AddTrueTypeFont("Arial", false));
    document.SetTextSize(8);
    const QString text = "Gebied G12: 125   ";
    for (auto _ : state)
        benchmark::DoNotOptimize(document.GetTextWidth(text));
}
BENCHMARK(BM_TextWidth);

} // namespace

BENCHMARK_MAIN();
