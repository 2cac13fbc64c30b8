#pragma once

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <unordered_set>
#include <vector>

namespace ravelin {

// A set of area indices that remembers the order in which they were added:
// the calculation's visited lists. Membership is exact (the token of 1 never
// matches 12), and walking the members follows the order of addition.
class VisitedList {
public:
    VisitedList() = default;
    explicit VisitedList(std::initializer_list<int> members)
    {
        for (int member : members)
            add(member);
    }

    bool contains(int index) const
    {
        return in_table(index) ? table_[static_cast<std::size_t>(index)] != 0 : set_.count(index) != 0;
    }

    // Adds the index when it is not yet a member; returns true when it was added.
    bool add(int index)
    {
        if (in_table(index)) {
            std::uint8_t& mark = table_[static_cast<std::size_t>(index)];
            if (mark != 0)
                return false;
            mark = 1;
        } else if (!set_.insert(index).second) {
            return false;
        }
        order_.push_back(index);
        return true;
    }

    void clear()
    {
        set_.clear();
        order_.clear();
        table_.clear();
    }

    // Forgets every member and keeps the indices 0..size - 1 in a table, so
    // that asking about them costs no hash: for the lists that every step
    // asks about, with the number of areas and the outside as size.
    void clear_for_areas(int size)
    {
        clear();
        table_.assign(static_cast<std::size_t>(std::max(size, 0)), 0);
    }

    // The members in the order they were added.
    const std::vector<int>& members() const { return order_; }

private:
    bool in_table(int index) const { return index >= 0 && static_cast<std::size_t>(index) < table_.size(); }

    std::unordered_set<int> set_; // the members outside the table
    std::vector<std::uint8_t> table_;
    std::vector<int> order_;
};

} // namespace ravelin
