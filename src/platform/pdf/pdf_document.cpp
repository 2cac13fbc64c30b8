/*
 * Builds a PDF in memory or reads an existing one, with loaded_ deciding which: while it is null
 * the methods change document_, and once LoadFromFile sets it the changing methods refuse and page
 * queries go to the loaded file. Drawing calls convert positions to page points at once, then
 * append to the content stream that page_ and stream_ point at, using the font, colours, line
 * width and image selected before. SaveToFile hands the gathered data to write_document and writes
 * the resulting bytes. Pages other than the current one are kept packed, so page changes have to
 * go through InsertPages or SelectPage.
 */
#include "platform/pdf/pdf_document.h"

#include "platform/pdf/document_writer.h"
#include "platform/pdf/loaded_document.h"
#include "platform/pdf/page_sizes.h"
#include "platform/pdf/permissions.h"
#include "platform/pdf/shared_content.h"
#include "platform/pdf/winansi.h"

#include "files/atomic_file.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace ravelin::pdf {

namespace {

// 72 points and 25.4 millimetres both make one inch, so a millimetre is about 2.835 points.
constexpr double kPointsPerMm = 72.0 / 25.4;
// Size of a note's icon until its rectangle is set.
constexpr double kNoteIconPoints = 18.0;
constexpr int kStrengthRc4_128 = 1;
constexpr int kFormatJpeg = 1;

// Dereferences without a check, so page_size_mm has to know "A4". 210 by 297 mm becomes about
// 595.3 by 841.9 points.
QSizeF default_page_size()
{
    return *page_size_mm(u"A4") * kPointsPerMm;
}

Rgb rgb(double red, double green, double blue)
{
    return {red, green, blue};
}

// Unit vector of an angle in degrees.
QPointF direction(double degrees)
{
    const double radians = degrees * std::numbers::pi / 180.0;
    return {std::cos(radians), std::sin(radians)};
}

// A quarter turn counter-clockwise: (1, 0) becomes (0, 1). It turns the direction of a box's width
// into the direction of its height.
QPointF perpendicular(QPointF v)
{
    return {-v.y(), v.x()};
}

// The cast accepts any int because the enum has a fixed underlying type; a code without an
// enumerator passes through the switch and gives nothing, which the caller turns into its failure
// value.
std::optional<QByteArray> icon_name(int code)
{
    switch (static_cast<NoteIcon>(code)) {
    case NoteIcon::Comment:
        return "Comment";
    case NoteIcon::Key:
        return "Key";
    case NoteIcon::Note:
        return "Note";
    case NoteIcon::Help:
        return "Help";
    case NoteIcon::NewParagraph:
        return "NewParagraph";
    case NoteIcon::Paragraph:
        return "Paragraph";
    case NoteIcon::Insert:
        return "Insert";
    }
    return std::nullopt;
}

std::optional<QByteArray> information_key(int code)
{
    switch (static_cast<InformationKey>(code)) {
    case InformationKey::Author:
        return "Author";
    case InformationKey::Title:
        return "Title";
    case InformationKey::Subject:
        return "Subject";
    case InformationKey::Keywords:
        return "Keywords";
    case InformationKey::Creator:
        return "Creator";
    case InformationKey::Producer:
        return "Producer";
    }
    return std::nullopt;
}

// Ids are the vector index plus one, so 3 items have ids 1 to 3, and 0 means nothing selected.
// Callers subtract one only after this check. Ids stay valid because the lists only grow, until
// LoadFromFile empties them.
template <typename T>
bool valid_id(int id, const std::vector<T>& items)
{
    return id >= 1 && static_cast<std::size_t>(id) <= items.size();
}

} // namespace

// Both are defined here because the header only declares LoadedDocument, and the unique_ptr needs
// the complete type to delete it.
PdfDocument::PdfDocument() = default;
PdfDocument::~PdfDocument() = default;

// ---- Coordinates -------------------------------------------------------------

