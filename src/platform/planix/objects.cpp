#include "objects.h"

#include "linetype_pattern.h"

namespace planix {

const Value* PropertyBag::find(int id) const
{
    for (const auto& [key, value] : values_)
        if (key == id) return &value;
    return nullptr;
}

void PropertyBag::put(int id, Value value)
{
    for (auto& [key, stored] : values_) {
        if (key != id) continue;
        stored = std::move(value);
        return;
    }
    values_.emplace_back(id, std::move(value));
}

void Linetype::set_pattern(const std::string& text)
{
    pattern = text;
    dashes = pattern_dashes(text);
}

}  // namespace planix
