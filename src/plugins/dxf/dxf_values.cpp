/*
 * Reads integers, reals and handles from DXF values and converts colours and directions. The
 * parsers skip leading white space, stop at the first character that does not fit and report no
 * error: input without a number gives 0. An integer too large is clamped, whereas a real or a
 * handle out of range gives 0.
 */
#include "plugins/dxf/dxf_values.h"

#include <charconv>
#include <climits>
#include <cmath>

namespace kestrel {

namespace {

bool is_c_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

std::string_view skip_space(std::string_view text)
{
    std::size_t at = 0;
    while (at < text.size() && is_c_space(text[at]))
        ++at;
    return text.substr(at);
}

int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

} // namespace

int parse_int(std::string_view text)
{
    text = skip_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    long long value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        // Stops adding digits once the value is out of range, so a long run cannot overflow long
        // long. INT_MAX + 1 is still held exactly, as "-2147483648" needs it.
        if (value <= static_cast<long long>(INT_MAX) + 1)
            value = value * 10 + (c - '0');
    }
    if (negative)
        value = -value;
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

double parse_real(std::string_view text)
{
    text = skip_space(text);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    // from_chars takes neither a sign of its own here nor white space: both are done above.
    if (!text.empty() && (text.front() == '+' || text.front() == '-'))
        return 0.0;
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan" as numbers, hence the second test.
    if (result.ec != std::errc() || !std::isfinite(value))
        return 0.0;
    return negative ? -value : value;
}

std::uint64_t parse_handle(std::string_view text)
{
    text = skip_space(text);
    std::uint64_t value = 0;
    std::size_t digits = 0;
    for (char c : text) {
        const int digit = hex_digit(c);
        if (digit < 0)
            break;
        // Leading zeros count as digits too; a 17th digit voids the handle instead of shifting its
        // top digit out.
        if (++digits > 16)
            return 0;
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return value;
}

std::int32_t bgr_from_rgb(int value)
{
    const auto rgb = static_cast<std::uint32_t>(value) & 0xFFFFFF;
    // Swaps the outer bytes: 0xFF8000 becomes 0x0080FF. The mask clears the top byte, so the
    // result is never negative.
    return static_cast<std::int32_t>((rgb & 0xFF) << 16 | (rgb & 0xFF00) | rgb >> 16);
}

double direction_angle(double x, double y)
{
    if (x == 0.0 && y == 0.0)
        return 0.0;
    const double angle = std::atan2(y, x);
    // atan2 gives negative angles below the x axis: (0, -1) yields -π/2, which becomes 3π/2.
    return angle < 0.0 ? angle + 2.0 * kPi : angle;
}

} // namespace kestrel