bool PdfDocument::SetMeasurementUnits(int units)
{
    // The range is checked before the cast, so coordinates_ never gets a unit without a name.
    // Lengths converted by earlier calls are already in points and do not change.
    if (units < int(Units::Points) || units > int(Units::Inches))
        return false;
    coordinates_.set_units(static_cast<Units>(units));
    return true;
}

bool PdfDocument::SetOrigin(int origin)
{
    if (origin < int(Origin::BottomLeft) || origin > int(Origin::BottomRight))
        return false;
    coordinates_.set_origin(static_cast<Origin>(origin));
    return true;
}

// Uses the size of the current page, because an origin at the top or right is measured from that
// page's edges. Callers therefore make sure there is a page first.
QPointF PdfDocument::to_page(double x, double y) const
{
    return coordinates_.to_page(x, y, current_page_size());
}

// ---- Document ----------------------------------------------------------------

bool PdfDocument::editable() const
{
    return !loaded_;
}

bool PdfDocument::SetInformation(int key, const QString& value)
{
    const std::optional<QByteArray> entry = information_key(key);
    if (!entry || !editable())
        return false;
    document_.information[*entry] = value;
    return true;
}

// Keeps the raw numbers together with a copy of coordinates_ instead of converting them now: the
// page may not exist yet or may still change size, and later changes of unit or origin must not
// affect this call.
bool PdfDocument::SetOpenActionDestinationFull(int page, double zoom, int destination_type, double left,
                                               double top, double right, double bottom)
{
    if (destination_type < 1 || destination_type > 8 || !editable())
        return false;
    document_.open_action = OpenAction{page, destination_type, zoom, left, top, right, bottom, coordinates_};
    return true;
}

// ---- Pages -------------------------------------------------------------------

Page* PdfDocument::current_page()
{
    // Casting away const is allowed since this object is itself not const here; it saves a second
    // copy of the lookup.
    return const_cast<Page*>(std::as_const(*this).current_page_data());
}

// Null for a loaded file and while page_ is 0, which is how the drawing methods come to fail in
// both cases. The pointer goes stale when InsertPages changes the page list, so it is looked up
// anew for each call.
const Page* PdfDocument::current_page_data() const
{
    return editable() && page_ >= 1 ? &document_.pages[std::size_t(page_) - 1] : nullptr;
}

// Indexes without a check: stream_ has to fit the current page, so whatever changes page_ must set
// stream_ as well.
ContentStream* PdfDocument::current_stream()
{
    Page* page = current_page();
    return page ? &page->streams[stream_] : nullptr;
}

// Finds the page through page_, so it must run before page_ changes or pages are inserted;
// afterwards it would pack the wrong page. Without a current page it does nothing.
void PdfDocument::leave_current_page()
{
    if (Page* page = current_page())
        pack_page(*page, document_.shared);
}

// The start is clamped: with 3 pages, 10 appends as page 4 and 0 inserts before page 1. Existing
// pages from that point on move up by `count`, so InsertPages(2, 2) turns page 2 into page 4. An
// open action set earlier keeps its page number and does not move along.
int PdfDocument::InsertPages(int start_page, int count)
{
    if (count < 1 || !editable())
        return 0;
    leave_current_page();
    const int first = std::clamp(start_page, 1, PageCount() + 1);
    Page blank;
    blank.size = default_page_size();
    // Each new page starts with one empty stream, so that stream_ = 0 below is valid and drawing
    // can begin at once.
    blank.streams.emplace_back();
    document_.pages.insert(document_.pages.begin() + (first - 1), std::size_t(count), blank);
    page_ = first;
    stream_ = 0;
    return first;
}

int PdfDocument::PageCount() const
{
    return loaded_ ? loaded_->page_count() : int(document_.pages.size());
}

bool PdfDocument::SelectPage(int page)
{
    if (page < 1 || page > PageCount())
        return false;
    // A loaded file has no streams to pack or draw into; the number only serves the size queries.
    if (loaded_) {
        page_ = page;
        stream_ = 0;
        return true;
    }
    // Selecting the page that is already current skips the packing, but still moves drawing to its
    // last stream.
    if (page != page_)
        leave_current_page();
    page_ = page;
    Page& selected = document_.pages[std::size_t(page) - 1];
    unpack_page(selected, document_.shared.forms);
    // Needs at least one stream after unpacking, as the unsigned subtraction would wrap on an
    // empty list.
    stream_ = selected.streams.size() - 1;
    return true;
}

