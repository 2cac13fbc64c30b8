/*
 * Turns a pattern text into numbers in three steps: bracketed parts are cut out, the rest is split
 * at commas, and the pieces that read as finite numbers are kept in order.
 */
#include "linetype_pattern.h"

#include <cmath>
#include <charconv>
#include <optional>

namespace planix {

namespace {

// Must run before the split, because brackets may hold commas: "0.5,[A,B],-0.2" becomes
// "0.5,,-0.2", whose empty middle piece is later left out. An unclosed bracket swallows the rest.
std::string without_brackets(const std::string& pattern)
{
    std::string plain;
    int depth = 0;
    for (char c : pattern) {
        if (c == '[') ++depth;
        else if (c == ']' && depth > 0) --depth;
        else if (depth == 0) plain += c;
    }
    return plain;
}

// Locale-independent: the decimal separator is always a point.
std::optional<double> number_in(const std::string& piece)
{
    const auto first = piece.find_first_not_of(" \t");
    const auto last = piece.find_last_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    const char* begin = piece.data() + first;
    const char* end = piece.data() + last + 1;
    // from_chars accepts a minus sign but no plus sign.
    if (*begin == '+') ++begin;
    double length = 0;
    auto [stop, error] = std::from_chars(begin, end, length);
    // The piece must be used up, so "0.5x" is refused; from_chars also reads "inf" and "nan",
    // which the last test turns away.
    if (error != std::errc() || stop != end || !std::isfinite(length)) return std::nullopt;
    return length;
}

}  // namespace

std::vector<double> pattern_dashes(const std::string& pattern)
{
    std::vector<double> dashes;
    const std::string plain = without_brackets(pattern);
    size_t start = 0;
    // An end at plain.size() still yields a last piece; start then becomes size + 1 and the loop
    // stops.
    while (start <= plain.size()) {
        size_t end = plain.find(',', start);
        if (end == std::string::npos) end = plain.size();
        const std::string piece = plain.substr(start, end - start);
        if (auto length = number_in(piece)) dashes.push_back(*length);
        start = end + 1;
    }
    return dashes;
}

}  // namespace planix
