/*
 * Switches selected floor plans between their plain and inverted pictures. The command finds each
 * selected reference's record by entity id, derives the other picture's file name from the current
 * one, and makes that file only when it does not exist yet. The old reference is erased and the
 * record updated only once the new reference stands, so a failure leaves that floor plan on its
 * old picture.
 */
#include "floorplans/picture_inversion.h"

#include "floorplans/engine_lookup.h"
#include "floorplans/picture_placement.h"

#include "files/atomic_file.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>

#include <cstdlib>
#include <vector>

namespace ravelin {

namespace {

const QString kInvertMark = QStringLiteral("_invert");
constexpr int kGreyThreshold = 50;
constexpr int kJpegQuality = 90;

// The path without the extension of its file name.
QString without_extension(const QString& path)
{
    const QString name = picture_file_name(path);
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // The dot's place in the name is turned into one in the whole path: "/p/plan.png" has 11
    // characters and its name 8, with the dot at 4, so the first 7 remain: "/p/plan".
    return dot < 0 ? path : path.left(path.size() - name.size() + dot);
}

bool is_grey(QRgb pixel)
{
    const int r = qRed(pixel);
    const int g = qGreen(pixel);
    const int b = qBlue(pixel);
    // The sum is twice the gap between the highest and lowest channel: (200, 190, 180) gives 40
    // and is grey, (200, 185, 175) gives 50 and is not.
    return std::abs(r - g) + std::abs(r - b) + std::abs(g - b) < kGreyThreshold;
}

bool write_picture(const QImage& picture, const QString& path)
{
    // Encoded in memory first, so a picture that cannot be encoded never touches the target.
    QBuffer encoded;
    encoded.open(QIODevice::WriteOnly);
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    QImageWriter writer(&encoded, format == "jpg" ? QByteArrayLiteral("jpeg") : format);
    writer.setQuality(kJpegQuality);
    return writer.write(picture) && write_file_atomically(path, encoded.data()).ok;
}

// Shows the floor plan's other picture in place of the reference. False
// (nothing changed) when that picture cannot be made or loaded.
bool show_other_picture(Tfiguur& picture, PXHANDLE drawing, PXHANDLE oldReference)
{
    const QString file = invert_picture_file(picture.naam);
    const PXHANDLE image = file.isEmpty() ? 0 : picture_image(drawing, file);
    const PXHANDLE reference = image == 0 ? 0
        : place_floor_plan(drawing, image, picture, pxPropGetHandle(oldReference, PX_PROP_ENT_LAYER));
    if (reference == 0)
        return false;
    pxEntErase(oldReference, PX_TRUE);
    picture.naam = file;
    picture.deleted = false;
    picture.refid = pxPropGetInt(reference, PX_PROP_ENT_ID);
    picture.hImage = reference;
    return true;
}

} // namespace

QString inverted_picture_name(const QString& path)
{
    if (path.contains(kInvertMark)) {
        const QString plain = QString(path).remove(kInvertMark);
        return without_extension(plain) + QStringLiteral(".jpg");
    }
    return without_extension(path) + kInvertMark + QStringLiteral(".jpg");
}

QImage invert_grey_pixels(const QImage& picture)
{
    QImage result(picture.size(), QImage::Format_RGB32);
    result.fill(Qt::white);
    {
        // The inner block ends the painter before the loop below writes to the same pixels
        // directly.
        QPainter painter(&result);
        painter.drawImage(0, 0, picture);
    }
    for (int y = 0; y < result.height(); ++y) {
        QRgb* line = reinterpret_cast<QRgb*>(result.scanLine(y));
        // Dark grey (40, 40, 50) becomes (215, 215, 205), while red (200, 30, 30) stays. Inverting
        // keeps the differences between channels, so an inverted pixel still counts as grey and
        // can be turned back.
        for (int x = 0; x < result.width(); ++x)
            if (is_grey(line[x]))
                line[x] = qRgb(255 - qRed(line[x]), 255 - qGreen(line[x]), 255 - qBlue(line[x]));
    }
    return result;
}

QString invert_picture_file(const QString& path)
{
    const QString output = inverted_picture_name(path);
    if (QFileInfo::exists(output))
        return output;
    const QImage picture = QImageReader(path).read();
    if (picture.isNull() || !write_picture(invert_grey_pixels(picture), output))
        return QString();
    return output;
}

FloorPlanInversion invert_selected_floor_plans(Model& model, PXHANDLE drawing, Reporter& reporter)
{
    // Gathered before the loop, because the loop erases these references and adds new ones to the
    // same block.
    const std::vector<PXHANDLE> references = selected_image_references(drawing);
    if (references.empty()) {
        reporter.message(QStringLiteral("selecteer één of meer plattegronden die u wilt inverteren..."));
        return {};
    }
    FloorPlanInversion result;
    const int steps = static_cast<int>(references.size());
    for (int n = 1; n <= steps; ++n) {
        const PXHANDLE reference = references[static_cast<std::size_t>(n - 1)];
        const int index = record_with_id(model.figuren, &Tfiguur::refid, pxPropGetInt(reference, PX_PROP_ENT_ID));
        // Reported before the skip below, so references without a record also move the bar: three
        // references give 33, 66 and 100.
        reporter.progress(100 * n / steps);
        if (index == 0)
            continue;
        Tfiguur& picture = model.figuren[index];
        reporter.status(QStringLiteral("Inverteren: %1: %2").arg(n).arg(picture_file_name(picture.naam)));
        reporter.processPendingMessages();
        if (show_other_picture(picture, drawing, reference)) {
            ++result.inverted;
            reporter.status(QStringLiteral("Laden: %1: %2").arg(index).arg(picture_file_name(picture.naam)));
        } else {
            reporter.message(QStringLiteral("Plattegrond kon niet worden geïnverteerd: ") + picture.naam);
        }
    }
    pxBlockUnselect(model_space(drawing));
    pxDrwRegenViews(drawing);
    reporter.status(QStringLiteral("Importeren plattegrond gereed"));
    reporter.progress(0);
    return result;
}

} // namespace ravelin
