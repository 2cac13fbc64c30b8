#include "objects.h"

namespace planix {

const Value* PropertyBag::find(int id) const
{
    for (const auto& [key, value] : values_)
        if (key == id) return &value;
    return nullptr;
}

bool PropertyBag::put(int id, Value value)
{
    for (auto& [key, stored] : values_) {
        if (key != id) continue;
        if (stored == value) return false;
        stored = std::move(value);
        return true;
    }
    values_.emplace_back(id, std::move(value));
    return true;
}

}  // namespace planix
