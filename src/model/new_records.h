#pragma once

#include "records.h"

namespace ravelin {

// A new area (kind "gebied") or stair part (kind "trappenhuis") with the
// defaults of a drawn object. Name, ids and geometry are the caller's.
Tgebied new_gebied(const QString& soort);

// A new connection; uitgang makes it an exit. Its types stay empty until the
// connection rule fills them.
TVerbinding new_verbinding(bool uitgang);

// A new free label that has no text entity yet.
Ttekst new_tekst();

} // namespace ravelin
