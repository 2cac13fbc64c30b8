#include "floorplans/floor_plan_import.h"

#include "files/atomic_file.h"
#include "floorplans/picture_placement.h"
#include "model/number_format.h"
#include "platform/pdf/pdf_document.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <vector>

namespace ravelin {

namespace {

constexpr int kMillimetres = 1;
constexpr int kJpeg = 1;
constexpr int kMaxResolution = 200;
constexpr double kPlacementX = -250.0;
constexpr double kHighestPlacementY = -100.0;
constexpr double kStoredHeight = 100.0;
constexpr qint64 kCopyBlock = 8192;

// A picture file an import places, with the page measures of a PDF page.
struct PlanFile {
    QString path;
    bool fresh = false;   // written by this import: the engine loads it again
    bool created = false; // did not exist before this import
    double breed = 0;     // `Pdfbreed`, `PdfHoog`, `PdfDiagonaal`
    double hoog = 0;
    double diagonaal = 0;
};

// The picture files of one import. Files it created are removed again
// unless the import is kept, so a refused import leaves no files behind.
class ImportFiles {
public:
    ImportFiles() = default;
    ImportFiles(const ImportFiles&) = delete;
    ImportFiles& operator=(const ImportFiles&) = delete;
    ~ImportFiles()
    {
        if (kept_)
            return;
        for (const PlanFile& file : files_)
            if (file.created)
                QFile::remove(file.path);
    }

