#include "platform/pdf/winansi.h"

#include <gtest/gtest.h>

namespace ravelin::pdf {
namespace {

struct WinAnsiCase {
    const char16_t* text;
    const char* bytes;
};

class ToWinAnsi : public ::testing::TestWithParam<WinAnsiCase> {};

TEST_P(ToWinAnsi, GivesOneByteForEveryCharacter)
{
    EXPECT_EQ(to_winansi(QStringView(GetParam().text)), QByteArray(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToWinAnsi,
    ::testing::Values(WinAnsiCase{u"Naam", "Naam"},
                      WinAnsiCase{u"caf\u00E9 \u20AC5 \u2013 \u201Cx\u201D", "caf\xE9 \x80" "5 \x96 \x93x\x94"},
                      WinAnsiCase{u"m\u00B2", "m\xB2"},
                      // Other scripts, control characters and the codes that
                      // WinAnsi leaves undefined become "?".
                      WinAnsiCase{u"\u4E2D\u6587", "??"}, WinAnsiCase{u"a\tb\nc", "a?b?c"},
                      WinAnsiCase{u"\u0081\u008D\u008F\u0090\u009D\u007F", "??????"},
                      // A character beyond the first plane is one "?", not two.
                      WinAnsiCase{u"x\U0001F525y", "x?y"},
                      // A lone surrogate is damage, shown as "?".
                      WinAnsiCase{u"a\xD800" "b", "a?b"}));

TEST(WinAnsiChar, MapsTheHighCodesOfWindows1252)
{
    EXPECT_EQ(winansi_char(0x80), QChar(0x20AC));
    EXPECT_EQ(winansi_char(0x96), QChar(0x2013));
    EXPECT_EQ(winansi_char(0xE9), QChar(0x00E9));
    EXPECT_EQ(winansi_char('A'), QChar('A'));
}

TEST(WinAnsiChar, HasNoCharacterForUndefinedAndControlCodes)
{
    for (const unsigned char code : {0x00, 0x09, 0x1F, 0x7F, 0x81, 0x8D, 0x8F, 0x90, 0x9D})
        EXPECT_TRUE(winansi_char(code).isNull()) << int(code);
}

} // namespace
} // namespace ravelin::pdf
