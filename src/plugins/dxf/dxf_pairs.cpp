#include "plugins/dxf/dxf_pairs.h"

#include "plugins/dxf/dxf_values.h"

#include <algorithm>
#include <cstring>

namespace kestrel {

int DxfPair::integer() const
{
    return parse_int(value());
}

double DxfPair::real() const
{
    return parse_real(value());
}

std::uint64_t DxfPair::handle() const
{
    return parse_handle(value());
}

void DxfPairList::append(int code, std::string_view value)
{
    auto* block = static_cast<CDxfItemsBlock*>(blocks_.last());
    if (!block || block->count == CDxfItemsBlock::kCapacity) {
        block = new CDxfItemsBlock;
        blocks_.append(block);
    }
    DxfPair& pair = block->items[block->count];
    pair.block = block;
    pair.index = block->count;
    pair.code = code;
    pair.size = static_cast<std::uint32_t>(value.size());
    if (value.size() < DxfPair::kInlineValue) {
        std::memcpy(pair.inline_value, value.data(), value.size());
    } else {
        pair.heap_value = std::make_unique<char[]>(value.size());
        std::memcpy(pair.heap_value.get(), value.data(), value.size());
    }
    ++block->count;
    ++size_;
}

void DxfPairList::clear()
{
    blocks_.clear();
    size_ = 0;
}

const DxfPair* DxfPairList::first() const
{
    const auto* block = static_cast<const CDxfItemsBlock*>(blocks_.first());
    return block && block->count > 0 ? &block->items[0] : nullptr;
}

const DxfPair* DxfPairList::next(const DxfPair* pair)
{
    const CDxfItemsBlock* block = pair->block;
    if (pair->index + 1 < block->count)
        return &block->items[pair->index + 1];
    const auto* following = static_cast<const CDxfItemsBlock*>(block->next);
    return following && following->count > 0 ? &following->items[0] : nullptr;
}

const DxfPair* DxfPairList::prev(const DxfPair* pair)
{
    const CDxfItemsBlock* block = pair->block;
    if (pair->index > 0)
        return &block->items[pair->index - 1];
    const auto* before = static_cast<const CDxfItemsBlock*>(block->prev);
    return before ? &before->items[before->count - 1] : nullptr;
}

namespace {

// Hands out the lines of a file image as a text-mode fgets with a buffer of
// kMaxLine bytes would, each without its line feed (and the carriage return
// before it).
class LineReader {
public:
    explicit LineReader(std::string_view file) : file_(file) {}

    // The next piece; false at the end of the file.
    bool next(std::string_view& piece)
    {
        if (pos_ >= file_.size())
            return false;
        constexpr std::size_t room = kMaxLine - 1;
        const std::size_t left = file_.size() - pos_;
        const char* start = file_.data() + pos_;
        // A carriage return before the line feed does not count, so look one byte further.
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', std::min(left, room + 1)));
        if (lf) {
            const auto length = static_cast<std::size_t>(lf - start);
            const std::size_t kept = length > 0 && lf[-1] == '\r' ? length - 1 : length;
            if (kept + 1 <= room) {
                piece = std::string_view(start, kept);
                pos_ += length + 1;
                return true;
            }
        }
        const std::size_t length = std::min(left, room);
        piece = std::string_view(start, length);
        pos_ += length;
        return true;
    }

private:
    std::string_view file_;
    std::size_t pos_ = 0;
};

// The value as a C string would hold it: up to the first zero byte.
std::string_view up_to_zero(std::string_view piece)
{
    const auto* zero = static_cast<const char*>(std::memchr(piece.data(), '\0', piece.size()));
    return zero ? piece.substr(0, static_cast<std::size_t>(zero - piece.data())) : piece;
}

} // namespace

void read_pairs(std::string_view file, DxfPairList& pairs)
{
    LineReader lines(file);
    std::string_view code_line;
    std::string_view value_line;
    while (lines.next(code_line)) {
        const int code = parse_int(code_line);
        if (!lines.next(value_line))
            break;
        if (!value_line.empty() && value_line.front() == '\0')
            continue;
        const std::string_view value = up_to_zero(value_line);
        pairs.append(code, value);
        if (code == 0 && value == "EOF")
            break;
    }
}

} // namespace kestrel
