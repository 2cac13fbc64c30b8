// Finds the table objects of one kind (layers, blocks ...) by name and by
// handle number in constant time, so that a drawing with many of them fills
// and reads in linear time.
#pragma once

#include "objects.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace planix {

// A name as names are compared: letter case of A to Z aside, as DXF does;
// every other byte as it is.
std::string folded_name(std::string_view name);

class TableIndex {
public:
    // A new object, listed after every object already added; throws and
    // leaves the index as it was when memory runs out.
    void add(TableObject* object);
    // Keeps the index true when the object's name or handle number changes;
    // call before the change with the new value. Each either succeeds or
    // (memory running out) throws and leaves the index as it was.
    void rename(TableObject* object, const std::string& name);
    void renumber(TableObject* object, int64_t handle_number);
    void clear();

    // The object of that name without regard to case, or nullptr.
    TableObject* by_name(std::string_view name) const;
    // The first object in listing order with that handle number, or nullptr.
    TableObject* by_handle_number(int64_t number) const;

private:
    void forget_number(TableObject* object) noexcept;

    std::unordered_map<std::string, TableObject*> names_;  // folded name → object
    // handle number → the objects that hold it, in listing order (usually one;
    // a damaged file may give several objects the same handle)
    std::unordered_map<int64_t, std::vector<TableObject*>> numbers_;
};

}  // namespace planix
