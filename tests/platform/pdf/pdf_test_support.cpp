/*
 * Looks at finished PDF files from the outside, so that the tests judge what a reader sees. One
 * path starts command-line programs and collects their output; the other loads the file with
 * poppler-qt6, to render a page or list its layers, and ink_box reduces such a rendering to a
 * rectangle. Each helper reads the file from disk, so a test has to save its document first.
 */
#include "pdf_test_support.h"

#include <QProcess>
#include <QStandardPaths>

#include <poppler-qt6.h>

namespace ravelin::pdf::test {

ProgramRun run_program(const QString& program, const QStringList& arguments)
{
    const QString executable = QStandardPaths::findExecutable(program);
    EXPECT_FALSE(executable.isEmpty()) << program.toStdString() << " is needed by this test";
    // The expectation above records the failure but does not stop the function. The default
    // ProgramRun carries exit code -1, so a caller that expects 0 fails as well.
    if (executable.isEmpty())
        return {};
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(executable, arguments);
    // The value -1 sets no time limit. The exit code and the output are read only once the program
    // has ended.
    process.waitForFinished(-1);
    return {process.exitCode(), QString::fromUtf8(process.readAll())};
}

QString text_of(const QString& pdf)
{
    return run_program("pdftotext", {"-layout", pdf, "-"}).output;
}

namespace {

// Walks the top-level rows of poppler's layer model and matches them by name, so layers that share
// a name are switched together. Names that match no row are ignored.
void switch_layers(Poppler::OptContentModel& model, const QMap<QString, bool>& layers)
{
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row, 0, QModelIndex());
        const QString name = model.data(index, Qt::DisplayRole).toString();
        if (layers.contains(name))
            model.setData(index, layers[name] ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    }
}

} // namespace

QImage render_page(const QString& pdf, int page, double dpi, const QMap<QString, bool>& layers)
{
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    // Pages count from 1 here but from 0 in poppler, hence page - 1 below. A file that does not
    // load, is locked or lacks the page gives a null image.
    if (!document || document->isLocked() || page < 1 || page > document->numPages())
        return {};
    if (!layers.isEmpty() && document->hasOptionalContent())
        switch_layers(*document->optionalContentModel(), layers);
    // RGB32 pixels read back with full alpha, so tests can compare them directly with qRgb()
    // values.
    return document->page(page - 1)->renderToImage(dpi, dpi).convertToFormat(QImage::Format_RGB32);
}

QMap<QString, bool> default_layers(const QString& pdf)
{
    QMap<QString, bool> layers;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(pdf);
    if (!document || !document->hasOptionalContent())
        return layers;
    Poppler::OptContentModel* model = document->optionalContentModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0, QModelIndex());
        layers[model->data(index, Qt::DisplayRole).toString()] =
            model->data(index, Qt::CheckStateRole).toInt() == Qt::Checked;
    }
    return layers;
}

// The box starts empty and grows by one pixel at a time. QRect's right() and bottom() name the
// last dark pixel, so callers add 1 to get the outer edge.
QRect ink_box(const QImage& image)
{
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                box |= QRect(x, y, 1, 1);
    return box;
}

void set_up_text_page(PdfDocument& document)
{
    document.SetMeasurementUnits(1);
    document.SetOrigin(1);
    document.SelectFont(document.AddTrueTypeFont("Arial ", false));
    document.InsertPages(1, 1);
}

} // namespace ravelin::pdf::test

// poppler loads a fontconfig configuration to find the font of a text whose
// font is not embedded and keeps it for the life of the process; under the
// sanitizer build LeakSanitizer would report that at exit. Only the leak
// checker reads this hook.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}
