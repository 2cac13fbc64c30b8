/*
 * Checks how the bytes of a DXF file are split into pairs of a group code line and a value line.
 * Where a read must succeed, pairs_of reads a string and returns plain code and value pairs, to be
 * compared in one step. Where a read may fail, a test calls read_pairs itself and then looks into
 * the list, because pairs stored before the failure stay there. The last test fills a list with
 * append and walks it through next and prev without reading anything.
 */
#include "plugins/dxf/dxf_pairs.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

Pairs pairs_of_list(const DxfPairList& list)
{
    Pairs out;
    for (const DxfPair* p = list.first(); p; p = DxfPairList::next(p))
        out.emplace_back(p->code, std::string(p->value()));
    return out;
}

// EXPECT is used since ASSERT does not compile in a function that returns a value. The std::string
// copies made in pairs_of_list let the result outlive the local list.
Pairs pairs_of(std::string_view file)
{
    DxfPairList list;
    EXPECT_EQ(read_pairs(file, list), PairsFailure::None);
    return pairs_of_list(list);
}

TEST(DxfPairs, CarriageReturnsBeforeLineFeedsAreDropped)
{
    EXPECT_EQ(pairs_of("  0\r\nLINE\r\n  8\r\nA\rB\r\n"), (Pairs{{0, "LINE"}, {8, "A\rB"}}));
}

TEST(DxfPairs, ReadingStopsAfterTheEofPair)
{
    EXPECT_EQ(pairs_of("0\nEOF\nignore\ninvalid\n"), (Pairs{{0, "EOF"}}));
}

// The whole pair is dropped, but its value line is used up, so 8 is still read as a code.
TEST(DxfPairs, AValueLineStartingWithAZeroByteIsNotStored)
{
    const std::string file = std::string("1\n") + '\0' + "x\n8\nA\n";
    EXPECT_EQ(pairs_of(file), (Pairs{{8, "A"}}));
}

TEST(DxfPairs, AValueEndsAtItsFirstZeroByte)
{
    const std::string file = std::string("1\nab") + '\0' + "cd\n";
    EXPECT_EQ(pairs_of(file), (Pairs{{1, "ab"}}));
}

TEST(DxfPairs, ACodeLineWithoutAValueIsDropped)
{
    EXPECT_EQ(pairs_of("8\nA\n0"), (Pairs{{8, "A"}}));
}

// The limit is kMaxLine bytes with the line feed; a carriage return before it is not counted.
// Pairs ahead of a line that is too long are kept, and a long line behind EOF does not matter
// because reading has stopped by then.
TEST(DxfPairs, ALineUpToTheLimitIsReadAndALongerOneFailsTheRead)
{
    const std::string longest(kMaxLine - 1, 'x'); // kMaxLine bytes with its line feed
    const struct {
        const char* what;
        std::string file;
        PairsFailure failure;
        Pairs pairs;
    } cases[] = {
        {"at the limit", "1\n" + longest + "\n5\nA\n", PairsFailure::None, {{1, longest}, {5, "A"}}},
        {"at the limit before CR LF", "1\r\n" + longest + "\r\n", PairsFailure::None, {{1, longest}}},
        {"at the limit at the end of the file", "1\n" + longest, PairsFailure::None, {{1, longest}}},
        {"one byte more", "8\nA\n1\n" + longest + "y\n5\nA\n", PairsFailure::LineTooLong, {{8, "A"}}},
        {"one byte more at the end of the file", "1\n" + longest + "y", PairsFailure::LineTooLong, {}},
        {"one byte more before CR LF", "1\n" + longest + "y\r\n", PairsFailure::LineTooLong, {}},
        {"a long group code line", longest + "1\nA\n", PairsFailure::LineTooLong, {}},
        {"after the EOF pair", "0\nEOF\n" + longest + "yz\n", PairsFailure::None, {{0, "EOF"}}},
    };
    for (const auto& c : cases) {
        DxfPairList list;
        EXPECT_EQ(read_pairs(c.file, list), c.failure) << c.what;
        EXPECT_EQ(pairs_of_list(list), c.pairs) << c.what;
    }
}

// An open file is read in chunks: lines that cross a chunk's end come whole.
TEST(DxfPairs, AnOpenFileGivesThePairsOfItsImage)
{
    std::string image;
    for (int i = 0; i < 20000; ++i)
        image += std::to_string(i % 1000) + "\r\nvalue " + std::string(static_cast<std::size_t>(i % 37), 'v') + "\n";
    image += "  0\nEOF\n";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::tmpfile(), &std::fclose);
    ASSERT_TRUE(file);
    ASSERT_EQ(std::fwrite(image.data(), 1, image.size(), file.get()), image.size());
    // The position is at the end after writing, and C asks for a reposition between writing and
    // reading a stream.
    std::rewind(file.get());
    DxfPairList from_file;
    EXPECT_EQ(read_pairs(file.get(), from_file), PairsFailure::None);
    EXPECT_EQ(from_file.size(), 20001u);
    EXPECT_EQ(pairs_of_list(from_file), pairs_of(image));
}

TEST(DxfPairs, AnEndlessDeviceFailsAtItsFirstLine)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> zeros(std::fopen("/dev/zero", "rb"), &std::fclose);
    ASSERT_TRUE(zeros);
    DxfPairList list;
    EXPECT_EQ(read_pairs(zeros.get(), list), PairsFailure::LineTooLong);
    EXPECT_EQ(list.size(), 0u);
}

TEST(DxfPairs, ShortAndLongValuesAreBothKept)
{
    const std::string inline_value(DxfPair::kInlineValue - 1, 'a');
    const std::string heap_value(DxfPair::kInlineValue, 'b');
    EXPECT_EQ(pairs_of("1\n" + inline_value + "\n1\n" + heap_value + "\n"),
              (Pairs{{1, inline_value}, {1, heap_value}}));
}

TEST(DxfPairs, WalkingCrossesTheBlocksOfAThousandPairsBothWays)
{
    DxfPairList list;
    for (int i = 0; i < 2500; ++i)
        list.append(i, std::to_string(i));
    int expected = 0;
    const DxfPair* last = nullptr;
    for (const DxfPair* p = list.first(); p; p = DxfPairList::next(p)) {
        ASSERT_EQ(p->code, expected++);
        last = p;
    }
    EXPECT_EQ(expected, 2500);
    // expected is one past the last code here, hence the decrement before the comparison: 2500
    // becomes 2499. Ending at 0 shows that prev reached the first pair.
    for (const DxfPair* p = last; p; p = DxfPairList::prev(p))
        ASSERT_EQ(p->code, --expected);
    EXPECT_EQ(expected, 0);
}

} // namespace
} // namespace kestrel
