/*
 * Checks that a linetype's pattern text is turned into its dash lengths, one table row per case.
 */
#include "linetype_pattern.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

TEST(LinetypePattern, DashesGapsAndDotsAreRead)
{
    struct Case {
        const char* pattern;
        std::vector<double> dashes;
    };
    const Case cases[] = {{"1", {1}},
                          {"0.5,-0.25,0,-0.25", {0.5, -0.25, 0, -0.25}},
                          {"", {}},
                          {"12.7,-5.08,[\"GAS\",STANDARD,S=2.54,X=-2.54,Y=-1.27],-6.35", {12.7, -5.08, -6.35}},
                          {"1,abc,2", {1, 2}},
                          {" 3 , -1 ", {3, -1}}};
    for (const Case& c : cases) EXPECT_EQ(pattern_dashes(c.pattern), c.dashes) << c.pattern;
}

}  // namespace
}  // namespace planix
