// The colour properties of entities and layers over one Colour value.
#pragma once

#include "colour.h"
#include "value.h"

#include <optional>

namespace planix {

enum class ColourRole { Text, ByLayer, ByBlock, Index, Rgb };

// layer_rgb: what a colour by layer stands for, for the RGB reading.
std::optional<Value> get_colour(const Colour& colour, ColourRole role, uint32_t layer_rgb);
// The new colour after a put, or nothing when the value does not fit.
std::optional<Colour> put_colour(const Colour& colour, ColourRole role, const Value& value);

uint32_t colour_rgb(const Colour& colour, uint32_t layer_rgb);

}  // namespace planix
