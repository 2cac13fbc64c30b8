/*
 * Turns a paper name into a size in millimetres: the name is trimmed and upper-cased, a landscape
 * suffix is cut off, and the rest is looked up in a table of portrait sizes.
 */
#include "platform/pdf/page_sizes.h"

#include <QString>

#include <array>

namespace ravelin::pdf {

namespace {

struct NamedSize {
    const char* name;
    double width;
    double height;
};

// Portrait sizes in millimetres.
constexpr std::array<NamedSize, 9> kPortrait = {{
    {"A0", 841, 1189},
    {"A1", 594, 841},
    {"A2", 420, 594},
    {"A3", 297, 420},
    {"A4", 210, 297},
    {"A5", 148, 210},
    {"A6", 105, 148},
    {"LETTER", 215.9, 279.4},
    {"LEGAL", 215.9, 355.6},
}};

constexpr QStringView kLandscape = u" LANDSCAPE";

} // namespace

std::optional<QSizeF> page_size_mm(QStringView name)
{
    QString key = name.trimmed().toString().toUpper();
    const bool landscape = key.endsWith(kLandscape);
    // "a4  landscape" leaves "A4 " after the cut, so the second trim is needed to match "A4"; the
    // result is then 297 by 210.
    if (landscape)
        key = key.chopped(kLandscape.size()).trimmed();
    for (const NamedSize& size : kPortrait) {
        if (key == QLatin1String(size.name))
            return landscape ? QSizeF(size.height, size.width) : QSizeF(size.width, size.height);
    }
    return std::nullopt;
}

} // namespace ravelin::pdf
