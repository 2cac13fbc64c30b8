#pragma once

// The group-code/value pairs of a DXF file, held in memory in blocks of 1000
// so that the section readers can step forward and back without the file.

#include "plugins/dxf/zu_object.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace kestrel {

class CDxfItemsBlock;

// One pair. A value shorter than kInlineValue bytes is kept inside the record,
// a longer one in a heap copy of its own.
struct DxfPair {
    static constexpr std::size_t kInlineValue = 32;

    CDxfItemsBlock* block = nullptr;
    std::uint16_t index = 0; // in `block`
    int code = 0;
    std::uint32_t size = 0;
    char inline_value[kInlineValue] = {};
    std::unique_ptr<char[]> heap_value;

    std::string_view value() const
    {
        return {size < kInlineValue ? inline_value : heap_value.get(), size};
    }
    bool is(int group, std::string_view text) const { return code == group && value() == text; }

    // The value read as a number by the C rules (see dxf_values.h).
    int integer() const;
    double real() const;
    std::uint64_t handle() const;
};

// A block of up to kCapacity pairs, an element of the pair list.
class CDxfItemsBlock : public CZuObject {
public:
    static constexpr std::uint16_t kKind = 0;
    static constexpr std::uint16_t kCapacity = 1000;

    CDxfItemsBlock() : CZuObject(kKind, kCategoryNone) {}

    DxfPair items[kCapacity];
    std::uint16_t count = 0;
};

// The pairs of one file in their order.
class DxfPairList {
public:
    void append(int code, std::string_view value);
    void clear();

    const DxfPair* first() const;
    // The pair after / before `pair`, or null at the end / the start.
    static const DxfPair* next(const DxfPair* pair);
    static const DxfPair* prev(const DxfPair* pair);

    std::size_t size() const { return size_; }

private:
    CZuList blocks_;
    std::size_t size_ = 0;
};

// Bounds of what is read. A line holds at most kMaxLine bytes with its line
// feed (a carriage return before the line feed does not count): DXF writers
// keep lines far shorter (long texts are split into groups of 250
// characters), so a longer line is damage, not a value to take in pieces.
// An input larger than kMaxInputBytes is refused without being read whole.
inline constexpr std::size_t kMaxLine = 2049;
inline constexpr std::uint64_t kMaxInputBytes = std::uint64_t{1} << 30; // 1 GiB

// Why the pairs of an input could not be read.
enum class PairsFailure {
    None,
    InputTooLarge, // more than kMaxInputBytes
    LineTooLong,   // a line longer than kMaxLine bytes up to its line feed
    CannotRead,    // the system reported a read error
};

// Reads the pairs of an input line by line as a file in text mode: a carriage
// return before a line feed dropped, a value line whose first byte is zero
// not stored, a value cut at its first zero byte, and reading stopped after
// (0, "EOF") (what follows it is not looked at). The pairs read before a
// failure stay in `pairs`.
PairsFailure read_pairs(std::string_view image, DxfPairList& pairs);
// The same, reading an open file as far as its pairs go, so that an endless
// input (a device, a pipe) fails at its first over-long line or its limit.
PairsFailure read_pairs(std::FILE* file, DxfPairList& pairs);

} // namespace kestrel
