/*
 * Converts colours between text, palette index and RGB. Text is trimmed and lowercased, then tried
 * as a name, as three comma-separated components and last as a palette number. Numbers pass
 * through one range check that also maps 0 and 256 to ByBlock and ByLayer. In the other direction,
 * the RGB value of an index comes from two small tables or is computed from a hue wheel, and the
 * nearest index is found by trying the palette entries in turn. Nothing here keeps state between
 * calls.
 */
#include "colour.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <cstdlib>

namespace planix {

namespace {

struct NamedColour {
    const char* name;
    int index;
};

// Names must be lowercase, since parse_colour lowercases its input before comparing. Both
// spellings of grey lead to index 8.
constexpr std::array<NamedColour, 9> colour_names{{{"red", 1},
                                                  {"yellow", 2},
                                                  {"green", 3},
                                                  {"cyan", 4},
                                                  {"blue", 5},
                                                  {"magenta", 6},
                                                  {"white", 7},
                                                  {"gray", 8},
                                                  {"grey", 8}}};

std::string lower(std::string text)
{
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    // A text of blanks only becomes empty, which the parsers then reject.
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

std::optional<int> parse_component(const std::string& text)
{
    const std::string t = trimmed(text);
    int value = 0;
    auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    // from_chars skips no blanks and stops at the first character that doesn't fit, so the end
    // must be reached: "12x" is rejected.
    if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
    if (value < 0 || value > 255) return std::nullopt;
    return value;
}

std::optional<Colour> parse_rgb_text(const std::string& text)
{
    const auto first = text.find(',');
    const auto second = text.find(',', first + 1);
    // Exactly two commas are required. With none, first + 1 wraps to 0 and the second search fails
    // as well, so the text is refused.
    if (second == std::string::npos || text.find(',', second + 1) != std::string::npos)
        return std::nullopt;
    const auto r = parse_component(text.substr(0, first));
    const auto g = parse_component(text.substr(first + 1, second - first - 1));
    const auto b = parse_component(text.substr(second + 1));
    if (!r || !g || !b) return std::nullopt;
    // "255, 128,0" becomes 255 << 16 | 128 << 8 | 0, that is 0xFF8000.
    return Colour::from_rgb(static_cast<uint32_t>(*r << 16 | *g << 8 | *b));
}

// Hue wheel of the palette's indexes 10..249: 24 hues of 15 degrees, five
// brightness steps, each as a full and a pale (half saturated) colour.
uint32_t wheel_rgb(int index)
{
    constexpr std::array<double, 5> brightness{1.0, 0.8, 0.6, 0.5, 0.3};
    // Index 10 gives step 0 and 249 gives step 23. The last digit picks the row: its half selects
    // the brightness, and an odd digit the pale colour.
    const int hue_step = index / 10 - 1;
    const int row = index % 10;
    const double value = brightness[static_cast<size_t>(row / 2)];
    const double saturation = row % 2 == 0 ? 1.0 : 0.5;
    const double hue = hue_step * 15.0 / 60.0;
    // The hue counts in sectors of 60 degrees and f is the fraction within one. Index 30 has step
    // 2 and hue 0.5, so sector 0 with f 0.5; then r = 1, g = t = 0.5 and b = p = 0.
    const int sector = static_cast<int>(hue) % 6;
    const double f = hue - static_cast<int>(hue);
    const double p = value * (1 - saturation);
    const double q = value * (1 - saturation * f);
    const double t = value * (1 - saturation * (1 - f));
    double r = 0, g = 0, b = 0;
    switch (sector) {
    case 0: r = value, g = t, b = p; break;
    case 1: r = q, g = value, b = p; break;
    case 2: r = p, g = value, b = t; break;
    case 3: r = p, g = q, b = value; break;
    case 4: r = t, g = p, b = value; break;
    default: r = value, g = p, b = q; break;
    }
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 128, so index 30 gives 0xFF8000.
    auto byte = [](double v) { return static_cast<uint32_t>(v * 255.0 + 0.5); };
    return byte(r) << 16 | byte(g) << 8 | byte(b);
}

}  // namespace

bool is_plain_colour(const Colour& colour)
{
    return colour.mode == Colour::Mode::Index || colour.mode == Colour::Mode::Rgb;
}

std::optional<Colour> colour_from_index(int64_t index)
{
    // 0 and 256 are handled before the range check, which would refuse them. The 64-bit argument
    // lets large numbers fail there before the narrowing cast.
    if (index == 0) return Colour::by_block();
    if (index == 256) return Colour::by_layer();
    if (index < 1 || index > 255) return std::nullopt;
    return Colour::from_index(static_cast<int>(index));
}

std::optional<Colour> parse_colour(const std::string& text)
{
    const std::string name = lower(trimmed(text));
    if (name == "bylayer") return Colour::by_layer();
    if (name == "byblock") return Colour::by_block();
    for (const auto& named : colour_names)
        if (name == named.name) return Colour::from_index(named.index);
    // Names come first, and a comma decides for RGB before the number is parsed, since from_chars
    // would stop at the comma.
    if (name.find(',') != std::string::npos) return parse_rgb_text(name);
    int index = 0;
    auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
    if (name.empty() || error != std::errc() || end != name.data() + name.size())
        return std::nullopt;
    return colour_from_index(index);
}

// For indexes 1 to 255 and the other modes, the text can be read back by parse_colour, which
// ignores the capitals in "ByLayer".
std::string colour_text(const Colour& colour)
{
    switch (colour.mode) {
    case Colour::Mode::ByLayer: return "ByLayer";
    case Colour::Mode::ByBlock: return "ByBlock";
    case Colour::Mode::Index: return std::to_string(colour.index);
    case Colour::Mode::Rgb: break;
    }
    return std::to_string(colour.rgb >> 16 & 0xFF) + "," + std::to_string(colour.rgb >> 8 & 0xFF)
           + "," + std::to_string(colour.rgb & 0xFF);
}

uint32_t palette_rgb(int index)
{
    static constexpr std::array<uint32_t, 10> first{0x000000, 0xFF0000, 0xFFFF00, 0x00FF00,
                                                    0x00FFFF, 0x0000FF, 0xFF00FF, 0xFFFFFF,
                                                    0x808080, 0xC0C0C0};
    static constexpr std::array<uint32_t, 6> greys{0x333333, 0x505050, 0x696969,
                                                   0x828282, 0xBEBEBE, 0xFFFFFF};
    if (index >= 0 && index < 10) return first[static_cast<size_t>(index)];
    if (index >= 250 && index <= 255) return greys[static_cast<size_t>(index - 250)];
    if (index >= 10 && index < 250) return wheel_rgb(index);
    // Indexes outside 0 to 255 give white instead of failing.
    return 0xFFFFFF;
}

int nearest_palette_index(uint32_t rgb)
{
    int best = 7;
    long best_distance = -1;
    // Starts at 1 because index 0 means ByBlock to colour_from_index and is no colour of its own.
    for (int index = 1; index <= 255; ++index) {
        const uint32_t p = palette_rgb(index);
        // The bytes are made signed before subtracting; an unsigned difference would wrap when the
        // palette byte is the smaller one.
        const long dr = static_cast<long>(p >> 16 & 0xFF) - static_cast<long>(rgb >> 16 & 0xFF);
        const long dg = static_cast<long>(p >> 8 & 0xFF) - static_cast<long>(rgb >> 8 & 0xFF);
        const long db = static_cast<long>(p & 0xFF) - static_cast<long>(rgb & 0xFF);
        const long distance = dr * dr + dg * dg + db * db;
        // -1 marks that nothing has been compared yet. The strict comparison keeps the lowest
        // index on a tie: 0xFFFFFF matches both 7 and 255 exactly, and 7 is returned.
        if (best_distance < 0 || distance < best_distance) {
            best = index;
            best_distance = distance;
        }
    }
    return best;
}

}  // namespace planix
