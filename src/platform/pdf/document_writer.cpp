/*
 * Builds a complete PDF in memory with qpdf from the data of a finished document and returns its
 * bytes, or nothing when an exception stops the work. One builder serves one call: it makes fonts,
 * images and layers first, then the pages that refer to them, and last the catalog and trailer
 * entries. Ids in the data count from 1, while the vectors of made objects start at 0, so lookups
 * subtract one. The resource names handed out here are the link between drawing operators and the
 * objects they use. Shared forms are made when the first page needs them and are reused from then
 * on.
 */
#include "platform/pdf/document_writer.h"

#include "platform/pdf/permissions.h"
#include "platform/pdf/pdf_number.h"
#include "platform/pdf/shared_content.h"

#include <qpdf/Pipeline.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFWriter.hh>

#include <algorithm>
#include <exception>
#include <map>
#include <optional>
#include <set>
#include <string>

namespace ravelin::pdf {

namespace {

using Object = QPDFObjectHandle;

// The digits come from pdf_number, so qpdf takes over that text and does no rounding of its own.
Object real(double value)
{
    return Object::newReal(pdf_number(value).toStdString());
}

// Adds the leading slash, so callers pass bare text: "Note" becomes /Note. Literals that already
// have a slash go to newName directly.
Object name(const QByteArray& text)
{
    return Object::newName('/' + text.toStdString());
}

// newUnicodeString expects UTF-8, which is what QString::toStdString delivers.
Object text_string(const QString& text)
{
    return Object::newUnicodeString(text.toStdString());
}

Object number_array(std::initializer_list<double> values)
{
    Object array = Object::newArray();
    for (const double value : values)
        array.appendItem(real(value));
    return array;
}

// Turns a box hung from its upper left corner into the two corners of a PDF rectangle. Left 100,
// top 700, width 20 and height 30 give [100 670 120 700]. The min and max keep lower left before
// upper right even for a negative width or height.
Object rect_of(const AnnotBox& box)
{
    const double x1 = box.left;
    const double x2 = box.left + box.width;
    const double y1 = box.top - box.height;
    const double y2 = box.top;
    return number_array({std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)});
}

// Components are limited to 0..1, the range PDF allows for a colour, so 1.2 is written as 1.
Object colour_array(const Rgb& colour)
{
    return number_array({std::clamp(colour.red, 0.0, 1.0), std::clamp(colour.green, 0.0, 1.0),
                         std::clamp(colour.blue, 0.0, 1.0)});
}

// A stream whose data is already encoded with the given filter.
Object filtered_stream(QPDF& pdf, const QByteArray& data, const char* filter)
{
    Object stream = pdf.newStream();
    // The filter only labels the data and nothing is encoded here, so the caller must pass bytes
    // that match it. The null means that the filter has no decode parameters.
    stream.replaceStreamData(data.toStdString(), Object::newName(filter), Object::newNull());
    return stream;
}

// Collects the written file straight into the bytes that are returned.
class ByteArrayOutput final : public Pipeline {
public:
    // The null next pipeline makes this the end of the chain. Only a reference to the target is
    // kept, so the byte array must outlive this object.
    explicit ByteArrayOutput(QByteArray& out) : Pipeline("ravelin output", nullptr), out_(out) {}
    // The writer delivers the file in several portions, so each call appends and none may replace
    // what is there.
    void write(unsigned char const* data, size_t length) override
    {
        out_.append(reinterpret_cast<const char*>(data), qsizetype(length));
    }
    // Nothing is buffered here, so there is nothing to flush.
    void finish() override {}

private:
    QByteArray& out_;
};

// Holds the qpdf document and handles to the objects made so far. The source data is held by
// reference and must stay unchanged until write() returns. The vectors are filled once, so an
// instance is good for a single write().
class Builder {
public:
    explicit Builder(const DocumentData& document) : document_(document)
    {
        // Keeps qpdf from printing warnings to the error output; real failures still arrive as
        // exceptions.
        pdf_.setSuppressWarnings(true);
        // Creates the empty catalog and page tree. This has to come before the first object is
        // made in pdf_.
        pdf_.emptyPDF();
    }

