#include "plugins/dxf/dxf_pairs.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace kestrel {
namespace {

using Pairs = std::vector<std::pair<int, std::string>>;

Pairs pairs_of(std::string_view file)
{
    DxfPairList list;
    read_pairs(file, list);
    Pairs out;
    for (const DxfPair* p = list.first(); p; p = DxfPairList::next(p))
        out.emplace_back(p->code, std::string(p->value()));
    return out;
}

TEST(DxfPairs, CarriageReturnsBeforeLineFeedsAreDropped)
{
    EXPECT_EQ(pairs_of("  0\r\nLINE\r\n  8\r\nA\rB\r\n"), (Pairs{{0, "LINE"}, {8, "A\rB"}}));
}

TEST(DxfPairs, ReadingStopsAfterTheEofPair)
{
    EXPECT_EQ(pairs_of("0\nEOF\nignore\ninvalid\n"), (Pairs{{0, "EOF"}}));
}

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

TEST(DxfPairs, ALineLongerThanTheLimitIsReadInPieces)
{
    const std::string longest(kMaxLine - 2, 'x');
    // Exactly at the limit: one value.
    EXPECT_EQ(pairs_of("1\n" + longest + "\n"), (Pairs{{1, longest}}));
    // One byte more: the rest of the line counts as the next line.
    const Pairs cut = pairs_of("1\n" + longest + "yz\n5\n");
    ASSERT_EQ(cut.size(), 2u);
    EXPECT_EQ(cut[0].second, longest + "y");
    EXPECT_EQ(cut[1], (std::pair<int, std::string>{0, "5"})); // "z" read as a group code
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
    for (const DxfPair* p = last; p; p = DxfPairList::prev(p))
        ASSERT_EQ(p->code, --expected);
    EXPECT_EQ(expected, 0);
}

} // namespace
} // namespace kestrel