// Changes the size only. What was drawn before keeps the points worked out from the old size, so
// with an origin other than bottom left the size should be set before drawing.
bool PdfDocument::SetPageSize(const QString& name)
{
    const std::optional<QSizeF> size = page_size_mm(name);
    Page* page = current_page();
    if (!size || !page)
        return false;
    page->size = *size * kPointsPerMm;
    return true;
}

QSizeF PdfDocument::current_page_size() const
{
    if (loaded_)
        return loaded_->page_size(page_);
    const Page* page = current_page_data();
    return page ? page->size : QSizeF(0, 0);
}

double PdfDocument::PageWidth() const
{
    return coordinates_.from_points(current_page_size().width());
}

double PdfDocument::PageHeight() const
{
    return coordinates_.from_points(current_page_size().height());
}

// ---- Layers and content streams --------------------------------------------------

int PdfDocument::NewOptionalContentGroup(const QString& name)
{
    if (!editable())
        return 0;
    document_.groups.push_back({name, true});
    return int(document_.groups.size());
}

bool PdfDocument::SetOptionalContentGroupVisible(int group, bool visible)
{
    if (!valid_id(group, document_.groups))
        return false;
    document_.groups[std::size_t(group) - 1].visible = visible;
    return true;
}

int PdfDocument::NewContentStream()
{
    Page* page = current_page();
    if (!page)
        return 0;
    page->streams.emplace_back();
    stream_ = page->streams.size() - 1;
    return int(page->streams.size());
}

bool PdfDocument::SelectContentStream(int stream)
{
    Page* page = current_page();
    if (!page || !valid_id(stream, page->streams))
        return false;
    stream_ = std::size_t(stream) - 1;
    return true;
}

// The layer belongs to the whole stream, so it also covers what was drawn into it before this
// call.
bool PdfDocument::SetContentStreamOptional(int group)
{
    ContentStream* stream = current_stream();
    if (!stream || (group != 0 && !valid_id(group, document_.groups)))
        return false;
    stream->optional_group = group;
    return true;
}

// ---- Text ----------------------------------------------------------------------

int PdfDocument::AddTrueTypeFont(const QString& font_name, bool embed)
{
    if (!editable())
        return 0;
    std::optional<TrueTypeFont> font = load_truetype_font(font_name, embed);
    if (!font)
        return 0;
    // Adding a font does not select it; SelectFont has to follow before text can be drawn or
    // measured, unlike AddImageFromFile, which selects its image.
    document_.fonts.push_back(std::move(*font));
    return int(document_.fonts.size());
}

bool PdfDocument::SelectFont(int font)
{
    if (!valid_id(font, document_.fonts))
        return false;
    font_ = font;
    return true;
}

bool PdfDocument::SetTextSize(double points)
{
    if (!std::isfinite(points) || points < 0)
        return false;
    text_size_ = points;
    return true;
}

bool PdfDocument::SetTextAlign(int alignment)
{
    if (alignment < int(TextAlign::Left) || alignment > int(TextAlign::Right))
        return false;
    align_ = static_cast<TextAlign>(alignment);
    return true;
}

bool PdfDocument::SetTextColor(double red, double green, double blue)
{
    text_colour_ = rgb(red, green, blue);
    return true;
}

// Measures the encoded bytes, the same ones DrawRotatedText writes, so a character replaced by "?"
// counts with the width of "?".
double PdfDocument::GetTextWidth(const QString& text) const
{
    if (!valid_id(font_, document_.fonts))
        return 0.0;
    return width_of_encoded(to_winansi(text));
}

