/*
 * Measures a text once in em units and scales that width on each call. width first looks in
 * em_widths_; on a miss em_width adds up the glyph advances of the face that face_for supplies,
 * which fontconfig matches and FreeType opens. Libraries and faces are made on first use and kept
 * as long as the object lives.
 */
#include "text_metrics.h"

#include <QList>
#include <QString>

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H

namespace planix {

// FreeType and a fontconfig configuration of our own, so that the engine
// leaves the process-wide fontconfig state (which Qt uses) alone.
struct TextMetrics::Library {
    FT_Library freetype = nullptr;
    FcConfig* fonts = nullptr;
    Library()
    {
        FT_Init_FreeType(&freetype);
        fonts = FcInitLoadConfigAndFonts();
    }
    ~Library()
    {
        if (freetype) FT_Done_FreeType(freetype);
        if (fonts) FcConfigDestroy(fonts);
    }
};

struct TextMetrics::Face {
    FT_Face face = nullptr;
    ~Face()
    {
        if (face) FT_Done_Face(face);
    }
};

namespace {

// A font file name ("arial.ttf", "txt.shx") stands for its family; of a
// font text with a big font ("txt.shx + gbcbig.shx") the first part counts.
std::string family_of(const std::string& font)
{
    const std::string main_font = font.substr(0, font.find(" + "));
    const auto slash = main_font.find_last_of("/\\");
    std::string name = slash == std::string::npos ? main_font : main_font.substr(slash + 1);
    const auto dot = name.rfind('.');
    // The count includes the dot, so only endings of up to three characters go: "arial.ttf"
    // becomes "arial", while a name ending in ".Regular" stays whole.
    if (dot != std::string::npos && name.size() - dot <= 4) name.resize(dot);
    return name;
}

std::string matching_font_file(FcConfig* fonts, const std::string& font)
{
    if (!fonts) return {};
    FcPattern* pattern = FcPatternCreate();
    // The pattern keeps its own copy of the string, so the temporary may go after this statement.
    FcPatternAddString(pattern, FC_FAMILY,
                       reinterpret_cast<const FcChar8*>(family_of(font).c_str()));
    FcConfigSubstitute(fonts, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(fonts, pattern, &result);
    std::string file;
    FcChar8* path = nullptr;
    // The path belongs to the match and must be copied before that is destroyed.
    if (match && FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
        file = reinterpret_cast<const char*>(path);
    if (match) FcPatternDestroy(match);
    FcPatternDestroy(pattern);
    return file;
}

// Without any usable font, a text is taken as 0.6 em per character.
constexpr double fallback_advance = 0.6;
constexpr std::size_t max_remembered_widths = 100000;

}  // namespace

TextMetrics::TextMetrics() = default;

// Defined here because Library and Face are incomplete in the header. Members go in reverse order,
// so the faces are closed before the FreeType library they came from.
TextMetrics::~TextMetrics() = default;

TextMetrics::Face* TextMetrics::face_for(const std::string& font)
{
    auto found = faces_.find(font);
    if (found != faces_.end()) return found->second.get();
    if (!library_) library_ = std::make_unique<Library>();
    auto face = std::make_unique<Face>();
    const std::string file = matching_font_file(library_->fonts, font);
    if (library_->freetype && !file.empty()) {
        if (FT_New_Face(library_->freetype, file.c_str(), 0, &face->face) != 0)
            face->face = nullptr;
    }
    // A face that could not be opened is remembered as well, so the search is not repeated for
    // every text.
    return faces_.emplace(font, std::move(face)).first->second.get();
}

double TextMetrics::width(const std::string& text, const std::string& font, double height,
                          double width_factor)
{
    std::string key = font;
    // The zero byte keeps font "ab" with text "c" apart from font "a" with text "bc".
    key += '\0';
    key += text;
    auto found = em_widths_.find(key);
    if (found == em_widths_.end()) {
        // Texts that change all the time must not make the memory grow.
        if (em_widths_.size() >= max_remembered_widths) em_widths_.clear();
        found = em_widths_.emplace(std::move(key), em_width(text, font)).first;
    }
    // An em width of 3 at height 2.5 and factor 0.8 gives 6.
    return found->second * height * width_factor;
}

double TextMetrics::em_width(const std::string& text, const std::string& font)
{
    const QList<uint> characters =
        QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUcs4();
    const Face* face = face_for(font);
    double em_units = 0;
    // Fonts without outlines can have zero units per em, which would divide by zero below.
    if (!face->face || face->face->units_per_EM == 0) {
        em_units = fallback_advance * static_cast<double>(characters.size());
    } else {
        FT_UInt previous = 0;
        const bool kerning = FT_HAS_KERNING(face->face);
        for (uint code : characters) {
            const FT_UInt glyph = FT_Get_Char_Index(face->face, code);
            // Index 0 is the glyph for missing characters and takes no part in kerning.
            if (kerning && previous && glyph) {
                FT_Vector delta{};
                FT_Get_Kerning(face->face, previous, glyph, FT_KERNING_UNSCALED, &delta);
                em_units += static_cast<double>(delta.x) / face->face->units_per_EM;
            }
            // Unscaled loading gives font units: an advance of 1000 at 2000 units per em counts as
            // 0.5.
            if (FT_Load_Glyph(face->face, glyph, FT_LOAD_NO_SCALE) == 0)
                em_units += static_cast<double>(face->face->glyph->advance.x)
                            / face->face->units_per_EM;
            previous = glyph;
        }
    }
    return em_units;
}

}  // namespace planix
