#pragma once

// A PDF file read from disk (through poppler) for its page sizes and to
// render its pages as pictures. Such a document is read only.

#include <QSizeF>
#include <QString>

#include <memory>

namespace Poppler {
class Document;
}

namespace ravelin::pdf {

class LoadedDocument {
public:
    // Nothing when the file is no PDF that can be parsed.
    static std::unique_ptr<LoadedDocument> load(const QString& path, const QString& password);
    ~LoadedDocument();

    bool encrypted() const;
    // Whether the pages can be read: true unless the file needs a user
    // password that was not given.
    bool readable() const;
    // 0 while the file is not readable.
    int page_count() const;
    // Page size in points, after the page's rotation; 0 by 0 for a page that
    // does not exist.
    QSizeF page_size(int page) const;
    // Renders a page (1-based) as a JPEG file; false when the page does not
    // exist, can not be rendered or the file can not be written.
    bool render_jpeg(int page, double dpi, const QString& path) const;

private:
    explicit LoadedDocument(std::unique_ptr<Poppler::Document> document);
    std::unique_ptr<Poppler::Document> document_;
};

} // namespace ravelin::pdf
