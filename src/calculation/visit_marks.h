#pragma once

#include <cstdint>
#include <vector>

namespace ravelin {

// The visited areas of one walk, for walks that only ask whether an area was
// visited: starting a walk costs nothing once the marks have grown to the
// building, where a set would allocate for every member.
class VisitMarks {
public:
    // Forgets every mark; indices 0..size - 1 may be marked.
    void start(int size)
    {
        if (marks_.size() < static_cast<std::size_t>(size))
            marks_.resize(static_cast<std::size_t>(size), 0);
        if (++walk_ == 0) {
            // The walk number wrapped: old marks could match it again.
            std::fill(marks_.begin(), marks_.end(), 0);
            walk_ = 1;
        }
    }

    bool contains(int index) const { return in_range(index) && marks_[static_cast<std::size_t>(index)] == walk_; }

    // Marks index; indices outside 0..size - 1 are never members.
    void add(int index)
    {
        if (in_range(index))
            marks_[static_cast<std::size_t>(index)] = walk_;
    }

private:
    bool in_range(int index) const { return index >= 0 && static_cast<std::size_t>(index) < marks_.size(); }

    std::vector<std::uint32_t> marks_;
    std::uint32_t walk_ = 0;
};

} // namespace ravelin
