/*
 * Reads and changes one Colour through its roles: text, two flags, a palette number and an RGB
 * value. get_colour works out what a role shows, and put_colour builds a whole new Colour and
 * leaves the old one alone, so a value that does not fit changes nothing.
 */
#include "colour_properties.h"

namespace planix {

uint32_t colour_rgb(const Colour& colour, uint32_t layer_rgb)
{
    switch (colour.mode) {
    case Colour::Mode::ByLayer: return layer_rgb;
    case Colour::Mode::ByBlock: return palette_rgb(7);
    case Colour::Mode::Index: return palette_rgb(colour.index);
    case Colour::Mode::Rgb: break;
    }
    return colour.rgb;
}

std::optional<Value> get_colour(const Colour& colour, ColourRole role, uint32_t layer_rgb)
{
    switch (role) {
    case ColourRole::Text: return Value(colour_text(colour));
    case ColourRole::ByLayer: return Value(colour.mode == Colour::Mode::ByLayer);
    case ColourRole::ByBlock: return Value(colour.mode == Colour::Mode::ByBlock);
    case ColourRole::Rgb: return Value(static_cast<int64_t>(colour_rgb(colour, layer_rgb)));
    case ColourRole::Index: break;
    }
    switch (colour.mode) {
    case Colour::Mode::ByLayer: return Value(int64_t{256});
    case Colour::Mode::ByBlock: return Value(int64_t{0});
    case Colour::Mode::Index: return Value(static_cast<int64_t>(colour.index));
    case Colour::Mode::Rgb: break;
    }
    // An RGB colour has no palette number of its own, so the closest entry is given; putting that
    // number back makes it a palette colour.
    return Value(static_cast<int64_t>(nearest_palette_index(colour.rgb)));
}

std::optional<Colour> put_colour(const Colour& colour, ColourRole role, const Value& value)
{
    if (role == ColourRole::ByLayer || role == ColourRole::ByBlock) {
        const auto flag = value_for_type(value, PropType::Bool);
        if (!flag) return std::nullopt;
        const auto mode = role == ColourRole::ByLayer ? Colour::Mode::ByLayer : Colour::Mode::ByBlock;
        if (std::get<bool>(*flag))
            return role == ColourRole::ByLayer ? Colour::by_layer() : Colour::by_block();
        // False for the mode in force must leave some other colour and takes palette 7; otherwise
        // it changes nothing, so false for ByLayer keeps palette 3 as it is.
        return colour.mode == mode ? Colour::from_index(7) : colour;
    }
    if (const auto* text = std::get_if<std::string>(&value))
        return role == ColourRole::Rgb ? std::nullopt : parse_colour(*text);
    const auto number = value_for_type(value, PropType::Int);
    if (!number) return std::nullopt;
    const int64_t n = std::get<int64_t>(*number);
    if (role == ColourRole::Rgb) {
        if (n < 0 || n > 0xFFFFFF) return std::nullopt;
        return Colour::from_rgb(static_cast<uint32_t>(n));
    }
    return colour_from_index(n);
}

}  // namespace planix