    void add(PlanFile file) { files_.push_back(std::move(file)); }
    void keep() { kept_ = true; }
    const std::vector<PlanFile>& files() const { return files_; }

private:
    std::vector<PlanFile> files_;
    bool kept_ = false;
};

QString size_text(qint64 bytes)
{
    return format_fixed(double(bytes) / 1'000'000.0, 1, system_decimal_separator());
}

void report_progress(Reporter& reporter, int done, int total)
{
    reporter.progress(total > 0 ? 100 * done / total : 0);
    reporter.processPendingMessages();
}

// Renders every page of the PDF that has no page file yet. False, with a
// message, when the file cannot be opened or a page cannot be rendered.
bool render_pdf_pages(const QString& pdf, const QString& projectFolder, ImportFiles& files, Reporter& reporter)
{
    pdf::PdfDocument document;
    if (!document.LoadFromFile(pdf, QString())) {
        reporter.message(QStringLiteral("Bestand kon niet worden gelezen als pdf: ") + pdf);
        return false;
    }
    if (document.EncryptionStatus() == 1 && !document.Decrypt()) {
        reporter.message(QStringLiteral("Bestand kon niet worden geopend"));
        return false;
    }
    const int pages = document.PageCount();
    if (pages < 1) {
        reporter.message(QStringLiteral("Bestand kon niet worden gelezen als pdf: ") + pdf);
        return false;
    }
    document.SetMeasurementUnits(kMillimetres);
    for (int v = 1; v <= pages; ++v) {
        document.SelectPage(v);
        const double width = document.PageWidth();
        const double height = document.PageHeight();
        PlanFile page{page_file_name(projectFolder, pdf, v), false, false, width / 1000.0,
                      height * std::sqrt(2.0) / 1000.0, std::hypot(width, height) / 1000.0};
        reporter.status(QStringLiteral("Renderen (3s per Mb) pag: ") + QString::number(v));
        report_progress(reporter, v, 2 * pages);
        if (!QFileInfo::exists(page.path)) {
            if (!document.RenderPageToFile(render_resolution(width, height), v, kJpeg, page.path)) {
                reporter.message(QStringLiteral("Pagina %1 van %2 kon niet worden omgezet naar een figuur")
                                     .arg(v).arg(pdf));
                return false;
            }
            page.fresh = page.created = true;
        }
        files.add(std::move(page));
    }
    return true;
}

bool same_file(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

// Copies the file whole (the target is replaced only by a complete copy)
// and gives the copy the source's modification time.
bool copy_keeping_time(const QString& source, const QString& target)
{
    QFile in(source);
    PendingFile pending(target);
    QFile out(pending.temporaryPath());
    if (!in.open(QIODevice::ReadOnly) || !pending.prepared().ok || !out.open(QIODevice::WriteOnly))
        return false;
    while (!in.atEnd()) {
        const QByteArray block = in.read(kCopyBlock);
        if (block.isEmpty() || out.write(block) != block.size())
            return false;
    }
    out.close(); // flushes; a failed write shows as the file's error
    if (out.error() != QFileDevice::NoError || !pending.commit().ok)
        return false;
    QFile copy(target);
    return copy.open(QIODevice::ReadOnly)
        && copy.setFileTime(QFileInfo(source).lastModified(), QFileDevice::FileModificationTime);
}

// The picture in the project folder: copied there unless it lies there
// already. False, with a message, when it is no readable picture or cannot
// be copied.
bool bring_picture(const QString& chosen, const QString& projectFolder, ImportFiles& files, Reporter& reporter)
{
    if (!QImageReader(chosen).canRead()) {
        reporter.message(QStringLiteral("Figuur kon niet worden gelezen: ") + chosen);
        return false;
    }
    const QString target = QDir(projectFolder).filePath(QFileInfo(chosen).fileName());
    if (same_file(chosen, target)) {
        files.add(PlanFile{target});
        return true;
    }
    const bool existed = QFileInfo::exists(target);
    if (!copy_keeping_time(chosen, target)) {
        if (!existed)
            QFile::remove(target);
        reporter.message(QStringLiteral("Figuur kon niet worden gekopieerd naar de projectmap: ") + target);
        return false;
    }
    files.add(PlanFile{target, true, !existed});
    return true;
}

// Y0: the lowest `y` of the floor plans that are not deleted, at most -100.
double lowest_floor_plan_y(const Model& model)
{
    double lowest = kHighestPlacementY;
    for (const Tfiguur& picture : model.figuren)
        if (!picture.deleted)
            lowest = std::min(lowest, picture.y);
    return lowest;
}

// Loads every file into the engine, then adds one floor plan per file.
// Nothing is placed when the engine cannot read one of the files.
FloorPlanImport place_floor_plans(Model& model, PXHANDLE drawing, ImportFiles& files, bool floorPlansLocked,
                                  Reporter& reporter)
{
    std::vector<PXHANDLE> images;
    for (const PlanFile& file : files.files()) {
        images.push_back(picture_image(drawing, file.path, file.fresh));
        if (images.back() == 0) {
            reporter.message(QStringLiteral("Figuur kon niet worden gelezen: ") + file.path);
            return {};
        }
    }
    files.keep();
    for (Tfiguur& picture : model.figuren)
        picture.rerender = false;
    const PXHANDLE layer = floor_plan_layer(drawing, floorPlansLocked);
    const int count = int(images.size());
    FloorPlanImport result;
    for (int i = 0; i < count; ++i) {
        const PlanFile& file = files.files()[std::size_t(i)];
        report_progress(reporter, count + i + 1, 2 * count);
        Tfiguur picture;
        picture.naam = QFileInfo(file.path).absoluteFilePath();
        picture.rerender = file.fresh;
        picture.x = kPlacementX;
        picture.y = lowest_floor_plan_y(model);
        picture.Pdfbreed = file.breed;
        picture.PdfHoog = file.hoog;
        picture.PdfDiagonaal = file.diagonaal;
        const PXHANDLE reference = place_floor_plan(drawing, images[std::size_t(i)], picture, layer);
        picture.h = kStoredHeight;
        picture.refid = pxPropGetInt(reference, PX_PROP_ENT_ID);
        picture.hImage = reference;
        const int index = model.figuren.add(picture);
        model.figuren[index].nummer = index;
        ++result.placed;
    }
    make_drawing_layer_current(drawing);
    return result;
}

} // namespace

bool is_pdf_path(const QString& path)
{
    return path.toUpper().contains(QStringLiteral(".PDF"));
}

int render_resolution(double widthMm, double heightMm)
{
    const double diagonalSquared = (widthMm * widthMm + heightMm * heightMm) / 1.0e6;
    if (!(diagonalSquared > 0))
        return kMaxResolution;
    return int(std::trunc(std::min(double(kMaxResolution), 150.0 / diagonalSquared)));
}

QString page_file_name(const QString& projectFolder, const QString& pdf, int page)
{
    return QDir(projectFolder).filePath(QFileInfo(pdf).completeBaseName() + QStringLiteral("_p")
                                        + QString::number(page) + QStringLiteral(".jpg"));
}

bool project_takes_floor_plans(const QString& projectFile, Reporter& reporter)
{
    if (!projectFile.isEmpty())
        return true;
    reporter.message(QStringLiteral("Sla het model eerst op, voordat u een bitmap opent"));
    return false;
}

FloorPlanImport import_floor_plan(Model& model, PXHANDLE drawing, const QString& projectFile,
                                  const QString& chosen, bool floorPlansLocked, Reporter& reporter)
{
    if (!project_takes_floor_plans(projectFile, reporter))
        return {};
    reporter.status(QStringLiteral("Bestand ") + chosen + QStringLiteral(" openen"));
    const qint64 size = QFileInfo(chosen).size();
    if (size > kMaxFloorPlanBytes) {
        reporter.message(QStringLiteral("Bestand te groot om te openen (>50 Mb): ") + size_text(size)
                         + QStringLiteral(" Mb"));
        return {};
    }
    const QString projectFolder = QFileInfo(projectFile).absolutePath();
    ImportFiles files;
    const bool ready = is_pdf_path(chosen) ? render_pdf_pages(chosen, projectFolder, files, reporter)
                                           : bring_picture(chosen, projectFolder, files, reporter);
    return ready ? place_floor_plans(model, drawing, files, floorPlansLocked, reporter) : FloorPlanImport{};
}

} // namespace ravelin
