#pragma once

// Finished pages are kept small: their content streams are compressed as
// soon as the page is left, and a piece of drawing that the page draws more
// than once (a label that stays the same from one time layer to the next) is
// kept once, as a form XObject that each stream draws in its place. The page
// shows exactly what it showed: every piece sets the state it uses, and a
// form leaves the state as it found it.

#include "platform/pdf/document_data.h"

#include <QByteArray>

namespace ravelin::pdf {

// Resource name of a shared form.
QByteArray form_resource(int form_id);

Deflated deflate(const QByteArray& bytes);
QByteArray inflate(const Deflated& deflated);

// Packs a page that is drawn into (does nothing to a packed one); its forms
// are added to `forms`.
void pack_page(Page& page, std::vector<SharedForm>& forms);

// Makes a packed page drawable again, each stream as one piece with the
// forms drawn in place; it draws further into its last stream.
void unpack_page(Page& page, const std::vector<SharedForm>& forms);

} // namespace ravelin::pdf
