#include "calculation/visited_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace ravelin {
namespace {

// A list kept for the areas answers as a plain one does, for indices in
// its table and outside it, and keeps the order of addition across both.
TEST(VisitedList, KeptForTheAreasAnswersAsAPlainList)
{
    const std::vector<int> added = {3, -1, 0, 7, 3, 12, 4, -1};
    VisitedList plain;
    VisitedList forAreas;
    forAreas.clear_for_areas(8);
    for (int index : added)
        EXPECT_EQ(forAreas.add(index), plain.add(index)) << index;
    for (int index = -2; index <= 13; ++index)
        EXPECT_EQ(forAreas.contains(index), plain.contains(index)) << index;
    EXPECT_EQ(forAreas.members(), (std::vector<int>{3, -1, 0, 7, 12, 4}));
    EXPECT_EQ(forAreas.members(), plain.members());
    forAreas.clear();
    EXPECT_FALSE(forAreas.contains(3));
    EXPECT_FALSE(forAreas.contains(12));
    EXPECT_TRUE(forAreas.members().empty());
}

} // namespace
} // namespace ravelin
