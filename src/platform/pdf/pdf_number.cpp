#include "platform/pdf/pdf_number.h"

#include <algorithm>
#include <cmath>

namespace ravelin::pdf {

namespace {

// Keeps the text short; nothing on a page comes near it.
constexpr double kLargest = 1.0e9;

} // namespace

QByteArray pdf_number(double value)
{
    if (!std::isfinite(value))
        return QByteArrayLiteral("0");
    value = std::clamp(value, -kLargest, kLargest);
    QByteArray text = QByteArray::number(value, 'f', 4);
    if (text.contains('.')) {
        while (text.endsWith('0'))
            text.chop(1);
        if (text.endsWith('.'))
            text.chop(1);
    }
    if (text == "-0")
        return QByteArrayLiteral("0");
    return text;
}

} // namespace ravelin::pdf
