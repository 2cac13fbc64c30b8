#pragma once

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

    bool contains(int index) const { return set_.count(index) != 0; }

    // Adds the index when it is not yet a member; returns true when it was added.
    bool add(int index)
    {
        if (!set_.insert(index).second)
            return false;
        order_.push_back(index);
        return true;
    }

    void clear()
    {
        set_.clear();
        order_.clear();
    }

    // The members in the order they were added.
    const std::vector<int>& members() const { return order_; }

private:
    std::unordered_set<int> set_;
    std::vector<int> order_;
};

} // namespace ravelin
