/*
 * Checks the code page conversion both ways: all 256 byte values must survive a round trip, and
 * characters outside the page must become question marks.
 */
#include "text/windows_1252.h"

#include <gtest/gtest.h>

namespace ravelin {
namespace {

TEST(Codepage1252, EveryByteSurvivesDecodingAndEncoding)
{
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(static_cast<char>(b));
    const QString text = decode_cp1252(all);
    ASSERT_EQ(text.size(), 256);
    EXPECT_EQ(encode_cp1252(text), all);
}

TEST(Codepage1252, MapsTheWindowsCharactersAndReplacesTheRest)
{
    EXPECT_EQ(decode_cp1252("\x80\x93\xe9"), QStringLiteral("€“é"));
    EXPECT_EQ(encode_cp1252(u"€ 135°"), QByteArray("\x80 135\xb0"));
    // The literal is split because "\xf3d" would be read as one escape.
    EXPECT_EQ(encode_cp1252(u"Łódź"), QByteArray("?\xf3" "d?"));
}

} // namespace
} // namespace ravelin
