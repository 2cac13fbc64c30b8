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
    names_.emplace(folded_name(object->name), object);
    if (object->handle_number != 0) numbers_[object->handle_number].push_back(object);
}

void TableIndex::rename(TableObject* object, const std::string& name)
{
    const auto found = names_.find(folded_name(object->name));
    if (found != names_.end() && found->second == object) names_.erase(found);
    names_[folded_name(name)] = object;
}

void TableIndex::renumber(TableObject* object, int64_t handle_number)
{
    if (handle_number == object->handle_number) return;
    forget_number(object);
    if (handle_number == 0) return;
    auto& holders = numbers_[handle_number];
    const auto place = std::lower_bound(
        holders.begin(), holders.end(), object,
        [](const TableObject* a, const TableObject* b) { return a->position < b->position; });
    holders.insert(place, object);
}

void TableIndex::forget_number(TableObject* object)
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