// The caller must have checked font_. Glyph widths are in thousandths of the text size: a sum of
// 2500 at 12 points gives 2500 * 12 / 1000 = 30 points, then converted to the measurement unit.
double PdfDocument::width_of_encoded(const QByteArray& encoded) const
{
    const TrueTypeFont& font = document_.fonts[std::size_t(font_) - 1];
    return coordinates_.from_points(double(font.width_of(encoded)) * text_size_ / 1000.0);
}

double PdfDocument::GetTextHeight() const
{
    return coordinates_.from_points(text_size_);
}

bool PdfDocument::DrawRotatedText(double x, double y, double angle, const QString& text)
{
    ContentStream* stream = current_stream();
    if (!stream || !valid_id(font_, document_.fonts))
        return false;
    QByteArray encoded = to_winansi(text);
    const double width = coordinates_.to_points(width_of_encoded(encoded));
    // The shift runs along the base line, not along the page's x axis. A centred text 30 points
    // wide at 90 degrees starts 15 points below the given point.
    const double shift = align_ == TextAlign::Centre ? -width / 2 : align_ == TextAlign::Right ? -width : 0.0;
    const QPointF start = to_page(x, y) + direction(angle) * shift;
    stream->text({font_resource(font_), text_size_, start, angle, std::move(encoded), text_colour_});
    return true;
}

// ---- Lines, paths and boxes --------------------------------------------------------

bool PdfDocument::SetLineColor(double red, double green, double blue)
{
    line_colour_ = rgb(red, green, blue);
    return true;
}

bool PdfDocument::SetFillColor(double red, double green, double blue)
{
    fill_colour_ = rgb(red, green, blue);
    return true;
}

// Converted to points right away, so a later change of unit leaves the line width as it is. Zero
// is accepted; negative, infinite and NaN widths are refused and the old width stays.
bool PdfDocument::SetLineWidth(double width)
{
    if (!std::isfinite(width) || width < 0)
        return false;
    line_width_ = coordinates_.to_points(width);
    return true;
}

// Drops a path that was begun but not drawn. Points are stored in page points, so units or origin
// may change between calls without moving earlier points.
bool PdfDocument::StartPath(double x, double y)
{
    if (!current_page())
        return false;
    path_ = {to_page(x, y)};
    path_closed_ = false;
    return true;
}

bool PdfDocument::AddLineToPath(double x, double y)
{
    if (path_.empty() || !current_page())
        return false;
    path_.push_back(to_page(x, y));
    return true;
}

// Only sets a flag that draw_path passes on. Points added afterwards still join the same path, and
// the closing line then runs from the last of them.
bool PdfDocument::ClosePath()
{
    if (path_.empty())
        return false;
    path_closed_ = true;
    return true;
}

bool PdfDocument::draw_path(const std::vector<QPointF>& points, bool closed, int option)
{
    ContentStream* stream = current_stream();
    if (!stream || points.empty() || option < int(PaintMode::Outline) || option > int(PaintMode::FillAndOutline))
        return false;
    stream->path(points, closed, static_cast<PaintMode>(option), line_colour_, fill_colour_, line_width_);
    return true;
}

// The path is cleared even when drawing fails, for instance on an unknown option, so a retry has
// to begin with StartPath.
bool PdfDocument::DrawPath(int option)
{
    const bool drawn = draw_path(path_, path_closed_, option);
    path_.clear();
    path_closed_ = false;
    return drawn;
}

bool PdfDocument::DrawLine(double x1, double y1, double x2, double y2)
{
    if (!current_page())
        return false;
    return draw_path({to_page(x1, y1), to_page(x2, y2)}, false, int(PaintMode::Outline));
}

// The height runs a quarter turn counter-clockwise from the width: at 90 degrees the width goes up
// the page and the height goes left. The corners are listed in order around the box and the path
// is closed.
bool PdfDocument::DrawRotatedBox(double left, double bottom, double width, double height, double angle, int option)
{
    if (!current_page())
        return false;
    const QPointF corner = to_page(left, bottom);
    const QPointF along = direction(angle) * coordinates_.to_points(width);
    const QPointF up = perpendicular(direction(angle)) * coordinates_.to_points(height);
    return draw_path({corner, corner + along, corner + along + up, corner + up}, true, option);
}

