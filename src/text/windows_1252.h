#pragma once

// Windows-1252, the single-byte code page of the files exchanged with the
// Windows systems they come from.

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace ravelin {

// Every byte maps to one character; the five bytes that Windows-1252 leaves
// undefined map to the control characters of the same number.
QString decode_cp1252(QByteArrayView bytes);

// Characters outside the code page become "?".
QByteArray encode_cp1252(QStringView text);

} // namespace ravelin