    QByteArray write();

private:
    Object make_font(const TrueTypeFont& font);
    Object make_image(const ImageSource& image);
    Object make_group(const OptionalGroup& group);
    Object make_page(const Page& page);
    Object content_stream(const QByteArray& plain);
    Object content_stream(const Deflated& deflated);
    Object form(int id);
    Object form_resources();
    Object make_note(const NoteAnnotation& note, const Object& page);
    Object resources(const Page& page);
    void add_optional_content();
    void add_open_action();
    void add_information();
    void configure(QPDFWriter& writer, Pipeline& output);

    const DocumentData& document_;
    QPDF pdf_;
    // Font n of the document stands at [n - 1], in the order of document_.fonts; images_ and
    // groups_ follow the same rule.
    std::vector<Object> fonts_;
    std::vector<Object> images_;
    std::vector<Object> groups_;
    std::vector<Object> pages_;
    // Forms already made, by id. A map and not a vector, because they arise in the order in which
    // pages ask for them.
    std::map<int, Object> forms_;
    std::optional<Object> form_resources_;
};

// The layers a page's streams are in, whether the page is packed or not.
std::set<int> layers_of(const Page& page)
{
    std::set<int> layers;
    for (const ContentStream& stream : page.streams)
        layers.insert(stream.optional_group);
    for (const PackedStream& stream : page.packed)
        layers.insert(stream.optional_group);
    // 0 stands for no layer. Left in, it would make resources() look up groups_ at index -1.
    layers.erase(0);
    return layers;
}


// Makes a simple TrueType font with one byte per character. The width list is read from kFirstCode
// onwards, so font.widths has to start at that code and run to kLastCode.
Object Builder::make_font(const TrueTypeFont& font)
{
    Object widths = Object::newArray();
    for (const int width : font.widths)
        widths.appendItem(Object::newInteger(width));
    Object descriptor = Object::newDictionary();
    descriptor.replaceKey("/Type", Object::newName("/FontDescriptor"));
    descriptor.replaceKey("/FontName", name(font.base_font));
    // Flag 32 declares the font nonsymbolic, which fits the WinAnsiEncoding set below.
    descriptor.replaceKey("/Flags", Object::newInteger(32));
    descriptor.replaceKey("/FontBBox", number_array({double(font.bbox[0]), double(font.bbox[1]),
                                                     double(font.bbox[2]), double(font.bbox[3])}));
    descriptor.replaceKey("/ItalicAngle", Object::newInteger(0));
    descriptor.replaceKey("/Ascent", Object::newInteger(font.ascent));
    descriptor.replaceKey("/Descent", Object::newInteger(font.descent));
    descriptor.replaceKey("/CapHeight", Object::newInteger(font.cap_height));
    descriptor.replaceKey("/StemV", Object::newInteger(80));
    descriptor.replaceKey("/MissingWidth", Object::newInteger(font.missing_width));
    // Without a font file the font is only named, and the viewer has to find or substitute it.
    if (!font.font_file.isEmpty()) {
        Object program = filtered_stream(pdf_, flate(font.font_file), "/FlateDecode");
        // /Length1 is the length of the font program before compression, hence the size of
        // font_file and not of the stream data. getDict() shares the stream's dictionary, so the
        // change reaches the stream.
        program.getDict().replaceKey("/Length1", Object::newInteger(font.font_file.size()));
        descriptor.replaceKey("/FontFile2", program);
    }
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/Type", Object::newName("/Font"));
    dictionary.replaceKey("/Subtype", Object::newName("/TrueType"));
    dictionary.replaceKey("/BaseFont", name(font.base_font));
    dictionary.replaceKey("/FirstChar", Object::newInteger(kFirstCode));
    dictionary.replaceKey("/LastChar", Object::newInteger(kLastCode));
    dictionary.replaceKey("/Widths", widths);
    dictionary.replaceKey("/Encoding", Object::newName("/WinAnsiEncoding"));
    dictionary.replaceKey("/FontDescriptor", pdf_.makeIndirectObject(descriptor));
    return pdf_.makeIndirectObject(dictionary);
}

// The pixel data is already encoded when it arrives: JPEG bytes as they were in the file, or Flate
// data. Both ways of loading yield 8 bits per component. The result needs no makeIndirectObject,
// since a new stream is already an indirect object.
Object Builder::make_image(const ImageSource& image)
{
    const bool dct = image.filter == ImageSource::Filter::Dct;
    Object stream = filtered_stream(pdf_, image.data, dct ? "/DCTDecode" : "/FlateDecode");
    Object dictionary = stream.getDict();
    dictionary.replaceKey("/Type", Object::newName("/XObject"));
    dictionary.replaceKey("/Subtype", Object::newName("/Image"));
    dictionary.replaceKey("/Width", Object::newInteger(image.width));
    dictionary.replaceKey("/Height", Object::newInteger(image.height));
    dictionary.replaceKey("/ColorSpace", Object::newName(image.grey ? "/DeviceGray" : "/DeviceRGB"));
    dictionary.replaceKey("/BitsPerComponent", Object::newInteger(8));
    // Transparency is a second, grey image with one byte per pixel. It takes the same width and
    // height as the picture, because the alpha bytes were read from that picture row by row.
    if (!image.soft_mask.isEmpty()) {
        Object mask = filtered_stream(pdf_, image.soft_mask, "/FlateDecode");
        Object mask_dictionary = mask.getDict();
        mask_dictionary.replaceKey("/Type", Object::newName("/XObject"));
        mask_dictionary.replaceKey("/Subtype", Object::newName("/Image"));
        mask_dictionary.replaceKey("/Width", Object::newInteger(image.width));
        mask_dictionary.replaceKey("/Height", Object::newInteger(image.height));
        mask_dictionary.replaceKey("/ColorSpace", Object::newName("/DeviceGray"));
        mask_dictionary.replaceKey("/BitsPerComponent", Object::newInteger(8));
        dictionary.replaceKey("/SMask", mask);
    }
    return stream;
}

// Only the name is stored with the group; whether it is shown is decided by the lists in
// add_optional_content().
Object Builder::make_group(const OptionalGroup& group)
{
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/Type", Object::newName("/OCG"));
    dictionary.replaceKey("/Name", text_string(group.name));
    return pdf_.makeIndirectObject(dictionary);
}

// Lists what the page's operators may name. Fonts are entered for the whole document, since a page
// keeps no record of the ones it uses; images, forms and layers are limited to those of the page.
Object Builder::resources(const Page& page)
{
    Object fonts = Object::newDictionary();
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts.replaceKey('/' + font_resource(int(i) + 1).toStdString(), fonts_[i]);
    Object images = Object::newDictionary();
    for (const int id : page.images)
        images.replaceKey('/' + image_resource(id).toStdString(), images_[std::size_t(id) - 1]);
    // Forms share the /XObject dictionary with images, so their names must not collide. form()
    // makes the object if this is the first page to use it.
    for (const int id : page.forms)
        images.replaceKey('/' + form_resource(id).toStdString(), form(id));
    Object properties = Object::newDictionary();
    for (const int group : layers_of(page))
        properties.replaceKey('/' + layer_resource(group).toStdString(), groups_[std::size_t(group) - 1]);
    Object procedures = Object::newArray();
    for (const char* procedure : {"/PDF", "/Text", "/ImageB", "/ImageC"})
        procedures.appendItem(Object::newName(procedure));
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/ProcSet", procedures);
    dictionary.replaceKey("/Font", fonts);
    dictionary.replaceKey("/XObject", images);
    dictionary.replaceKey("/Properties", properties);
    return dictionary;
}

// Makes the note and its popup, which point at each other. Both must be indirect objects for that,
// and the page must be one too, because both refer to it through /P.
Object Builder::make_note(const NoteAnnotation& note, const Object& page)
{
    constexpr int kPrintNoZoomNoRotate = 4 | 8 | 16;
    Object popup = Object::newDictionary();
    popup.replaceKey("/Type", Object::newName("/Annot"));
    popup.replaceKey("/Subtype", Object::newName("/Popup"));
    popup.replaceKey("/Rect", rect_of(note.popup));
    popup.replaceKey("/Open", Object::newBool(note.open));
    popup.replaceKey("/P", page);
    popup = pdf_.makeIndirectObject(popup);

    Object text = Object::newDictionary();
    text.replaceKey("/Type", Object::newName("/Annot"));
    text.replaceKey("/Subtype", Object::newName("/Text"));
    text.replaceKey("/Rect", rect_of(note.box));
    text.replaceKey("/Name", name(note.icon));
    text.replaceKey("/T", text_string(note.title));
    text.replaceKey("/Contents", text_string(note.contents));
    text.replaceKey("/C", colour_array(note.colour));
    text.replaceKey("/Open", Object::newBool(note.open));
    text.replaceKey("/F", Object::newInteger(kPrintNoZoomNoRotate));
    text.replaceKey("/P", page);
    text.replaceKey("/Popup", popup);
    text = pdf_.makeIndirectObject(text);
    // This link can only be set now, as the note did not exist when the popup was made. The popup
    // handle is a reference by now, so the change also shows through the note's /Popup.
    popup.replaceKey("/Parent", text);
    return text;
}

// Without compression the file holds every stream plain; qpdf compresses
// the plain ones otherwise.
Object Builder::content_stream(const QByteArray& plain)
{
    return pdf_.newStream(plain.toStdString());
}

Object Builder::content_stream(const Deflated& deflated)
{
    // Packed pages hold their streams compressed, so a plain file needs them expanded first.
    // Otherwise the compressed bytes are used as they are, which saves a second compression.
    if (!document_.compress)
        return content_stream(inflate(deflated));
    return filtered_stream(pdf_, deflated.data, "/FlateDecode");
}

// Fonts and pictures for the shared forms: all of them, in one dictionary.
Object Builder::form_resources()
{
    // Made once and then reused, so the first call must come after fonts_ and images_ are
    // complete; anything added later would be missing. write() keeps to that order.
    if (form_resources_)
        return *form_resources_;
    Object fonts = Object::newDictionary();
    for (std::size_t i = 0; i < fonts_.size(); ++i)
        fonts.replaceKey('/' + font_resource(int(i) + 1).toStdString(), fonts_[i]);
    Object images = Object::newDictionary();
    for (std::size_t i = 0; i < images_.size(); ++i)
        images.replaceKey('/' + image_resource(int(i) + 1).toStdString(), images_[i]);
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/Font", fonts);
    dictionary.replaceKey("/XObject", images);
    form_resources_ = pdf_.makeIndirectObject(dictionary);
    return *form_resources_;
}

// Returns the one object for a shared form: if pages 1 and 5 both draw form 2, the second request
// finds it in forms_ and both pages refer to the same stream.
Object Builder::form(int id)
{
    if (const auto made = forms_.find(id); made != forms_.end())
        return made->second;
    const SharedForm& shared = document_.shared.forms[std::size_t(id) - 1];
    Object stream = document_.compress ? content_stream(deflate(shared.operators)) : content_stream(shared.operators);
    Object dictionary = stream.getDict();
    dictionary.replaceKey("/Type", Object::newName("/XObject"));
    dictionary.replaceKey("/Subtype", Object::newName("/Form"));
    // The box is the full page size, so a piece drawn in page coordinates lands in the same place
    // without a shift and is clipped only at the page edge.
    dictionary.replaceKey("/BBox", number_array({0, 0, shared.size.width(), shared.size.height()}));
    dictionary.replaceKey("/Resources", form_resources());
    forms_.emplace(id, stream);
    return stream;
}

// Puts one content stream per layer section into the /Contents array, which a viewer reads as one
// sequence. The order in the array is therefore the painting order: later streams cover earlier
// ones.
Object Builder::make_page(const Page& page)
{
    Object contents = Object::newArray();
    // Streams of a page not yet packed still need their q … Q and layer wrapping; packed ones
    // below already contain it.
    for (const ContentStream& stream : page.streams)
        contents.appendItem(content_stream(stream.bytes(stream_layer(stream.optional_group))));
    for (const PackedStream& stream : page.packed)
        contents.appendItem(content_stream(stream.bytes));
    Object dictionary = Object::newDictionary();
    dictionary.replaceKey("/Type", Object::newName("/Page"));
    dictionary.replaceKey("/MediaBox", number_array({0, 0, page.size.width(), page.size.height()}));
    dictionary.replaceKey("/Resources", resources(page));
    dictionary.replaceKey("/Contents", contents);
    // The page must be indirect before the notes are made, since they refer back to it. /Annots is
    // then added through the same handle.
    Object page_object = pdf_.makeIndirectObject(dictionary);
    if (!page.notes.empty()) {
        Object annotations = Object::newArray();
        for (const NoteAnnotation& note : page.notes) {
            Object text = make_note(note, page_object);
            annotations.appendItem(text);
            // The popup is an annotation in its own right and has to be listed on the page beside
            // its note.
            annotations.appendItem(text.getKey("/Popup"));
        }
        page_object.replaceKey("/Annots", annotations);
    }
    return page_object;
}

void Builder::add_optional_content()
{
    // A document without layers gets no /OCProperties entry at all.
    if (groups_.empty())
        return;
    Object all = Object::newArray();
    Object on = Object::newArray();
    Object off = Object::newArray();
    // groups_ was filled from document_.groups in order, so one index fits both. With group 1
    // visible and group 2 hidden, /OCGs holds both, /ON the first and /OFF the second.
    for (std::size_t i = 0; i < groups_.size(); ++i) {
        all.appendItem(groups_[i]);
        (document_.groups[i].visible ? on : off).appendItem(groups_[i]);
    }
    Object configuration = Object::newDictionary();
    configuration.replaceKey("/BaseState", Object::newName("/ON"));
    // A copy gives /Order an array of its own, so that one direct array does not sit in two
    // dictionaries.
    configuration.replaceKey("/Order", all.shallowCopy());
    configuration.replaceKey("/ON", on);
    configuration.replaceKey("/OFF", off);
    Object properties = Object::newDictionary();
    properties.replaceKey("/OCGs", all);
    properties.replaceKey("/D", configuration);
    pdf_.getRoot().replaceKey("/OCProperties", properties);
}

// The destination kinds of SetOpenActionDestinationFull, by code.
void Builder::add_open_action()
{
    if (!document_.open_action)
        return;
    const OpenAction& action = *document_.open_action;
    // A page number outside the document leaves out the open action, and the viewer starts in its
    // default way. The pages must have been made before this check.
    if (action.page < 1 || action.page > int(pages_.size()))
        return;
    const QSizeF size = document_.pages[std::size_t(action.page) - 1].size;
    // The conversion waits until now because it needs the size of the target page: with the origin
    // at a top or right corner, positions are measured from that edge.
    const QPointF left_top = action.coordinates.to_page(action.left, action.top, size);
    const QPointF right_bottom = action.coordinates.to_page(action.right, action.bottom, size);
    const auto left = [&] { return real(std::min(left_top.x(), right_bottom.x())); };
    const auto right = [&] { return real(std::max(left_top.x(), right_bottom.x())); };
    const auto top = [&] { return real(std::max(left_top.y(), right_bottom.y())); };
    const auto bottom = [&] { return real(std::min(left_top.y(), right_bottom.y())); };

    Object destination = Object::newArray();
    destination.appendItem(pages_[std::size_t(action.page) - 1]);
    switch (action.type) {
    case 1:
        destination.appendItem(Object::newName("/XYZ"));
        destination.appendItem(left());
        destination.appendItem(top());
        // Zoom is given in percent and stored as a factor, so 150 becomes 1.5. Zero or less writes
        // null, which tells the viewer to keep its current zoom.
        destination.appendItem(action.zoom > 0 ? real(action.zoom / 100.0) : Object::newNull());
        break;
    case 3:
    case 7:
        destination.appendItem(Object::newName(action.type == 3 ? "/FitH" : "/FitBH"));
        destination.appendItem(top());
        break;
    case 4:
    case 8:
        destination.appendItem(Object::newName(action.type == 4 ? "/FitV" : "/FitBV"));
        destination.appendItem(left());
        break;
    // The order left, bottom, right, top is fixed by the format. Corners (300, 200) and (100, 500)
    // in page space give 100 200 300 500.
    case 5:
        destination.appendItem(Object::newName("/FitR"));
        destination.appendItem(left());
        destination.appendItem(bottom());
        destination.appendItem(right());
        destination.appendItem(top());
        break;
    case 6:
        destination.appendItem(Object::newName("/FitB"));
        break;
    // Type 0, the default, and codes without a case of their own show the whole page.
    default:
        destination.appendItem(Object::newName("/Fit"));
        break;
    }
    pdf_.getRoot().replaceKey("/OpenAction", destination);
}

// The slash is added here, so the map's keys are bare, such as Author. /Info is written even if
// the map is empty, and as an indirect object, as the trailer requires.
void Builder::add_information()
{
    Object info = Object::newDictionary();
    for (const auto& [key, value] : document_.information)
        info.replaceKey('/' + key.toStdString(), text_string(value));
    pdf_.getTrailer().replaceKey("/Info", pdf_.makeIndirectObject(info));
}

// Sets up the writer and has to run before writer.write(). Encryption is set only when the
// document asks for it.
void Builder::configure(QPDFWriter& writer, Pipeline& output)
{
    writer.setOutputPipeline(&output);
    // Layers and object streams both came with PDF 1.5, so the file may not claim less.
    writer.setMinimumPDFVersion("1.5");
    // A fixed file identifier lets equal documents give equal bytes; otherwise the identifier
    // differs from run to run.
    writer.setStaticID(document_.repeatable);
    // Keeps qpdf from decoding streams that already have a filter, so JPEG and Flate data pass
    // through unchanged.
    writer.setDecodeLevel(qpdf_dl_none);
    writer.setCompressStreams(document_.compress);
    writer.setObjectStreamMode(document_.compress ? qpdf_o_generate : qpdf_o_disable);
    if (document_.encryption) {
        const Encryption& encryption = *document_.encryption;
        const Permissions allowed = decode_permissions(encryption.permissions);
        // Full printing wins over plain printing: with both set the result is full, with only
        // print set it is low resolution.
        const qpdf_r3_print_e print = allowed.print_full ? qpdf_r3p_full
                                      : allowed.print   ? qpdf_r3p_low
                                                        : qpdf_r3p_none;
        // The user password comes before the owner password, and the permissions are a row of
        // booleans told apart by position alone. A swapped pair would still compile, so check the
        // order against qpdf's declaration when changing it.
        writer.setR3EncryptionParametersInsecure(
            encryption.user_password.constData(), encryption.owner_password.constData(),
            allowed.copy_accessibility, allowed.copy, allowed.assemble, allowed.add_notes, allowed.fill_fields,
            allowed.change, print);
    }
}

// The order of the steps matters: pages look up fonts, images and groups by index, and the open
// action needs the finished pages.
QByteArray Builder::write()
{
    for (const TrueTypeFont& font : document_.fonts)
        fonts_.push_back(make_font(font));
    for (const ImageSource& image : document_.images)
        images_.push_back(make_image(image));
    for (const OptionalGroup& group : document_.groups)
        groups_.push_back(make_group(group));
    for (const Page& page : document_.pages) {
        pages_.push_back(make_page(page));
        // The false appends the page at the end; true would put it in front and reverse the
        // document.
        pdf_.addPage(pages_.back(), false);
    }
    add_optional_content();
    add_open_action();
    add_information();

    // Declared before the output that refers to it, and filled during writer.write().
    QByteArray bytes;
    ByteArrayOutput output(bytes);
    QPDFWriter writer(pdf_);
    configure(writer, output);
    writer.write();
    return bytes;
}

} // namespace

// Content streams and resource dictionaries must use the same name, so both should get it here:
// font 1 is F1. The same holds for the image and layer names below.
QByteArray font_resource(int font_id)
{
    return "F" + QByteArray::number(font_id);
}

QByteArray image_resource(int image_id)
{
    return "Im" + QByteArray::number(image_id);
}

QByteArray layer_resource(int group_id)
{
    return "oc" + QByteArray::number(group_id);
}

QByteArray stream_layer(int optional_group)
{
    // Group 2 gives oc2; 0 or a negative number gives an empty name, which stands for no layer.
    return optional_group > 0 ? layer_resource(optional_group) : QByteArray();
}

// qpdf reports failures by throwing. Anything derived from std::exception, running out of memory
// included, becomes an empty result, so the caller learns that it failed but not why.
std::optional<QByteArray> write_document(const DocumentData& document)
{
    try {
        Builder builder(document);
        return builder.write();
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace ravelin::pdf
