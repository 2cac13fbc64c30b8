/*
 * Pins the eight-character check of a text and the running form of it, which replaces its held
 * text by that text's own check once it passes 500 characters.
 */
#include "model/check_string.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(CheckString, MatchesTheKnownValues)
{
    EXPECT_EQ(check_string(u"abc"), QStringLiteral("ca6598d0"));
    EXPECT_EQ(check_string(u""), QStringLiteral("00000000"));
}

TEST(CheckString, UsesOnlyTheLowByteOfEachCodeUnit)
{
    // U+0161 and U+0061 share their low byte 0x61.
    EXPECT_EQ(check_string(u"\u0161bc"), check_string(u"abc"));
}

TEST(RunningCheck, FoldsOnlyWhenTheTextGrowsBeyond500Characters)
{
    const QString fiveHundred(500, QLatin1Char('x'));
    RunningCheck exact;
    exact.append(fiveHundred);
    EXPECT_EQ(exact.value(), check_string(fiveHundred));

    RunningCheck beyond;
    beyond.append(fiveHundred);
    beyond.append(QStringLiteral("y"));
    // The 501st character causes the fold, and value() then checks the eight characters that are
    // left.
    EXPECT_EQ(beyond.value(), check_string(check_string(fiveHundred + QLatin1Char('y'))));

    beyond.append(QStringLiteral("z"));
    // Eight characters plus z stay far below 500, so no second fold happens here.
    EXPECT_EQ(beyond.value(), check_string(check_string(fiveHundred + QLatin1Char('y')) + QLatin1Char('z')));
}

} // namespace
} // namespace ravelin
