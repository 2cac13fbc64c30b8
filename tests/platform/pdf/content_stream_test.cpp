/*
 * Checks the PDF operators that a content stream gathers from path() and text() calls and hands
 * out through bytes(), whose argument names the layer or is empty for none.
 */
#include "platform/pdf/content_stream.h"

#include <gtest/gtest.h>

namespace ravelin::pdf {
namespace {

const Rgb kRed{1, 0, 0};
const Rgb kBlack{};
const std::vector<QPointF> kTriangle{{0, 0}, {10, 0}, {5, 8}};

TEST(ContentStream, SetsItsOwnColoursSoNoStateLeaksBetweenStreams)
{
    ContentStream first;
    ContentStream second;
    first.path(kTriangle, true, PaintMode::Fill, kBlack, kRed, 1);
    second.path(kTriangle, true, PaintMode::Fill, kBlack, kRed, 1);
    // The second stream must set red itself, since the q and Q around each stream discard what the
    // first one set.
    EXPECT_TRUE(second.bytes({}).contains("1 0 0 rg"));
    EXPECT_TRUE(first.bytes({}).startsWith("q\n"));
    EXPECT_TRUE(first.bytes({}).endsWith("Q\n"));
}

TEST(ContentStream, WritesAColourOnlyWhenItChanges)
{
    ContentStream stream;
    stream.path(kTriangle, true, PaintMode::Fill, kBlack, kRed, 1);
    stream.path(kTriangle, true, PaintMode::Fill, kBlack, kRed, 1);
    EXPECT_EQ(stream.bytes({}).count("rg"), 1);
}

TEST(ContentStream, MarksItsWholeContentAsOneLayer)
{
    ContentStream stream;
    stream.path(kTriangle, false, PaintMode::Outline, kRed, kBlack, 0.5);
    const QByteArray bytes = stream.bytes("oc3");
    EXPECT_TRUE(bytes.startsWith("/OC /oc3 BDC\nq\n"));
    EXPECT_TRUE(bytes.endsWith("Q\nEMC\n"));
}

TEST(ContentStream, WritesTextAsHexBytes)
{
    ContentStream stream;
    stream.text({"F1", 8, {10, 20}, 0, "A(b)\\", kBlack});
    // Each character becomes two hex digits, A being 41 and the backslash 5c, so brackets and
    // backslashes need no escapes.
    EXPECT_TRUE(stream.bytes({}).contains("<412862295c> Tj"));
}

} // namespace
} // namespace ravelin::pdf