// ---- Pictures --------------------------------------------------------------------

int PdfDocument::AddImageFromFile(const QString& file_name)
{
    if (!editable())
        return 0;
    std::optional<ImageSource> image = load_image_file(file_name);
    if (!image)
        return 0;
    document_.images.push_back(std::move(*image));
    image_ = int(document_.images.size());
    return image_;
}

bool PdfDocument::SelectImage(int image)
{
    if (!valid_id(image, document_.images))
        return false;
    image_ = image;
    return true;
}

bool PdfDocument::DrawRotatedImage(double left, double bottom, double width, double height, double angle)
{
    ContentStream* stream = current_stream();
    if (!stream || !valid_id(image_, document_.images))
        return false;
    QPointF corner = to_page(left, bottom);
    QPointF along = direction(angle) * coordinates_.to_points(width);
    QPointF up = perpendicular(direction(angle)) * coordinates_.to_points(height);
    // Moves the corner to the other end and reverses the side, so the same area is covered without
    // mirroring. With angle 0, a corner at x = 100 and a width of -50 points, the corner becomes
    // 50 and the side +50.
    if (width < 0) {
        corner += along;
        along = -along;
    }
    if (height < 0) {
        corner += up;
        up = -up;
    }
    // The six numbers are a PDF matrix that maps the unit square of an image onto the rectangle:
    // both sides as vectors, then the corner.
    stream->image(image_resource(image_), {along.x(), along.y(), up.x(), up.y(), corner.x(), corner.y()});
    // Records on the page itself that it uses this image. The page can not be null here, since
    // current_stream found a stream on it.
    current_page()->images.insert(image_);
    return true;
}

// ---- Note annotations --------------------------------------------------------------

int PdfDocument::AddNoteAnnotation(double left, double top, int icon, double popup_left, double popup_top,
                                   double popup_width, double popup_height, const QString& title,
                                   const QString& contents, double red, double green, double blue, bool open)
{
    Page* page = current_page();
    const std::optional<QByteArray> icon_code = icon_name(icon);
    if (!page || !icon_code)
        return 0;
    const QPointF corner = to_page(left, top);
    const QPointF popup_corner = to_page(popup_left, popup_top);
    NoteAnnotation note;
    // The box starts at a fixed 18 by 18 points whatever the unit; SetAnnotRect or
    // SetAnnotDblProperty can change it later.
    note.box = {corner.x(), corner.y(), kNoteIconPoints, kNoteIconPoints};
    note.popup = {popup_corner.x(), popup_corner.y(), coordinates_.to_points(popup_width),
                  coordinates_.to_points(popup_height)};
    note.icon = *icon_code;
    note.title = title;
    note.contents = contents;
    note.colour = rgb(red, green, blue);
    note.open = open;
    page->notes.push_back(std::move(note));
    return int(page->notes.size());
}

int PdfDocument::AnnotationCount() const
{
    const Page* page = current_page_data();
    return page ? int(page->notes.size()) : 0;
}

// Looks only at the current page, since note numbers start at 1 on each page. The pointer is for
// immediate use: adding another note may move the list.
NoteAnnotation* PdfDocument::note(int annotation)
{
    Page* page = current_page();
    return page && valid_id(annotation, page->notes) ? &page->notes[std::size_t(annotation) - 1] : nullptr;
}

bool PdfDocument::SetAnnotRect(int annotation, double left, double top, double width, double height)
{
    NoteAnnotation* target = note(annotation);
    if (!target)
        return false;
    const QPointF corner = to_page(left, top);
    target->box = {corner.x(), corner.y(), coordinates_.to_points(width), coordinates_.to_points(height)};
    return true;
}

