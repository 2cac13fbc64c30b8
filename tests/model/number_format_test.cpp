/*
 * Pins the texts made from numbers: a fixed count of decimals, a count trimmed between a minimum
 * and a maximum, and a time in minutes and seconds. The fixed form runs from a table of cases; the
 * others are checked directly.
 */
#include "model/number_format.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

struct FixedCase {
    double value;
    int decimals;
    const char* expected;
};

// Labels a failing case with its input, since GoogleTest would otherwise print the bytes of the
// struct.
void PrintTo(const FixedCase& c, std::ostream* os)
{
    *os << c.value << " with " << c.decimals << " decimals";
}

class FormatFixed : public testing::TestWithParam<FixedCase> {};

TEST_P(FormatFixed, RoundsHalfAwayFromZero)
{
    const FixedCase& c = GetParam();
    EXPECT_EQ(format_fixed(c.value, c.decimals), QString::fromLatin1(c.expected));
}

// Rounding works on the stored binary value. 0.125 is exact, a true half, and goes to 0.13, while
// 9.995 is stored just below the half and gives 9.99. A result that rounds to zero loses its minus
// sign, as -0.001 shows.
INSTANTIATE_TEST_SUITE_P(Table, FormatFixed,
                         testing::Values(FixedCase{0.5, 0, "1"}, FixedCase{1.5, 0, "2"},
                                         FixedCase{2.5, 0, "3"}, FixedCase{-2.5, 0, "-3"},
                                         FixedCase{0.125, 2, "0.13"}, FixedCase{-0.125, 2, "-0.13"},
                                         // 2.675 is stored just below the half
                                         FixedCase{2.675, 2, "2.67"}, FixedCase{9.995, 2, "9.99"},
                                         FixedCase{9.9951, 2, "10.00"}, FixedCase{-0.001, 2, "0.00"},
                                         FixedCase{-0.0, 8, "0.00000000"}, FixedCase{12.0, 0, "12"},
                                         FixedCase{1234.56789012, 8, "1234.56789012"},
                                         FixedCase{-0.2, 8, "-0.20000000"}));

TEST(FormatFixedSeparator, UsesTheGivenDecimalSeparator)
{
    EXPECT_EQ(format_fixed(3.14159, 2, QLatin1Char(',')), QStringLiteral("3,14"));
    EXPECT_EQ(format_trimmed(2.5, 1, 3, QLatin1Char(',')), QStringLiteral("2,5"));
}

TEST(FormatTrimmed, KeepsTheMinimumAndDropsTrailingZerosUpToTheMaximum)
{
    EXPECT_EQ(format_trimmed(2.0, 1, 3), QStringLiteral("2.0"));
    EXPECT_EQ(format_trimmed(2.1234, 1, 3), QStringLiteral("2.123"));
    EXPECT_EQ(format_trimmed(2.1, 0, 2), QStringLiteral("2.1"));
    // With a minimum of 0 the decimal separator goes along with the last zero.
    EXPECT_EQ(format_trimmed(2.0, 0, 2), QStringLiteral("2"));
}

TEST(TijdTekst, WritesMinutesApostropheSecondsAndABlank)
{
    EXPECT_EQ(tijd_tekst(0), QStringLiteral("00'00 "));
    EXPECT_EQ(tijd_tekst(90), QStringLiteral("01'30 "));
    EXPECT_EQ(tijd_tekst(360), QStringLiteral("06'00 "));
    // Minutes are not carried into hours: 4500 / 60 = 75.
    EXPECT_EQ(tijd_tekst(4500), QStringLiteral("75'00 "));
}

} // namespace
} // namespace ravelin
