#pragma once

// Finished pages are kept small: their content streams are compressed as
// soon as the page is left, and a piece of drawing that is drawn more than
// once (a label that stays the same from one time layer or one scenario page
// to the next) is kept once, as a form XObject drawn in its place. The page
// shows exactly what it showed: every piece sets the state it uses, and a
// form leaves the state as it found it.

#include "platform/pdf/document_data.h"

#include <QByteArray>

namespace ravelin::pdf {

// Resource name of a shared form.
QByteArray form_resource(int form_id);

Deflated deflate(const QByteArray& bytes);
QByteArray inflate(const Deflated& deflated);

// Packs a page that is drawn into (does nothing to a packed one). A piece
// becomes a form when the page draws it twice or an earlier page of the same
// size drew it; a form of an earlier page is drawn again where its piece is.
void pack_page(Page& page, SharedForms& shared);

// Makes a packed page drawable again, each stream as one piece with the
// forms drawn in place; it draws further into its last stream.
void unpack_page(Page& page, const std::vector<SharedForm>& forms);

} // namespace ravelin::pdf
