/*
 * Checks how the bytes of a DXF file become UTF-16 text. A decoder is first told by set() whether
 * the file holds UTF-8 or text in a code page, given by its index, and decode() then follows that
 * choice. Escapes for single characters are tried in both modes, and so is broken input, which
 * must shorten the text or stay as it was written. The remaining tests cover the lookup of code
 * page names, the length limit and the comparison of names.
 */
#include "plugins/dxf/dxf_text.h"

#include "dxf_test_support.h"

#include <gtest/gtest.h>

namespace kestrel {
namespace {

using test::u16;

TEST(DxfText, CodePageNamesAreFoundWithoutRegardToCase)
{
    // Index 0 means that the name is not in the table. The match is on the whole name, so one
    // trailing space is enough to miss it.
    const struct {
        std::u16string name;
        int index;
    } cases[] = {
        {u"ASCII", 1},     {u"ansi_1251", 29}, {u"ANSI_1252", 30}, {u"Dos850", 12},
        {u"ANSI_1258", 44}, {u"ANSI_1251 ", 0}, {u"UTF8", 0},      {u"", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(code_page_index(c.name), c.index);
}

TEST(DxfText, WindowsCodePagesDecodeTheUpperBytes)
{
    const struct {
        int index;
        std::string bytes;
        std::string text;
    } cases[] = {
        {29, "\xD1\xF2\xE5\xED\xE0", "Стена"}, // 1251
        {28, "\x8A\xE8", "Šč"},               // 1250
        {30, "\x80\xB0", "€°"},               // 1252
        {32, "\xC1", "Α"},                    // 1253
        {0, "\xC4\xFC", "Äü"},                // none: the system's code page
        {12, "\xC4", "Ä"},                    // DOS850 also goes through the system's page
        {38, "A\x82\xA0" "B", "AあB"},        // 932, double-byte
    };
    // The bytes 82 A0 under index 38 become one character, while the ASCII letters on both sides
    // pass through unchanged.
    for (const auto& c : cases) {
        DxfTextDecoder decoder;
        decoder.set(false, c.index);
        EXPECT_EQ(decoder.decode(c.bytes), u16(c.text)) << "index " << c.index;
    }
}

TEST(DxfText, ALeadByteWithoutAValidTrailByteEndsTheText)
{
    DxfTextDecoder decoder;
    decoder.set(false, 38);
    EXPECT_EQ(decoder.decode("AB\x82"), u"AB");
    // 01 cannot follow the lead byte 82, so decoding stops there and the Z after it is lost too.
    EXPECT_EQ(decoder.decode("A\x82\x01Z"), u"A");
}

TEST(DxfText, FromRelease2007TextsAreUtf8)
{
    DxfTextDecoder decoder;
    // Index 29 is code page 1251, yet the Cyrillic text comes out right: with the first argument
    // true the index has no effect.
    decoder.set(true, 29);
    EXPECT_EQ(decoder.decode("Стена"), u16("Стена"));
    EXPECT_EQ(decoder.decode("∅ 5"), u16("∅ 5"));
}

TEST(DxfText, BrokenUtf8SequencesAreDropped)
{
    DxfTextDecoder decoder;
    decoder.set(true, 0);
    // The neighbours a and z must survive in each row, which shows that only the bad bytes go. The
    // last row is valid: U+1F600 becomes the units D83D DE00.
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {"a\xD0z", u"az"},             // lead byte without its continuation
        {"a\x80z", u"az"},             // stray continuation byte
        {"a\xC0\xAFz", u"az"},         // overlong form
        {"a\xED\xA0\x80z", u"az"},     // an encoded surrogate
        {"a\xF0\x9F\x98\x80z", u"a\U0001F600z"}, // four bytes: a surrogate pair
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoder.decode(c.bytes), c.text);
}

TEST(DxfText, MbcsEscapesBecomeOneCharacter)
{
    DxfTextDecoder decoder;
    decoder.set(false, 0);
    // After \M+ comes one digit that picks the code page, then exactly four digits for the two
    // bytes. In the first row 1 picks 932 and 8140 is the character, so the B stays text although
    // it is a hexadecimal digit too.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {R"(A\M+18140B)", "A\u3000B"}, // 932: ideographic space
        {R"(\M+182A0)", "あ"},         // 932
        {R"(\M+5B0A1)", "啊"},         // 936
        {R"(\M+3B0A1)", "가"},         // 949
        {R"(\M+4B0A1)", "가"},         // 949
        {R"(\M+2A440)", "一"},         // 950
        {R"(\M+68140)", R"(\M+68140)"},   // no such code page: plain text
        {R"(\M+18a40)", R"(\M+18a40)"},   // lower-case digits are no escape
        {R"(\M+1814)", R"(\M+1814)"},     // too short
        {R"(\\M+18140)", "\\\u3000"},     // scanning goes on after a backslash
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoder.decode(c.bytes), u16(c.text)) << c.bytes;
}

TEST(DxfText, UnicodeEscapesBecomeOneCharacter)
{
    DxfTextDecoder decoder;
    decoder.set(true, 0);
    // Here as well exactly four digits are taken: in the second row 00e9 is the character and the
    // b after it stays.
    const struct {
        std::string bytes;
        std::string text;
    } cases[] = {
        {R"(\U+2205)", "∅"},
        {R"(a\U+00e9b)", "aéb"},             // either letter case
        {R"(\U+039B\U+0391)", "ΛΑ"},
        {R"(\U+123)", R"(\U+123)"},          // too short
        {R"(\U+D800)", R"(\U+D800)"},        // a surrogate is no character
        {R"(\U+0000)", R"(\U+0000)"},
        {R"(\u+2205)", R"(\u+2205)"},        // the U is upper case
    };
    for (const auto& c : cases)
        EXPECT_EQ(decoder.decode(c.bytes), u16(c.text)) << c.bytes;
}

TEST(DxfText, DecodedTextsAreCutAtTheirLimit)
{
    DxfTextDecoder decoder;
    decoder.set(true, 0);
    EXPECT_EQ(decoder.decode(std::string(kMaxTextLength + 10, 'x')).size(), kMaxTextLength);
    // Each Ж takes two bytes in UTF-8, so this text shows that the limit counts decoded units; a
    // limit on bytes would leave half as many.
    std::string cyrillic;
    for (std::size_t i = 0; i < kMaxTextLength + 10; ++i)
        cyrillic += "Ж";
    EXPECT_EQ(decoder.decode(cyrillic).size(), kMaxTextLength);
}

TEST(DxfText, NamesCompareWithoutRegardToCase)
{
    EXPECT_TRUE(equal_ignoring_case(u"Walls", u"WALLS"));
    EXPECT_TRUE(equal_ignoring_case(u16("Стена"), u16("СТЕНА")));
    EXPECT_TRUE(equal_ignoring_case(u16("Ärger"), u16("ärger")));
    EXPECT_FALSE(equal_ignoring_case(u"Walls", u"Wall"));
    EXPECT_FALSE(equal_ignoring_case(u"A", u"B"));
}

} // namespace
} // namespace kestrel
