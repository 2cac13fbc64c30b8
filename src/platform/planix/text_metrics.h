// Widths of texts from the metrics of real fonts (fontconfig + FreeType).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace planix {

class TextMetrics {
public:
    TextMetrics();
    ~TextMetrics();
    TextMetrics(const TextMetrics&) = delete;
    TextMetrics& operator=(const TextMetrics&) = delete;

    // Fonts are looked up on first use.
    // Advance width of a UTF-8 text whose em size is height, in the font that
    // best matches font (a family name or a font file name).
    double width(const std::string& text, const std::string& font, double height,
                 double width_factor);

private:
    struct Face;
    Face* face_for(const std::string& font);
    // The advance of a text in em units, from its glyphs.
    double em_width(const std::string& text, const std::string& font);

    struct Library;
    std::unique_ptr<Library> library_;
    std::map<std::string, std::unique_ptr<Face>> faces_;
    // Em widths measured before, by font and text: a drawing measures the
    // same labels on every repaint.
    std::unordered_map<std::string, double> em_widths_;
};

}  // namespace planix
