#pragma once

// A TrueType font as our PDF files use it: found by family name through
// fontconfig ("Arial" resolves to the metric-compatible Liberation Sans,
// "Times New Roman" to Liberation Serif), measured with FreeType, written
// with WinAnsiEncoding.

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace ravelin::pdf {

// The range of codes that /Widths covers.
inline constexpr int kFirstCode = 32;
inline constexpr int kLastCode = 255;

struct TrueTypeFont {
    // The name the PDF gives the font (/BaseFont): the requested family
    // without blanks for a referenced font ("Arial"), the font file's
    // PostScript name for an embedded one.
    QByteArray base_font;
    // Advance widths in 1/1000 of the text size, for codes 32 to 255.
    std::array<int, kLastCode - kFirstCode + 1> widths{};
    int missing_width = 0;
    // Font descriptor values, 1/1000 of the text size.
    int ascent = 0;
    int descent = 0;
    int cap_height = 0;
    std::array<int, 4> bbox{};
    // The font program when the font is embedded, else empty.
    QByteArray font_file;

    // Width of WinAnsi text in 1/1000 of the text size.
    long long width_of(const QByteArray& winansi) const;
};

// Looks the family up (blanks around the name are ignored) and reads its
// metrics; nothing when no scalable TrueType/OpenType font can be found.
std::optional<TrueTypeFont> load_truetype_font(QStringView family, bool embed);

} // namespace ravelin::pdf
