/*
 * Hands out the index of an object's slot as its handle, which makes a look-up a bounds check and
 * one access. Removing only empties the slot, so later indexes stay valid.
 */
#include "handle_registry.h"

#include <limits>

namespace planix {

PXHANDLE HandleRegistry::add(Object* object)
{
    // Keeps the new index within the range of PXHANDLE; 0 reports that no handle was given.
    if (slots_.size() >= static_cast<size_t>(std::numeric_limits<PXHANDLE>::max())) return 0;
    slots_.push_back(object);
    object->handle = static_cast<PXHANDLE>(slots_.size() - 1);
    return object->handle;
}

void HandleRegistry::remove(PXHANDLE handle)
{
    if (handle > 0 && static_cast<size_t>(handle) < slots_.size())
        slots_[static_cast<size_t>(handle)] = nullptr;
}

Object* HandleRegistry::find(PXHANDLE handle) const
{
    if (handle <= 0 || static_cast<size_t>(handle) >= slots_.size()) return nullptr;
    return slots_[static_cast<size_t>(handle)];
}

}  // namespace planix
