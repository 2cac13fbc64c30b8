#pragma once

#include <cstddef>
#include <vector>

namespace ravelin {

// A 1-based growable array with a separate count of used entries.
//
// Entry 0 always exists and holds nothing (for areas it is the outside), so
// the storage has at least count() + 1 elements. Valid indices of used
// entries run from 1 to count() inclusive; index 0 means "none".
template <class T>
class Collection {
public:
    Collection() : items_(1) {}

    int count() const { return count_; }
    bool empty() const { return count_ == 0; }
    bool contains(int index) const { return index >= 1 && index <= count_; }

    T& operator[](int index) { return items_.at(static_cast<std::size_t>(index)); }
    const T& operator[](int index) const { return items_.at(static_cast<std::size_t>(index)); }

    // Appends a record and returns its index.
    int add(T record = T{})
    {
        ++count_;
        if (items_.size() < static_cast<std::size_t>(count_) + 1)
            items_.resize(static_cast<std::size_t>(count_) + 1);
        items_[static_cast<std::size_t>(count_)] = std::move(record);
        return count_;
    }

    // Drops the entries above newCount (entry 0 stays).
    void truncate(int newCount)
    {
        if (newCount < 0)
            newCount = 0;
        if (newCount >= count_)
            return;
        count_ = newCount;
        items_.resize(static_cast<std::size_t>(count_) + 1);
    }

    // Empties the collection: length 1, count 0.
    void clear()
    {
        items_.assign(1, T{});
        count_ = 0;
    }

    // Range over the used entries 1..count().
    T* begin() { return items_.data() + 1; }
    T* end() { return items_.data() + 1 + count_; }
    const T* begin() const { return items_.data() + 1; }
    const T* end() const { return items_.data() + 1 + count_; }

private:
    std::vector<T> items_;
    int count_ = 0;
};

// The index of the first record whose entity id (`field`) is `id`; 0 when
// none. Deleted records count: an erased entity that comes back must find
// its record again.
template <class Record>
int record_with_id(const Collection<Record>& records, int Record::*field, int id)
{
    if (id <= 0)
        return 0;
    for (int i = 1; i <= records.count(); ++i)
        if (records[i].*field == id)
            return i;
    return 0;
}

} // namespace ravelin
