#pragma once

// The one place where numbers become text for the user, the project file and
// the report. Rounding is half away from zero on the exact binary value; the
// decimal separator is a parameter so that the user's locale can be passed in.

#include <QChar>
#include <QString>

namespace ravelin {

// "0", "0.00", "0.00000000" ...: exactly `decimals` digits after the separator.
// A value that rounds to zero is written without a minus sign.
QString format_fixed(double value, int decimals, QChar separator = QLatin1Char('.'));

// "0.0##" style: at least minDecimals and at most maxDecimals digits after the
// separator, trailing zeros beyond minDecimals dropped.
QString format_trimmed(double value, int minDecimals, int maxDecimals,
                       QChar separator = QLatin1Char('.'));

// Seconds as minutes, an apostrophe and seconds, each with at least two
// digits, and a trailing blank: 90 gives "01'30 ".
QString tijd_tekst(int seconds);

// The decimal separator of the user's locale; "." when it has none.
QChar system_decimal_separator();

} // namespace ravelin
