/*
 * Turns numbers into text without leaving ties to printf. The value is first written with surplus
 * digits, then rounded on the digit string, and only afterwards given its separator and sign; the
 * trimmed form removes zeros from that finished text.
 */
#include "number_format.h"

#include <QLocale>

#include <cmath>
#include <cstdio>
#include <string>

namespace ravelin {

namespace {

// Extra digits beyond the rounding position; far more than a double's
// precision, so the digit after the rounding position is exact.
constexpr int kGuardDigits = 30;

// The decimal digits of |value| rounded half away from zero to `decimals`
// places, without separator: "123" with decimals 2 stands for 1.23.
std::string rounded_digits(double magnitude, int decimals)
{
    // The largest double has 309 digits before the point, so with the guard digits the text fits
    // for up to 171 decimals.
    char buffer[512];
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals + kGuardDigits, magnitude);
    std::string text(buffer);
    const std::size_t point = text.find('.');
    std::string digits = text.substr(0, point) + text.substr(point + 1, static_cast<std::size_t>(decimals));
    // The first dropped digit decides alone: 0.125 with 2 decimals keeps "012", sees '5' and
    // becomes "013".
    const bool roundUp = text[point + 1 + static_cast<std::size_t>(decimals)] >= '5';
    if (roundUp) {
        int i = static_cast<int>(digits.size()) - 1;
        while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
            digits[static_cast<std::size_t>(i--)] = '0';
        // All digits were nines, so the number grows by one place: 9.99 with 1 decimal goes from
        // "99" to "100", that is 10.0.
        if (i < 0)
            digits.insert(digits.begin(), '1');
        else
            ++digits[static_cast<std::size_t>(i)];
    }
    return digits;
}

} // namespace

QString format_fixed(double value, int decimals, QChar separator)
{
    if (!std::isfinite(value))
        return QString::number(value);
    const std::string digits = rounded_digits(std::fabs(value), decimals);
    const std::size_t whole = digits.size() - static_cast<std::size_t>(decimals);
    QString text = QString::fromLatin1(digits.substr(0, whole));
    if (decimals > 0)
        text += separator + QString::fromLatin1(digits.substr(whole));
    // Tested on the rounded digits, not on the value: -0.001 with 2 decimals gives "000" and so no
    // minus sign.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (value < 0 && !zero)
        text.prepend(QLatin1Char('-'));
    return text;
}

QString format_trimmed(double value, int minDecimals, int maxDecimals, QChar separator)
{
    QString text = format_fixed(value, maxDecimals, separator);
    if (maxDecimals <= 0)
        return text;
    int removable = maxDecimals - minDecimals;
    while (removable-- > 0 && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // Reached when every decimal was dropped, which needs minDecimals 0: 2.000 becomes "2." and
    // then "2".
    if (text.endsWith(separator))
        text.chop(1);
    return text;
}

QString tijd_tekst(int seconds)
{
    // The width of 2 is a minimum, so 6000 seconds gives "100'00 ".
    return QStringLiteral("%1'%2 ")
        .arg(seconds / 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QChar system_decimal_separator()
{
    const QString point = QLocale::system().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.front();
}

} // namespace ravelin
