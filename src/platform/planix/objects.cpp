/*
 * Stores property values in a short list searched from the front, and keeps a linetype's text and
 * dashes in step.
 */
#include "objects.h"

#include "linetype_pattern.h"

namespace planix {

// The pointer leads into the list, so a later put may make it invalid.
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

void PropertyBag::put_all(std::initializer_list<std::pair<int, Value>> values)
{
    // Works on a copy, since a put may throw; the swap cannot.
    PropertyBag updated = *this;
    for (const auto& [id, value] : values) updated.put(id, value);
    values_.swap(updated.values_);
}

void Linetype::set_pattern(const std::string& text)
{
    // Both new values are built before either member changes, so a failure leaves pattern and
    // dashes matching.
    std::vector<double> new_dashes = pattern_dashes(text);
    std::string new_pattern = text;
    pattern.swap(new_pattern);
    dashes.swap(new_dashes);
}

}  // namespace planix
