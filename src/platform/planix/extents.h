// The area that the entities of a block cover, for fitting a view.
#pragma once

#include "engine.h"

#include <optional>

namespace planix {

struct Box {
    double x0, y0, x1, y1;
};

// Listed entities that are not hidden count; nullopt when none has a position.
std::optional<Box> block_extents(Engine& engine, const Block* block);

}  // namespace planix
