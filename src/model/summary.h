#pragma once

#include "model.h"

#include <QStringList>

namespace ravelin {

// The model summary's count lines: the four "Aantal ..." lines, "..........",
// and "Personen totaal  : ". Each number follows a tab, padded with blanks and
// cut to its last four characters.
QStringList summary_count_lines(const Model& model);

// A summary number: blanks in front, cut to the last four characters.
QString summary_number(long long value);

} // namespace ravelin
