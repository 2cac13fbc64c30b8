#pragma once

// What the drawing builder carries while it fills one drawing: the drawing
// and the handle texts that its objects get.

#include "planix.h"

#include <cstdint>
#include <string>
#include <unordered_map>

namespace kestrel {

class BuildContext {
public:
    BuildContext(PXHANDLE drawing, std::uint64_t handle_max);

    // The handle text of a DXF handle: the handle itself when every handle
    // of the document fits the engine's ids (below 2^31). A document with
    // larger handles (they may use all 64 bits) has them renumbered from 1
    // in the order they are asked for, the same handle always getting the
    // same number: a handle beyond the ids would move the drawing's next
    // free handle past the last id and leave no room for any entity.
    std::string handle_text(std::uint64_t handle);

    // The object of a kind with the handle text of a DXF handle, or 0.
    PXHANDLE object(int kind, std::uint64_t handle);

    const PXHANDLE drawing;

private:
    const bool renumber_;
    std::unordered_map<std::uint64_t, std::uint64_t> numbers_;
};

} // namespace kestrel