// Changes one value and leaves the other three, so setting Left moves the note without resizing
// it. The value is read in the unit and origin in force now.
bool PdfDocument::SetAnnotDblProperty(int annotation, int property, double value)
{
    NoteAnnotation* target = note(annotation);
    if (!target)
        return false;
    switch (static_cast<AnnotProperty>(property)) {
    case AnnotProperty::Left:
        // The 0 only fills the other coordinate; just x is kept here, and just y for Top.
        target->box.left = to_page(value, 0).x();
        return true;
    case AnnotProperty::Top:
        target->box.top = to_page(0, value).y();
        return true;
    case AnnotProperty::Width:
        target->box.width = coordinates_.to_points(value);
        return true;
    case AnnotProperty::Height:
        target->box.height = coordinates_.to_points(value);
        return true;
    }
    return false;
}

// ---- Security and output --------------------------------------------------------------

int PdfDocument::EncodePermissions(bool print, bool copy, bool change, bool add_notes, bool fill_fields,
                                   bool copy_accessibility, bool assemble, bool print_full) const
{
    // The values are matched by position, so their order must follow the fields of the struct that
    // encode_permissions takes.
    return encode_permissions({print, copy, change, add_notes, fill_fields, copy_accessibility, assemble, print_full});
}

bool PdfDocument::CompressContent()
{
    if (!editable())
        return false;
    document_.compress = true;
    return true;
}

// Only stores the request, which SaveToFile passes on with the document; a second call replaces
// the first, and Decrypt drops it.
bool PdfDocument::Encrypt(const QString& owner_password, const QString& user_password, int strength, int permissions)
{
    if (strength != kStrengthRc4_128 || !editable())
        return false;
    document_.encryption = Encryption{owner_password.toLatin1(), user_password.toLatin1(), permissions};
    return true;
}

bool PdfDocument::SaveToFile(const QString& file_name)
{
    // The reason is set before the step it belongs to, so that each early return leaves the right
    // one behind. The texts say that there is no document to save and that the document could not
    // be built.
    save_failure_ = QStringLiteral("geen document om op te slaan");
    if (!editable())
        return false;
    const std::optional<QByteArray> bytes = write_document(document_);
    save_failure_ = QStringLiteral("het document kon niet worden opgebouwd");
    if (!bytes)
        return false;
    const WriteOutcome saved = write_file_atomically(file_name, *bytes);
    save_failure_ = saved.reason;
    return saved.ok;
}

// The flag is part of document_, so LoadFromFile resets it.
void PdfDocument::SetRepeatableOutput(bool repeatable)
{
    document_.repeatable = repeatable;
}

// ---- Reading existing files --------------------------------------------------------------

bool PdfDocument::LoadFromFile(const QString& file_name, const QString& password)
{
    std::unique_ptr<LoadedDocument> loaded = LoadedDocument::load(file_name, password);
    // Returns before anything is replaced, so a file that can not be loaded leaves the present
    // document as it was.
    if (!loaded)
        return false;
    loaded_ = std::move(loaded);
    // Discards everything built so far, with its fonts, images and layers, which is why the
    // selected ids go back to 0 below. Text size, alignment, colours, line width and coordinates
    // live outside document_ and stay.
    document_ = DocumentData();
    // A locked file reports 0 pages and so gets no current page.
    page_ = loaded_->page_count() > 0 ? 1 : 0;
    stream_ = 0;
    font_ = 0;
    image_ = 0;
    path_.clear();
    return true;
}

int PdfDocument::EncryptionStatus() const
{
    const bool encrypted = loaded_ ? loaded_->encrypted() : document_.encryption.has_value();
    return encrypted ? 1 : 0;
}

// For a loaded file this only tells whether the pages can be read. For a built one it removes what
// Encrypt stored and succeeds even if there was nothing to remove.
bool PdfDocument::Decrypt()
{
    if (loaded_)
        return loaded_->readable();
    document_.encryption.reset();
    return true;
}

// The page is given by number and need not be the current one. A built document fails at the first
// test, before loaded_ is used.
bool PdfDocument::RenderPageToFile(double dpi, int page, int format, const QString& file_name)
{
    return loaded_ && format == kFormatJpeg && loaded_->render_jpeg(page, dpi, file_name);
}

} // namespace ravelin::pdf
