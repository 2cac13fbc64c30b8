// Colours of layers and entities: by layer, by block, a palette index or RGB.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace planix {

struct Colour {
    enum class Mode { ByLayer, ByBlock, Index, Rgb };
    Mode mode = Mode::ByLayer;
    int index = 7;     // palette index 1..255 in Mode::Index
    uint32_t rgb = 0;  // 0xRRGGBB in Mode::Rgb

    static Colour by_layer() { return {}; }
    static Colour by_block() { return {Mode::ByBlock, 0, 0}; }
    static Colour from_index(int index) { return {Mode::Index, index, 0}; }
    static Colour from_rgb(uint32_t rgb) { return {Mode::Rgb, 7, rgb & 0xFFFFFFu}; }
    bool operator==(const Colour&) const = default;
};

// A colour a layer can have: not by layer or by block.
bool is_plain_colour(const Colour& colour);

// "0,175,0", "cyan", "ByLayer", "ByBlock" or a palette number "200".
std::optional<Colour> parse_colour(const std::string& text);
// Palette index 0 (by block) .. 256 (by layer).
std::optional<Colour> colour_from_index(int64_t index);
// "r,g,b" for RGB colours, the number for palette colours, "ByLayer", "ByBlock".
std::string colour_text(const Colour& colour);

// The 256-colour palette of the usual CAD colour index.
uint32_t palette_rgb(int index);
int nearest_palette_index(uint32_t rgb);

}  // namespace planix
