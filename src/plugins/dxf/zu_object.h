#pragma once

// The base of every object of the DXF document and the list that owns them.

#include <cstddef>
#include <cstdint>

namespace kestrel {

// Categories of document objects.
inline constexpr std::uint16_t kCategoryNone = 0;
inline constexpr std::uint16_t kCategoryTableRecord = 5002; // table records and blocks
inline constexpr std::uint16_t kCategoryEntity = 5003;

// A document object: its kind, its category and the links of the list that
// holds it. Copying an object copies kind and category, never the links, so a
// copy is not in any list.
class CZuObject {
public:
    CZuObject(std::uint16_t kind, std::uint16_t category) : kind(kind), category(category) {}
    CZuObject(const CZuObject& other) : kind(other.kind), category(other.category) {}
    CZuObject& operator=(const CZuObject& other)
    {
        kind = other.kind;
        category = other.category;
        return *this;
    }
    virtual ~CZuObject() = default;

    std::uint16_t kind;
    std::uint16_t category;

    // Set only by CZuList.
    CZuObject* next = nullptr;
    CZuObject* prev = nullptr;
};

// A doubly linked list of objects that it owns: clearing or destroying the
// list deletes them. `current` is a cursor for whoever walks the list.
class CZuList {
public:
    CZuList() = default;
    CZuList(const CZuList&) = delete;
    CZuList& operator=(const CZuList&) = delete;
    ~CZuList() { clear(); }

    // Takes ownership of `object`, which must not be in a list.
    void append(CZuObject* object);
    // Deletes every element.
    void clear();

    CZuObject* first() const { return first_; }
    CZuObject* last() const { return last_; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    CZuObject* current = nullptr;

    // Typed walk over the elements: for (T* x : list.items<T>()). Every element
    // must be a T.
    template <class T>
    class Range {
    public:
        class Iterator {
        public:
            explicit Iterator(CZuObject* at) : at_(at) {}
            T* operator*() const { return static_cast<T*>(at_); }
            Iterator& operator++()
            {
                at_ = at_->next;
                return *this;
            }
            bool operator!=(const Iterator& other) const { return at_ != other.at_; }

        private:
            CZuObject* at_;
        };
        explicit Range(CZuObject* first) : first_(first) {}
        Iterator begin() const { return Iterator(first_); }
        Iterator end() const { return Iterator(nullptr); }

    private:
        CZuObject* first_;
    };
    template <class T>
    Range<T> items() const
    {
        return Range<T>(first_);
    }

private:
    CZuObject* first_ = nullptr;
    CZuObject* last_ = nullptr;
    std::size_t size_ = 0;
};

} // namespace kestrel
