#pragma once

// Numbers as PDF files write them: "C" locale, fixed notation, never an
// exponent, never NaN. The one place where a coordinate, colour or size
// becomes text in a PDF file.

#include <QByteArray>

namespace ravelin::pdf {

// Four decimals (1/10000 point), trailing zeros dropped: 12.5, -3, 0.0353.
// Values that are not finite are written as 0, so a bad input can not make
// the file unreadable.
// A value exactly halfway is rounded away from zero (0.03125 gives 0.0313).
QByteArray pdf_number(double value);
// The same, appended to `out` without a text of its own.
void append_pdf_number(QByteArray& out, double value);

} // namespace ravelin::pdf
