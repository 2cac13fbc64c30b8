// Helpers shared by the C entry points.
#pragma once

#include "engine.h"

#include <cmath>
#include <initializer_list>
#include <string>

namespace planix {

inline Engine& engine() { return Engine::instance(); }

// A text argument; a null pointer counts as empty.
inline std::string text_arg(const char* text) { return text ? std::string(text) : std::string(); }

// Coordinates and sizes must be numbers; infinities and NaN are refused.
inline bool all_finite(std::initializer_list<double> numbers)
{
    for (double n : numbers)
        if (!std::isfinite(n)) return false;
    return true;
}

// The entity when it belongs to the block.
inline Entity* entity_of(Block* block, PXHANDLE entity)
{
    Entity* e = engine().entity(entity);
    return block && e && e->block == block ? e : nullptr;
}

// Copies a text into a caller's buffer as planix.h describes.
int copy_text(const std::string& text, char* buffer, int size);

}  // namespace planix
