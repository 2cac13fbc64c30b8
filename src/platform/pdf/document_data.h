#pragma once

// Everything a document being built holds until it is saved. All positions
// and lengths are in PDF user space: points, origin at the bottom left.

#include "platform/pdf/content_stream.h"
#include "platform/pdf/coordinates.h"
#include "platform/pdf/image_source.h"
#include "platform/pdf/truetype_font.h"

#include <QByteArray>
#include <QHash>
#include <QSet>
#include <QSizeF>
#include <QString>

#include <map>
#include <optional>
#include <set>
#include <vector>

namespace ravelin::pdf {

struct OptionalGroup {
    QString name;
    bool visible = true;
};

// A rectangle by its upper left corner; width grows right, height down.
struct AnnotBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// A text ("sticky note") annotation with its popup.
struct NoteAnnotation {
    AnnotBox box;
    AnnotBox popup;
    QByteArray icon;
    QString title;
    QString contents;
    Rgb colour;
    bool open = false;
};

// Bytes kept Flate-compressed, with their length before compression.
struct Deflated {
    QByteArray data;
    qsizetype size = 0;
};

// A content stream of a finished page as the file will hold it: wrapped
// (see ContentStream::bytes), with shared pieces drawn as form XObjects.
struct PackedStream {
    int optional_group = 0;
    Deflated bytes;
};

// A page is drawn into its `streams`; once it is left it is packed: then
// `packed` holds its streams and `forms` the shared pieces they draw.
struct Page {
    QSizeF size;
    std::vector<ContentStream> streams;
    std::vector<PackedStream> packed;
    std::set<int> forms;
    std::vector<NoteAnnotation> notes;
    std::set<int> images;
};

// A piece of drawing that is drawn more than once, kept as a form XObject
// over a page of its size (its bounding box is the page).
struct SharedForm {
    QSizeF size;
    // Plain: every page compares its pieces with them; deflated when the
    // file is written.
    QByteArray operators;
};

// The shared forms of the document, found again by their content.
struct SharedForms {
    std::vector<SharedForm> forms;        // form n at [n - 1]
    QMultiHash<std::size_t, int> by_hash; // form ids by the hash of their piece
    QSet<std::size_t> drawn_once;         // hashes of pieces drawn in place
};

// Where the viewer opens the file: a destination of SetOpenActionDestinationFull
// with its coordinates as the caller gave them.
struct OpenAction {
    int page = 1;
    int type = 0;
    double zoom = 0;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    CoordinateSystem coordinates;
};

struct Encryption {
    QByteArray owner_password;
    QByteArray user_password;
    int permissions = 0;
};

struct DocumentData {
    std::vector<TrueTypeFont> fonts;
    std::vector<ImageSource> images;
    std::vector<OptionalGroup> groups;
    std::vector<Page> pages;
    SharedForms shared;
    // Document information entries by key (/Author, /Title …).
    std::map<QByteArray, QString> information;
    std::optional<OpenAction> open_action;
    std::optional<Encryption> encryption;
    bool compress = false;
    bool repeatable = false;
};

} // namespace ravelin::pdf
