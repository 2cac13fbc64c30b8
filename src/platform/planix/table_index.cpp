/*
 * Keeps two hash maps in step, one from folded name to object and one from handle number to its
 * holders. The objects are not owned, and their old name and number are read from the objects
 * themselves, which is why changes are announced here before they are made.
 */
#include "table_index.h"

#include <algorithm>

namespace planix {

std::string folded_name(std::string_view name)
{
    std::string folded(name);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
}

void TableIndex::add(TableObject* object)
{
    const auto named = names_.emplace(folded_name(object->name), object).first;
    // Zero means no number and is not indexed.
    if (object->handle_number == 0) return;
    try {
        numbers_[object->handle_number].push_back(object);
    } catch (...) {
        names_.erase(named);
        throw;
    }
}

void TableIndex::rename(TableObject* object, const std::string& name)
{
    const std::string old_key = folded_name(object->name);
    std::string key = folded_name(name);
    if (key == old_key) return;  // only the case of A to Z changes
    // The step that can run out of memory comes first, while the old entry still stands.
    names_.emplace(std::move(key), object);
    names_.erase(old_key);
}

void TableIndex::renumber(TableObject* object, int64_t handle_number)
{
    if (handle_number == object->handle_number) return;
    if (handle_number != 0) {
        auto& holders = numbers_[handle_number];
        // Sorting by position keeps the first object in listing order at the front, where
        // by_handle_number takes it.
        const auto place = std::lower_bound(
            holders.begin(), holders.end(), object,
            [](const TableObject* a, const TableObject* b) { return a->position < b->position; });
        try {
            holders.insert(place, object);
        } catch (...) {
            // An empty list must not remain, since by_handle_number calls front() on any list it
            // finds.
            if (holders.empty()) numbers_.erase(handle_number);
            throw;
        }
    }
    forget_number(object);
}

void TableIndex::forget_number(TableObject* object) noexcept
{
    const auto found = numbers_.find(object->handle_number);
    if (found == numbers_.end()) return;
    auto& holders = found->second;
    holders.erase(std::remove(holders.begin(), holders.end(), object), holders.end());
    if (holders.empty()) numbers_.erase(found);
}

void TableIndex::clear()
{
    names_.clear();
    numbers_.clear();
}

TableObject* TableIndex::by_name(std::string_view name) const
{
    const auto found = names_.find(folded_name(name));
    return found == names_.end() ? nullptr : found->second;
}

TableObject* TableIndex::by_handle_number(int64_t number) const
{
    const auto found = numbers_.find(number);
    return found == numbers_.end() ? nullptr : found->second.front();
}

}  // namespace planix
