/*
 * Finds a font file through fontconfig, opens it with FreeType and turns its metrics into
 * thousandths of the text size. The width table is filled by way of winansi_char(), so its entries
 * match the bytes that to_winansi() writes. A missing file, an unusable face or an empty name ends
 * in an empty optional. The result holds copies only, so it outlives the library objects used to
 * read it.
 */
#include "platform/pdf/truetype_font.h"

#include "platform/pdf/winansi.h"

#include <QFile>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H
#include FT_TRUETYPE_TAGS_H

#include <cmath>
#include <memory>

namespace ravelin::pdf {

namespace {

struct FontFile {
    QByteArray path;
    int index = 0;
};

// Fontconfig answers with the nearest font it has, so an unknown family usually yields a
// substitute and not an empty result.
std::optional<FontFile> find_font_file(const QString& family)
{
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config)
        return std::nullopt;
    // Declared before the patterns, so the configuration is released after them.
    std::unique_ptr<FcConfig, decltype(&FcConfigDestroy)> config_owner(config, FcConfigDestroy);
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> pattern(FcPatternCreate(), FcPatternDestroy);
    const QByteArray name = family.toUtf8();
    FcPatternAddString(pattern.get(), FC_FAMILY, reinterpret_cast<const FcChar8*>(name.constData()));
    FcPatternAddBool(pattern.get(), FC_SCALABLE, FcTrue);
    // Both substitutions must run before the match: the first applies the configured aliases, the
    // second fills in the defaults.
    FcConfigSubstitute(config, pattern.get(), FcMatchPattern);
    FcDefaultSubstitute(pattern.get());
    FcResult result = FcResultNoMatch;
    std::unique_ptr<FcPattern, decltype(&FcPatternDestroy)> match(
        FcFontMatch(config, pattern.get(), &result), FcPatternDestroy);
    if (!match)
        return std::nullopt;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match.get(), FC_FILE, 0, &file) != FcResultMatch)
        return std::nullopt;
    // The string belongs to the matched pattern, which is released on return, so the path is
    // copied.
    FontFile found{QByteArray(reinterpret_cast<const char*>(file))};
    FcPatternGetInteger(match.get(), FC_INDEX, 0, &found.index);
    return found;
}

using Library = std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)>;
using Face = std::unique_ptr<FT_FaceRec_, decltype(&FT_Done_Face)>;

// An advance of 1139 units in an em of 2048 gives 556.15 and is stored as 556. Halves round away
// from zero, for negative descents too.
int per_mille(long font_units, int units_per_em)
{
    return static_cast<int>(std::lround(static_cast<double>(font_units) * 1000.0 / units_per_em));
}

int advance_of(FT_Face face, FT_UInt glyph)
{
    // FT_LOAD_NO_SCALE gives the metrics in font units, so no text size has to be set on the face
    // first. A glyph that fails to load counts as width 0.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE) != 0)
        return 0;
    return per_mille(face->glyph->metrics.horiAdvance, face->units_per_EM);
}

void read_metrics(FT_Face face, TrueTypeFont& font)
{
    const int em = face->units_per_EM;
    // Glyph 0 is the font's "missing" glyph. Its width is read before the loop, which uses it for
    // codes without a character or a glyph.
    font.missing_width = advance_of(face, 0);
    for (int code = kFirstCode; code <= kLastCode; ++code) {
        const QChar c = winansi_char(static_cast<unsigned char>(code));
        const FT_UInt glyph = c.isNull() ? 0 : FT_Get_Char_Index(face, c.unicode());
        font.widths[code - kFirstCode] = glyph == 0 ? font.missing_width : advance_of(face, glyph);
    }
    font.ascent = per_mille(face->ascender, em);
    font.descent = per_mille(face->descender, em);
    font.bbox = {per_mille(face->bbox.xMin, em), per_mille(face->bbox.yMin, em),
                 per_mille(face->bbox.xMax, em), per_mille(face->bbox.yMax, em)};
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    // The capital height exists from version 2 of the OS/2 table on; for older or absent tables
    // the ascent takes its place.
    font.cap_height = os2 && os2->version >= 2 ? per_mille(os2->sCapHeight, em) : font.ascent;
}

// /FontFile2 holds one plain TrueType font: no collection, no CFF outlines.
bool embeddable_as_truetype(FT_Face face, int index)
{
    FT_ULong length = 0;
    // With a null buffer and length 0 FreeType only reports the size of the table, so no outline
    // data is read.
    return index == 0 && FT_Load_Sfnt_Table(face, TTAG_glyf, 0, nullptr, &length) == 0 && length > 0;
}

QByteArray name_without_blanks(QStringView family)
{
    QByteArray name;
    for (const char c : family.toLatin1())
        if (c > ' ' && c < 0x7F)
            name.append(c);
    return name;
}

} // namespace

// The bytes go through unsigned char because a plain char may be negative from 0x80 on. A code
// can't exceed 255, the last entry of the table, so only the lower bound is tested.
long long TrueTypeFont::width_of(const QByteArray& winansi) const
{
    long long total = 0;
    for (const char byte : winansi) {
        const int code = static_cast<unsigned char>(byte);
        total += code >= kFirstCode ? widths[code - kFirstCode] : missing_width;
    }
    return total;
}

std::optional<TrueTypeFont> load_truetype_font(QStringView family, bool embed)
{
    const QString wanted = family.trimmed().toString();
    if (wanted.isEmpty())
        return std::nullopt;
    const std::optional<FontFile> file = find_font_file(wanted);
    if (!file)
        return std::nullopt;

    FT_Library raw_library = nullptr;
    if (FT_Init_FreeType(&raw_library) != 0)
        return std::nullopt;
    // The library must be declared before the face: owners are destroyed in reverse order, and a
    // face has to be released while its library still exists.
    const Library library(raw_library, FT_Done_FreeType);
    FT_Face raw_face = nullptr;
    if (FT_New_Face(library.get(), file->path.constData(), file->index, &raw_face) != 0)
        return std::nullopt;
    const Face face(raw_face, FT_Done_Face);
    // per_mille() divides by the em size, so a face with an em of 0 is refused before any metric
    // is read.
    if (!FT_IS_SFNT(face.get()) || !FT_IS_SCALABLE(face.get()) || face->units_per_EM == 0)
        return std::nullopt;

    TrueTypeFont font;
    read_metrics(face.get(), font);
    if (embed) {
        if (!embeddable_as_truetype(face.get(), file->index))
            return std::nullopt;
        QFile program(QString::fromLocal8Bit(file->path));
        if (!program.open(QIODevice::ReadOnly))
            return std::nullopt;
        font.font_file = program.readAll();
        // The first font of a collection also has index 0 and passes embeddable_as_truetype(); the
        // tag at the start of the file gives it away.
        if (font.font_file.startsWith("ttcf"))
            return std::nullopt;
        const char* postscript = FT_Get_Postscript_Name(face.get());
        font.base_font = postscript ? QByteArray(postscript) : name_without_blanks(wanted);
    } else {
        font.base_font = name_without_blanks(wanted);
    }
    if (font.base_font.isEmpty())
        return std::nullopt;
    return font;
}

} // namespace ravelin::pdf
