#include "plugins/dxf/dxf_pairs.h"

#include "plugins/dxf/dxf_values.h"

#include <algorithm>
#include <cstring>
#include <string>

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

// Hands out the lines of an input, each without its line feed (and the
// carriage return before it). The input is a file image in memory or an open
// file read in chunks; a line handed out stays valid until the next call.
class LineReader {
public:
    explicit LineReader(std::string_view image) : window_(image)
    {
        if (image.size() > kMaxInputBytes)
            failure_ = PairsFailure::InputTooLarge;
    }
    explicit LineReader(std::FILE* file) : file_(file) {}

    // The next line; false at the end of the input or on a failure.
    bool next(std::string_view& line)
    {
        while (failure_ == PairsFailure::None) {
            // A line within the limit has its line feed at most kMaxLine
            // bytes in, one more with a carriage return before it.
            const std::size_t look = std::min(window_.size(), kMaxLine + 1);
            // An empty window may have no data at all, which memchr must not see.
            const auto* lf = look == 0 ? nullptr : static_cast<const char*>(std::memchr(window_.data(), '\n', look));
            if (lf)
                return take(static_cast<std::size_t>(lf - window_.data()), 1, line);
            if (look > kMaxLine) {
                failure_ = PairsFailure::LineTooLong;
                return false;
            }
            if (!refill())
                return failure_ == PairsFailure::None && !window_.empty() && take(window_.size(), 0, line);
        }
        return false;
    }

    PairsFailure failure() const { return failure_; }

private:
    static constexpr std::size_t kChunk = 65536;

    // Hands out the first `length` bytes of the window as a line and passes
    // over them and `ending` bytes (the line feed).
    bool take(std::size_t length, std::size_t ending, std::string_view& line)
    {
        const std::size_t kept = ending && length > 0 && window_[length - 1] == '\r' ? length - 1 : length;
        if (kept + 1 > kMaxLine) {
            failure_ = PairsFailure::LineTooLong;
            return false;
        }
        line = window_.substr(0, kept);
        window_.remove_prefix(length + ending);
        return true;
    }

    // Keeps the unread rest and reads the next chunk behind it; false when
    // nothing more came (the end, a read error or the size limit).
    bool refill()
    {
        if (!file_ || at_end_)
            return false;
        buffer_.erase(0, buffer_.size() - window_.size());
        const std::size_t kept = buffer_.size();
        buffer_.resize(kept + kChunk);
        const std::size_t got = std::fread(buffer_.data() + kept, 1, kChunk, file_);
        buffer_.resize(kept + got);
        window_ = buffer_;
        read_ += got;
        if (read_ > kMaxInputBytes)
            failure_ = PairsFailure::InputTooLarge;
        else if (got == 0 && std::ferror(file_))
            failure_ = PairsFailure::CannotRead;
        at_end_ = got == 0;
        return got > 0 && failure_ == PairsFailure::None;
    }

    std::FILE* file_ = nullptr;
    std::string buffer_;     // the chunks of a file not handed out yet
    std::string_view window_; // the unread part of the image or of buffer_
    std::uint64_t read_ = 0;
    bool at_end_ = false;
    PairsFailure failure_ = PairsFailure::None;
};

// The value as a C string would hold it: up to the first zero byte.
std::string_view up_to_zero(std::string_view piece)
{
    const auto* zero = static_cast<const char*>(std::memchr(piece.data(), '\0', piece.size()));
    return zero ? piece.substr(0, static_cast<std::size_t>(zero - piece.data())) : piece;
}

PairsFailure read_lines(LineReader& lines, DxfPairList& pairs)
{
    std::string_view code_line;
    std::string_view value_line;
    while (lines.next(code_line)) {
        // Read before the next line, which may move the reader's buffer.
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
    return lines.failure();
}

} // namespace

PairsFailure read_pairs(std::string_view image, DxfPairList& pairs)
{
    LineReader lines(image);
    return read_lines(lines, pairs);
}

PairsFailure read_pairs(std::FILE* file, DxfPairList& pairs)
{
    LineReader lines(file);
    return read_lines(lines, pairs);
}

} // namespace kestrel
