/*
 * Checks the helpers that turn values into text and back and convert them to a property's type. A
 * refused input gives an empty optional instead of a default value.
 */
#include "value.h"

#include <gtest/gtest.h>

namespace planix {
namespace {

TEST(Value, HexTextsReadAndWrite)
{
    EXPECT_EQ(hex_text(26), "1A");
    EXPECT_EQ(hex_text(0x4C4B5B), "4C4B5B");
    EXPECT_EQ(parse_hex("1a"), 26);
    EXPECT_EQ(parse_hex("1A"), 26);
    // Only hexadecimal digits are accepted, so a sign, a blank or a prefix is refused. The last
    // text has 17 digits, one more than 64 bits can hold.
    for (const char* bad : {"", "-1", "g", "1 ", "0x1A", "1234567890ABCDEF0"})
        EXPECT_FALSE(parse_hex(bad).has_value()) << bad;
}

TEST(Value, ConversionsToAPropertysType)
{
    EXPECT_EQ(value_for_type(Value(int64_t{3}), PropType::Float), Value(3.0));
    EXPECT_EQ(value_for_type(Value(true), PropType::Int), Value(int64_t{1}));
    EXPECT_EQ(value_for_type(Value(int64_t{2}), PropType::Bool), Value(true));
    EXPECT_FALSE(value_for_type(Value(2.5), PropType::Int).has_value());
    EXPECT_FALSE(value_for_type(Value(std::string("3")), PropType::Float).has_value());
    EXPECT_FALSE(value_for_type(Value(int64_t{1}), PropType::Str).has_value());
}

TEST(Value, TextsOfNumbers)
{
    EXPECT_EQ(value_as_text(Value(int64_t{-7})), "-7");
    EXPECT_EQ(value_as_text(Value(0.5)), "0.5");
    EXPECT_EQ(value_as_text(Value(true)), "1");
}

}  // namespace
}  // namespace planix
