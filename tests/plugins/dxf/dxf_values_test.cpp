/*
 * Checks the parsers that turn the text of a DXF value into an integer, a real or a handle, and
 * the angle of a direction vector. Malformed text gives a number, zero or the part read so far,
 * and no error.
 */
#include "plugins/dxf/dxf_values.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace kestrel {
namespace {

TEST(DxfValues, IntegersAreReadByTheAtoiRule)
{
    // Reading stops at the first character that does not fit, and values beyond the range of int
    // are clamped to its ends.
    const struct {
        std::string text;
        int value;
    } cases[] = {
        {"  0", 0},     {" 62", 62},   {"-5", -5},       {"+7", 7},     {"12abc", 12},
        {"abc", 0},     {"", 0},       {"\t 70", 70},    {"- 5", 0},    {"99999999999", 2147483647},
        {"-99999999999", -2147483647 - 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_int(c.text), c.value) << '"' << c.text << '"';
}

TEST(DxfValues, RealsAreReadByTheStrtodRuleAndNeverNonFinite)
{
    // 1e999 overflows to infinity and so counts as 0, while "3,5" ends at the comma and gives 3.
    const struct {
        std::string text;
        double value;
    } cases[] = {
        {"1.5", 1.5},   {" -80.625 ", -80.625}, {"+2", 2.0},  {"1e3", 1000.0}, {"1.", 1.0},
        {".5", 0.5},    {"abc", 0.0},           {"", 0.0},    {"nan", 0.0},    {"inf", 0.0},
        {"1e999", 0.0}, {"--1", 0.0},           {"3,5", 3.0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_real(c.text), c.value) << '"' << c.text << '"';
}

TEST(DxfValues, HandlesAreOneToSixteenHexadecimalDigits)
{
    // Seventeen digits do not fit 64 bits and give 0 instead of a truncated handle.
    const struct {
        std::string text;
        std::uint64_t value;
    } cases[] = {
        {"1F", 0x1F},
        {"4c4b5b", 0x4C4B5B},
        {"FFFFFFFFFFFFFFFF", 0xFFFFFFFFFFFFFFFF},
        {"10000000000000000", 0},
        {"", 0},
        {"xyz", 0},
        {"2A ", 0x2A},
    };
    for (const auto& c : cases)
        EXPECT_EQ(parse_handle(c.text), c.value) << '"' << c.text << '"';
}

TEST(DxfValues, DirectionAnglesLieBetweenZeroAndTwoPi)
{
    EXPECT_DOUBLE_EQ(direction_angle(0.0, 1.0), kPi / 2);
    // A plain atan2 gives -π/2 here; a full turn is added to reach 1.5π.
    EXPECT_DOUBLE_EQ(direction_angle(0.0, -1.0), 1.5 * kPi);
    EXPECT_DOUBLE_EQ(direction_angle(0.0, 0.0), 0.0);
}

} // namespace
} // namespace kestrel
