// Handles of engine objects: positive numbers, never reused while the
// library is loaded, so a handle of an object that is gone is recognised.
#pragma once

#include "objects.h"

#include <vector>

namespace planix {

class HandleRegistry {
public:
    PXHANDLE add(Object* object);
    void remove(PXHANDLE handle);
    Object* find(PXHANDLE handle) const;

    template <class T>
    T* find_as(PXHANDLE handle, HandleKind kind) const
    {
        Object* object = find(handle);
        if (!object || object->handle_kind != kind) return nullptr;
        return static_cast<T*>(object);
    }

private:
    std::vector<Object*> slots_{nullptr};  // slot 0 = handle 0 = none
};

}  // namespace planix
