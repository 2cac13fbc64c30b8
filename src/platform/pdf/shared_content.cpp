/*
 * Turns a page's drawing pieces into compressed streams and back, replacing repeated pieces with
 * numbered forms. Packing counts the pieces over the whole page, picks a form or in-place drawing
 * for each, then wraps and deflates each stream; unpacking inflates, strips the wrapping and puts
 * the form operators back. The form list, its hash index and the hashes of pieces drawn once carry
 * over from page to page, so the order in which pages are packed decides where a form first
 * appears.
 */
#include "platform/pdf/shared_content.h"

#include "platform/pdf/document_writer.h"

#include <QHash>
#include <QtEndian>

namespace ravelin::pdf {

namespace {

// A shorter piece costs less in place than as a form (its object and
// dictionary).
constexpr qsizetype kSmallestSharedPiece = 160;
constexpr qsizetype kLengthPrefix = 4;

const QByteArray kFormPrefix = QByteArrayLiteral("/Fm");
const QByteArray kDrawForm = QByteArrayLiteral(" Do\n");

// The id of the form of a line "/Fm<id> Do", else 0.
int form_drawn_by(QByteArrayView line)
{
    // Prefix and ending can not overlap, so the length below is never negative: "/Fm12 Do\n" has 9
    // bytes, 9 - 3 - 4 leaves the 2 of "12". "/Fm Do\n" leaves an empty text, which is no number
    // and gives 0.
    if (!line.startsWith(kFormPrefix) || !line.endsWith(kDrawForm))
        return 0;
    bool ok = false;
    const int id = line.sliced(kFormPrefix.size(), line.size() - kFormPrefix.size() - kDrawForm.size()).toInt(&ok);
    return ok ? id : 0;
}

QByteArray with_forms_drawn_in_place(const QByteArray& operators, const std::vector<SharedForm>& forms)
{
    QByteArray out;
    out.reserve(operators.size());
    qsizetype start = 0;
    while (start < operators.size()) {
        const qsizetype newline = operators.indexOf('\n', start);
        // The newline stays with its line, since the form test needs it; a last line without one
        // runs to the end of the text.
        const qsizetype end = newline < 0 ? operators.size() : newline + 1;
        const QByteArrayView line = QByteArrayView(operators).sliced(start, end - start);
        const int form = form_drawn_by(line);
        // Ids count from 1. A line with an id outside the list is copied unchanged.
        if (form >= 1 && std::size_t(form) <= forms.size())
            out += forms[std::size_t(form) - 1].operators;
        else
            out += line;
        start = end;
    }
    return out;
}

// An earlier form of the same size and the same piece, else 0. The hash
// only finds candidates; the piece itself decides.
int earlier_form(const QByteArray& piece, std::size_t hash, QSizeF size, const SharedForms& shared)
{
    for (auto it = shared.by_hash.find(hash); it != shared.by_hash.end() && it.key() == hash; ++it) {
        const SharedForm& form = shared.forms[std::size_t(it.value()) - 1];
        if (form.size == size && form.operators == piece)
            return it.value();
    }
    return 0;
}

// The form that draws the piece, made when it is first shared; 0 to draw the
// piece in place. `form_of` holds the forms of this page by their piece.
int form_for(const QByteArray& piece, int times_on_page, QSizeF size, QHash<QByteArray, int>& form_of,
             SharedForms& shared)
{
    if (piece.size() < kSmallestSharedPiece)
        return 0;
    if (const auto known = form_of.constFind(piece); known != form_of.constEnd())
        return known.value();
    const std::size_t hash = qHash(piece, 0);
    int form = earlier_form(piece, hash, size, shared);
    if (form == 0) {
        // A label drawn once on each of three pages stays in place on the first, which only notes
        // its hash; the second page makes the form and the third finds it through earlier_form.
        if (times_on_page < 2 && !shared.drawn_once.contains(hash)) {
            shared.drawn_once.insert(hash);
            return 0;
        }
        shared.forms.push_back({size, piece});
        // The id is the position plus one, which keeps 0 free for "no form". Packed streams hold
        // these ids as text, so forms must not be removed or reordered.
        form = int(shared.forms.size());
        shared.by_hash.insert(hash, form);
    }
    form_of.insert(piece, form);
    return form;
}

} // namespace

QByteArray form_resource(int form_id)
{
    return "Fm" + QByteArray::number(form_id);
}

Deflated deflate(const QByteArray& bytes)
{
    // qCompress puts the uncompressed length (4 bytes) before the zlib data.
    return {qCompress(bytes).mid(kLengthPrefix), bytes.size()};
}

QByteArray inflate(const Deflated& deflated)
{
    QByteArray prefixed(kLengthPrefix, '\0');
    // qUncompress expects the length that deflate cut off, in big-endian order.
    qToBigEndian(quint32(deflated.size), prefixed.data());
    return qUncompress(prefixed + deflated.data);
}

void pack_page(Page& page, SharedForms& shared)
{
    if (!page.packed.empty())
        return;
    // All streams are counted before any form is chosen, because a piece's second drawing may be
    // in a later stream.
    std::vector<std::vector<QByteArray>> pieces;
    QHash<QByteArray, int> times;
    for (ContentStream& stream : page.streams) {
        pieces.push_back(stream.take_pieces());
        for (const QByteArray& piece : pieces.back())
            ++times[piece];
    }
    QHash<QByteArray, int> form_of;
    for (std::size_t s = 0; s < page.streams.size(); ++s) {
        const QByteArray layer = stream_layer(page.streams[s].optional_group);
        QByteArray operators = ContentStream::wrap_start(layer);
        for (const QByteArray& piece : pieces[s]) {
            const int form = form_for(piece, times.value(piece), page.size, form_of, shared);
            if (form == 0)
                operators += piece;
            else
                operators += '/' + form_resource(form) + kDrawForm;
            if (form > 0)
                page.forms.insert(form);
        }
        operators += ContentStream::wrap_end(layer);
        page.packed.push_back({page.streams[s].optional_group, deflate(operators)});
    }
    page.streams.clear();
}

void unpack_page(Page& page, const std::vector<SharedForm>& forms)
{
    if (page.packed.empty())
        return;
    for (const PackedStream& packed : page.packed) {
        const QByteArray layer = stream_layer(packed.optional_group);
        const QByteArray wrapped = inflate(packed.bytes);
        // Both lengths come from the same layer name that pack_page wrapped with, so exactly the
        // wrapping is cut off.
        const qsizetype start = ContentStream::wrap_start(layer).size();
        const qsizetype end = ContentStream::wrap_end(layer).size();
        ContentStream stream;
        stream.optional_group = packed.optional_group;
        stream.restore(with_forms_drawn_in_place(wrapped.mid(start, wrapped.size() - start - end), forms));
        page.streams.push_back(std::move(stream));
    }
    // Emptying this lets pack_page, which skips pages with packed streams, pack the page again.
    page.packed.clear();
    page.forms.clear();
}

} // namespace ravelin::pdf
