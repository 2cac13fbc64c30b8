#include "platform/pdf/loaded_document.h"

#include "files/atomic_file.h"

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QVariant>

#include <poppler-qt6.h>

namespace ravelin::pdf {

namespace {

// The layer reports through return values; poppler's own messages about
// damaged files go nowhere.
void ignore_poppler_message(const QString&, const QVariant&) {}

void silence_poppler()
{
    static const bool silenced = [] {
        Poppler::setDebugErrorFunction(ignore_poppler_message, QVariant());
        return true;
    }();
    (void)silenced;
}

// Large enough for an A0 page at 200 dots per inch, small enough that a
// page of absurd size in a damaged file can not exhaust memory.
constexpr double kMaxPixels = 120.0e6;

} // namespace

LoadedDocument::LoadedDocument(std::unique_ptr<Poppler::Document> document) : document_(std::move(document)) {}

LoadedDocument::~LoadedDocument() = default;

std::unique_ptr<LoadedDocument> LoadedDocument::load(const QString& path, const QString& password)
{
    silence_poppler();
    const QByteArray secret = password.toUtf8();
    std::unique_ptr<Poppler::Document> document = Poppler::Document::load(path, secret, secret);
    if (!document)
        return nullptr;
    document->setRenderHint(Poppler::Document::Antialiasing);
    document->setRenderHint(Poppler::Document::TextAntialiasing);
    return std::unique_ptr<LoadedDocument>(new LoadedDocument(std::move(document)));
}

bool LoadedDocument::encrypted() const
{
    // poppler tells a locked file's encryption only once it is unlocked.
    return document_->isLocked() || document_->isEncrypted();
}

bool LoadedDocument::readable() const
{
    return !document_->isLocked();
}

int LoadedDocument::page_count() const
{
    return readable() ? document_->numPages() : 0;
}

QSizeF LoadedDocument::page_size(int page) const
{
    if (page < 1 || page > page_count())
        return {0, 0};
    const std::unique_ptr<Poppler::Page> loaded = document_->page(page - 1);
    return loaded ? loaded->pageSizeF() : QSizeF(0, 0);
}

bool LoadedDocument::render_jpeg(int page, double dpi, const QString& path) const
{
    const QSizeF size = page_size(page);
    if (size.isEmpty() || !(dpi > 0))
        return false;
    const double pixels = size.width() * dpi / 72.0 * size.height() * dpi / 72.0;
    if (pixels > kMaxPixels)
        return false;
    const QImage image = document_->page(page - 1)->renderToImage(dpi, dpi);
    if (image.isNull())
        return false;
    QBuffer jpeg;
    jpeg.open(QIODevice::WriteOnly);
    QImageWriter writer(&jpeg, "jpeg");
    return writer.write(image.convertToFormat(QImage::Format_RGB888)) && write_file_atomically(path, jpeg.data()).ok;
}

} // namespace ravelin::pdf
