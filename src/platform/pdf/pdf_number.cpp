#include "platform/pdf/pdf_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

namespace ravelin::pdf {

namespace {

// Keeps the text short; nothing on a page comes near it.
constexpr double kLargest = 1.0e9;
constexpr int kDecimals = 4;

// A value exactly halfway between two numbers of four decimals is an odd
// multiple of 1/32 (the fifth decimal of k/32 is 5 exactly when k is odd);
// such a value is rounded away from zero.
double rounded_away_from_ties(double value)
{
    const double in_32nds = value * 32;
    const bool tie = in_32nds == std::trunc(in_32nds) && std::fmod(in_32nds, 2) != 0;
    if (!tie)
        return value;
    return std::nextafter(value, value > 0 ? std::numeric_limits<double>::infinity()
                                           : -std::numeric_limits<double>::infinity());
}

} // namespace

void append_pdf_number(QByteArray& out, double value)
{
    if (!std::isfinite(value)) {
        out += '0';
        return;
    }
    value = rounded_away_from_ties(std::clamp(value, -kLargest, kLargest));
    char text[32];
    char* end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, kDecimals).ptr;
    while (end[-1] == '0')
        --end;
    if (end[-1] == '.')
        --end;
    if (end - text == 2 && text[0] == '-' && text[1] == '0') {
        out += '0';
        return;
    }
    out.append(text, end - text);
}

QByteArray pdf_number(double value)
{
    QByteArray text;
    append_pdf_number(text, value);
    return text;
}

} // namespace ravelin::pdf
