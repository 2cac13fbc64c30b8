/*
 * Turns the elements of a linetype into one comma-separated pattern string. Each element
 * contributes its dash length and, if it has a usable figure, a bracketed part with its modifiers;
 * every piece ends in a comma, and the last comma is removed at the end.
 */
#include "plugins/dxf/linetype_pattern_text.h"

#include "plugins/dxf/dxf_tables.h"

#include <charconv>

namespace kestrel {

namespace {

constexpr int kPatternDecimals = 5;

std::u16string wide(const std::string& ascii)
{
    // Widens char by char, which is right only for ASCII; the callers pass formatted numbers.
    return std::u16string(ascii.begin(), ascii.end());
}

// ",S=…", ",R=…" (",A=…" for an absolute rotation), ",X=…", ",Y=…" where they apply.
std::u16string element_modifiers(const DxfLtypeElem& e)
{
    std::u16string text;
    if (e.scale > 0.0)
        text += u",S=" + wide(pattern_number(e.scale));
    if (e.rotation != 0.0)
        text += (e.absolute_rotation ? u",A=" : u",R=") + wide(pattern_number(e.rotation));
    if (e.x_offset != 0.0)
        text += u",X=" + wide(pattern_number(e.x_offset));
    if (e.y_offset != 0.0)
        text += u",Y=" + wide(pattern_number(e.y_offset));
    return text;
}

// The bracketed part of a text or shape element whose style is known.
std::u16string element_figure(const DxfLtypeElem& e)
{
    // Text takes precedence over a shape number when an element has both.
    if (!e.style || (e.text.empty() && e.shape_number == 0))
        return {};
    std::u16string text = u"[";
    if (!e.text.empty())
        text += u"\"" + e.text + u"\"," + e.style->name;
    else
        text += wide(std::to_string(e.shape_number)) + u"," + e.style->font_file;
    return text + element_modifiers(e) + u"],";
}

} // namespace

std::string pattern_number(double value)
{
    // The largest double has 309 digits before the point, so with sign, point and decimals it
    // still fits.
    char digits[400];
    const auto result =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed, kPatternDecimals);
    std::string text(digits, result.ptr);
    // For example 0.5 is formatted as "0.50000" and becomes "0.5", while 12 goes from "12.00000"
    // through "12." to "12".
    if (text.find('.') != std::string::npos) {
        text.erase(text.find_last_not_of('0') + 1);
        if (text.back() == '.')
            text.pop_back();
    }
    return text;
}

std::u16string linetype_pattern_text(const CDxfLtype& linetype)
{
    std::u16string pattern;
    for (const DxfLtypeElem& e : linetype.elements)
        pattern += wide(pattern_number(e.dash_length)) + u"," + element_figure(e);
    if (!pattern.empty() && pattern.back() == u',')
        pattern.pop_back();
    // The cut counts characters, not elements, so a long pattern can end in the middle of one.
    if (pattern.size() > kMaxPatternLength)
        pattern.resize(kMaxPatternLength);
    if (pattern.size() == 1)
        pattern.clear();
    return pattern;
}

} // namespace kestrel
