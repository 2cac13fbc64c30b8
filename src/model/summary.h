#pragma once

#include "model.h"

#include <QStringList>

namespace ravelin {

// The model summary's count lines: the four "Aantal ..." lines, "..........",
// and "Personen totaal  : ". Each number follows a tab, right-aligned to at
// least four places.
QStringList summary_count_lines(const Model& model);

// A summary number: whole, with blanks in front up to four places. (Cut to
// its last four characters, 12,345 persons would read as 2345.)
QString summary_number(long long value);

} // namespace ravelin
